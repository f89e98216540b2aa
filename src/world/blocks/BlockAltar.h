#pragma once
// The castle altar (off and on forms), which opens the castle once the Hades boss is gone.
#include "world/blocks/BlockInteractable.h"

class BlockAltar : public BlockInteractable
{
public:
    void Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
};
