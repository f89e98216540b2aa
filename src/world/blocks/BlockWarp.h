#pragma once
// A warp stone (on and off forms): a cell tied to a named warp record.
#include "world/blocks/BlockInteractable.h"

class BlockWarp : public BlockInteractable
{
public:
    bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
