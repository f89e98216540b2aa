// The terrain stage: fills layers 0 and 1 of every column from the three column curves, the
// strata noise and the chunk biomes. Columns do not depend on each other, so they are filled on
// several threads; nothing here draws from the random generator.
#include "world/LoadingStatus.h"
#include "world/blocks/BlockId.h"
#include "world/gen/ParallelFor.h"
#include "world/gen/WorldGenerator.h"

#include <algorithm>
#include <vector>

namespace
{
// Columns sampled and filled together: one noise call for the block, and rows written a few
// neighbouring cells at a time.
constexpr int kColumnBlock = 64;
} // namespace

void WorldGenerator::GenerateTerrain()
{
    ReportLoading(loading, "loading.gen.height");
    const int blocks = (width + kColumnBlock - 1) / kColumnBlock;
    const int strataTop = -(settings->surfaceAmplitude / 2);
    GenParallel::For(blocks, 1, GenParallel::ThreadCount(threads),
                     [&](int firstBlock, int endBlock)
                     {
                         std::vector<float> strata((size_t)kColumnBlock * height);
                         for (int b = firstBlock; b < endBlock; b++)
                         {
                             const int x0 = b * kColumnBlock;
                             const int columns = std::min(kColumnBlock, width - x0);
                             settings->strataNoise->GenUniformGrid2D(strata.data(), x0, strataTop, columns,
                                                                     height, kStrataFrequency, seed);
                             FillTerrainColumns(x0, columns, strata.data(), (size_t)columns);
                         }
                     });
}

void WorldGenerator::FillTerrainColumn(int x, const float* strata, size_t stride)
{
    FillTerrainColumns(x, 1, strata, stride);
}

void WorldGenerator::FillTerrainColumns(int x0, int columns, const float* strata, size_t stride)
{
    const WorldSettings& s = *settings;
    const int demonStoneTop = s.demonLineBase - 2 * s.demonLineAmplitude;
    // The grid is stored row by row: the columns are filled together, a row at a time, so that
    // each row's cells are written side by side.
    std::vector<uint8_t> snowCapped(columns, 0);

    for (int y = 0; y < height; y++)
    {
        uint16_t* mainRow = layers[0].ids[y].data();
        uint16_t* wallRow = layers[1].ids[y].data();
        for (int c = 0; c < columns; c++)
        {
            const int x = x0 + c;
            auto n = [strata, stride, c](int i) { return strata[(size_t)i * stride + c]; };
            const int surface = surfaceRows[x];
            const int demonLine = demonRows[x];
            const int hellFloor = hellRows[x];
            uint16_t main = BlockId::Air;
            uint16_t wall = BlockId::Air;
            if (y < surface)
            {
                if (y >= s.seaLevel)
                    main = BlockId::Water;
                else if (y >= hellFloor)
                    main = wall = BlockId::Demon_Stone;
                else if (y >= s.lavaLevel)
                    main = BlockId::Lava;
            }
            else if (y < demonLine)
            {
                if (n(y - surface) < 1.0f)
                {
                    main = wall = (y == surface) ? BlockId::Grass : BlockId::Dirt;
                    const int32_t biome = chunkInfo[y >> 5][x >> 5].biome;
                    if (biome >= 7 && biome <= 12)
                        main = wall = BlockId::Sand;
                    else if (biome == 2)
                    {
                        main = wall = BlockId::Stone;
                        if (!snowCapped[c])
                        {
                            // The first ground of a peak gets a cap of snow two cells high.
                            snowCapped[c] = 1;
                            if (y >= 1) layers[0].ids[y - 1][x] = BlockId::Snow;
                            if (y >= 2) layers[0].ids[y - 2][x] = BlockId::Snow;
                        }
                    }
                }
                else if (y >= demonStoneTop)
                    main = wall = n(y - demonStoneTop) >= 1.0f ? BlockId::Demon_Stone : BlockId::Deep_Stone;
                else if (y > s.deepStoneTop)
                    main = wall = n(y - s.deepStoneTop) >= 1.0f ? BlockId::Deep_Stone : BlockId::Stone;
                else
                    main = wall = BlockId::Stone;
            }
            else if (y >= hellFloor)
                main = wall = BlockId::Demon_Stone;
            else if (y >= s.lavaLevel)
                main = BlockId::Lava;

            mainRow[x] = main;
            wallRow[x] = wall;
        }
    }
}
