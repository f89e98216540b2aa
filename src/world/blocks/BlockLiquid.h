#pragma once
// Water and lava. The cell's data byte is the liquid level, 1 to 15 (15 fills the cell). The
// picture is a 448x192 atlas of level frames: level L at frame k = 15 - L, seven frames a row.
//
// A liquid cell falls into the cell below while it has room, otherwise evens its level with the
// lowest cell within four on a randomly chosen side; then, beside the other liquid, a deep cell
// hardens into obsidian and a shallow water cell boils away. The world's liquid pass (LiquidFlow)
// runs these updates over every loaded chunk.
#include "world/blocks/Block.h"

#include <SFML/Graphics/Rect.hpp>

class BlockLiquid : public Block
{
public:
    static constexpr uint8_t kFullLevel = 15;

    void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    bool HasTimedUpdate() const override { return true; }
    void ApplyTextureRect(BlockHost& host, Chunk& chunk, sf::Sprite& sprite, sf::Vector2i worldPos,
                          sf::Vector2i localPos, int layer, uint8_t variant) override;
    float GetUpdateInterval() const override;

    // True when an update of this cell, holding `level`, would change nothing whichever side the
    // dice chose and start no bubble: it has no room to fall into or to even out with, no other
    // liquid beside it, and no open air over it if it is lava.
    bool Resting(BlockHost& host, uint16_t x, uint16_t y, uint8_t level) const;

    // The atlas frame of a level; levels past full show the full frame.
    static sf::IntRect LevelFrame(uint8_t level);
    static bool IsLiquid(uint16_t blockId);

private:
    // Lava under open air now and then throws a glowing blob, sometimes with a pop.
    void Bubble(BlockHost& host, uint16_t x, uint16_t y);
    void Spread(BlockHost& host, uint16_t x, uint16_t y, uint8_t level, UpdatedCells& updated);
    // The x of the cell a level evens out with on side `dir` (the lowest one within reach that is
    // not full) and its level; -1 when there is none.
    static int32_t SpreadTarget(BlockHost& host, uint16_t x, uint16_t y, int dir, int& bestLevel);
    // True when the cell above, left or right (in memory) holds the other liquid.
    bool BesideTheOther(BlockHost& host, uint16_t x, uint16_t y) const;
    // `level` is the level the update started with.
    void Meet(BlockHost& host, uint16_t x, uint16_t y, uint8_t level);
};
