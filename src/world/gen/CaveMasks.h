#pragma once
// The cave stage's three yes/no noise fields over the whole world, one bit per cell: where air
// caves may open, where ore veins may run and where liquid pockets lie. A cell is set where its
// noise value is below 1.0.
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

    CaveMasks(int width, int height)
        : width(width), height(height),
          words((width + 63) / 64), bits{std::vector<uint64_t>((size_t)words * height),
                                         std::vector<uint64_t>((size_t)words * height),
                                         std::vector<uint64_t>((size_t)words * height)}
    {
    }

    bool Test(Kind kind, int x, int y) const { return (Row(kind, y)[x >> 6] >> (x & 63)) & 1u; }
    void Set(Kind kind, int x, int y, bool on = true)
    {
        uint64_t& word = Row(kind, y)[x >> 6];
        const uint64_t bit = uint64_t(1) << (x & 63);
        word = on ? (word | bit) : (word & ~bit);
    }

    uint64_t* Row(Kind kind, int y) { return bits[kind].data() + (size_t)y * words; }
    const uint64_t* Row(Kind kind, int y) const { return bits[kind].data() + (size_t)y * words; }
    int Width() const { return width; }
    int Height() const { return height; }
    int WordsPerRow() const { return words; }

private:
    int width;
    int height;
    int words;
    std::vector<uint64_t> bits[3];
};
