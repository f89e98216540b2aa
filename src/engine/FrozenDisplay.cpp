#include "FrozenDisplay.h"

#include "DisplayLoss.h"
#include "QuitSignals.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#if defined(CINDRAKE_HAVE_X11)
#include <xcb/xcb.h>
#endif

namespace Torvane::FrozenDisplay
{
namespace
{
std::atomic<bool> installed{false};

#if defined(CINDRAKE_HAVE_X11)
// The watcher's questions to the server. Each is asked on a thread of its own, since nothing bounds
// the wait for an answer (nor for the connection to open, on a server that has stopped): one the
// server never answers keeps its thread to the end of the process, so this is never destroyed, and
// while it waits no other question is asked.
struct Questions
{
    std::mutex mutex;
    std::condition_variable settled;
    bool pending = false;  // a question waits for its answer
    bool answered = false; // how the last one settled
    // Touched only by the thread of the question under way.
    xcb_connection_t* connection = nullptr;
};
Questions& questions = *new Questions;

void Ask()
{
    xcb_connection_t*& connection = questions.connection;
    if (connection && xcb_connection_has_error(connection))
    {
        xcb_disconnect(connection);
        connection = nullptr;
    }
    // The watcher's own connection: the game's may be the very ones waiting on the server, and
    // xcb, unlike Xlib, tells a broken connection to its caller instead of ending the program.
    if (!connection) connection = xcb_connect(nullptr, nullptr);
    bool answered = false;
    if (!xcb_connection_has_error(connection))
    {
        // The smallest round trip: any answer shows the server takes requests.
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        answered = reply != nullptr;
        std::free(reply);
    }
    {
        std::lock_guard lock(questions.mutex);
        questions.pending = false;
        questions.answered = answered;
    }
    questions.settled.notify_all();
}

bool Answers(Clock::time_point until)
{
    std::unique_lock lock(questions.mutex);
    if (!questions.pending)
    {
        try
        {
            std::thread(Ask).detach();
        }
        catch (const std::exception&)
        {
            return false;
        }
        questions.pending = true;
    }
    if (!questions.settled.wait_until(lock, until, [] { return !questions.pending; })) return false;
    return questions.answered;
}
#else
// Nothing to ask the display with: it is taken as frozen once a request has waited kEndWithin.
bool Answers(Clock::time_point)
{
    return false;
}
#endif

void Watch(const Senses& senses)
{
    const int signal = QuitSignals::WaitForRequest();
    const Clock::time_point requested = senses.now();
    const Clock::time_point asked = UntilFrozen(senses);
    // Still running. A display already lost is being done without.
    if (DisplayLoss::Lost() || !DisplayLoss::LetGo()) return;
    const Clock::time_point now = senses.now();
    const std::chrono::duration<double> waited = now - requested;
    const std::chrono::duration<double> silent = now - asked;
    // Told once the display is let go: the output may be a pipe nobody reads, and the write wait.
    std::fprintf(
        stdout,
        "The game has not ended %.1f s after signal %d asked it to, and its display has not answered for "
        "%.1f s: it is taken as frozen and let go, and the game saves and ends without it.\n",
        waited.count(), signal, silent.count());
    std::fflush(stdout);
}
} // namespace

Senses RealSenses()
{
    return {[] { return Clock::now(); },
            [](Clock::time_point until) { std::this_thread::sleep_until(until); }, Answers};
}

Clock::time_point UntilFrozen(const Senses& senses)
{
    for (;;)
    {
        const Clock::time_point asked = senses.now();
        const Clock::time_point deadline = asked + kEndWithin;
        if (!senses.answers(deadline))
        {
            // A server that could not even be asked gives the game no less time.
            senses.sleepUntil(deadline);
            return asked;
        }
        senses.sleepUntil(asked + kAskEvery);
    }
}

void Install(Senses senses)
{
    if (installed.exchange(true)) return;
    Senses real = RealSenses();
    if (!senses.now) senses.now = std::move(real.now);
    if (!senses.sleepUntil) senses.sleepUntil = std::move(real.sleepUntil);
    if (!senses.answers) senses.answers = std::move(real.answers);
    try
    {
        // Never joined: the process ends with it waiting, or asleep.
        std::thread(Watch, std::move(senses)).detach();
    }
    catch (const std::exception& e)
    {
        std::fprintf(stdout, "Could not watch the display for the end of the game: %s\n", e.what());
    }
}
} // namespace Torvane::FrozenDisplay
