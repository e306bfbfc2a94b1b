#pragma once

#include <atomic>

// Meter levels are linear peak followers; positions are what the editor draws (0..1).

// Position of a level in dBFS: linear from -80 dB (0) to -24 dB (0.5) and from
// -24 dB to 0 dB (1), blended smoothly between -30 and -18 dB.
float decibelsToMeterPosition (float decibels) noexcept;

float gainToMeterPosition (float gain) noexcept;

// Block-end step: instant rise to the block's peak, a 0.1 s fall otherwise.
void updateMeter (std::atomic<float>& level, std::atomic<float>& position, float peak, double sampleRate,
                  int numSamples) noexcept;

// The same step with the block's fall factor already known.
void updateMeter (std::atomic<float>& level, std::atomic<float>& position, float peak, float fallFactor) noexcept;

// The fall factor of a block of numSamples at sampleRate (1 for an empty block or
// no rate), kept for the next block of the same length: hosts mostly repeat one.
struct MeterFall
{
    float forBlock (double sampleRate, int numSamples) noexcept;

    double keptSampleRate = 0.0;
    int keptNumSamples = 0;
    float keptFactor = 1.0f;
};

// Timer step while no audio arrives: the levels fall with a 0.15 s time constant,
// one tick counting for at most 0.15 s; both meters drop to 0 once inaudible.
void fallMeters (std::atomic<float>& inputLevel, std::atomic<float>& inputPosition,
                 std::atomic<float>& outputLevel, std::atomic<float>& outputPosition, double tickSeconds) noexcept;
