#pragma once
// A mob spawner: every ten seconds it calls up its record's mob while few are near.
#include "world/blocks/BlockInteractable.h"

class BlockSpawner : public BlockInteractable
{
public:
    void Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    float GetUpdateInterval() const override;
};
