#pragma once
// A wooden door, two cells high (open and closed forms). Data bit 0: the lower half (1) or the
// upper half (0); bit 1: the panel on the left (0) or the right (2). The four values are also the
// four frames of the picture. Only the closed door is solid: a thin panel at its edge.
// Both halves are placed, opened, closed and broken together, on the layer the door stands on.
#include "world/blocks/Block.h"

class BlockDoor : public Block
{
public:
    bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    bool TryPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnBreak(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    std::optional<CellCollider> Collider(uint8_t data) const override;
    bool ShapeFollowsData() const override { return true; }

    static bool IsDoor(uint16_t blockId);
};
