#include "FrozenDisplay.h"

#include "DisplayLoss.h"
#include "QuitSignals.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

namespace Torvane::FrozenDisplay
{
namespace
{
std::atomic<bool> installed{false};

void Watch(const Grace& grace)
{
    const int signal = QuitSignals::WaitForRequest();
    const auto asked = std::chrono::steady_clock::now();
    if (grace)
        grace();
    else
        std::this_thread::sleep_for(kEndWithin);
    // Still running. A display already lost is being done without.
    if (DisplayLoss::Lost() || !DisplayLoss::LetGo()) return;
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - asked;
    // Told once the display is let go: the output may be a pipe nobody reads, and the write wait.
    std::fprintf(stdout,
                 "The game has not ended %.1f s after signal %d asked it to: its display is taken as frozen "
                 "and let go, and the game saves and ends without it.\n",
                 waited.count(), signal);
    std::fflush(stdout);
}
} // namespace

void Install(Grace grace)
{
    if (installed.exchange(true)) return;
    try
    {
        // Never joined: the process ends with it waiting, or asleep.
        std::thread(Watch, std::move(grace)).detach();
    }
    catch (const std::exception& e)
    {
        std::fprintf(stdout, "Could not watch the display for the end of the game: %s\n", e.what());
    }
}
} // namespace Torvane::FrozenDisplay
