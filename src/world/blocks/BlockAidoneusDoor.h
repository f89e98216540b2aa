#pragma once
// The castle door (open and closed forms), which follows whether the Hades boss lives.
#include "world/blocks/BlockInteractable.h"

class BlockAidoneusDoor : public BlockInteractable
{
public:
    void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    bool HasTimedUpdate() const override { return true; }
};
