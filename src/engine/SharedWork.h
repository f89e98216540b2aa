#pragma once
// Runs one job on up to `threads` threads at once, the caller's among them. Every thread calls
// `work`, which takes its pieces from a counter of its own until none is left. When the system
// gives no more threads, the ones already running share the rest. Returns when all are done.
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace Torvane
{
template <typename Work> void RunShared(size_t threads, Work& work)
{
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < threads; k++)
    {
        try
        {
            helpers.emplace_back(std::ref(work));
        }
        catch (...)
        {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}
} // namespace Torvane
