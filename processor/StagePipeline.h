#pragma once

#include "OrbAudioProcessor.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <emmintrin.h>

// The drive path's nine fixed stages for a run of mono samples, skewed across SIMD
// lanes: the stages that filter sit in consecutive lanes in the chain's order, and
// at step t the stage in lane s works on sample t - s, taking lane s - 1's output
// of the step before. One stage's own recurrence is then the only wait between
// steps, where one sample at a time waits for every stage in turn, and four
// stages share each arithmetic instruction.
//
// Every stage does its own arithmetic in its own order, so the samples come out bit
// for bit as StageLanes<float> gives them: the 0 dB stages that are exact
// identities are skipped for the x + 0 they give, the drive gain multiplies the
// third stage's input (by 1 in the other lanes, which changes nothing), and in a
// run's first and last steps the lanes without a sample keep their state. No sample
// waits for the next run: each run ends with its own last sample.
namespace StagePipeline
{
using Stage = OrbAudioProcessor::FilterPair OrbAudioProcessor::*;

constexpr Stage chainOrder[] = { &OrbAudioProcessor::highPass20,  &OrbAudioProcessor::peak2500A,
                                 &OrbAudioProcessor::highPass12,  &OrbAudioProcessor::lowShelf220,
                                 &OrbAudioProcessor::bandPass,    &OrbAudioProcessor::peak2500B,
                                 &OrbAudioProcessor::lowShelf300, &OrbAudioProcessor::highShelf900,
                                 &OrbAudioProcessor::lowPassTop };

// Which stages filter now (the first channel's designs and states): StageLanes
// skips only the 0 dB stages, and only while they are exact identities.
struct Layout
{
    Stage stages[std::size (chainOrder)] {};
    // Whether an identity stage was skipped right before each of them, for its x + 0.
    bool afterIdentity[std::size (chainOrder)] {};
    std::size_t count = 0;
    std::size_t highPass12 = 0;

    Layout() = default;

    explicit Layout (const OrbAudioProcessor& p) noexcept
    {
        auto skipped = false;
        for (const auto stage : chainOrder)
        {
            const auto zeroDecibels = stage == &OrbAudioProcessor::peak2500A || stage == &OrbAudioProcessor::lowShelf220
                                      || stage == &OrbAudioProcessor::peak2500B || stage == &OrbAudioProcessor::lowShelf300
                                      || stage == &OrbAudioProcessor::highShelf900;
            if (zeroDecibels && (p.*stage)[0].isIdentity())
            {
                skipped = true;
                continue;
            }

            if (stage == &OrbAudioProcessor::highPass12)
                highPass12 = count;
            afterIdentity[count] = skipped;
            stages[count++] = stage;
            skipped = false;
        }
    }

    // Registers of four lanes for the stages.
    std::size_t registers() const noexcept { return (count + 3) / 4; }
};

// The pipeline in `registers` SIMD registers. The stages take the last lanes, so that
// the last stage's output is always the last lane; the lanes before the first stage
// are idle, and the samples enter at the first stage's lane.
template <std::size_t registers>
struct Skewed
{
    static_assert (registers >= 1 && registers <= 3);
    static constexpr std::size_t lanes = registers * 4;
    // Nine stages in three registers: none was skipped, no lane takes + 0. (+ -0 in
    // every other lane changes no value at all.)
    static constexpr bool addsZero = registers < 3;
    // The registers that may hold highPass12's lane, whose input the drive gain
    // multiplies (by 1 in every other lane, which changes nothing).
    static constexpr bool mayTakeGain (std::size_t r) { return registers == 2 || r == registers / 2; }

    __m128 b0[registers], b1[registers], b2[registers], a1[registers], a2[registers], s1[registers], s2[registers],
        zero[registers], gain[registers], out[registers];
    // Each lane's stage position (negative before the first stage), and the first stage's lane.
    __m128i position[registers];
    __m128 entry;
    const Layout& layout;

    [[gnu::always_inline]] Skewed (const OrbAudioProcessor& p, const Layout& stageLayout, float driveGain) noexcept
        : layout (stageLayout)
    {
        const auto first = lanes - layout.count;
        alignas (16) float values[9][lanes] {};
        alignas (16) std::int32_t positions[lanes];
        for (std::size_t lane = 0; lane < lanes; ++lane)
        {
            positions[lane] = static_cast<std::int32_t> (lane) - static_cast<std::int32_t> (first);
            values[7][lane] = -0.0f;
            values[8][lane] = 1.0f;
        }

        for (std::size_t s = 0; s < layout.count; ++s)
        {
            const auto& f = (p.*layout.stages[s])[0];
            const float stage[] = { f.b0, f.b1, f.b2, f.a1, f.a2, f.s1, f.s2,
                                    layout.afterIdentity[s] ? 0.0f : -0.0f,
                                    s == layout.highPass12 ? driveGain : 1.0f };
            for (std::size_t row = 0; row < std::size (stage); ++row)
                values[row][first + s] = stage[row];
        }

        for (std::size_t r = 0; r < registers; ++r)
        {
            b0[r] = _mm_load_ps (values[0] + 4 * r);
            b1[r] = _mm_load_ps (values[1] + 4 * r);
            b2[r] = _mm_load_ps (values[2] + 4 * r);
            a1[r] = _mm_load_ps (values[3] + 4 * r);
            a2[r] = _mm_load_ps (values[4] + 4 * r);
            s1[r] = _mm_load_ps (values[5] + 4 * r);
            s2[r] = _mm_load_ps (values[6] + 4 * r);
            zero[r] = _mm_load_ps (values[7] + 4 * r);
            gain[r] = _mm_load_ps (values[8] + 4 * r);
            position[r] = _mm_load_si128 (reinterpret_cast<const __m128i*> (positions + 4 * r));
            out[r] = _mm_setzero_ps();
        }
        entry = _mm_castsi128_ps (_mm_cmpeq_epi32 (position[0], _mm_setzero_si128()));
    }

    [[gnu::always_inline]] void storeState (OrbAudioProcessor& p) const noexcept
    {
        alignas (16) float state[2][lanes];
        for (std::size_t r = 0; r < registers; ++r)
        {
            _mm_store_ps (state[0] + 4 * r, s1[r]);
            _mm_store_ps (state[1] + 4 * r, s2[r]);
        }

        const auto first = lanes - layout.count;
        for (std::size_t s = 0; s < layout.count; ++s)
        {
            (p.*layout.stages[s])[0].s1 = state[0][first + s];
            (p.*layout.stages[s])[0].s2 = state[1][first + s];
        }
    }

    // One step: x enters the first stage's lane, every other lane takes its
    // neighbour's latest output. Masked, only the lanes that hold one of the run's
    // n samples keep their new state.
    template <bool masked>
    [[gnu::always_inline]] void step (float x, int t = 0, int n = 0) noexcept
    {
        __m128 rotated[registers], in[registers];
        for (std::size_t r = 0; r < registers; ++r)
            rotated[r] = _mm_shuffle_ps (out[r], out[r], _MM_SHUFFLE (2, 1, 0, 3));
        in[0] = _mm_or_ps (_mm_and_ps (entry, _mm_set1_ps (x)), _mm_andnot_ps (entry, rotated[0]));
        for (std::size_t r = 1; r < registers; ++r)
            in[r] = _mm_move_ss (rotated[r], rotated[r - 1]);

        for (std::size_t r = 0; r < registers; ++r)
        {
            if constexpr (addsZero)
                in[r] = _mm_add_ps (in[r], zero[r]);
            if (mayTakeGain (r))
                in[r] = _mm_mul_ps (in[r], gain[r]);

            // y = b0 x + s1; s1 = b1 x - a1 y + s2; s2 = b2 x - a2 y
            const auto y = _mm_add_ps (_mm_mul_ps (b0[r], in[r]), s1[r]);
            const auto next1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1[r], in[r]), _mm_mul_ps (a1[r], y)), s2[r]);
            const auto next2 = _mm_sub_ps (_mm_mul_ps (b2[r], in[r]), _mm_mul_ps (a2[r], y));

            if constexpr (masked)
            {
                // The stage at position s holds a sample at step t when t - n < s <= t.
                const auto holds = _mm_castsi128_ps (_mm_and_si128 (_mm_cmpgt_epi32 (_mm_set1_epi32 (t + 1), position[r]),
                                                                    _mm_cmpgt_epi32 (position[r], _mm_set1_epi32 (t - n))));
                s1[r] = _mm_xor_ps (s1[r], _mm_and_ps (holds, _mm_xor_ps (next1, s1[r])));
                s2[r] = _mm_xor_ps (s2[r], _mm_and_ps (holds, _mm_xor_ps (next2, s2[r])));
            }
            else
            {
                s1[r] = next1;
                s2[r] = next2;
            }
            out[r] = y;
        }
    }

    // The last stage's output of the latest step.
    [[gnu::always_inline]] float last() const noexcept
    {
        const auto v = out[registers - 1];
        return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 3, 3, 3)));
    }

    // Runs samples 0 .. n - 1, input (i) giving sample i as step i needs it, and
    // writes the stages' output to path[i]. Sample i leaves at step i + count - 1:
    // the first count - 1 steps fill the lanes, the last ones drain them.
    template <typename Input>
    [[gnu::always_inline]] void run (float* path, int n, Input&& input) noexcept
    {
        const auto fill = static_cast<int> (layout.count) - 1;
        int t = 0;
        for (; t < fill; ++t)
            step<true> (t < n ? input (t) : 0.0f, t, n);
        for (; t < n; ++t)
        {
            step<false> (input (t));
            path[t - fill] = last();
        }
        for (; t < n + fill; ++t)
        {
            step<true> (0.0f, t, n);
            path[t - fill] = last();
        }
    }
};

// Calls use (pipeline) with the pipeline for the stages that filter now; the
// pipeline loads the stages' state, and use stores it back.
template <typename Use>
[[gnu::always_inline]] inline void withPipeline (const OrbAudioProcessor& p, const Layout& layout, float driveGain, Use&& use)
{
    switch (layout.registers())
    {
        case 1: use (Skewed<1> (p, layout, driveGain)); break;
        case 2: use (Skewed<2> (p, layout, driveGain)); break;
        default: use (Skewed<3> (p, layout, driveGain)); break;
    }
}
} // namespace StagePipeline
