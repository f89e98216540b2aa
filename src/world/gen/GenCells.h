#pragma once
// The cells of the generation grid: three layers of block ids and data bytes, each layer a plane of
// rows laid end to end, all of them in one allocation that a generator makes once and reuses.
//
// The memory comes straight from the system as pages that read as zero until first written, so
// nothing is cleared up front: each page is touched first by the thread that fills it, and cells
// that no stage writes cost nothing until they are read. Rows already copied elsewhere can be
// handed back to the system early (they read as zero again), which keeps the grid and the regions
// made from it from both being whole in memory at once.
#include <cstddef>
#include <cstdint>
#include <span>

// One plane of the grid: `plane[y][x]`, rows of `width` cells starting `pitch` cells apart.
template <typename T> class GenPlane
{
public:
    GenPlane() = default;
    GenPlane(T* cells, int32_t width, int32_t pitch, int32_t height)
        : cells(cells), width(width), pitch(pitch), height(height)
    {
    }

    std::span<T> operator[](int y) const { return {cells + (size_t)y * pitch, (size_t)width}; }
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    // The same cells, to be read only.
    GenPlane<const T> ReadOnly() const { return {cells, width, pitch, height}; }

private:
    T* cells = nullptr;
    int32_t width = 0;
    int32_t pitch = 0;
    int32_t height = 0;
};

class GenCells
{
public:
    static constexpr int kLayers = 3;

    GenCells() = default;
    GenCells(const GenCells&) = delete;
    GenCells& operator=(const GenCells&) = delete;
    ~GenCells();

    // Makes every cell of a width x height grid zero, reusing the allocation when it is big
    // enough. False (and no grid) when the memory cannot be had.
    bool Reset(int32_t width, int32_t height);
    // Hands the rows [firstRow, endRow) of every plane back to the system; they read as zero
    // afterwards. Only whole pages go: the parts of pages shared with rows outside the range stay.
    void ReleaseRows(int32_t firstRow, int32_t endRow);
    // Bring in the pages of rows [firstRow, endRow) of one layer's ids (or data), as zero: for
    // cells that a single thread writes here and there, so that several threads share the cost of
    // the first touch beforehand.
    void TouchIds(int layer, int32_t firstRow, int32_t endRow) const { TouchRows(layer, firstRow, endRow); }
    void TouchData(int layer, int32_t firstRow, int32_t endRow) const
    {
        TouchRows(kLayers + layer, firstRow, endRow);
    }
    // Gives the whole allocation back.
    void Free();

    GenPlane<uint16_t> Ids(int layer) const;
    GenPlane<uint8_t> Data(int layer) const;
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }

private:
    // Offset of each plane in the allocation: ids of layers 0, 1, 2, then their data.
    size_t PlaneOffset(int plane) const;
    size_t PlaneBytes(int plane) const;
    int32_t Pitch(int plane) const;
    static size_t CellBytes(int plane);
    void TouchRows(int plane, int32_t firstRow, int32_t endRow) const;

    unsigned char* memory = nullptr;
    size_t capacity = 0;
    int32_t width = 0;
    int32_t height = 0;
};
