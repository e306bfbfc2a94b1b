// The chain's tanh, checked on every one of the 2^32 floats against the correctly
// rounded tanh (double-precision tanh rounded to float), and its loops over two and
// (where the processor has AVX2) four lanes against it bit for bit. Compiled
// optimised in every build and spread over all cores, so it takes seconds.

#include <gtest/gtest.h>

#include "ExactCompare.h"
#include "Saturation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

float floatOf (std::uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof x);
    return x;
}

constexpr std::uint32_t signBit = 0x80000000u;

const bool hasAvx2 = __builtin_cpu_supports ("avx2");

// What is wrong with tanh (x) for a non-negative x, or nothing; -x is checked with
// it. `fromLoops` holds what the loops gave for x and -x.
std::string faultAt (std::uint32_t bits, const std::vector<float>& fromLoops)
{
    const auto x = floatOf (bits);
    const auto y = Saturation::tanh (x);
    const auto yNegative = Saturation::tanh (-x);

    for (std::size_t i = 0; i < fromLoops.size(); i += 2)
        if (bitsOf (fromLoops[i]) != bitsOf (y) || bitsOf (fromLoops[i + 1]) != bitsOf (yNegative))
            return "a loop gives other bits";

    if (std::isnan (x))
        return std::isnan (y) && std::isnan (yNegative) ? std::string() : "not NaN for NaN";

    if (bitsOf (yNegative) != (bitsOf (y) ^ signBit))
        return "not odd";

    if (isExactly (x, 0.0f))
        return bitsOf (y) == bits ? std::string() : "not 0 for 0";

    // Both are non-negative here, so their bit patterns count the floats between them.
    const auto expected = static_cast<float> (std::tanh (static_cast<double> (x)));
    const auto distance = std::max (bitsOf (y), bitsOf (expected)) - std::min (bitsOf (y), bitsOf (expected));
    if (distance > 2)
        return std::to_string (distance) + " ulp from " + std::to_string (expected);

    if (isExactly (std::tanh (x), 1.0f) && ! isExactly (y, 1.0f))
        return "below 1 where the C library's tanhf saturates";

    return {};
}
} // namespace

TEST (Saturation, TanhIsWithinTwoUlpOddAndExactAtZeroAndSaturationForEveryFloatInEveryLoop)
{
    const auto threads = std::max (1u, std::thread::hardware_concurrency());
    constexpr std::uint64_t positives = std::uint64_t { 1 } << 31;
    constexpr std::uint64_t chunk = 1u << 20;
    std::atomic<std::uint64_t> nextChunk { 0 };
    std::atomic<std::uint64_t> faults { 0 };
    std::mutex reportLock;
    std::ostringstream report;

    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back ([&]
        {
            std::vector<float> pairs (chunk * 2), quads (chunk * 2), fromLoops;
            for (std::uint64_t start; (start = nextChunk.fetch_add (chunk)) < positives;)
            {
                for (std::uint64_t i = 0; i < chunk; ++i)
                {
                    pairs[2 * i] = floatOf (static_cast<std::uint32_t> (start + i));
                    pairs[2 * i + 1] = -pairs[2 * i];
                }
                quads = pairs;
                // Odd lengths take the loops' tails too.
                Saturation::tanhInPlacePairs (pairs.data(), static_cast<int> (pairs.size()) - 1);
                pairs.back() = Saturation::tanh (pairs.back());
                if (hasAvx2)
                    Saturation::tanhInPlaceQuads (quads.data(), static_cast<int> (quads.size()) - 3);

                for (std::uint64_t i = 0; i < chunk; ++i)
                {
                    const auto bits = start + i;
                    const auto at = static_cast<std::ptrdiff_t> (2 * i);
                    fromLoops.assign (pairs.begin() + at, pairs.begin() + at + 2);
                    // The last three of a chunk come from the two-lane tail of the four-lane loop.
                    if (hasAvx2 && 2 * i + 2 <= quads.size() - 3)
                        fromLoops.insert (fromLoops.end(), quads.begin() + at, quads.begin() + at + 2);
                    const auto fault = faultAt (static_cast<std::uint32_t> (bits), fromLoops);
                    if (! fault.empty() && faults.fetch_add (1) < 10)
                    {
                        const std::lock_guard<std::mutex> lock (reportLock);
                        report << "x = " << floatOf (static_cast<std::uint32_t> (bits)) << " (0x" << std::hex << bits
                               << std::dec << "): " << fault << "\n";
                    }
                }
            }
        });
    for (auto& worker : workers)
        worker.join();

    EXPECT_EQ (faults.load(), 0u) << report.str();
}

TEST (Saturation, KnownValuesAndTheStereoLanes)
{
    // Correctly rounded values: a plain or a truncated series would miss them.
    EXPECT_EQ (Saturation::tanh (0.5f), 0.46211716f);
    EXPECT_EQ (Saturation::tanh (1.0f), 0.76159416f);
    EXPECT_EQ (Saturation::tanh (-3.0f), -0.99505478f);
    EXPECT_EQ (Saturation::tanh (1.0e-3f), 9.9999967e-4f);
    EXPECT_EQ (Saturation::tanh (9.0f), 0.99999994f);
    EXPECT_EQ (Saturation::tanh (9.1f), 1.0f);
    EXPECT_EQ (Saturation::tanh (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (Saturation::tanh (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_EQ (Saturation::tanh (std::numeric_limits<float>::denorm_min()), std::numeric_limits<float>::denorm_min());

    float values[] = { 0.5f, 1.0f, -3.0f, 9.1f, -0.0f };
    Saturation::tanhInPlace (values, 5);
    EXPECT_EQ (values[0], 0.46211716f);
    EXPECT_EQ (values[1], 0.76159416f);
    EXPECT_EQ (values[2], -0.99505478f);
    EXPECT_EQ (values[3], 1.0f);
    EXPECT_TRUE (std::signbit (values[4]));

    const auto both = TanhLanes<2>::tanh (TanhLanes<2>::Floats { 0.5f, -std::numeric_limits<float>::quiet_NaN() });
    EXPECT_EQ (both[0], 0.46211716f);
    EXPECT_TRUE (std::isnan (both[1]));
    EXPECT_EQ (Saturation::tanh (-0.0f), -0.0f);
    EXPECT_TRUE (std::signbit (Saturation::tanh (-0.0f)));
}
