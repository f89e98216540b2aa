#pragma once
// Decorations on the foreground layer: plants, flowers, cave growths and kelp. The data byte picks
// the frame, six frames of 64x64 a row. Standing props need support below, hanging ones above.
#include "world/blocks/Block.h"

#include <SFML/Graphics/Rect.hpp>

class BlockProps : public Block
{
public:
    static constexpr int kFramesPerRow = 6;

    void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    bool HasTimedUpdate() const override { return true; }
    void OnBreak(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void ApplyTextureRect(BlockHost& host, Chunk& chunk, sf::Sprite& sprite, sf::Vector2i worldPos,
                          sf::Vector2i localPos, int layer, uint8_t variant) override;
    float GetUpdateInterval() const override;

    static sf::IntRect Frame(uint8_t variant);

private:
    // Kelp (Props_Ocean frames 11 to 18) now and then grows a cell up under water: a young plant
    // (11, 12) becomes three cells high, a plant's top (15, 18) moves up a cell.
    void GrowKelp(BlockHost& host, uint16_t x, uint16_t y, uint8_t data);
};
