#pragma once
// A tree trunk cell. Data 0 marks a trunk cell that needs solid ground below it; other values
// are texture frames that do not check. Trunks are not solid, so they get no colliders.
// Breaking a trunk cell fells the trunk above it and the heads and leaves beside it, each dropping
// its item: the whole tree above the cut comes down.
#include "world/blocks/Block.h"

#include <list>

class BlockTreeTrunk : public Block
{
public:
    BlockTreeTrunk();

    void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    bool HasTimedUpdate() const override { return true; }
    void OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    float GetUpdateInterval() const override;

    // Whether an id is in one of the tree id lists.
    static bool IsTreePart(const std::list<uint16_t>& ids, uint16_t id);
};
