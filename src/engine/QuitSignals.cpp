#include "QuitSignals.h"

#include <atomic>
#include <csignal>

#if defined(__unix__) || defined(__APPLE__)
#define CINDRAKE_POSIX_SIGNALS 1
#include <signal.h>
#endif

#if defined(__linux__)
#define CINDRAKE_SIGNAL_WAKEUP 1
#include <cerrno>
#include <semaphore.h>
#else
#include <chrono>
#include <thread>
#endif

namespace Torvane::QuitSignals
{
namespace
{
// Written by the handler, which may run on any thread at any moment: a lock-free atomic is all
// it may touch.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

#if defined(CINDRAKE_SIGNAL_WAKEUP)
// Wakes WaitForRequest: posting a semaphore is one of the few things a handler may do. Made
// before main runs, so before any handler can post it, and never destroyed, so that a signal
// during the program's exit still finds it.
struct Wakeup
{
    Wakeup() { sem_init(&semaphore, 0, 0); }
    sem_t semaphore;
} wakeup;
#endif

extern "C" void OnQuitSignal(int signal)
{
    // The first request is the one told; later ones are already in hand.
    int none = 0;
    requested.compare_exchange_strong(none, signal);
#if defined(CINDRAKE_SIGNAL_WAKEUP)
    // The handler may have interrupted a call that reports its failure in errno.
    const int savedErrno = errno;
    sem_post(&wakeup.semaphore);
    errno = savedErrno;
#endif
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

int WaitForRequest()
{
    int signal = requested.load();
    while (signal == 0)
    {
#if defined(CINDRAKE_SIGNAL_WAKEUP)
        // Each signal posts once: a wake-up left over from a request since cleared only goes
        // round the loop again. A handler run on this thread interrupts the wait (EINTR).
        sem_wait(&wakeup.semaphore);
#else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
#endif
        signal = requested.load();
    }
    return signal;
}
} // namespace Torvane::QuitSignals
