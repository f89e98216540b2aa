#pragma once
// Shared pieces of the block pictures: the solid materials (ground, ores, planks and bricks) that
// terrain atlases and the shaped building blocks are drawn from, and small drawing helpers.
// Every picture is drawn at 16x16 logical pixels per cell and scaled x4.
#include "Paint.h"

#include <SFML/Graphics/Color.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace assetgen::blockart
{
constexpr int kCell = 16; // logical pixels per cell

enum class Pattern
{
    Natural, // noisy ground or rock
    Layered, // horizontal strata (sand stone)
    Bricks,
    Planks,
    Cloud,
};

// The look of a solid material, seamless over one cell.
struct Material
{
    Pattern pattern = Pattern::Natural;
    std::array<sf::Color, 5> shades{}; // darkest to lightest
    sf::Color seam;                    // mortar or plank seams
    // Top layer shown only where the top is open (grass, snow, sand): dark, middle, light.
    std::optional<std::array<sf::Color, 3>> cap;
    int capDepth = 3;
    std::optional<sf::Color> ore;    // clusters of the ore's colour
    std::optional<sf::Color> moss;   // moss patches on bricks
    std::optional<sf::Color> glints; // rare bright specks (obsidian, demon stone)
    bool glowingSeams = false;       // infernal bricks
    bool rounded = true;             // exposed corners are rounded off
    uint32_t seed = 0;

    sf::Color At(int x, int y) const;
};

// The material of a terrain or building block by its name (the shaped forms of a building block
// use the material of their full block: "Oak_Planks_Stair" -> "Oak_Planks").
Material MaterialFor(const std::string& blockName);

// Five shades around a base colour.
std::array<sf::Color, 5> ShadesOf(sf::Color base, float spread = 0.18f);

// A 16x16 cell of a material with its open sides drawn (lit top and left, shaded bottom and
// right, rounded corners), optionally its cap on an open top and the shadow of an overhang.
struct Sides
{
    bool top = false, bottom = false, left = false, right = false;
    bool shadowTopLeft = false, shadowTopRight = false; // an overhang meets the open top there
};
Canvas MaterialTile(const Material& material, const Sides& open);

// Deterministic noise value in [0, 1) for a pixel.
float Hash01(int x, int y, uint32_t seed);
} // namespace assetgen::blockart

#include <vector>

namespace assetgen::blockart
{
// How a block's picture is laid out, from the class the block registry makes it of.
enum class Layout
{
    Terrain,   // 448x256 atlas of the 26 edge variants
    Liquid,    // 448x192 atlas of the 16 level frames
    Connected, // 256x256 atlas of the 16 glass variants
    Props,     // frames six to a row
    Shaped,    // slab, stair or corner: four orientations in a row
    Door,      // four frames in a row (upper/lower half, left/right panel)
    Bed,       // two frames (left, right half)
    Sign,      // two frames
    Tree,      // trunk, head or leaf: four frames in a row
    Single,    // one frame
};

struct BlockEntry
{
    uint16_t id;
    std::string name;
    std::string texturePath; // below Assets/
    Layout layout;
    std::string breakSound, placeSound, walkSound; // sound names below Sounds/Effects/Blocks/
};

// Every visible block of the game's registry with the layout of its picture.
const std::vector<BlockEntry>& VisibleBlocks();
} // namespace assetgen::blockart
