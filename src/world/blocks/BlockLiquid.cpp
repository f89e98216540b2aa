#include "world/blocks/BlockLiquid.h"

#include "world/World.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>

void BlockLiquid::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    // Not built yet: falling, spreading, lava bubbles and obsidian where lava meets water. Until
    // then liquids keep their levels.
    Block::Update(world, x, y, data, updated);
}

float BlockLiquid::GetUpdateInterval() const
{
    return id == BlockId::Lava ? 0.1f : 0.05f;
}

sf::IntRect BlockLiquid::LevelFrame(uint8_t level)
{
    const int k = kFullLevel - std::min(level, kFullLevel);
    return {64 * (k % 7), 64 * (k / 7), 64, 64};
}

void BlockLiquid::ApplyTextureRect(World& world, Chunk&, sf::Sprite& sprite, sf::Vector2i worldPos,
                                   sf::Vector2i, int layer, uint8_t variant)
{
    const auto x = static_cast<uint16_t>(worldPos.x);
    const auto y = static_cast<uint16_t>(worldPos.y);
    if (static_cast<uint32_t>(y) + 1 >= world.GetHeight()) return;
    // Only the top cell of a body of liquid that rests on something shows its own level; liquid
    // under more liquid, or falling through air, is drawn full.
    const bool sameAbove = world.GetBlock(x, static_cast<uint16_t>(y - 1), layer).id == id;
    const bool airBelow = world.GetBlock(x, static_cast<uint16_t>(y + 1), layer).id == BlockId::Air;
    const bool surface = !sameAbove && !airBelow;
    sprite.setTextureRect(LevelFrame(surface ? variant : kFullLevel));
}
