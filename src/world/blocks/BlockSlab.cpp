/*
 * Turns the low two bits of a slab's data byte into a half-cell box, given as centre offset and
 * half extents with y up.
 */
#include "world/blocks/BlockSlab.h"

std::optional<CellCollider> BlockSlab::Collider(uint8_t data) const
{
    switch (data & 3)
    {
    case 0: // bottom half
        return CellCollider::Box(b2Vec2(0.0f, -0.25f), 0.5f, 0.25f);
    case 1: // top half
        return CellCollider::Box(b2Vec2(0.0f, 0.25f), 0.5f, 0.25f);
    case 2: // right half
        return CellCollider::Box(b2Vec2(0.25f, 0.0f), 0.25f, 0.5f);
    default: // left half
        return CellCollider::Box(b2Vec2(-0.25f, 0.0f), 0.25f, 0.5f);
    }
}
