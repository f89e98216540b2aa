// Prop decoration: plants on grass, snow and the sea floor, and growths on cave floors and
// ceilings, in layer 2. Each column is walked from the top keeping whether the cell above is open
// space; every roll below is drawn in this order even when it cannot place anything, since the
// draws decide the rest of the world.
#include "world/blocks/BlockId.h"
#include "world/gen/GenRandom.h"
#include "world/gen/WorldGenerator.h"

#include <algorithm>
#include <vector>

namespace
{
bool IsLiquid(uint16_t id)
{
    return id == BlockId::Water || id == BlockId::Lava;
}
} // namespace

void WorldGenerator::PlaceProps()
{
    // The walk goes down columns, but the grid is stored row by row: read in place, every cell of
    // a column would lie on a page and a cache line of its own. Layer 0 does not change here, so
    // a strip of columns is copied out first, each column's cells side by side, and the walk reads
    // the copy.
    constexpr int kStrip = 64;
    // Columns are a cache line longer than their cells: at a power of two bytes apart, the cells
    // of a row copied across the strip would all fall in the same few cache sets.
    const size_t pitch = static_cast<size_t>(height) + 32;
    std::vector<uint16_t> strip(kStrip * pitch);
    int stripX = 0; // the grid column of the strip's first column

    auto u = [this]() { return GenRandom::Unit(rng); };
    auto main = [&](int x, int y) { return strip[static_cast<size_t>(x - stripX) * pitch + y]; };
    auto prop = [this](int x, int y) { return layers[2].ids[y][x]; };
    auto put = [this](int x, int y, uint16_t id, int data)
    { SetCell(x, y, 2, id, static_cast<uint8_t>(data)); };

    for (int x = 0; x < width; x++)
    {
        if (x % kStrip == 0)
        {
            stripX = x;
            const int columns = std::min(kStrip, width - x);
            for (int y = 0; y < height; y++)
            {
                const uint16_t* row = layers[0].ids[y].data() + x;
                for (int c = 0; c < columns; c++)
                    strip[static_cast<size_t>(c) * pitch + y] = row[c];
            }
        }
        bool open = true; // the cell above is open space
        for (int y = 0; y < height; y++)
        {
            const uint16_t c = main(x, y);
            if (!open)
            {
                if (c != BlockId::Air) continue;
                // An air cell under solid ground: a ceiling.
                const double r = 5.0 * u();
                if (y >= 1 && r <= 1.0)
                {
                    const uint16_t above = main(x, y - 1);
                    if (above == BlockId::Stone)
                        put(x, y, BlockId::Props_Cave, 4 + (int)u());
                    else if (above == BlockId::Deep_Stone)
                    {
                        const int data = 6 + (int)(2.0 * u());
                        put(x, y, BlockId::Props_DeepCave, data);
                        if (data == 6)
                        {
                            // A long growth hangs down through the air below until it ends.
                            int bottom = y;
                            while (true)
                            {
                                const double r2 = 2.0 * u();
                                const int next = bottom + 1;
                                if (next >= height || prop(x, next) != 0 || main(x, next) != BlockId::Air ||
                                    r2 > 1.0)
                                    break;
                                put(x, next, BlockId::Props_DeepCave, 6);
                                bottom = next;
                            }
                            SetData(x, bottom, 2, static_cast<uint8_t>(GetData(x, bottom, 2) + 1));
                        }
                    }
                    else if (above == BlockId::Demon_Stone)
                        put(x, y, BlockId::Props_Hell, 5 + (int)u());
                    open = true;
                }
                continue;
            }

            if (c == BlockId::Air || IsLiquid(c)) continue;

            // A floor: the cell above it is open.
            const double plantRoll = 2.0 * u();
            if (y >= 1 && plantRoll <= 1.0)
            {
                if (c == BlockId::Grass)
                    put(x, y - 1, BlockId::Props_Plain, (int)(12.0 * u()));
                else if (c == BlockId::Snow)
                    put(x, y - 1, BlockId::Props_Mountain, (int)(12.0 * u()));
                else if (main(x, y - 1) == BlockId::Water)
                    PlaceSeaPlant(x, y);
            }
            const double growthRoll = 5.0 * u();
            if (y >= 1 && growthRoll <= 1.0 && prop(x, y - 1) == 0 && !IsLiquid(main(x, y - 1)))
            {
                if (c == BlockId::Stone)
                    put(x, y - 1, BlockId::Props_Cave, (int)(3.0 * u()));
                else if (c == BlockId::Deep_Stone)
                    put(x, y - 1, BlockId::Props_DeepCave, (int)(5.0 * u()));
                else if (c == BlockId::Demon_Stone)
                    put(x, y - 1, BlockId::Props_Hell, (int)(4.0 * u()));
            }
            open = false;
        }
    }
}

void WorldGenerator::PlaceSeaPlant(int x, int y)
{
    auto u = [this]() { return GenRandom::Unit(rng); };
    auto isWater = [this](int row, int column) { return layers[0].ids[row][column] == BlockId::Water; };
    auto put = [this](int column, int row, int data)
    { SetCell(column, row, 2, BlockId::Props_Ocean, static_cast<uint8_t>(data)); };

    int data = 0;
    if (y >= 3 && isWater(y - 1, x) && isWater(y - 2, x) && isWater(y - 3, x))
    {
        // Kelp forests grow only the tall kinds (11 to 13); elsewhere any of the fourteen.
        if (chunkInfo[y >> 5][x >> 5].biome == static_cast<int32_t>(BiomeId::KelpForest))
            data = (int)(3.0 * u() + 11.0);
        else
            data = (int)(14.0 * u());
    }
    else
    {
        u();
        u();
    }
    put(x, y - 1, data);
    if (data != 13) return;

    // Variant 13 is the foot of a tall plant: a stem (14) grows up through the water and ends in
    // a top (15); it is at least three cells high.
    put(x, y - 2, 14);
    int top = y - 3;
    while (true)
    {
        put(x, top, 14);
        const double r2 = 2.0 * u();
        if (top - 1 >= 0 && isWater(top - 1, x) && r2 <= 1.0)
            top--;
        else
            break;
    }
    put(x, top, 15);
}
