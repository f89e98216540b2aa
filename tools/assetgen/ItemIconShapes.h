#pragma once
// Shapes and colours for the item icons: 16x16 logical pixels, saved 8x (128x128), drawn on a
// transparent background with light from the top left and a dark outline.
#include "Paint.h"

#include <string>
#include <vector>

namespace itemicons
{
constexpr int kSize = 16;
constexpr int kScale = 8;

struct Point
{
    float x, y;
};

// Cells whose centre lies within `halfWidth` of the segment.
void Segment(assetgen::Canvas& c, Point a, Point b, float halfWidth, sf::Color colour);
// Cells whose centre lies between radii r0 and r1 of `centre`, at angles a0..a1 (degrees, 0 to
// the right, -90 up).
void Arc(assetgen::Canvas& c, Point centre, float r0, float r1, float a0, float a1, sf::Color colour);
// Cells whose centre lies inside the polygon.
void Polygon(assetgen::Canvas& c, const std::vector<Point>& points, sf::Color colour);
// A rough lump: a few overlapping discs around the centre, shaped by the seed.
void Lump(assetgen::Canvas& c, Point centre, float radius, sf::Color colour, uint32_t seed);
// Darker and lighter specks over the opaque cells of a layer.
void Speckle(assetgen::Canvas& c, uint32_t seed, float amount, float dark = 0.75f, float light = 1.2f);
// Lighter top/left and darker bottom/right edges, then the layer is laid over `target`.
void Lay(assetgen::Canvas& target, assetgen::Canvas layer, float light = 1.3f, float dark = 0.72f);
// The dark outline every item sprite gets, last.
void Finish(assetgen::Canvas& c);

// The colour a material name stands for ("Iron", "Wood", "Sugilite"...).
sf::Color MetalColour(const std::string& material);
// The colour of the raw ore as it shows in the rock.
sf::Color OreColour(const std::string& material);

extern const sf::Color kWood;
extern const sf::Color kWoodDark;
extern const sf::Color kOutline;

bool StartsWith(const std::string& s, const std::string& prefix);
bool EndsWith(const std::string& s, const std::string& suffix);
bool Contains(const std::string& s, const std::string& part);
// The first word of a name ("Iron" of "Iron_Pickaxe").
std::string FirstWord(const std::string& s);
} // namespace itemicons

namespace itemicons
{
// Block items and mined ores: a small tile of the block (ItemBlockIcons.cpp).
void PaintBlockItem(assetgen::Canvas& c, const std::string& name);
void PaintOre(assetgen::Canvas& c, const std::string& name);
} // namespace itemicons
