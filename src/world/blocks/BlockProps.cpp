#include "world/blocks/BlockProps.h"

#include <SFML/Graphics/Sprite.hpp>

void BlockProps::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    // Not built yet: props without support break, and kelp grows under water.
    Block::Update(world, x, y, data, updated);
}

void BlockProps::OnBreak(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: broken kelp drops a kelp block.
    Block::OnBreak(world, x, y, layer, data);
}

float BlockProps::GetUpdateInterval() const
{
    return 0.2f;
}

sf::IntRect BlockProps::Frame(uint8_t variant)
{
    return {(variant % kFramesPerRow) * 64, (variant / kFramesPerRow) * 64, 64, 64};
}

void BlockProps::ApplyTextureRect(World&, Chunk&, sf::Sprite& sprite, sf::Vector2i, sf::Vector2i, int,
                                  uint8_t variant)
{
    sprite.setTextureRect(Frame(variant));
}
