#pragma once
// A mob spawner: every ten seconds it calls up its record's mob in the cell above it while fewer
// than ten slimes and crows are within ten cells.
#include "world/blocks/BlockInteractable.h"

#include <string>

class BlockSpawner : public BlockInteractable
{
public:
    static constexpr int kCap = 10;
    static constexpr float kCapRadius = 10.0f;

    void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    bool HasTimedUpdate() const override { return true; }
    float GetUpdateInterval() const override;

    // Whether fewer than the cap of slimes and crows are within the radius of the spawner's cell.
    static bool RoomForMore(const BlockHost& host, uint16_t x, uint16_t y);
    // Adds a mob of the name at a cell position (y down); false when the name spawns nothing.
    static bool SpawnMob(BlockHost& host, const std::string& mobName, float x, float y);
};
