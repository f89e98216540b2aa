#pragma once
// A stair: a right triangle of the cell. The data byte is its orientation: 0 rising to the
// right, 1 rising to the left, 2 the top-right half, 3 the top-left half. One frame per orientation.
#include "world/blocks/Block.h"

class BlockStair : public Block
{
public:
    std::optional<CellCollider> Collider(uint8_t data) const override;
    bool ShapeFollowsData() const override { return true; }
};
