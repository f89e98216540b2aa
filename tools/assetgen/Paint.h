#pragma once
// Pixel-art painting helpers shared by the picture generators.
// Pictures are drawn on a Canvas in logical pixels and scaled up with nearest neighbour
// (4x for cell-sized art: 16x16 logical -> 64x64 frames).
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace assetgen
{
// Small deterministic generator (PCG32); the same seed gives the same pictures on every build.
class Rng
{
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    float Uniform();                  // [0, 1)
    int Range(int lo, int hi);        // [lo, hi]
    float Range(float lo, float hi);  // [lo, hi)

private:
    uint64_t state_;
};

uint32_t SeedFromName(std::string_view name);

// Smooth value noise in [0, 1], periodic over `period` cells when period > 0 (tiles seamlessly).
float ValueNoise(float x, float y, uint32_t seed, int period = 0);

sf::Color Shade(sf::Color c, float factor);              // factor < 1 darker, > 1 lighter
sf::Color Mix(sf::Color a, sf::Color b, float t);        // t = 0 -> a
sf::Color WithAlpha(sf::Color c, uint8_t alpha);

class Canvas
{
public:
    Canvas(int width, int height, sf::Color fill = sf::Color::Transparent);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void Set(int x, int y, sf::Color c);         // ignored outside
    void Blend(int x, int y, sf::Color c);       // alpha-over, ignored outside
    sf::Color Get(int x, int y) const;           // transparent outside

    void Fill(sf::Color c);
    void Rect(int x, int y, int w, int h, sf::Color c);
    void Frame(int x, int y, int w, int h, sf::Color c);       // one-pixel outline
    void Line(int x0, int y0, int x1, int y1, sf::Color c);
    void Disc(float cx, float cy, float r, sf::Color c);
    void Ellipse(float cx, float cy, float rx, float ry, sf::Color c);
    void Blit(const Canvas& src, int dx, int dy);              // alpha-over
    // A one-logical-pixel dark outline around every opaque region (for sprites).
    void Outline(sf::Color c);
    // Top/left edges lighter, bottom/right darker, on every opaque pixel that borders transparency.
    void Bevel(float light = 1.25f, float dark = 0.7f);

    sf::Image ToImage(int scale = 4) const;

private:
    int width_, height_;
    std::vector<sf::Color> pixels_;
};

// Writes a PNG, creating folders; throws std::runtime_error on failure.
void SavePng(const sf::Image& image, const std::filesystem::path& file);
void SavePng(const Canvas& canvas, const std::filesystem::path& file, int scale = 4);
} // namespace assetgen
