#pragma once
// The store's key for a cell: the low 16 bits of each coordinate, ordered by x, then y. Cells
// whose coordinates differ by a multiple of 65536 share a key.
#include <cstdint>

struct TilePos
{
    uint16_t x = 0;
    uint16_t y = 0;

    static TilePos FromCell(int32_t cellX, int32_t cellY)
    {
        return TilePos{static_cast<uint16_t>(cellX), static_cast<uint16_t>(cellY)};
    }

    bool operator<(const TilePos& other) const { return x != other.x ? x < other.x : y < other.y; }
    bool operator==(const TilePos& other) const { return x == other.x && y == other.y; }
    bool operator!=(const TilePos& other) const { return !(*this == other); }
};

// A cell with its full coordinates: where a station was opened, where a warp stands.
struct StationCell
{
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const StationCell& other) const { return x == other.x && y == other.y; }
    bool operator!=(const StationCell& other) const { return !(*this == other); }
};
