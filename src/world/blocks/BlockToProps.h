#pragma once
// The kelp block: placed into water, it becomes water with a kelp prop in front of it.
#include "world/blocks/Block.h"

class BlockToProps : public Block
{
public:
    bool TryPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
