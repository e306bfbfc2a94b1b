/*
 * Converts linear peak levels to the 0..1 meter positions the editor draws, and steps the shared
 * atomic level and position pairs: updateMeter at each block end, fallMeters from the timer while
 * no audio arrives, all with relaxed ordering.
 */
#include "Metering.h"

#include "ExactCompare.h"

#include <algorithm>
#include <cmath>

namespace
{
// Floor before the logarithm, so a zero gain maps to -140 dB instead of minus infinity and lands
// on position 0.
constexpr float silentGain = 0.0000001f;

float gainToDecibels (float gain) noexcept { return 20.0f * std::log10 (std::max (gain, silentGain)); }
} // namespace

float decibelsToMeterPosition (float decibels) noexcept
{
    // Written negated so that a NaN, which fails every comparison, also reads as silence.
    if (! (decibels > -80.0f))
        return 0.0f;

    const auto v = std::min (decibels, 0.0f);
    const auto low = (v + 80.0f) / 56.0f * 0.5f;
    const auto high = (v + 24.0f) / 24.0f * 0.5f + 0.5f;
    const auto t = std::clamp ((v + 30.0f) / 12.0f, 0.0f, 1.0f);
    const auto s = t * t * (3.0f - 2.0f * t);
    // Smoothstep blend between the two lines: at -24 dB both give 0.5; at -30 dB t is 0 and p is
    // the low line, 50/56 × 0.5 ≈ 0.446; at -18 dB t is 1 and p is the high line, 0.625.
    const auto p = low + s * (high - low);

    if (! std::isfinite (p) || p < 0.0f)
        return 0.0f;

    const auto clamped = std::min (p, 1.0f);
    return clamped < 0.0005f ? 0.0f : clamped;
}

float gainToMeterPosition (float gain) noexcept { return decibelsToMeterPosition (gainToDecibels (gain)); }

float MeterFall::forBlock (double sampleRate, int numSamples) noexcept
{
    // A change of either length or rate recomputes; for example 512 samples at 48000 Hz give exp
    // (-0.0107 / 0.1) ≈ 0.899.
    if (numSamples != keptNumSamples || ! isExactly (sampleRate, keptSampleRate))
    {
        keptNumSamples = numSamples;
        keptSampleRate = sampleRate;
        keptFactor = 1.0f;
        if (sampleRate > 1.0 && numSamples > 0)
            keptFactor = static_cast<float> (std::exp (-(numSamples / sampleRate) / static_cast<double> (0.1f)));
    }
    return keptFactor;
}

void updateMeter (std::atomic<float>& level, std::atomic<float>& position, float peak, double sampleRate,
                  int numSamples) noexcept
{
    updateMeter (level, position, peak, MeterFall {}.forBlock (sampleRate, numSamples));
}

void updateMeter (std::atomic<float>& level, std::atomic<float>& position, float peak, float k) noexcept
{
    if (! std::isfinite (peak) || peak < 0.0f)
        peak = 0.0f;

    auto current = level.load (std::memory_order_relaxed);
    // A louder peak is taken at once; otherwise the level falls toward the peak as a one-pole step
    // with the block's factor k.
    current = peak >= current ? peak : (1.0f - k) * peak + k * current;

    level.store (current, std::memory_order_relaxed);
    position.store (gainToMeterPosition (current), std::memory_order_relaxed);
}

void fallMeters (std::atomic<float>& inputLevel, std::atomic<float>& inputPosition,
                 std::atomic<float>& outputLevel, std::atomic<float>& outputPosition, double tickSeconds) noexcept
{
    // A 16 ms tick gives about 0.899; a long stall counts as 0.15 s, so one tick falls by at most
    // exp (-1) ≈ 0.37.
    const auto factor = static_cast<float> (std::exp (-std::clamp (tickSeconds, 0.0, 0.15) / 0.15));
    const auto in = inputLevel.load (std::memory_order_relaxed) * factor;
    const auto out = outputLevel.load (std::memory_order_relaxed) * factor;

    // Only when both levels are below 0.00001 (-100 dB) are all four values zeroed together.
    if (in < 0.00001f && out < 0.00001f)
    {
        for (auto* member : { &inputLevel, &inputPosition, &outputLevel, &outputPosition })
            member->store (0.0f, std::memory_order_relaxed);
        return;
    }

    inputLevel.store (in, std::memory_order_relaxed);
    outputLevel.store (out, std::memory_order_relaxed);
    inputPosition.store (gainToMeterPosition (in), std::memory_order_relaxed);
    outputPosition.store (gainToMeterPosition (out), std::memory_order_relaxed);
}
