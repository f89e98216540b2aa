#include "world/blocks/BlockSign.h"

#include "world/blocks/BlockHost.h"

bool BlockSign::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t data)
{
    // Two pictures: each use shows the other.
    host.SetBlockData(x, y, 0, static_cast<uint8_t>((data - 1) & 1));
    return true;
}
