/*
 * Draws panes as one joined surface. ComputeVariant compares the four neighbours' ids and packs
 * them into a variant, which the chunk stores in the data byte; ApplyTextureRect later turns that
 * byte into an atlas frame without looking at the neighbours again.
 */
#include "world/blocks/BlockConnected.h"

#include "world/blocks/BlockHost.h"

#include <SFML/Graphics/Sprite.hpp>

#include <array>

uint8_t BlockConnected::Variant(bool up, bool down, bool left, bool right)
{
    // Indexed by up, down, left, right as the bits 8, 4, 2, 1.
    static constexpr std::array<uint8_t, 16> kVariants = {
        0,  12, 10, 11, // up no, down no
        13, 1,  2,  5,  // down only
        15, 3,  4,  6,  // up only
        14, 7,  8,  9,  // up and down
    };
    // Up and left give 8 + 2 = 10, so variant 4, which Frame places at (128, 128). The two tables
    // must change together.
    return kVariants[(up ? 8 : 0) | (down ? 4 : 0) | (left ? 2 : 0) | (right ? 1 : 0)];
}

std::optional<sf::IntRect> BlockConnected::Frame(uint8_t variant)
{
    static constexpr std::array<std::array<int, 2>, kVariantCount> kFrames = {{
        {192, 0},
        {0, 0},
        {128, 0},
        {0, 128},
        {128, 128},
        {64, 0},
        {64, 128},
        {0, 64},
        {128, 64},
        {64, 64},
        {128, 192},
        {64, 192},
        {0, 192},
        {192, 64},
        {192, 128},
        {192, 192},
    }};
    if (variant >= kVariantCount) return std::nullopt;
    return sf::IntRect(kFrames[variant][0], kFrames[variant][1], 64, 64);
}

uint8_t BlockConnected::ComputeVariant(BlockHost& host, Chunk&, sf::Vector2i worldPos, sf::Vector2i,
                                       int layer)
{
    auto same = [&](int dx, int dy)
    {
        // At column 0 the left neighbour wraps to 65535, which a narrower world reads as outside.
        // A neighbour in an unloaded chunk reads as Air and does not join.
        return host.GetBlock(static_cast<uint16_t>(worldPos.x + dx), static_cast<uint16_t>(worldPos.y + dy),
                             layer)
                   .id == id;
    };
    return Variant(same(0, -1), same(0, 1), same(-1, 0), same(1, 0));
}

void BlockConnected::ApplyTextureRect(BlockHost&, Chunk&, sf::Sprite& sprite, sf::Vector2i, sf::Vector2i, int,
                                      uint8_t variant)
{
    // A data byte of 16 or more leaves the sprite's rectangle as it was.
    if (auto frame = Frame(variant)) sprite.setTextureRect(*frame);
}
