#pragma once
// A tree trunk cell. Data 0 marks a trunk cell that needs solid ground below it; other values
// are texture frames that do not check. Trunks are not solid, so they get no colliders.
#include "world/blocks/Block.h"

class BlockTreeTrunk : public Block
{
public:
    BlockTreeTrunk();

    void Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    void OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    float GetUpdateInterval() const override;
};
