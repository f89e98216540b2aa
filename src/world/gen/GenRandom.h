#pragma once
// The two random draws every stage of world generation makes from the generator's Mersenne
// Twister (any engine of 32-bit draws). They are written out here rather than taken from the standard
// library's distributions, whose results differ between standard libraries: a seed must give the same world
// everywhere.
#include <cstdint>
#include <random>

namespace GenRandom
{
// A uniform real in [0, 1) from two 32-bit draws: 21 high bits of the first, then all 32 bits of
// the second, as a 53-bit fraction. Exact in double, never reaches 1.
template <typename Engine> double Unit(Engine& rng)
{
    const uint32_t r1 = static_cast<uint32_t>(rng());
    const uint32_t r2 = static_cast<uint32_t>(rng());
    return (static_cast<double>(r1 >> 11) + static_cast<double>(r2) * 2097152.0) * 0x1p-53;
}

// A uniform real in [a, b).
template <typename Engine> double Real(Engine& rng, double a, double b)
{
    return a + (b - a) * Unit(rng);
}

// A uniform integer in [lo, hi] (both included): the high 32 bits of a draw times the range size,
// drawing again while the low 32 bits fall in the few values that would bias the result. An
// empty range (hi < lo) gives lo and draws nothing.
template <typename Engine> int32_t Int(Engine& rng, int32_t lo, int32_t hi)
{
    if (hi < lo) return lo;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    if (range > 0xFFFFFFFFull) return static_cast<int32_t>(static_cast<uint32_t>(rng()));
    uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(rng())) * range;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < range)
    {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - range) % range);
        while (low < threshold)
        {
            product = static_cast<uint64_t>(static_cast<uint32_t>(rng())) * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
}
} // namespace GenRandom
