#pragma once
// A quarter block. The data byte is its orientation: 0 bottom-right, 1 bottom-left, 2 top-right,
// 3 top-left quarter. One frame per orientation.
#include "world/blocks/Block.h"

class BlockCorner : public Block
{
public:
    std::optional<CellCollider> Collider(uint8_t data) const override;
    bool ShapeFollowsData() const override { return true; }
};
