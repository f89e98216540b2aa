#include "DisplayLoss.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(CINDRAKE_HAVE_X11)
#include <X11/Xlib.h>
#if defined(CINDRAKE_HAVE_GLX)
#include <GL/glx.h>
#endif
#endif

namespace Torvane::DisplayLoss
{
namespace
{
// Set from inside Xlib, on whichever thread met the dead connection (the loading task's textures
// use the window's connection too).
std::atomic<bool> lost{false};
std::atomic<bool> ending{false};
std::atomic<bool> deadlineStarted{false};
std::atomic<int64_t> deadlineMs{30000};
// The connection whose protocol errors are ignored (IgnoreErrorsOn).
std::atomic<void*> forgiven{nullptr};

// From the first news of the loss: the game has until the deadline to take it in hand.
void StartDeadline()
{
    if (deadlineStarted.exchange(true)) return;
    std::thread(
        []
        {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs.load());
            while (!ending.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (ending.load()) return;
            // The frame loop waits on the lost server for good: nothing more can be saved.
            std::fputs("The game could not end without the display: it stops, nothing more saved.\n", stdout);
            std::fflush(nullptr);
            std::_Exit(1);
        })
        .detach();
}

void MarkLost()
{
    lost.store(true);
    StartDeadline();
}

#if defined(CINDRAKE_HAVE_X11)
// The handler of protocol errors there was before (Xlib's own prints the error and ends the
// program).
XErrorHandler protocolErrors = nullptr;

extern "C" int OnProtocolError(Display* display, XErrorEvent* error)
{
    // A request the lost server never saw may still be answered with an error made up on this side
    // (the OpenGL library does so for a window it can no longer find): it means nothing now, and
    // must not end the game before it has saved.
    if (lost.load()) return 0;
    if (display == forgiven.load()) return 0;
    return protocolErrors ? protocolErrors(display, error) : 0;
}

extern "C" int OnFatalIOError(Display*)
{
    MarkLost();
    // Xlib then calls the connection's exit handler: ours returns as well (see Watch). A
    // connection without one is ended by Xlib as before.
    return 0;
}

#if defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER)
extern "C" void OnConnectionEnd(Display*, void*)
{
    // Returning, the call that met the loss fails and so does every later one on this
    // connection: the game goes on to the end of its frame and ends there.
    MarkLost();
}
#endif
#endif
} // namespace

void Install()
{
#if defined(CINDRAKE_HAVE_X11)
    XSetIOErrorHandler(OnFatalIOError);
    const XErrorHandler previous = XSetErrorHandler(OnProtocolError);
    if (previous != OnProtocolError) protocolErrors = previous;
#endif
}

void Watch([[maybe_unused]] _XDisplay* display)
{
#if defined(CINDRAKE_HAVE_X11) && defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER)
    if (display) XSetIOErrorExitHandler(display, OnConnectionEnd, nullptr);
#endif
}

void IgnoreErrorsOn(_XDisplay* display)
{
    forgiven.store(display);
}

void WatchCurrentContext()
{
#if defined(CINDRAKE_HAVE_X11) && defined(CINDRAKE_HAVE_GLX)
    Watch(glXGetCurrentDisplay());
#endif
}

bool Lost()
{
    return lost.load();
}

void Ending()
{
    ending.store(true);
}

void SetEndingDeadline(std::chrono::milliseconds deadline)
{
    deadlineMs.store(deadline.count());
}
} // namespace Torvane::DisplayLoss
