#include "MemoryRelease.h"

// Any C library header defines __GLIBC__ (through <features.h>); without one before the test below
// it is never defined, and neither function would do anything.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Torvane
{
void TuneAllocator()
{
#if defined(__GLIBC__)
    // One heap for every thread. A world is built on the loading task and its pictures are read
    // by helper threads: with a heap per thread, what they leave freed when the world goes stays
    // resident, as trimming gives back only the freed middle of those heaps and never their free
    // top. (Giving every large block its own mapping instead made the game crash in the graphics
    // driver in our runs: it seems to read some freed blocks late.)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
} // namespace Torvane
