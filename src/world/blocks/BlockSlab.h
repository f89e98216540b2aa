#pragma once
// A half block. The data byte is its orientation: 0 bottom half, 1 top half, 2 right half,
// 3 left half (a hammer turns it). The picture has one frame per orientation.
#include "world/blocks/Block.h"

class BlockSlab : public Block
{
public:
    std::optional<CellCollider> Collider(uint8_t data) const override;
    bool ShapeFollowsData() const override { return true; }
};
