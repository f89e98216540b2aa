#include "world/blocks/BlockCreatorPortal.h"

#include "world/blocks/BlockHost.h"

#include <box2d/box2d.h>

b2Body* BlockCreatorPortal::CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t)
{
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    return host.MakeStaticBody({cell.x + 0.5f, -cell.y - 0.5f}, box, true,
                               BlockHost::BodyKind::CreatorPortal);
}
