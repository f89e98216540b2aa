// Compiled into every test program. The OpenGL driver Mesa loads with the first context (a
// *_dri.so module) is kept loaded for the rest of the run: Mesa unloads it when the last window
// and texture are gone, which in a test program happens between two tests, and loads it again for
// the next. A block the driver made for itself then belongs to no module that is still there: the
// leak checker of the sanitized build reports it at exit, and as its allocation stack ends in the
// unloaded module ("<unknown module>"), no suppression can name it. Kept, the driver is still there
// at exit, where tests/sanitizers/lsan.supp names it, and is loaded only once per program.
#if defined(__linux__)
#include <cstring>

#include <dlfcn.h>

extern "C" void* dlopen(const char* file, int mode)
{
    using OpenFn = void* (*)(const char*, int);
    static const OpenFn real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "dlopen"));
    if (!real) return nullptr;
    void* const handle = real(file, mode);
    const size_t length = file ? std::strlen(file) : 0;
    constexpr const char kDriver[] = "_dri.so";
    if (handle && length >= sizeof kDriver - 1 && std::strcmp(file + length - (sizeof kDriver - 1), kDriver) == 0)
        real(file, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return handle;
}
#endif
