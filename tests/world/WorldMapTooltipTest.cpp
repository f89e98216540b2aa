// The developer window's world map read-out: the hovered pixel and the tooltip's lines.
#include "level/WorldMapTooltip.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks that pointer coordinates become whole map pixels and that pixels become tooltip text:
// fractions are cut off, not rounded, results stay within 0 to size minus 1, and NaN gives 0 on
// its own axis only.
TEST(WorldMapTooltip, TheHoveredPixelIsTruncatedAndKeptOnTheImage)
{
    struct Case
    {
        float x, y;
        int32_t px, py;
    };
    const Case cases[] = {
        {10.7f, 20.2f, 10, 20},         {4095.5f, 2047.9f, 4095, 2047}, // a fraction past the last column
        {5000.0f, 3000.0f, 4095, 2047}, {-0.5f, -3.0f, 0, 0},           {NAN, 12.0f, 0, 12},
    };
    for (const Case& c : cases)
    {
        const MapPixel p = HoveredMapPixel(c.x, c.y, 4096, 2048);
        EXPECT_EQ(p.x, c.px) << c.x;
        EXPECT_EQ(p.y, c.py) << c.y;
    }
}

TEST(WorldMapTooltip, LinesNameRegionAndChunkAndTheChunksStateWhenItExists)
{
    using Lines = std::vector<std::string>;
    // Regions span 256 pixels and chunks 32: 300 / 256 = 1 and 300 / 32 = 9. Without a chunk
    // state, both state lines are left out.
    EXPECT_EQ(MapTooltipLines({300, 600}, std::nullopt), (Lines{"Region: (1, 2)", "Chunk: (9, 18)"}));
    EXPECT_EQ(MapTooltipLines({31, 32}, MapChunkState{true, false}),
              (Lines{"Region: (0, 0)", "Chunk: (0, 1)", "Chunk Loaded: (1)", "Chunk Dirty: (0)"}));
    EXPECT_EQ(MapTooltipLines({4095, 2047}, MapChunkState{false, true}),
              (Lines{"Region: (15, 7)", "Chunk: (127, 63)", "Chunk Loaded: (0)", "Chunk Dirty: (1)"}));
}
