#include "world/blocks/BlockDoor.h"

#include "world/FixtureTag.h"

#include <box2d/box2d.h>

bool BlockDoor::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: swaps both halves between the open and the closed door.
    return Block::Interact(world, x, y, layer, data);
}

bool BlockDoor::TryPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: checks the room above, writes the upper half and faces the door away from
    // the player.
    return Block::TryPlace(world, x, y, layer, data);
}

void BlockDoor::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: each half takes its half bit from the other.
    Block::OnPlace(world, x, y, layer, data);
}

void BlockDoor::OnBreak(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: breaking one half removes the other.
    Block::OnBreak(world, x, y, layer, data);
}

b2Body* BlockDoor::CreateBody(World& world, sf::Vector2i cell, uint8_t data)
{
    // A thin panel on the door's hinge side.
    const float dx = (data & 2) ? 0.92f : 0.08f;
    b2PolygonShape panel;
    panel.SetAsBox(0.08f, 0.5f);
    return MakeStaticBody(world, cell.x + dx, -cell.y - 0.5f, panel, false, FixtureTag::Ground);
}
