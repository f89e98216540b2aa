/*
 * Lets a sapling stand only on its soil and, by rare chance, turns it into one of six tree
 * structures picked by sapling and soil.
 */
#include "world/blocks/BlockSapling.h"

#include "engine/Random.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

#include <string>

bool BlockSapling::GrowsOn(uint16_t sapling, uint16_t soil)
{
    if (soil == BlockId::Dirt || soil == BlockId::Grass) return true;
    return sapling == BlockId::Palm_Sapling ? soil == BlockId::Sand : soil == BlockId::Snow;
}

std::string BlockSapling::TreeFolder(uint16_t sapling, uint16_t soil)
{
    if (sapling == BlockId::Palm_Sapling) return "Trees/Palm/Palm_";
    if (sapling == BlockId::Oak_Sapling) return "Trees/Oak/Oak_";
    // Snow changes only the spruce folder: an oak on snow has already returned its own.
    return soil == BlockId::Snow ? "Trees/SnowySpruce/SnowySpruce_" : "Trees/Spruce/Spruce_";
}

void BlockSapling::Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t, UpdatedCells&)
{
    // Soil that is not in memory is not known to be wrong: the sapling waits.
    const CellRead below = host.Map().Read(x, static_cast<int32_t>(y) + 1, 0);
    if (below.state == CellState::NotLoaded) return;
    const uint16_t soil = below.Loaded() ? below.id : WorldMap::kMissingCell;
    // The soil is checked before the chance, so a sapling on wrong soil breaks at its next update.
    if (!GrowsOn(id, soil))
    {
        host.BreakBlock(x, y, 0);
        return;
    }
    Torvane::Random& random = host.Services().random;
    // Passes once in a thousand updates on average.
    if (random.Below(1000) != 0) return;
    const int n = random.Below(6);
    host.PlaceStructure(x, y, TreeFolder(id, soil) + std::to_string(n));
}
