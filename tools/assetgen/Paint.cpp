/*
 * Produces repeatable random numbers and noise, does colour arithmetic, and rasterises shapes into
 * a row-major pixel buffer that is enlarged and saved as an image. Rect, Frame and Line replace
 * pixels through Set, alpha included, while Ellipse, Disc and Blit composite through Blend. Both
 * routes drop coordinates outside the canvas, so shapes may overhang its edges. Outline and Bevel
 * work from the alpha already drawn, so call them after the shapes they should affect.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen
{
Rng::Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL)
{
    // Discards one output so the first value handed out comes from a further mixed state. Each
    // later draw advances the state too, so adding or reordering draws changes everything after
    // them for the same seed.
    Next();
}

uint32_t Rng::Next()
{
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask keeps the left shift at 0 when
    // rot is 0, as shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Rng::Uniform()
{
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

int Rng::Range(int lo, int hi)
{
    // An empty or reversed range returns lo without consuming a draw.
    if (hi <= lo)
        return lo;
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
}

float Rng::Range(float lo, float hi)
{
    return lo + (hi - lo) * Uniform();
}

uint32_t SeedFromName(std::string_view name)
{
    uint32_t h = 2166136261u; // FNV-1a
    // Unsigned char stops bytes above 127 from sign-extending into the hash.
    for (unsigned char c : name)
    {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

static float Lattice(int x, int y, uint32_t seed)
{
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(float x, float y, uint32_t seed, int period)
{
    // Floor, not a plain cast, keeps negative coordinates continuous: -0.25 lies in cell -1 at
    // fraction 0.75.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The second modulo handles negatives: with period 4, -1 becomes 3. Cell 4 becomes 0, so the
    // last cell blends back into the first.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = Lattice(wrap(x0), wrap(y0), seed);
    const float b = Lattice(wrap(x0 + 1), wrap(y0), seed);
    const float c = Lattice(wrap(x0), wrap(y0 + 1), seed);
    const float d = Lattice(wrap(x0 + 1), wrap(y0 + 1), seed);
    // Smoothstep flattens the slope at lattice points, hiding creases between cells; 0.25 becomes
    // about 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

static uint8_t Clamp8(float v)
{
    // Adding a half rounds to nearest, and the clamp stops bright shades wrapping: 236 * 1.25 =
    // 295 gives 255.
    return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

sf::Color Shade(sf::Color c, float f)
{
    return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a};
}

sf::Color Mix(sf::Color a, sf::Color b, float t)
{
    auto m = [t](uint8_t x, uint8_t y) { return Clamp8(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

sf::Color WithAlpha(sf::Color c, uint8_t alpha)
{
    c.a = alpha;
    return c;
}

Canvas::Canvas(int width, int height, sf::Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill)
{
}

void Canvas::Set(int x, int y, sf::Color c)
{
    if (Inside(x, y))
        pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, sf::Color c)
{
    if (!Inside(x, y))
        return;
    sf::Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
    const float a = c.a / 255.0f;
    const float da = d.a / 255.0f;
    const float outA = a + da * (1 - a);
    if (outA <= 0)
    {
        d = sf::Color::Transparent;
        return;
    }
    // Stored colours are not premultiplied, hence the division by outA. With both alphas at a
    // half, outA is 0.75 and the new colour weighs two thirds.
    auto ch = [&](uint8_t s, uint8_t t) { return Clamp8((s * a + t * da * (1 - a)) / outA); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Clamp8(outA * 255)};
}

sf::Color Canvas::Get(int x, int y) const
{
    return Inside(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : sf::Color::Transparent;
}

void Canvas::Fill(sf::Color c)
{
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Canvas::Rect(int x, int y, int w, int h, sf::Color c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

void Canvas::Frame(int x, int y, int w, int h, sf::Color c)
{
    for (int i = x; i < x + w; ++i)
    {
        Set(i, y, c);
        Set(i, y + h - 1, c);
    }
    for (int j = y; j < y + h; ++j)
    {
        Set(x, j, c);
        Set(x + w - 1, j, c);
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, sf::Color c)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's error term, with dy held negative. Both tests below use the same e2, so one step
    // may move diagonally.
    int err = dx + dy;
    while (true)
    {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy)
        {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx)
        {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Disc(float cx, float cy, float r, sf::Color c)
{
    Ellipse(cx, cy, r, r, c);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, sf::Color c)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x)
        {
            // Tests pixel centres, so a disc of radius 1 at (4, 4) fills the four pixels around
            // that point.
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            if (nx * nx + ny * ny <= 1.0f)
                Blend(x, y, c);
        }
}

void Canvas::Blit(const Canvas& src, int dx, int dy)
{
    for (int y = 0; y < src.height_; ++y)
        for (int x = 0; x < src.width_; ++x)
        {
            const sf::Color c = src.Get(x, y);
            if (c.a)
                Blend(dx + x, dy + y, c);
        }
}

void Canvas::Outline(sf::Color c)
{
    // Reading from a copy keeps new outline pixels from counting as neighbours and spreading the
    // line.
    const Canvas copy = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
        {
            if (copy.Get(x, y).a)
                continue;
            // Neighbours with alpha of 64 or less get no outline, and diagonal ones are not
            // checked.
            if (copy.Get(x - 1, y).a > 64 || copy.Get(x + 1, y).a > 64 || copy.Get(x, y - 1).a > 64 ||
                copy.Get(x, y + 1).a > 64)
                Set(x, y, c);
        }
}

void Canvas::Bevel(float light, float dark)
{
    const Canvas copy = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
        {
            const sf::Color p = copy.Get(x, y);
            if (!p.a)
                continue;
            // Get is transparent outside, so the canvas border counts as an edge. A pixel open on
            // both sides takes the light shade.
            if (!copy.Get(x, y - 1).a || !copy.Get(x - 1, y).a)
                Set(x, y, Shade(p, light));
            else if (!copy.Get(x, y + 1).a || !copy.Get(x + 1, y).a)
                Set(x, y, Shade(p, dark));
        }
}

sf::Image Canvas::ToImage(int scale) const
{
    sf::Image img;
    img.create(static_cast<unsigned>(width_ * scale), static_cast<unsigned>(height_ * scale), sf::Color::Transparent);
    for (int y = 0; y < height_ * scale; ++y)
        for (int x = 0; x < width_ * scale; ++x)
            img.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), Get(x / scale, y / scale));
    return img;
}

void SavePng(const sf::Image& image, const std::filesystem::path& file)
{
    // saveToFile does not create folders, and it picks the format from the file's extension.
    std::filesystem::create_directories(file.parent_path());
    if (!image.saveToFile(file.string()))
        throw std::runtime_error("cannot write " + file.string());
}

void SavePng(const Canvas& canvas, const std::filesystem::path& file, int scale)
{
    SavePng(canvas.ToImage(scale), file);
}
} // namespace assetgen
