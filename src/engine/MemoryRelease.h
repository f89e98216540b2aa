#pragma once
// How the process gives memory back to the system. Textures and decoded pictures are large blocks
// (tens of megabytes each) that come and go with a world; the C library's allocator otherwise
// keeps freed blocks for reuse, and a world left for the main menu would stay resident.
namespace Torvane
{
// Once, before any thread starts: every thread allocates from one heap, which trimming gives back
// whole.
void TuneAllocator();
// Hands freed heap pages back to the system; called after a screen (and its world) is released.
void ReturnFreedMemory();
} // namespace Torvane
