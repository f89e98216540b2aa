// The biome stage: every chunk gets its depth band and biome. Surface chunks (chunk row 7) draw
// their biome from the surface curve; the chunks below them down to row 25 share it.
#include "world/LoadingStatus.h"
#include "world/gen/WorldGenerator.h"

namespace
{
constexpr int kSurfaceChunkRow = 7;
constexpr int kNoLeftBiome = 17; // no biome has this number, so the first column gets no bonus
} // namespace

void WorldGenerator::GenerateBiomes()
{
    ReportLoading(loading, "loading.gen.biomes");
    const int rows = height / 32;
    const int columns = width / 32;
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < columns; c++)
        {
            ChunkGenInfo& info = chunkInfo[r][c];
            if (r <= 6)
                info = {0, static_cast<int32_t>(BiomeId::Sky)};
            else if (r == kSurfaceChunkRow)
            {
                const int32_t left = c == 0 ? kNoLeftBiome : chunkInfo[r][c - 1].biome;
                info = {1, static_cast<int32_t>(settings->ChooseSurfaceBiome(rng, c, left))};
            }
            else if (r <= 25)
                info = {1, chunkInfo[kSurfaceChunkRow][c].biome};
            else if (r <= 31)
                info = {2, static_cast<int32_t>(BiomeId::Caves)};
            else if (r <= 49)
                info = {3, static_cast<int32_t>(BiomeId::DeepCaves)};
            else
                info = {4, static_cast<int32_t>(BiomeId::Hell)};
        }
    }
}
