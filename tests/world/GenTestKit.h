#pragma once
// Helpers for the world generation tests: narrow worlds that generate quickly, flat curves that put
// the surface, demon line and hell floor where a test wants them, and a hash of the grid.
#include "support/TestSupport.h"
#include "world/WorldSettings.h"
#include "world/gen/WorldGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gentest
{
// Settings of `seed` at size class 0, narrowed to `width` columns (the curves keep their start).
inline WorldSettings NarrowSettings(int width, uint32_t seed)
{
    WorldSettings settings;
    settings.sizeClass = 0;
    settings.Init(seed);
    settings.width = width;
    return settings;
}

// Every column gets the same curve values: surface row 200 x s + 500, demon line 50 x d + 1500,
// hell floor 100 x h + 1700.
inline void FlattenCurves(WorldSettings& settings, float s, float d, float h)
{
    settings.surfaceCurve.assign(settings.width, s);
    settings.demonCurve.assign(settings.width, d);
    settings.hellCurve.assign(settings.width, h);
}

// A prepared generator over flat settings with every cell air and every chunk of biome `biome`
// down to chunk row 25 (bands as generation gives them).
struct FlatWorld
{
    FlatWorld(int width, float s, float d, float h, int32_t biome = 5, uint32_t seed = 99)
        : settings(NarrowSettings(width, seed))
    {
        FlattenCurves(settings, s, d, h);
        generator.threads = 1;
        generator.Prepare(settings);
        for (size_t r = 0; r < generator.chunkInfo.size(); r++)
            for (ChunkGenInfo& info : generator.chunkInfo[r])
                info = r <= 6    ? ChunkGenInfo{0, 0}
                       : r <= 25 ? ChunkGenInfo{1, biome}
                       : r <= 31 ? ChunkGenInfo{2, 13}
                       : r <= 49 ? ChunkGenInfo{3, 14}
                                 : ChunkGenInfo{4, 15};
    }
    FlatWorld(const FlatWorld&) = delete;
    FlatWorld& operator=(const FlatWorld&) = delete;

    // Writes a row of layer 0 from a picture: '.' air, 'd' dirt, '#' stone, 'D' deep stone,
    // 'X' demon stone, 'W' water, 'L' lava, 'S' sand, 'G' grass, 'N' snow, starting at column x.
    void Paint(int x, int y, const std::string& row)
    {
        for (size_t i = 0; i < row.size(); i++)
            generator.layers[0].ids[y][x + (int)i] = IdOf(row[i]);
    }

    std::string Picture(int x, int y, int length) const
    {
        std::string row;
        for (int i = 0; i < length; i++)
            row += CharOf(generator.layers[0].ids[y][x + i]);
        return row;
    }

    static uint16_t IdOf(char c)
    {
        switch (c)
        {
        case 'd':
            return 1;
        case '#':
            return 3;
        case 'D':
            return 4;
        case 'X':
            return 5;
        case 'W':
            return 11;
        case 'L':
            return 12;
        case 'S':
            return 6;
        case 'G':
            return 2;
        case 'N':
            return 8;
        default:
            return 0;
        }
    }

    static char CharOf(uint16_t id)
    {
        for (char c : std::string(".d#DXWLSGN"))
            if (IdOf(c) == id) return c;
        return '?';
    }

    WorldSettings settings;
    WorldGenerator generator;
};

// A copy of one layer's cells, row after row, that outlives the generator's grid.
struct LayerCopy
{
    int width = 0;
    std::vector<uint16_t> ids;
    std::vector<uint8_t> data;

    uint16_t Id(int x, int y) const { return ids[(size_t)y * width + x]; }
    uint8_t Data(int x, int y) const { return data[(size_t)y * width + x]; }
};

inline LayerCopy CopyLayer(const WorldGenerator& generator, int layer)
{
    LayerCopy copy;
    copy.width = generator.width;
    for (int y = 0; y < generator.height; y++)
        for (int x = 0; x < generator.width; x++)
        {
            copy.ids.push_back(generator.GetId(x, y, layer));
            copy.data.push_back(generator.GetData(x, y, layer));
        }
    return copy;
}

// FNV-1a over the ids and data of the three layers, row by row.
inline uint64_t GridHash(const WorldGenerator& generator)
{
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const uint8_t* bytes, size_t size)
    {
        for (size_t i = 0; i < size; i++)
        {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    for (const GenLayer& layer : generator.layers)
    {
        for (int y = 0; y < layer.ids.Height(); y++)
            mix(reinterpret_cast<const uint8_t*>(layer.ids[y].data()),
                layer.ids[y].size() * sizeof(uint16_t));
        for (int y = 0; y < layer.data.Height(); y++)
            mix(layer.data[y].data(), layer.data[y].size());
    }
    return hash;
}
} // namespace gentest
