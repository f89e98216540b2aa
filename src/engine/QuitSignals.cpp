#include "QuitSignals.h"

#include <atomic>
#include <csignal>

#if defined(__unix__) || defined(__APPLE__)
#define CINDRAKE_POSIX_SIGNALS 1
#include <signal.h>
#endif

namespace Torvane::QuitSignals
{
namespace
{
// Written by the handler, which may run on any thread at any moment: a lock-free atomic is all
// it may touch.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int signal)
{
    // The first request is the one told; later ones are already in hand.
    int none = 0;
    requested.compare_exchange_strong(none, signal);
#if !defined(CINDRAKE_POSIX_SIGNALS)
    // std::signal handlers may be reset to the default on delivery: a second signal must not kill
    // the game in the middle of its save.
    std::signal(signal, OnQuitSignal);
#endif
}
} // namespace

void Install()
{
#if defined(CINDRAKE_POSIX_SIGNALS)
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    // Reads and writes the save is doing when a signal comes go on instead of failing.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
    {
        struct sigaction inherited = {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
    // A failed write is told by its result; the log's writes are not checked, the save's are.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
#else
    for (int signal : {SIGTERM, SIGINT})
        if (std::signal(signal, OnQuitSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
#endif
}

int Requested()
{
    return requested.load();
}

void Clear()
{
    requested.store(0);
}
} // namespace Torvane::QuitSignals
