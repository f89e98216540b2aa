#include "DisplayLoss.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#if defined(CINDRAKE_HAVE_X11)
#include <X11/Xlib.h>
#if defined(CINDRAKE_HAVE_GLX)
#include <GL/glx.h>
#endif
#if defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER)
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#endif
#endif

namespace Torvane::DisplayLoss
{
namespace
{
// Set from inside Xlib, on whichever thread met the dead connection (the loading task's textures
// use the window's connection too).
std::atomic<bool> lost{false};
std::atomic<bool> letGone{false};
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

#if defined(CINDRAKE_HAVE_X11) && defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER)
// The socket of a connection the game opened, known by its number and by the socket itself: the
// number may be closed meanwhile (SFML closes its connection when its last window goes) and given
// to another file, which must not be cut.
struct Socket
{
    int number = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

bool Identify(int number, Socket& socket)
{
    struct stat status = {};
    if (number < 0 || fstat(number, &status) != 0 || !S_ISSOCK(status.st_mode)) return false;
    socket = {number, status.st_dev, status.st_ino};
    return true;
}

// The game opens three connections (SFML's, the frame input's, the cursors'); a few more fit.
std::mutex socketsMutex;
std::array<Socket, 8> sockets;
size_t socketCount = 0;

void Remember(Display* display)
{
    Socket socket;
    if (!Identify(ConnectionNumber(display), socket)) return;
    std::lock_guard lock(socketsMutex);
    for (size_t i = 0; i < socketCount; ++i)
        if (sockets[i].device == socket.device && sockets[i].inode == socket.inode) return;
    // A number given to a new connection replaces what it was before.
    for (size_t i = 0; i < socketCount; ++i)
        if (sockets[i].number == socket.number)
        {
            sockets[i] = socket;
            return;
        }
    if (socketCount < sockets.size()) sockets[socketCount++] = socket;
}
#endif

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
    if (!display) return;
    XSetIOErrorExitHandler(display, OnConnectionEnd, nullptr);
    Remember(display);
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

bool LetGo()
{
#if defined(CINDRAKE_HAVE_X11) && defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER)
    // Before the cut: a thread it wakes finds the loss told as what it is.
    letGone.store(true);
    {
        std::lock_guard lock(socketsMutex);
        for (size_t i = 0; i < socketCount; ++i)
        {
            Socket now;
            const Socket& known = sockets[i];
            // Both ways: a thread waiting for an answer wakes to the connection's end, and one
            // waiting to send (the server took nothing for a while) to a failed write.
            if (Identify(known.number, now) && now.device == known.device && now.inode == known.inode)
                shutdown(known.number, SHUT_RDWR);
        }
    }
    MarkLost();
    return true;
#else
    return false;
#endif
}

bool LetGone()
{
    return letGone.load();
}
} // namespace Torvane::DisplayLoss

#if defined(CINDRAKE_HAVE_X11) && defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER)
// The window's size, as the software OpenGL driver asks it of the server before it draws into the
// window after each frame shown. The driver takes whatever the call left in the sizes without
// looking at whether it succeeded: on a lost connection nothing is written there, and a size made
// of stale stack drives its renderer's threads to draw far outside the picture. The game's frame
// may well be waiting in just that call when a display that does not answer is let go, or when the
// server goes: the frame then crashed before anything was saved. Every size is zero until the
// server answers, so that a failed call leaves a window of no size, in which nothing is drawn.
// This definition stands in for Xlib's own for the whole process (the program exports it, see
// src/CMakeLists.txt); Xlib's own does the work.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned int* width, unsigned int* height, unsigned int* border,
                               unsigned int* depth)
{
    using Query = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                             unsigned int*, unsigned int*);
    static const Query xlib = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XGetGeometry"));
    if (root) *root = 0;
    for (int* value : {x, y})
        if (value) *value = 0;
    for (unsigned int* value : {width, height, border, depth})
        if (value) *value = 0;
    return xlib ? xlib(display, drawable, root, x, y, width, height, border, depth) : 0;
}
#endif
