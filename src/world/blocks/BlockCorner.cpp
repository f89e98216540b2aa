#include "world/blocks/BlockCorner.h"

std::optional<CellCollider> BlockCorner::Collider(uint8_t data) const
{
    const int orientation = data & 3;
    // 0 and 2 sit on the right, 0 and 1 at the bottom.
    const float dx = (orientation == 0 || orientation == 2) ? 0.25f : -0.25f;
    const float dy = orientation < 2 ? -0.25f : 0.25f;
    return CellCollider::Box(b2Vec2(dx, dy), 0.25f, 0.25f);
}
