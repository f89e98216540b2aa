#pragma once
// An experience dropper: gives its record's experience once, then turns into its off form.
#include "world/blocks/BlockInteractable.h"

class BlockXpDropper : public BlockInteractable
{
public:
    bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;

private:
    // Gives the record's experience and erases the record; false when the cell has none.
    static bool Give(BlockHost& host, uint16_t x, uint16_t y);
};
