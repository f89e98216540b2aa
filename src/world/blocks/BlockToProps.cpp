#include "world/blocks/BlockToProps.h"

#include "engine/Random.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

bool BlockToProps::TryPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t)
{
    // Kelp grows in the water of the main layer: on the back wall the kelp block itself would stay.
    if (layer != 0) return false;
    return host.GetBlock(x, y, 0).id == BlockId::Water && host.GetBlock(x, y, 2).id == BlockId::Air;
}

void BlockToProps::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    // The kelp block itself never stays in the cell: it becomes full water holding a young plant.
    host.SetBlock(BlockId::Water, x, y, 0, 15);
    host.SetBlock(BlockId::Props_Ocean, x, y, 2, host.Services().random.Below(2) == 0 ? 11 : 12);
}
