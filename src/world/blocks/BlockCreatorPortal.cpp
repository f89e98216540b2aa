#include "world/blocks/BlockCreatorPortal.h"

#include "world/FixtureTag.h"

#include <box2d/box2d.h>

b2Body* BlockCreatorPortal::CreateBody(World& world, sf::Vector2i cell, uint8_t)
{
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    return MakeStaticBody(world, cell.x + 0.5f, -cell.y - 0.5f, box, true, FixtureTag::CreatorPortal);
}
