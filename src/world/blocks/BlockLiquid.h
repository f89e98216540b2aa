#pragma once
// Water and lava. The cell's data byte is the liquid level, 1 to 15 (15 fills the cell). The
// picture is a 448x192 atlas of level frames: level L at frame k = 15 - L, seven frames a row.
#include "world/blocks/Block.h"

#include <SFML/Graphics/Rect.hpp>

class BlockLiquid : public Block
{
public:
    static constexpr uint8_t kFullLevel = 15;

    void Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    void ApplyTextureRect(World& world, Chunk& chunk, sf::Sprite& sprite, sf::Vector2i worldPos,
                          sf::Vector2i localPos, int layer, uint8_t variant) override;
    float GetUpdateInterval() const override;

    // The atlas frame of a level; levels past full show the full frame.
    static sf::IntRect LevelFrame(uint8_t level);
};
