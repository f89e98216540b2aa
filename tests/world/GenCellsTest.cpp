// The generation grid's memory: a fresh grid reads as zero, and handing rows back early leaves
// every row outside the range as it was, whatever the row length is against the page size.
#include "world/gen/GenCells.h"

#include <gtest/gtest.h>

namespace
{
uint16_t IdPattern(int layer, int x, int y)
{
    return (uint16_t)(1 + layer * 7919 + x * 31 + y * 17);
}
uint8_t DataPattern(int layer, int x, int y)
{
    return (uint8_t)(1 + (layer * 13 + x + y * 3) % 255);
}

void Fill(const GenCells& cells)
{
    for (int l = 0; l < GenCells::kLayers; l++)
        for (int y = 0; y < cells.Height(); y++)
            for (int x = 0; x < cells.Width(); x++)
            {
                cells.Ids(l)[y][x] = IdPattern(l, x, y);
                cells.Data(l)[y][x] = DataPattern(l, x, y);
            }
}

bool AllZero(const GenCells& cells)
{
    for (int l = 0; l < GenCells::kLayers; l++)
        for (int y = 0; y < cells.Height(); y++)
            for (int x = 0; x < cells.Width(); x++)
                if (cells.Ids(l)[y][x] != 0 || cells.Data(l)[y][x] != 0) return false;
    return true;
}
} // namespace

TEST(GenCells, EveryResetGivesAnEmptyGridWhetherTheMemoryIsReusedOrNot)
{
    GenCells cells;
    // Growing, shrinking (memory reused) and the same size again, each after the last was filled.
    const struct
    {
        int width, height;
    } sizes[] = {{64, 32}, {4096, 96}, {300, 40}, {4096, 96}};
    for (const auto& size : sizes)
    {
        ASSERT_TRUE(cells.Reset(size.width, size.height));
        EXPECT_EQ(cells.Width(), size.width);
        EXPECT_EQ(cells.Height(), size.height);
        EXPECT_TRUE(AllZero(cells)) << size.width << " x " << size.height;
        Fill(cells);
    }
    EXPECT_FALSE(cells.Reset(0, 10));
}

TEST(GenCells, ReleasedRowsReadAsZeroAndNoOtherRowChanges)
{
    // Rows of 600 and 300 bytes share pages; rows of 8192 and 4096 bytes fill them exactly.
    for (int width : {300, 4096})
    {
        GenCells cells;
        ASSERT_TRUE(cells.Reset(width, 64));
        Fill(cells);
        cells.ReleaseRows(10, 40);
        int zeroed = 0;
        for (int l = 0; l < GenCells::kLayers; l++)
            for (int y = 0; y < 64; y++)
                for (int x = 0; x < width; x++)
                {
                    const uint16_t id = cells.Ids(l)[y][x];
                    const uint8_t data = cells.Data(l)[y][x];
                    if (y < 10 || y >= 40)
                    {
                        ASSERT_EQ(id, IdPattern(l, x, y)) << width << ": " << x << ", " << y;
                        ASSERT_EQ(data, DataPattern(l, x, y)) << width << ": " << x << ", " << y;
                    }
                    else
                    {
                        EXPECT_TRUE(id == 0 || id == IdPattern(l, x, y));
                        EXPECT_TRUE(data == 0 || data == DataPattern(l, x, y));
                        zeroed += id == 0;
                    }
                }
        EXPECT_GT(zeroed, 3 * width * 20) << width;
        cells.ReleaseRows(0, 64);
        EXPECT_TRUE(AllZero(cells)) << "releasing to the last row includes its partial page";
    }
}
