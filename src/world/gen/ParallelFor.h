#pragma once
// Runs a loop's iterations on several threads. Used by generation only for work whose result does
// not depend on which thread did what (noise sampling, painting): every random draw stays on the
// calling thread, in order.
#include "engine/SharedWork.h"

#include <algorithm>
#include <atomic>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace GenParallel
{
// How many threads to use when the caller asked for `wanted` (0: one per processor this process
// may run on). A process held to fewer processors than the machine has (taskset, a container's
// share) gains nothing from more threads than it has processors: they would only take turns, each
// with buffers of its own.
inline unsigned ThreadCount(unsigned wanted)
{
    if (wanted > 0) return wanted;
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Calls body(begin, end) over [0, count) in pieces of at most `grain` iterations, on `threads`
// threads (the caller's included). Pieces are handed out in order as threads become free, so
// uneven pieces balance out. Returns when every piece is done.
template <typename Body> void For(int count, int grain, unsigned threads, Body&& body)
{
    if (count <= 0) return;
    grain = std::max(1, grain);
    const int pieces = (count + grain - 1) / grain;
    const unsigned workers = std::min<unsigned>(std::max(1u, threads), static_cast<unsigned>(pieces));
    std::atomic<int> next{0};
    auto work = [&]()
    {
        for (int piece = next++; piece < pieces; piece = next++)
        {
            const int begin = piece * grain;
            body(begin, std::min(count, begin + grain));
        }
    };
    Torvane::RunShared(workers, work);
}
} // namespace GenParallel
