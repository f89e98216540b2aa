// Compiled into every test program and every benchmark. Many test processes start at once against
// one Xvfb, and a burst of connections overflows the server's accept queue: the connection fails
// with EAGAIN and SFML, finding no display, ends the process. A benchmark that starts the game
// again and again meets the same on a busy machine. Retrying the connection for a while rides the
// burst out. The game itself connects once at start and does not need this.
#if defined(__linux__)
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <unistd.h>

extern "C" Display* XOpenDisplay(_Xconst char* name)
{
    using OpenFn = Display* (*)(_Xconst char*);
    static const OpenFn real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    if (!real) return nullptr;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (Display* display = real(name)) return display;
        usleep(20000);
    }
    return nullptr;
}
#endif
