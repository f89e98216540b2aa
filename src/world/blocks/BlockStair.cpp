#include "world/blocks/BlockStair.h"

#include "world/blocks/BlockHost.h"

#include <box2d/box2d.h>

b2Body* BlockStair::CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data)
{
    // Body-local corners with y up; the body sits at the cell's centre.
    static const b2Vec2 kTriangles[4][3] = {
        {{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}},  // rising to the right
        {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}}, // rising to the left
        {{0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}},   // top-right half
        {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}},  // top-left half
    };
    b2PolygonShape triangle;
    triangle.Set(kTriangles[data & 3], 3);
    return host.MakeStaticBody({cell.x + 0.5f, -cell.y - 0.5f}, triangle, false, BlockHost::BodyKind::Ground);
}
