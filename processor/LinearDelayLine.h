#pragma once

#include "ExactCompare.h"
#include "Lanes.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The phase delay for both channels: computes exactly what the framework's
// DelayLine<float, Linear> computes when each sample is pushed and then popped
// (v1 + frac (v2 - v1) over the newest samples), with the two channels side by side
// in memory so that a stereo frame moves as one, and no division per sample.
// Both channels move on together; a mono block moves the second one along.
class LinearDelayLine
{
public:
    // Allocates: call from the preparation only. Starts from silence.
    void prepare (int maximumDelayInSamples)
    {
        size = std::max (4, maximumDelayInSamples + 1);
        frames.assign (static_cast<std::size_t> (size) * 2, 0.0f);
        reset();
    }

    void reset() noexcept
    {
        std::fill (frames.begin(), frames.end(), 0.0f);
        position = 0;
    }

    int getMaximumDelayInSamples() const noexcept { return size - 1; }

    // A delay as the reads take it: whole samples and a fraction.
    struct Delay
    {
        int whole;
        float fraction;
    };

    Delay split (float delayInSamples) const noexcept
    {
        const auto delay = std::clamp (delayInSamples, 0.0f, static_cast<float> (getMaximumDelayInSamples()));
        const auto wholeSamples = static_cast<int> (std::floor (delay));
        return { wholeSamples, delay - static_cast<float> (wholeSamples) };
    }

    void setDelay (float delayInSamples) noexcept
    {
        const auto delay = split (delayInSamples);
        whole = delay.whole;
        fraction = delay.fraction;
    }

    // Writes the newest sample (or frame) and reads the delayed one.
    template <typename T>
    [[gnu::always_inline]] T pushAndPop (T sample) noexcept
    {
        return pushAndPop (sample, Delay { whole, fraction });
    }

    // The same with a delay of its own for this sample, as setDelay would set it:
    // a ramping delay splits a run of settings ahead of their samples.
    template <typename T>
    [[gnu::always_inline]] T pushAndPop (T sample, Delay delay) noexcept
    {
        store (position, sample);

        auto first = position + delay.whole;
        if (first >= size)
            first -= size;
        auto second = first + 1;
        if (second >= size)
            second -= size;

        const auto v1 = load<T> (first);
        const auto v2 = load<T> (second);
        position = position == 0 ? size - 1 : position - 1;
        return v1 + delay.fraction * (v2 - v1);
    }

    // Without a delay (the default) the read takes the newest sample and the one
    // pushed before it, which the caller keeps in `previous` (from newest()) instead
    // of reading it back; the result is pushAndPop's.
    bool isUndelayed() const noexcept { return whole == 0 && isExactly (fraction, 0.0f); }

    template <typename T>
    T newest() const noexcept
    {
        return load<T> (position + 1 < size ? position + 1 : 0);
    }

    template <typename T>
    [[gnu::always_inline]] T pushAndPopUndelayed (T sample, T& previous) noexcept
    {
        pushUndelayed (sample);
        const auto result = readUndelayed (sample, previous);
        previous = sample;
        return result;
    }

    // pushAndPopUndelayed in two halves, so that a run of mono samples can be read
    // several at a time: the write, and the read (of any lanes: each a sample and
    // the one pushed before it).
    template <typename T>
    [[gnu::always_inline]] void pushUndelayed (T sample) noexcept
    {
        store (position, sample);
        position = position == 0 ? size - 1 : position - 1;
    }

    template <typename T>
    [[gnu::always_inline]] T readUndelayed (T sample, T previous) const noexcept
    {
        return sample + fraction * (previous - sample);
    }

    // The stored samples of both channels, newest to oldest from some point on.
    const std::vector<float>& samples() const noexcept { return frames; }

private:
    template <typename T>
    T load (int index) const noexcept
    {
        T v;
        for (int c = 0; c < LaneTraits<T>::count; ++c)
            setLane (v, c, frames[static_cast<std::size_t> (index * 2 + c)]);
        return v;
    }

    template <typename T>
    void store (int index, T v) noexcept
    {
        for (int c = 0; c < LaneTraits<T>::count; ++c)
            frames[static_cast<std::size_t> (index * 2 + c)] = lane (v, c);
    }

    std::vector<float> frames;
    int size = 4;
    int position = 0;
    int whole = 0;
    float fraction = 0.0f;
};
