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
    // A fixed threshold also turns off the allocator's habit of raising it to the size of the
    // last large block freed, after which every picture would be carved from the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
} // namespace Torvane
