#pragma once
// Glass: each pane joins the panes of the same block beside it. The variant (0 to 15) records
// which of the four neighbours are the same block and picks a frame of a 256x256 atlas.
#include "world/blocks/Block.h"

#include <SFML/Graphics/Rect.hpp>

#include <optional>

class BlockConnected : public Block
{
public:
    static constexpr int kVariantCount = 16;

    uint8_t ComputeVariant(BlockHost& host, Chunk& chunk, sf::Vector2i worldPos, sf::Vector2i localPos,
                           int layer) override;
    void ApplyTextureRect(BlockHost& host, Chunk& chunk, sf::Sprite& sprite, sf::Vector2i worldPos,
                          sf::Vector2i localPos, int layer, uint8_t variant) override;

    // The variant from which neighbours hold the same block.
    static uint8_t Variant(bool up, bool down, bool left, bool right);
    // The atlas frame of a variant; none past the last variant.
    static std::optional<sf::IntRect> Frame(uint8_t variant);
};
