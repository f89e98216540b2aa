#include "world/blocks/BlockTerrain.h"

#include "world/blocks/BlockHost.h"

#include <SFML/Graphics/Sprite.hpp>

#include <array>

uint8_t BlockTerrain::Variant(bool self, bool up, bool down, bool left, bool right, bool upLeft, bool upRight)
{
    if (!self) return 0;
    switch ((up ? 8 : 0) | (down ? 4 : 0) | (left ? 2 : 0) | (right ? 1 : 0))
    {
    case 0b0000:
        return 0;
    case 0b1000:
        return 15;
    case 0b0100:
        return 13;
    case 0b1100:
        return 14;
    case 0b0010:
        return upLeft ? 17 : 12;
    case 0b1010:
        return 4;
    case 0b0110:
        return upLeft ? 19 : 2;
    case 0b1110:
        return 8;
    case 0b0001:
        return upRight ? 16 : 10;
    case 0b1001:
        return 3;
    case 0b0101:
        return upRight ? 18 : 1;
    case 0b1101:
        return 7;
    case 0b0011:
        if (upLeft && upRight) return 23;
        return upLeft ? 24 : (upRight ? 25 : 11);
    case 0b1011:
        return 6;
    case 0b0111:
        if (upLeft && upRight) return 20;
        return upLeft ? 21 : (upRight ? 22 : 5);
    default:
        return 9; // all four sides solid
    }
}

std::optional<sf::IntRect> BlockTerrain::Frame(uint8_t variant)
{
    // Top-left 3x3: the edges and corners of a mass; column 192: the lone cell and a one-wide
    // column; 256 to 384: a one-high row; the rest: tops under an overhang.
    static constexpr std::array<std::array<int, 2>, kVariantCount> kFrames = {{
        {192, 0},   {0, 0},     {128, 0},  {0, 128},  {128, 128}, {64, 0},    {64, 128},
        {0, 64},    {128, 64},  {64, 64},  {256, 0},  {320, 0},   {384, 0},   {192, 64},
        {192, 128}, {192, 192}, {256, 64}, {320, 64}, {256, 128}, {320, 128}, {384, 64},
        {256, 192}, {320, 192}, {0, 192},  {64, 192}, {128, 192},
    }};
    if (variant >= kVariantCount) return std::nullopt;
    return sf::IntRect(kFrames[variant][0], kFrames[variant][1], 64, 64);
}

uint8_t BlockTerrain::ComputeVariant(BlockHost& host, Chunk&, sf::Vector2i worldPos, sf::Vector2i, int layer)
{
    // Coordinates are 16-bit: left of column 0 wraps past the world's end, where no chunk exists,
    // so the world's edges count as solid ground.
    auto solidAt = [&](int dx, int dy)
    {
        return host
            .GetBlock(static_cast<uint16_t>(worldPos.x + dx), static_cast<uint16_t>(worldPos.y + dy), layer)
            .solid;
    };
    if (!solidAt(0, 0)) return 0;
    const bool up = solidAt(0, -1);
    const bool down = solidAt(0, 1);
    const bool left = solidAt(-1, 0);
    const bool right = solidAt(1, 0);
    // The diagonals are read only where they can change the variant.
    const bool upLeft = !up && left && solidAt(-1, -1);
    const bool upRight = !up && right && solidAt(1, -1);
    return Variant(true, up, down, left, right, upLeft, upRight);
}

void BlockTerrain::ApplyTextureRect(BlockHost&, Chunk&, sf::Sprite& sprite, sf::Vector2i, sf::Vector2i, int,
                                    uint8_t variant)
{
    if (auto frame = Frame(variant)) sprite.setTextureRect(*frame);
}
