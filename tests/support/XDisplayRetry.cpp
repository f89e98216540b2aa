// Compiled into every test program and every benchmark. Many test processes start at once against
// one Xvfb, and a burst of connections overflows the server's accept queue: the connection fails
// with EAGAIN and SFML, finding no display, ends the process. A benchmark that starts the game
// again and again meets the same on a busy machine. Retrying the connection for a while rides the
// burst out. The game itself connects once at start and does not need this.
//
// It also notes which connections a library (SFML) opened rather than the program's own code, for
// the test programs' guard (support/ProcessState.h), which names a connection a test leaves open.
#if defined(__linux__)
#include "XDisplayRetry.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex notedMutex;
std::vector<unsigned long>& Noted()
{
    static auto* inodes = new std::vector<unsigned long>();
    return *inodes;
}

bool CalledFromALibrary(const void* caller)
{
    Dl_info from = {};
    Dl_info own = {};
    static const int here = 0;
    return dladdr(caller, &from) != 0 && dladdr(&here, &own) != 0 && from.dli_fbase != own.dli_fbase;
}
} // namespace

bool testsupport::SharedByTheLibraries(unsigned long inode)
{
    std::lock_guard lock(notedMutex);
    const std::vector<unsigned long>& noted = Noted();
    return std::find(noted.begin(), noted.end(), inode) != noted.end();
}

extern "C" Display* XOpenDisplay(_Xconst char* name)
{
    using OpenFn = Display* (*)(_Xconst char*);
    static const OpenFn real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    if (!real) return nullptr;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (Display* display = real(name))
        {
            struct stat info = {};
            if (CalledFromALibrary(__builtin_return_address(0)) &&
                fstat(ConnectionNumber(display), &info) == 0)
            {
                std::lock_guard lock(notedMutex);
                Noted().push_back(info.st_ino);
            }
            return display;
        }
        usleep(20000);
    }
    return nullptr;
}
#endif
