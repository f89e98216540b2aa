#pragma once
// A seeded source of random numbers. Whoever owns one decides its seed, so the same seed and the
// same input give the same numbers: a test replays a fight or a blast by seeding two sources alike.
// Not shared between threads.
#include <cstdint>
#include <random>

namespace Torvane
{
class Random
{
public:
    explicit Random(uint64_t seed = 1) : engine(seed) {}

    void Seed(uint64_t seed) { engine.seed(seed); }

    // A whole number in [0, n); 0 when n is 0 or less.
    int Below(int n)
    {
        if (n <= 1) return 0;
        return static_cast<int>(engine() % static_cast<uint64_t>(n));
    }
    // A number in [0, 1].
    float Unit() { return static_cast<float>(engine() >> 40) / static_cast<float>((uint64_t(1) << 24) - 1); }
    // -1 or 1, evenly.
    int Sign() { return (engine() >> 63) ? 1 : -1; }
    // A seed for another source, drawn from this one.
    uint64_t Draw() { return engine(); }

private:
    std::mt19937_64 engine;
};
} // namespace Torvane
