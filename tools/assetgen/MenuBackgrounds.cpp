// The menu screens' scenery: seven scenes of parallax layers in "Sprites/WorldBackgrounds/",
// named "<Scene>_<k>.png" with k = 0 the opaque back layer and higher k nearer (and faster).
// Every layer is 480 x 270, one pixel per logical pixel: the menu scales the layers to cover the
// window (x4 at 1080p) and tiles each one sideways, so every layer wraps seamlessly at its edges.
#include "AssetGen.h"
#include "PngWriter.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{
using namespace assetgen;

// Paints every scene from small procedural helpers. Each ASSETGEN block derives one seed from the
// scene's name, describes landforms as height functions of x, and hands Scene a list of painters;
// Scene runs them in order, each on its own canvas. Painters share nothing but captured values,
// and offsets to the seed give them different noise. Order matters inside a painter, since later
// calls cover earlier ones: sky, sun, clouds, or land, snow, trees. Anything that varies with x
// has to repeat after kW pixels, hence the whole cell counts and the shapes redrawn one width
// away.
constexpr int kW = 480, kH = 270;
constexpr float kPi = 3.14159265f;

// Smooth noise along x that repeats every kW pixels: `cells` lattice cells across the width.
float Wave(float x, int cells, uint32_t seed, float row = 0.5f)
{
    // Maps 0..kW onto 0..cells, so with 4 cells x = 120 is lattice position 1. The count is passed
    // on as the period, so it has to be whole for the right edge to meet the left.
    return ValueNoise(x * cells / kW, row, seed, cells);
}

// Two octaves of Wave, in [0, 1].
float Ridge(float x, int cells, uint32_t seed)
{
    // The weights 2 and 1 are divided by their sum, which keeps the result in the range of a
    // single Wave. Tripling a whole cell count leaves it whole, so the finer octave repeats at the
    // seam too.
    return (Wave(x, cells, seed) * 2.0f + Wave(x, cells * 3, seed + 7)) / 3.0f;
}

// 2D noise for textures, repeating every kW pixels in x so that the layer tiles.
float Texture(int x, int y, int cells, uint32_t seed)
{
    // y is divided by kW as well, not kH, so that the cells are square: 48 cells make blobs of 10
    // x 10 pixels.
    return ValueNoise(static_cast<float>(x) * cells / kW, static_cast<float>(y) * cells / kW, seed, cells);
}

int Wrap(int x)
{
    // In C++ the remainder of a negative number is negative or zero, so kW is added before the
    // second remainder: -5 gives 475, and 480 gives 0.
    return ((x % kW) + kW) % kW;
}

// Vertical gradient in flat bands with a checker dither where two bands meet.
void Sky(Canvas& c, const std::vector<sf::Color>& stops, int top = 0, int bottom = kH)
{
    // Three bands for each stop. The interpolation below needs at least two stops, as it reads
    // stops[i + 1].
    const int bands = static_cast<int>(stops.size()) * 3;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < kW; ++x)
        {
            const float t = static_cast<float>(y - top) / (bottom - top);
            // t stays below 1, so without the dither b never reaches the last band. With three
            // stops there are 9 bands, and y = 135 of 270 gives b = 4, u = 1 and so exactly the
            // middle stop.
            float b = t * (bands - 1);
            const float frac = b - std::floor(b);
            // Past 60% of a band, every other pixel in a checkerboard already takes the next
            // band's colour.
            if (frac > 0.6f && (x + y) % 2 == 0) b += 1;
            const float u = std::floor(b) / (bands - 1) * (stops.size() - 1);
            // A dithered pixel in the lowest rows can reach u = stops.size() - 1. The clamp keeps
            // i + 1 a valid index there, and u - i = 1 then gives the last stop itself.
            const int i = std::min(static_cast<int>(u), static_cast<int>(stops.size()) - 2);
            c.Set(x, y, Mix(stops[i], stops[i + 1], u - i));
        }
}

// A disc inside two faint halos, drawn from the largest to the smallest so that the disc ends up
// on top. It isn't repeated across the seam, so x has to stay at least 2.2 * r from both side
// edges.
void Sun(Canvas& c, float x, float y, float r, sf::Color colour)
{
    FlatEllipse(c, {x, y}, r * 2.2f, r * 2.2f, 0, WithAlpha(colour, 40));
    FlatEllipse(c, {x, y}, r * 1.5f, r * 1.5f, 0, WithAlpha(colour, 70));
    FlatEllipse(c, {x, y}, r, r, 0, colour);
}

// Puffy clouds in a band around `centre`; lit tops, shaded bottoms.
void Clouds(Canvas& c, float centre, float thickness, int cells, sf::Color colour, uint32_t seed,
            float amount)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            // 1 on the centre row, falling to 0 at `thickness` rows away, so clouds thin out
            // towards the edges of the band.
            const float band = 1.0f - std::fabs(y - centre) / thickness;
            if (band <= 0) continue;
            // Doubling y squeezes the noise vertically, which makes the puffs wider than they are
            // tall.
            const float n =
                Texture(x, y * 2, cells, seed) * 0.7f + Texture(x, y * 2, cells * 3, seed + 3) * 0.3f;
            const float v = n * band;
            // `amount` sets both cover and height. With 0.42 the product has to reach 0.58, and
            // since the noise is at most 1 the clouds stay within 0.42 * thickness of the centre:
            // 16.8 rows for a thickness of 40.
            if (v < 1.0f - amount) continue;
            const float above = Texture(x, (y - 3) * 2, cells, seed) * 0.7f +
                                Texture(x, (y - 3) * 2, cells * 3, seed + 3) * 0.3f;
            // Repeats the cloud test three rows higher. If that spot is empty, this pixel is near
            // a top edge and gets the light colour. The noise formula and seeds have to match
            // those of n, or the rim drifts away from the outline.
            const bool rim = above * (1.0f - std::fabs(y - 3 - centre) / thickness) < 1.0f - amount;
            c.Set(x, y,
                  rim ? Shade(colour, 1.08f)
                      : (y > centre + thickness * 0.3f ? Shade(colour, 0.88f) : colour));
        }
}

// A filled landform whose top edge is height(x); a lighter rim on top, speckled body.
void Land(Canvas& c, const std::function<float(int)>& height, sf::Color colour, uint32_t seed, int rim = 1,
          sf::Color rimColour = sf::Color::Transparent)
{
    // Zero alpha, the default, stands for "no rim colour given", so a fully transparent rim can't
    // be asked for.
    if (rimColour.a == 0) rimColour = Shade(colour, 1.2f);
    for (int x = 0; x < kW; ++x)
    {
        // `height` has to repeat every kW pixels, or the land shows a step where the layer tiles.
        // A top at or below kH leaves the column empty.
        const int top = static_cast<int>(std::round(height(x)));
        // Only the start of the loop is clamped. The rim is still counted from the real top, so a
        // peak above the canvas loses its rim instead of showing it along the upper edge.
        for (int y = std::max(0, top); y < kH; ++y)
        {
            sf::Color col = colour;
            if (y - top < rim)
                col = rimColour;
            else
            {
                const float n = Texture(x, y, 48, seed);
                if (n > 0.74f)
                    col = Shade(colour, 0.93f);
                else if (n < 0.2f)
                    col = Shade(colour, 1.05f);
            }
            c.Set(x, y, col);
        }
    }
}

// A pine (or a broadleaf tree) standing on (x, ground), drawn on both sides of the seam.
void Tree(Canvas& c, int x, int ground, int size, sf::Color leaves, bool pine)
{
    // A tree near one edge needs its overhang to appear at the other edge, so it is drawn one
    // width to each side as well; copies too far out to be seen are skipped.
    for (int dx : {-kW, 0, kW})
    {
        const int cx = x + dx;
        if (cx < -size * 2 || cx > kW + size * 2) continue;
        // The trunk goes two rows below `ground`, and its upper part is covered by the leaves,
        // which are drawn afterwards.
        c.Rect(cx, ground - size / 2, std::max(1, size / 5), size / 2 + 2, sf::Color(70, 44, 26));
        if (pine)
        {
            // Three tiers, each wider than the one above.
            const int tier = std::max(2, size / 3);
            for (int j = 0; j < size; ++j)
            {
                // The width grows within a tier and drops back at the next, though not to where
                // the last tier began. For size 30 a tier has 10 rows: half runs from 1 to 5, then
                // 3 to 7, then 5 to 9. The minimum tier of 2 keeps the divisor from being zero for
                // tiny trees.
                const int half = 1 + (j % tier) / 2 + (j / tier) * 2;
                c.Rect(cx - half + size / 10, ground - size - size / 3 + j, 2 * half + 1, 1,
                       j % tier == 0 ? Shade(leaves, 1.2f) : leaves);
            }
        }
        else
        {
            FlatEllipse(c, {cx + 0.5f + size / 10.0f, static_cast<float>(ground - size * 0.8f)}, size * 0.55f,
                        size * 0.45f, 0, leaves);
            // A smaller, lighter ellipse up and to the left of the crown's middle acts as a
            // highlight, so it has to come second.
            FlatEllipse(c, {cx - size * 0.1f, static_cast<float>(ground - size * 0.95f)}, size * 0.3f,
                        size * 0.22f, 0, Shade(leaves, 1.15f));
        }
    }
}

// Snow on the parts of a range above `line`, deeper on the higher peaks.
void SnowCaps(Canvas& c, const std::function<float(int)>& height, float line, float depth, uint32_t seed)
{
    // Call this after Land with the same height function, so that the snow starts on the land's
    // own top row.
    for (int x = 0; x < kW; ++x)
    {
        const float top = height(x);
        if (top >= line) continue;
        const int bottom = static_cast<int>(top + (line - top) * depth + 3.0f * Wave(x, 24, seed));
        for (int y = static_cast<int>(std::round(top)); y < bottom && y < kH; ++y)
            c.Set(x, y,
                  y == static_cast<int>(std::round(top)) ? sf::Color(252, 253, 255)
                                                         : sf::Color(226, 232, 244));
    }
}

using Layer = std::function<void(Canvas&)>;

// The index in `layers` becomes the number in the file name, so reordering the list changes which
// picture is the back layer.
void Scene(const std::filesystem::path& assets, const std::string& name, const std::vector<Layer>& layers)
{
    for (size_t k = 0; k < layers.size(); ++k)
    {
        // A fresh canvas for each layer: a painter can't see or cover what another has drawn.
        Canvas c(kW, kH);
        layers[k](c);
        WritePng(Prepare(assets, "Sprites/WorldBackgrounds/" + name + "_" + std::to_string(k) + ".png"), c,
                 1);
    }
}

const std::vector<sf::Color> kDaySky = {{64, 118, 214}, {110, 170, 236}, {190, 226, 248}};

Layer DaySky(uint32_t seed, float sunX, float sunY)
{
    // Captures by value, because the painter runs later, inside Scene, when the parameters of this
    // call are gone.
    return [=](Canvas& c)
    {
        Sky(c, kDaySky);
        Sun(c, sunX, sunY, 14, sf::Color(255, 246, 206));
        Clouds(c, 60, 40, 6, sf::Color(236, 244, 252), seed, 0.42f);
    };
}

// Trees along a hill line, at evenly spread spots with a little jitter.
void TreesOn(Canvas& c, const std::function<float(int)>& height, int count, int size, sf::Color leaves,
             bool pine, uint32_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i)
    {
        // The jitter is at most half a slot, so trees keep their order and don't bunch up. With 7
        // trees a slot is 68 pixels and the jitter 0 to 34. Position is drawn before size;
        // swapping the two draws changes the whole row.
        const int x = i * kW / count + rng.Range(0, kW / count / 2);
        const int s = size + rng.Range(-size / 4, size / 4);
        // Planted 2 rows below the hill's edge, so that the foot of the trunk doesn't hang in the
        // air on a slope.
        Tree(c, x, static_cast<int>(height(Wrap(x))) + 2, s, leaves, pine);
    }
}
} // namespace

ASSETGEN(menu_sky, "menu background: sky")
{
    const uint32_t s = SeedFromName("Sky");
    Scene(assets, "Sky",
          {[=](Canvas& c)
           {
               Sky(c, {{40, 92, 196}, {96, 156, 232}, {200, 232, 250}});
               Sun(c, 340, 70, 18, sf::Color(255, 248, 214));
           },
           [=](Canvas& c) { Clouds(c, 190, 60, 5, sf::Color(220, 232, 246), s + 1, 0.45f); },
           [=](Canvas& c)
           {
               // Floating islands: grassy tops, earthy undersides tapering into hanging roots.
               Rng rng(s + 2);
               for (int i = 0; i < 3; ++i)
               {
                   // The centre can lie at x = 40 with a half-width of 44, so an island may cross
                   // the left edge. The random values are picked before the loop over dx so that
                   // all copies of an island are identical.
                   const float cx = 60.0f + i * 160.0f + rng.Range(-20.0f, 20.0f);
                   const float cy = 120.0f + rng.Range(-40.0f, 50.0f);
                   const float w = rng.Range(26.0f, 44.0f);
                   for (int dx : {-kW, 0, kW})
                   {
                       const V2 at{cx + dx, cy};
                       FlatPolygon(c,
                                   {at + V2{-w, 0}, at + V2{w, 0}, at + V2{w * 0.4f, w * 0.7f},
                                    at + V2{0, w * 1.05f}, at + V2{-w * 0.5f, w * 0.6f}},
                                   sf::Color(132, 80, 34));
                       c.Rect(static_cast<int>(at.x - w), static_cast<int>(at.y) - 3, static_cast<int>(2 * w),
                              4, sf::Color(88, 178, 70));
                       // Recolours the uppermost of the four grass rows just drawn, as a bright
                       // edge.
                       c.Rect(static_cast<int>(at.x - w), static_cast<int>(at.y) - 3, static_cast<int>(2 * w),
                              1, sf::Color(140, 214, 100));
                       Tree(c, static_cast<int>(at.x + w * 0.3f), static_cast<int>(at.y) - 2, 14,
                            sf::Color(60, 140, 60), false);
                   }
               }
           },
           [=](Canvas& c) { Clouds(c, 250, 26, 8, sf::Color(246, 250, 255), s + 3, 0.5f); }});
}

ASSETGEN(menu_plains, "menu background: plains")
{
    const uint32_t s = SeedFromName("Plains");
    // The ranges are stacked so that each hill line shows above the nearer one: far lies in rows
    // 110 to 150, mid in 150 to 185 and near in 207 to 225.
    auto far = [=](int x) { return 150.0f - 40.0f * Ridge(x, 4, s + 1); };
    auto mid = [=](int x) { return 185.0f - 35.0f * Ridge(x, 5, s + 2); };
    auto near = [=](int x) { return 225.0f - 18.0f * Ridge(x, 6, s + 3); };
    Scene(assets, "Plains",
          {DaySky(s, 110, 60), [=](Canvas& c) { Land(c, far, sf::Color(118, 164, 170), s + 11); },
           [=](Canvas& c)
           {
               Land(c, mid, sf::Color(80, 150, 66), s + 12);
               TreesOn(c, mid, 7, 18, sf::Color(50, 116, 48), false, s + 21);
           },
           [=](Canvas& c)
           {
               // Brown soil under five rows of grass; the loop below then brightens the topmost
               // row. It rounds the height exactly as Land does, or the bright pixels would miss
               // that row.
               Land(c, near, sf::Color(152, 89, 31), s + 13, 5, sf::Color(84, 168, 58));
               for (int x = 0; x < kW; ++x)
                   c.Set(x, static_cast<int>(std::round(near(x))), sf::Color(130, 210, 90));
               Rng rng(s + 22);
               for (int i = 0; i < 40; ++i) // flowers in the grass
               {
                   const int x = rng.Range(0, kW - 1);
                   // One row above the ground line, so the flowers stand out against what is
                   // behind the layer.
                   const int y = static_cast<int>(std::round(near(x))) - 1;
                   c.Set(x, y, i % 2 ? sf::Color(250, 220, 80) : sf::Color(236, 90, 110));
               }
               TreesOn(c, near, 3, 34, sf::Color(46, 128, 44), false, s + 23);
           }});
}

ASSETGEN(menu_mountains, "menu background: mountains")
{
    const uint32_t s = SeedFromName("Mountains");
    // Sharp peaks: the absolute value of a wave makes creases at its zero crossings.
    auto peaks = [](int x, int cells, uint32_t seed, float base, float amp)
    {
        // The height is greatest where the wave crosses 0.5, because a is 0 there and has a sharp
        // crease. With base 185 and amp 130, a = 0 and b = 0.5 give 185 - 130 * 0.85 = 74.5, while
        // a = b = 1 gives the base, 185.
        const float a = std::fabs(Wave(x, cells, seed) - 0.5f) * 2.0f;
        const float b = std::fabs(Wave(x, cells * 2, seed + 5) - 0.5f) * 2.0f;
        return base - amp * (1.0f - 0.7f * a - 0.3f * b);
    };
    // Far peaks span rows 55 to 185, the middle range 120 to 215 and the near ridge 212 to 238.
    // The snow lines used below, 130 and 165, fall inside the first two ranges, so only their
    // higher parts turn white.
    auto far = [=](int x) { return peaks(x, 5, s + 1, 185.0f, 130.0f); };
    auto mid = [=](int x) { return peaks(x, 4, s + 2, 215.0f, 95.0f); };
    auto near = [=](int x) { return 238.0f - 26.0f * Ridge(x, 5, s + 3); };
    Scene(assets, "Mountains",
          {[=](Canvas& c)
           {
               Sky(c, {{54, 96, 176}, {120, 164, 220}, {214, 230, 244}});
               Clouds(c, 50, 30, 5, sf::Color(240, 244, 250), s, 0.4f);
           },
           [=](Canvas& c)
           {
               Land(c, far, sf::Color(124, 142, 180), s + 11);
               SnowCaps(c, far, 130.0f, 0.55f, s + 31);
           },
           [=](Canvas& c)
           {
               Land(c, mid, sf::Color(112, 114, 124), s + 12);
               SnowCaps(c, mid, 165.0f, 0.45f, s + 32);
               // The trees come after the snow, so that it doesn't cover them.
               TreesOn(c, mid, 9, 14, sf::Color(36, 78, 56), true, s + 21);
           },
           [=](Canvas& c)
           {
               Land(c, near, sf::Color(82, 84, 92), s + 13, 2, sf::Color(150, 152, 160));
               TreesOn(c, near, 5, 30, sf::Color(30, 72, 50), true, s + 22);
           }});
}

ASSETGEN(menu_ocean, "menu background: ocean")
{
    const uint32_t s = SeedFromName("Ocean");
    constexpr int kHorizon = 150;
    Scene(assets, "Ocean",
          {[=](Canvas& c)
           {
               Sky(c, {{70, 120, 210}, {140, 190, 240}, {250, 220, 190}}, 0, kHorizon);
               Sun(c, 300, 120, 16, sf::Color(255, 236, 180));
               Clouds(c, 50, 30, 6, sf::Color(250, 236, 230), s, 0.38f);
               // The water has to follow the sun: the sun's outer halo reaches row 155, and this
               // gradient covers the part below the horizon at 150. Together the two gradients
               // fill the whole canvas.
               Sky(c, {{90, 150, 210}, {30, 80, 170}}, kHorizon, kH);
               // The sun's glitter on the water.
               Rng rng(s + 1);
               for (int i = 0; i < 120; ++i)
               {
                   const int y = rng.Range(kHorizon + 1, kH - 1);
                   // The glitter is centred under the sun at x = 300 and widens towards the
                   // viewer: 6 pixels to each side just below the horizon, 45 on the bottom row.
                   const int x = 300 + rng.Range(-(y - kHorizon) / 3 - 6, (y - kHorizon) / 3 + 6);
                   const int len = rng.Range(2, 5);
                   for (int i = 0; i < len; ++i)
                       c.Blend(Wrap(x + i), y, sf::Color(255, 240, 200, 200));
               }
           },
           [=](Canvas& c)
           {
               // Distant islands on the horizon.
               auto isle = [=](int x)
               {
                   const float h = Ridge(x, 6, s + 2);
                   // Only noise above 0.55 rises out of the sea: h = 0.75 puts the top at row 136.
                   // Elsewhere the top is below the canvas, so the loop that fills the column
                   // doesn't run.
                   return h > 0.55f ? kHorizon - (h - 0.55f) * 70.0f : kH + 1.0f;
               };
               for (int x = 0; x < kW; ++x)
                   for (int y = static_cast<int>(isle(x)); y <= kHorizon && y < kH; ++y)
                       c.Set(x, y, sf::Color(84, 120, 130));
           },
           [=](Canvas& c)
           {
               // Rows of waves, larger nearer.
               for (int row = 0; row < 6; ++row)
               {
                   // The square term widens the gaps towards the viewer: the first four rows rest
                   // at 162, 171.5, 188 and 211.5.
                   const float y0 = kHorizon + 12.0f + row * row * 3.5f + row * 6;
                   const float amp = 1.5f + row * 0.8f;
                   // Fewer waves fit across the width in nearer rows, so they look longer. The
                   // count has to be whole for the sine to end where it began.
                   const int cells = 12 - row;
                   for (int x = 0; x < kW; ++x)
                   {
                       // Adding `row` to the angle shifts each row's waves against the others, and
                       // the noise makes the crests uneven.
                       const float crest = y0 - amp * std::sin(2 * kPi * x * cells / kW + row) -
                                           amp * 0.5f * Wave(x, cells * 2, s + row);
                       // The deepest trough is at y0 + amp, so every column keeps about three
                       // pixels of water even there. Below that the strip ends and the layers
                       // behind can show through.
                       for (int y = static_cast<int>(crest); y < y0 + amp + 3 && y < kH; ++y)
                           c.Set(x, y,
                                 y == static_cast<int>(crest) ? sf::Color(214, 238, 252)
                                                              : sf::Color(46, 104, 190, 220));
                   }
               }
           },
           [=](Canvas& c)
           {
               auto beach = [=](int x) { return 244.0f - 10.0f * Ridge(x, 4, s + 3); };
               Land(c, beach, sf::Color(232, 214, 146), s + 13, 2, sf::Color(246, 246, 236));
               Rng rng(s + 4);
               for (int i = 0; i < 30; ++i) // shells and pebbles
               {
                   const int x = rng.Range(0, kW - 1);
                   // 4 to 20 rows below the edge keeps the pebbles under the two-row foam rim. The
                   // beach is no lower than row 244, so they also stay on the canvas.
                   c.Set(x, static_cast<int>(beach(x)) + rng.Range(4, 20), sf::Color(196, 170, 120));
               }
           }});
}

namespace
{
// Stone hanging from the top and rising from the bottom, with pointed tips.
void CaveTeeth(Canvas& c, int cells, float reach, sf::Color colour, uint32_t seed, bool top, bool bottom)
{
    for (int x = 0; x < kW; ++x)
    {
        // The sixth power turns smooth humps into narrow points: a sine of 0.5 shrinks to 0.016.
        // The absolute value also lets odd cell counts tile, since the sine then has the opposite
        // sign one width on. The noise shifts the angle by up to 3 radians, so the spacing is
        // irregular.
        const float spikes =
            std::pow(std::fabs(std::sin(kPi * x * cells / kW + Wave(x, 4, seed) * 3.0f)), 6.0f);
        const float base = 0.35f + 0.65f * Ridge(x, 6, seed + 1);
        // A quarter of the length is solid rock and the rest depends on the spike. With reach 110
        // and base 1 that is 27 pixels between the points and 110 at a tip. Top and bottom share
        // the length, so a reach of kH / 2 or more could close the cave.
        const int len = static_cast<int>(reach * (0.25f * base + 0.75f * spikes * base));
        if (top) c.Rect(x, 0, 1, len, colour);
        if (bottom) c.Rect(x, kH - len, 1, len, colour);
    }
}

void StoneWall(Canvas& c, sf::Color stone, uint32_t seed)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            const float n = Texture(x, y, 24, seed) * 0.6f + Texture(x, y, 72, seed + 1) * 0.4f;
            sf::Color col = n > 0.62f ? Shade(stone, 1.15f) : n < 0.35f ? Shade(stone, 0.82f) : stone;
            // Darker towards the top and bottom, as if lit from the cave's middle.
            const float v = std::fabs(y - kH * 0.55f) / (kH * 0.55f);
            c.Set(x, y, Shade(col, 1.0f - 0.35f * v * v));
        }
}

// Call this after the rock is drawn: spots that land on empty canvas are dropped, so `count` is
// the number of tries, not of speckles.
void Speckles(Canvas& c, sf::Color colour, int count, uint32_t seed, bool glow)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i)
    {
        // The margin of 20 rows leaves room for the glow and the extra pixel below, so only x has
        // to be wrapped.
        const int x = rng.Range(0, kW - 1), y = rng.Range(20, kH - 20);
        if (!c.Get(x, y).a) continue;
        if (glow)
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (std::abs(dx) + std::abs(dy) <= 2)
                        c.Blend(Wrap(x + dx), y + dy, WithAlpha(colour, 60));
        // The solid pixels go on after the glow, or it would tint them. The darker ones to the
        // right and below make the speck look raised.
        c.Set(x, y, colour);
        c.Set(Wrap(x + 1), y, Shade(colour, 0.8f));
        c.Set(x, y + 1, Shade(colour, 0.7f));
    }
}
} // namespace

ASSETGEN(menu_caves, "menu background: caves")
{
    const uint32_t s = SeedFromName("Caves");
    Scene(assets, "Caves",
          {[=](Canvas& c) { StoneWall(c, sf::Color(70, 68, 76), s); },
           [=](Canvas& c) { CaveTeeth(c, 9, 110, sf::Color(46, 44, 52), s + 1, true, true); },
           [=](Canvas& c)
           {
               CaveTeeth(c, 6, 90, sf::Color(96, 96, 104), s + 2, true, true);
               Speckles(c, sf::Color(98, 172, 131), 30, s + 12, false); // copper
               Speckles(c, sf::Color(35, 35, 35), 40, s + 13, false);   // coal
               Speckles(c, sf::Color(255, 187, 62), 12, s + 14, false); // gold
           },
           [=](Canvas& c) { CaveTeeth(c, 4, 60, sf::Color(30, 28, 34), s + 3, true, true); }});
}

ASSETGEN(menu_deep_caves, "menu background: deep caves")
{
    const uint32_t s = SeedFromName("Deep_Caves");
    Scene(assets, "Deep_Caves",
          {[=](Canvas& c)
           {
               StoneWall(c, sf::Color(48, 50, 64), s);
               Speckles(c, sf::Color(62, 225, 255), 40, s + 10, true);
           },
           [=](Canvas& c) { CaveTeeth(c, 8, 120, sf::Color(30, 32, 44), s + 1, true, true); },
           [=](Canvas& c)
           {
               CaveTeeth(c, 5, 95, sf::Color(76, 78, 92), s + 2, true, true);
               Speckles(c, sf::Color(62, 225, 255), 20, s + 11, true);  // diamond
               Speckles(c, sf::Color(120, 0, 226), 14, s + 12, true);   // sugilite
               Speckles(c, sf::Color(255, 161, 230), 10, s + 13, true); // tourmaline
           },
           [=](Canvas& c)
           {
               // No teeth on the floor here, because the lava takes their place.
               CaveTeeth(c, 4, 55, sf::Color(22, 22, 30), s + 3, true, false);
               // A lava stream glowing along the floor.
               for (int x = 0; x < kW; ++x)
               {
                   // The surface varies between rows 256 and 260, and its 8 cells repeat at the
                   // seam.
                   const int top = kH - 14 + static_cast<int>(4 * Wave(x, 8, s + 4));
                   // The glow fades upwards over six rows: alpha is 120 just above the lava and 20
                   // at the top.
                   for (int y = top - 6; y < top; ++y)
                       c.Blend(x, y, sf::Color(255, 112, 0, static_cast<uint8_t>(20 * (y - top + 7))));
                   // Below the bright surface, rows 2, 7 and 12 carry lighter streaks, broken into
                   // dashes by the noise along x.
                   for (int y = top; y < kH; ++y)
                       c.Set(x, y,
                             y == top                                          ? sf::Color(255, 220, 90)
                             : (y - top) % 5 == 2 && Wave(x, 24, s + 5) > 0.5f ? sf::Color(255, 170, 40)
                                                                               : sf::Color(230, 90, 0));
               }
           }});
}

ASSETGEN(menu_hell, "menu background: hell")
{
    const uint32_t s = SeedFromName("Hell");
    auto spires = [=](int x)
    {
        // The same pointed shape as in CaveTeeth, but the fourth power leaves broader spires. The
        // noise repeats at the seam and the absolute value hides the sign change of 7 half turns.
        const float a = std::pow(std::fabs(std::sin(kPi * x * 7 / kW + Wave(x, 5, s) * 2.5f)), 4.0f);
        // The spires span rows 80 to 200. Their feet lie above the lava's surface at 205 in the
        // next layer, so they seem to rise out of it.
        return 200.0f - 120.0f * a * (0.4f + 0.6f * Ridge(x, 5, s + 1));
    };
    auto crags = [=](int x) { return 236.0f - 40.0f * Ridge(x, 6, s + 3); };
    Scene(assets, "Hell",
          {[=](Canvas& c)
           {
               Sky(c, {{14, 0, 2}, {60, 4, 4}, {140, 20, 6}, {255, 104, 20}});
               Clouds(c, 70, 40, 5, sf::Color(70, 12, 10), s + 9, 0.4f);
           },
           [=](Canvas& c) { Land(c, spires, sf::Color(58, 8, 8), s + 11, 1, sf::Color(120, 24, 10)); },
           [=](Canvas& c)
           {
               // A sea of lava with slow bright swirls.
               for (int y = 205; y < kH; ++y)
                   for (int x = 0; x < kW; ++x)
                   {
                       // Tripling y flattens the swirls: a noise cell is 30 pixels wide but 10
                       // high.
                       const float n = Texture(x, y * 3, 16, s + 12);
                       c.Set(x, y,
                             y == 205    ? sf::Color(255, 230, 120)
                             : n > 0.66f ? sf::Color(255, 196, 60)
                             : n > 0.4f  ? sf::Color(255, 112, 0)
                                         : sf::Color(200, 50, 0));
                   }
           },
           [=](Canvas& c)
           {
               Land(c, crags, sf::Color(94, 0, 0), s + 13, 2, sf::Color(170, 40, 16));
               Rng rng(s + 14);
               for (int i = 0; i < 60; ++i) // embers rising
               {
                   const int x = rng.Range(0, kW - 1), y = rng.Range(30, 200);
                   // Every third ember is bright and opaque, the others slightly see-through. They
                   // belong to the nearest layer and so move with the crags.
                   c.Set(x, y, i % 3 ? sf::Color(255, 140, 40, 220) : sf::Color(255, 230, 120));
               }
           }});
}
