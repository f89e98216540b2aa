#include "world/gen/GenCells.h"

#include <sys/mman.h>

namespace
{
// Planes start on page boundaries, so that each is released without touching its neighbours. No
// huge pages: where the system compacts memory to make them on demand, a fault can stall for far
// longer than small pages cost.
constexpr size_t kPage = 4096;
constexpr size_t kPlaneAlign = kPage;
constexpr int kPlanes = 2 * GenCells::kLayers;

size_t RoundUp(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}
} // namespace

GenCells::~GenCells()
{
    Free();
}

size_t GenCells::CellBytes(int plane)
{
    return plane < kLayers ? sizeof(uint16_t) : sizeof(uint8_t);
}

int32_t GenCells::Pitch(int plane) const
{
    // Rows one cache line longer than their cells: with rows a power of two bytes long, walking
    // down a column would land every row on the same few cache sets.
    return width + (int32_t)(64 / CellBytes(plane));
}

size_t GenCells::PlaneBytes(int plane) const
{
    return (size_t)Pitch(plane) * height * CellBytes(plane);
}

size_t GenCells::PlaneOffset(int plane) const
{
    size_t offset = 0;
    for (int p = 0; p < plane; p++)
        offset += RoundUp(PlaneBytes(p), kPlaneAlign);
    return offset;
}

bool GenCells::Reset(int32_t newWidth, int32_t newHeight)
{
    if (newWidth <= 0 || newHeight <= 0)
    {
        width = height = 0;
        return false;
    }
    const int32_t oldWidth = width, oldHeight = height;
    width = newWidth;
    height = newHeight;
    const size_t needed = PlaneOffset(kPlanes);
    if (memory != nullptr && needed <= capacity)
    {
        // Pages given back read as zero on their next touch: the grid is clear without a write.
        madvise(memory, capacity, MADV_DONTNEED);
        return true;
    }
    width = oldWidth;
    height = oldHeight;
    Free();
    void* mapped =
        mmap(nullptr, needed, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return false;
    memory = static_cast<unsigned char*>(mapped);
    capacity = needed;
    width = newWidth;
    height = newHeight;
    return true;
}

void GenCells::ReleaseRows(int32_t firstRow, int32_t endRow)
{
    if (memory == nullptr || firstRow >= endRow) return;
    for (int plane = 0; plane < kPlanes; plane++)
    {
        const size_t rowBytes = (size_t)Pitch(plane) * CellBytes(plane);
        const size_t begin = RoundUp((size_t)firstRow * rowBytes, kPage);
        const size_t end =
            endRow >= height ? RoundUp(PlaneBytes(plane), kPage) : (size_t)endRow * rowBytes / kPage * kPage;
        if (begin < end) madvise(memory + PlaneOffset(plane) + begin, end - begin, MADV_DONTNEED);
    }
}

void GenCells::TouchRows(int plane, int32_t firstRow, int32_t endRow) const
{
    if (memory == nullptr || firstRow >= endRow) return;
    const size_t rowBytes = (size_t)Pitch(plane) * CellBytes(plane);
    const size_t begin = (size_t)firstRow * rowBytes / kPage * kPage;
    const size_t end = (size_t)endRow * rowBytes;
#ifdef MADV_POPULATE_WRITE
    // One call brings the pages in, instead of one fault per page (much dearer in a virtual
    // machine); kernels without it refuse, and the pages are touched one by one below.
    if (madvise(memory + PlaneOffset(plane) + begin, RoundUp(end, kPage) - begin, MADV_POPULATE_WRITE) == 0) return;
#endif
    volatile unsigned char* base = memory + PlaneOffset(plane);
    // The first byte of every page the rows reach: writing the zero it holds brings the page in.
    for (size_t at = begin; at < end; at += kPage)
        base[at] = 0;
}

void GenCells::Free()
{
    if (memory != nullptr) munmap(memory, capacity);
    memory = nullptr;
    capacity = 0;
    width = height = 0;
}

GenPlane<uint16_t> GenCells::Ids(int layer) const
{
    return {reinterpret_cast<uint16_t*>(memory + PlaneOffset(layer)), width, Pitch(layer), height};
}

GenPlane<uint8_t> GenCells::Data(int layer) const
{
    return {memory + PlaneOffset(kLayers + layer), width, Pitch(kLayers + layer), height};
}
