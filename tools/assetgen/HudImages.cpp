// The in-game HUD's pictures: the gauge frame over the three ring gauges and the dark tracks under
// them, the inventory and skill tree icons, the red flash when hurt and the low-health border.
#include "AssetGen.h"
#include "PngWriter.h"
#include "Shapes.h"
#include "UiKit.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace assetgen;
using namespace assetgen::ui;

// The gauges are drawn by the game as rings of radius 42 and thickness 20 (screen pixels at
// 1080p) centred 55, 155 and 255 pixels from the frame's left edge and 48 from its top. The frame
// is drawn on a two-pixel grid; its holes are a pixel wider than the rings on both sides.
constexpr int kFrameScale = 2;
constexpr float kRingCentres[3] = {55.0f, 155.0f, 255.0f};
constexpr float kRingY = 48.0f;
constexpr float kRingOuter = 42.0f, kRingInner = 22.0f;
const sf::Color kGaugeColours[3] = {{40, 220, 230}, {230, 50, 50}, {220, 60, 220}}; // mana, health, xp

const sf::Color kMetal{72, 64, 84};

float RingDistance(float x, float y, int ring, float offsetX)
{
    const float dx = x - (kRingCentres[ring] - offsetX), dy = y - kRingY;
    return std::sqrt(dx * dx + dy * dy);
}

Canvas GaugeFrame()
{
    Canvas c(310 / kFrameScale, 112 / kFrameScale);
    auto px = [](int v) { return (v + 0.5f) * kFrameScale; }; // logical pixel centre in screen pixels
    // The bar joining the three sockets.
    Canvas bar(c.Width(), c.Height());
    bar.Rect(4, 15, c.Width() - 8, 18, kMetal);
    for (int ring = 0; ring < 3; ++ring)
        ForEllipse(bar, {kRingCentres[ring] / kFrameScale, kRingY / kFrameScale}, 24.5f, 24.5f, 0,
                   [&](int x, int y, float, float) { bar.Set(x, y, kMetal); });
    // The number plates under the gauges (the xp plate is wider for "xp/next").
    for (int ring = 0; ring < 3; ++ring)
    {
        const int half = ring == 2 ? 26 : 13;
        const int cx = static_cast<int>(kRingCentres[ring] / kFrameScale);
        bar.Rect(cx - half, 42, 2 * half, 12, Shade(kMetal, 0.8f));
    }
    bar.Bevel(1.3f, 0.65f);
    bar.Outline(kInk);
    c.Blit(bar, 0, 0);

    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            for (int ring = 0; ring < 3; ++ring)
            {
                const float d = RingDistance(px(x), px(y), ring, 0.0f);
                if (d > kRingOuter + 6) continue;
                if (d >= kRingInner - 1 && d <= kRingOuter + 1)
                    c.Set(x, y, sf::Color::Transparent); // where the gauge shows
                else if (d > kRingOuter + 1)
                {
                    // A lit metal rim around the gauge.
                    const float nx = (px(x) - kRingCentres[ring]) / d, ny = (px(y) - kRingY) / d;
                    c.Set(x, y, Lit(Shade(kMetal, 1.25f), nx, ny));
                }
                else if (d > kRingInner - 3)
                    c.Set(x, y, Shade(kMetal, 1.1f)); // the hub's rim
                else
                    c.Set(x, y, sf::Color(22, 18, 28)); // the hub, behind the level number
            }
    // Recesses for the numbers, with a small gem of the gauge's colour.
    for (int ring = 0; ring < 3; ++ring)
    {
        const int half = ring == 2 ? 24 : 11;
        const int cx = static_cast<int>(kRingCentres[ring] / kFrameScale);
        Inset(c, cx - half, 43, 2 * half, 10);
        c.Rect(cx - half + 2, 46, 3, 3, kGaugeColours[ring]);
        c.Set(cx - half + 2, 46, Shade(kGaugeColours[ring], 1.4f));
    }
    return c;
}

// Dark tracks under the gauges, so that the empty part of a gauge reads as empty. Drawn six
// pixels right of the frame.
Canvas GaugeTracks()
{
    Canvas c(304 / kFrameScale, 112 / kFrameScale);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            for (int ring = 0; ring < 3; ++ring)
            {
                const float sx = (x + 0.5f) * kFrameScale, sy = (y + 0.5f) * kFrameScale;
                const float d = RingDistance(sx, sy, ring, 6.0f);
                if (d < kRingInner - 2 || d > kRingOuter + 2) continue;
                sf::Color col = Shade(kGaugeColours[ring], 0.22f);
                col.a = 235;
                // Faint ticks every thirty degrees.
                const float a =
                    std::atan2(sy - kRingY, sx - (kRingCentres[ring] - 6.0f)) * 180.0f / 3.14159265f;
                if (std::fmod(a + 360.0f, 30.0f) < 4.0f && d > kRingOuter - 6)
                    col = Shade(kGaugeColours[ring], 0.4f);
                c.Set(x, y, col);
            }
    return c;
}

Canvas HudIcon(bool skillTree)
{
    Canvas c(18, 18);
    Button(c, 0, 0, 18, 18);
    if (!skillTree)
    {
        // A satchel: body, flap and buckle.
        const sf::Color leather{164, 104, 58};
        Canvas bag(18, 18);
        bag.Rect(6, 2, 6, 2, Shade(leather, 0.8f)); // handle
        bag.Rect(6, 2, 1, 4, Shade(leather, 0.8f));
        bag.Rect(11, 2, 1, 4, Shade(leather, 0.8f));
        bag.Rect(3, 5, 12, 9, leather);
        bag.Rect(3, 5, 12, 4, Shade(leather, 1.2f)); // flap
        bag.Rect(8, 8, 2, 2, sf::Color(240, 200, 80));
        bag.Bevel(1.15f, 0.8f);
        bag.Outline(kInk);
        c.Blit(bag, 0, 0);
    }
    else
    {
        // A root node branching up into two skills.
        const sf::Color line{214, 204, 228};
        c.Line(9, 12, 9, 9, line);
        c.Line(9, 9, 5, 6, line);
        c.Line(9, 9, 13, 6, line);
        Canvas nodes(18, 18);
        nodes.Rect(8, 11, 3, 3, kEmber);
        nodes.Rect(4, 4, 3, 3, kGo);
        nodes.Rect(12, 4, 3, 3, sf::Color(90, 140, 220));
        nodes.Bevel(1.35f, 0.7f);
        nodes.Outline(kInk);
        c.Blit(nodes, 0, 0);
    }
    return c;
}

// A red border that thickens towards the corners, broken up by veins of noise; `strength` scales
// its opacity, `seed` varies the veins.
void RedBorder(Canvas& c, int ox, int w, int h, float strength, float reach, uint32_t seed)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float nx = (x + 0.5f - w * 0.5f) / (w * 0.5f), ny = (y + 0.5f - h * 0.5f) / (h * 0.5f);
            const float d = std::sqrt(nx * nx * 0.8f + ny * ny * 0.9f);
            float edge = std::clamp((d - (1.0f - reach)) / reach, 0.0f, 1.0f);
            if (edge <= 0) continue;
            const float veins = ValueNoise(x / 9.0f, y / 9.0f, seed);
            edge = std::clamp(edge * (0.7f + 0.6f * veins), 0.0f, 1.0f);
            // Opacity in steps of 1/8 keeps the pixel-art look.
            const float a = std::floor(std::pow(edge, 1.4f) * strength * 8.0f) / 8.0f;
            if (a <= 0) continue;
            const sf::Color col = edge > 0.7f   ? sf::Color(110, 0, 4)
                                  : edge > 0.4f ? sf::Color(170, 6, 6)
                                                : sf::Color(225, 30, 20);
            c.Set(ox + x, y, WithAlpha(col, static_cast<uint8_t>(std::min(1.0f, a) * 235)));
        }
}
} // namespace

ASSETGEN(ui_hud, "HUD gauges and icons")
{
    WritePng(Prepare(assets, "UI/HUD/UI_Lifebar.png"), GaugeFrame(), kFrameScale);
    WritePng(Prepare(assets, "UI/HUD/UI_LifebarBG.png"), GaugeTracks(), kFrameScale);
    WritePng(Prepare(assets, "UI/HUD/UI_Inventory.png"), HudIcon(false), 4);
    WritePng(Prepare(assets, "UI/HUD/UI_SkillTree.png"), HudIcon(true), 4);
}

// Five 1920 x 1080 frames in one row, played at 20 frames per second while the player is hurt:
// the red flares up and ebbs away.
ASSETGEN(ui_hud_damage, "HUD damage flash")
{
    constexpr int kW = 480, kH = 270;
    constexpr float kStrength[5] = {0.7f, 1.0f, 0.85f, 0.6f, 0.4f};
    constexpr float kReach[5] = {0.5f, 0.6f, 0.55f, 0.48f, 0.4f};
    Canvas sheet(5 * kW, kH);
    for (int f = 0; f < 5; ++f)
        RedBorder(sheet, f * kW, kW, kH, kStrength[f], kReach[f], SeedFromName("Fx_Damage") + f);
    WritePng(Prepare(assets, "UI/HUD/Fx_Damage.png"), sheet, 4);
}

ASSETGEN(ui_hud_danger, "HUD low-health border")
{
    Canvas c(480, 270);
    RedBorder(c, 0, 480, 270, 0.9f, 0.42f, SeedFromName("Fx_DangerZone"));
    WritePng(Prepare(assets, "UI/HUD/Fx_DangerZone.png"), c, 4);
}
