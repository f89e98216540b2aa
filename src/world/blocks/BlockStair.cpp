#include "world/blocks/BlockStair.h"

std::optional<CellCollider> BlockStair::Collider(uint8_t data) const
{
    // Corners around the cell's centre, y up.
    static const b2Vec2 kTriangles[4][3] = {
        {{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}},  // rising to the right
        {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}}, // rising to the left
        {{0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}},   // top-right half
        {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}},  // top-left half
    };
    const b2Vec2* t = kTriangles[data & 3];
    return CellCollider::Triangle(t[0], t[1], t[2]);
}
