#pragma once
// Ground and building blocks whose picture joins their neighbours: the variant (0 to 25, kept in
// the cell's data byte) says which sides are open, and picks a frame of a 448x256 atlas of 7x4
// frames. The stored variant is only a cache: it is recomputed whenever the cell is redrawn.
#include "world/blocks/Block.h"

#include <SFML/Graphics/Rect.hpp>

#include <optional>

class BlockTerrain : public Block
{
public:
    static constexpr int kVariantCount = 26;

    uint8_t ComputeVariant(BlockHost& host, Chunk& chunk, sf::Vector2i worldPos, sf::Vector2i localPos,
                           int layer) override;
    void ApplyTextureRect(BlockHost& host, Chunk& chunk, sf::Sprite& sprite, sf::Vector2i worldPos,
                          sf::Vector2i localPos, int layer, uint8_t variant) override;

    // The variant of a cell from whether it and its neighbours are solid (up, down, left, right,
    // up-left, up-right). The upper diagonals only matter under an overhang (up not solid).
    static uint8_t Variant(bool self, bool up, bool down, bool left, bool right, bool upLeft, bool upRight);
    // The atlas frame of a variant; none past the last variant.
    static std::optional<sf::IntRect> Frame(uint8_t variant);
};
