#include "world/blocks/BlockCorner.h"

#include "world/blocks/BlockHost.h"

#include <box2d/box2d.h>

b2Body* BlockCorner::CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data)
{
    const int orientation = data & 3;
    // 0 and 2 sit on the right, 0 and 1 at the bottom.
    const float dx = (orientation == 0 || orientation == 2) ? 0.75f : 0.25f;
    const float dy = orientation < 2 ? 0.75f : 0.25f;
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    return host.MakeStaticBody({cell.x + dx, -cell.y - dy}, box, false, BlockHost::BodyKind::Ground);
}
