#include "world/blocks/BlockSlab.h"

#include "world/blocks/BlockHost.h"

#include <box2d/box2d.h>

b2Body* BlockSlab::CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data)
{
    const float x = static_cast<float>(cell.x);
    const float y = static_cast<float>(cell.y);
    b2PolygonShape box;
    switch (data & 3)
    {
    case 0: // bottom half
        box.SetAsBox(0.5f, 0.25f);
        return host.MakeStaticBody({x + 0.5f, -y - 0.75f}, box, false, BlockHost::BodyKind::Ground);
    case 1: // top half
        box.SetAsBox(0.5f, 0.25f);
        return host.MakeStaticBody({x + 0.5f, -y - 0.25f}, box, false, BlockHost::BodyKind::Ground);
    case 2: // right half
        box.SetAsBox(0.25f, 0.5f);
        return host.MakeStaticBody({x + 0.75f, -y - 0.5f}, box, false, BlockHost::BodyKind::Ground);
    default: // left half
        box.SetAsBox(0.25f, 0.5f);
        return host.MakeStaticBody({x + 0.25f, -y - 0.5f}, box, false, BlockHost::BodyKind::Ground);
    }
}
