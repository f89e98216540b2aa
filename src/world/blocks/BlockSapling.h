#pragma once
// A sapling: it needs its soil below it and grows into a tree structure by chance, stamped at its
// cell like any structure placed in the live world.
#include "world/blocks/Block.h"

#include <string>

class BlockSapling : public Block
{
public:
    void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    bool HasTimedUpdate() const override { return true; }

    // Whether a sapling keeps on a soil: dirt and grass for all, sand for palms, snow for the others.
    static bool GrowsOn(uint16_t sapling, uint16_t soil);
    // The tree templates a sapling grows into, "_0" to "_5" appended.
    static std::string TreeFolder(uint16_t sapling, uint16_t soil);
};
