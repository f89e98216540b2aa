#pragma once
// The cave stage's three yes/no noise fields, one bit per cell, over a band of rows of the world
// (or the whole of it): where air caves may open, where ore veins may run and where liquid
// pockets lie. A cell is set where its noise value is below 1.0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CaveMasks
{
public:
    enum Kind
    {
        Air = 0,
        Ore = 1,
        Pocket = 2,
    };

    // Masks over the whole of a width x height world, every bit clear.
    CaveMasks(int width, int height) : CaveMasks(width, 0, height) {}
    // Masks over rows [firstRow, firstRow + rows) of a world `width` cells wide, every bit clear.
    CaveMasks(int width, int firstRow, int rows)
        : width(width), firstRow(firstRow), rows(rows), capacity(rows),
          words((width + 63) / 64), bits{std::vector<uint64_t>((size_t)words * rows),
                                         std::vector<uint64_t>((size_t)words * rows),
                                         std::vector<uint64_t>((size_t)words * rows)}
    {
    }

    // Moves the masks to rows [newFirstRow, newFirstRow + newRows), at most as many rows as they
    // were made with, and clears every bit.
    void Cover(int newFirstRow, int newRows)
    {
        firstRow = newFirstRow;
        rows = std::min(newRows, capacity);
        for (std::vector<uint64_t>& kind : bits)
            std::fill(kind.begin(), kind.begin() + (std::ptrdiff_t)words * rows, 0);
    }

    bool Test(Kind kind, int x, int y) const { return (Row(kind, y)[x >> 6] >> (x & 63)) & 1u; }
    void Set(Kind kind, int x, int y, bool on = true)
    {
        uint64_t& word = Row(kind, y)[x >> 6];
        const uint64_t bit = uint64_t(1) << (x & 63);
        word = on ? (word | bit) : (word & ~bit);
    }

    // The bits of row y, which must lie in [FirstRow(), EndRow()).
    uint64_t* Row(Kind kind, int y) { return bits[kind].data() + (size_t)(y - firstRow) * words; }
    const uint64_t* Row(Kind kind, int y) const { return bits[kind].data() + (size_t)(y - firstRow) * words; }
    int Width() const { return width; }
    int FirstRow() const { return firstRow; }
    int EndRow() const { return firstRow + rows; }
    int WordsPerRow() const { return words; }

private:
    int width;
    int firstRow;
    int rows;
    int capacity;
    int words;
    std::vector<uint64_t> bits[3];
};
