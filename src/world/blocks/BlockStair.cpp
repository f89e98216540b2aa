#include "world/blocks/BlockStair.h"

#include "world/FixtureTag.h"

#include <box2d/box2d.h>

b2Body* BlockStair::CreateBody(World& world, sf::Vector2i cell, uint8_t data)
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
    return MakeStaticBody(world, cell.x + 0.5f, -cell.y - 0.5f, triangle, false, FixtureTag::Ground);
}
