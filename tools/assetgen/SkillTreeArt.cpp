// The skill tree panel's pictures: a night-sky background and a layer of drifting motes for the
// parallax, the four node frames (bought, buyable, unlocked but too dear, locked), the root's
// emblem and the icons of the eight chains of three skills.
#include "AssetGen.h"
#include "Paint.h"
#include "PngWriter.h"

#include <cmath>
#include <string>

namespace
{
using namespace assetgen;

constexpr float kPi = 3.14159265f;
const sf::Color kInk(20, 16, 28);

sf::Color Mix(sf::Color a, sf::Color b, float t)
{
    // The difference is taken as int, so channels can fall as well as rise: 34 towards 8 at t =
    // 0.5 gives 21. Keep t within 0 to 1, or the result may not fit a Uint8.
    const auto m = [t](sf::Uint8 x, sf::Uint8 y) { return static_cast<sf::Uint8>(x + (y - x) * t); };
    return sf::Color(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

Canvas Background()
{
    Canvas c(480, 270);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const float dx = (x - 240.0f) / 240.0f, dy = (y - 135.0f) / 135.0f;
            // Distance is measured in half-widths and half-heights, so it reaches 1 on an ellipse
            // touching the borders. The corners would give about 1.41, and the clamp keeps them at
            // the darkest colour.
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            c.Set(x, y, Mix(sf::Color(34, 28, 66), sf::Color(8, 6, 18), d));
        }
    Rng rng(0x5C111);
    for (int i = 0; i < 500; ++i)
        c.Set(rng.Range(0, c.Width() - 1), rng.Range(0, c.Height() - 1),
              sf::Color(200, 200, 255, rng.Range(60, 200)));
    return c;
}

Canvas Layer()
{
    Canvas c(480, 270);
    Rng rng(0x1A7E2);
    for (int i = 0; i < 90; ++i)
    {
        const float x = rng.Range(0.0f, 480.0f), y = rng.Range(0.0f, 270.0f);
        c.Disc(x, y, rng.Range(0.6f, 1.8f), sf::Color(120, 230, 220, rng.Range(40, 120)));
    }
    return c;
}

// A round frame with a ring of the state's colour.
Canvas Frame(sf::Color ring, bool chained)
{
    Canvas c(50, 50);
    // The discs go from largest to smallest, each covering the middle of the last. What remains
    // visible is 2 pixels of ink, 3.5 pixels of ring and a dark face.
    c.Disc(24.5f, 24.5f, 24.0f, kInk);
    c.Disc(24.5f, 24.5f, 22.0f, ring);
    // Three quarters of the way to ink leaves a hint of the state's colour: (240, 200, 70) becomes
    // (75, 62, 38).
    c.Disc(24.5f, 24.5f, 18.5f, Mix(ring, kInk, 0.75f));
    if (chained)
        for (int i = -16; i <= 16; ++i)
        {
            c.Set(24 + i, 24 + i, sf::Color(90, 90, 100));
            c.Set(24 + i, 24 - i, sf::Color(90, 90, 100));
        }
    c.Bevel();
    return c;
}

// The symbol of a chain, drawn on a 64-pixel canvas, brighter and with more pips at higher tiers.
void Symbol(Canvas& c, const std::string& chain, sf::Color colour)
{
    // Names are compared exactly and must match the table in skill_tree_art. An unknown name
    // raises no error but falls through to the last branch.
    if (chain == "Life")
    {
        c.Disc(24, 26, 9, colour);
        c.Disc(40, 26, 9, colour);
        // Each row starts one pixel further right and is two narrower, which keeps the taper
        // centred on x = 32 below the two discs.
        for (int y = 0; y < 18; ++y)
            c.Rect(16 + y, 30 + y, 32 - 2 * y, 1, colour);
    }
    else if (chain == "Jump")
    {
        // The bars shrink by 8 while their left edge moves by 4, so all three stay centred on x =
        // 32, where the upright line runs.
        for (int i = 0; i < 3; ++i)
            c.Rect(18 + i * 4, 40 - i * 10, 28 - i * 8, 4, colour);
        c.Line(32, 12, 32, 48, colour);
    }
    else if (chain == "Regen")
    {
        c.Rect(28, 14, 8, 36, colour);
        c.Rect(14, 28, 36, 8, colour);
    }
    else if (chain == "Fly")
    {
        c.Ellipse(20, 30, 14, 6, colour);
        c.Ellipse(44, 30, 14, 6, colour);
        c.Disc(32, 32, 5, Mix(colour, sf::Color::White, 0.4f));
    }
    else if (chain == "Movement")
    {
        c.Rect(18, 20, 16, 24, colour);
        c.Rect(18, 40, 30, 8, colour);
        for (int i = 0; i < 3; ++i)
            c.Rect(6, 22 + i * 8, 8, 2, colour);
    }
    else if (chain == "Mine")
    {
        for (int i = 0; i < 32; ++i)
            c.Rect(16 + i, 48 - i, 3, 3, sf::Color(150, 100, 60));
        c.Ellipse(42, 20, 14, 4, colour);
    }
    else if (chain == "Attack")
    {
        for (int i = 0; i < 30; ++i)
            c.Rect(18 + i, 46 - i, 3, 3, colour);
        c.Rect(14, 40, 12, 3, sf::Color(150, 110, 60));
    }
    else // Etheria
    {
        for (int i = 0; i < 5; ++i)
        {
            // Starting at minus a quarter turn puts the first spoke straight up, since y points
            // down; the others follow 72 degrees apart.
            const float a = -kPi / 2 + i * 2 * kPi / 5;
            c.Line(32, 32, 32 + static_cast<int>(std::cos(a) * 18), 32 + static_cast<int>(std::sin(a) * 18),
                   colour);
        }
        c.Disc(32, 32, 6, colour);
    }
}

Canvas Icon(const std::string& chain, sf::Color colour, int tier)
{
    Canvas c(64, 64);
    // Tier 1 keeps the plain colour, tier 2 goes 15% and tier 3 30% of the way to white. For (230,
    // 60, 70), tier 3 gives (237, 118, 125).
    Symbol(c, chain, Mix(colour, sf::Color::White, 0.15f * static_cast<float>(tier - 1)));
    // Pips fill from the left at x = 24, 32 and 40, so only the full row of three is centred.
    for (int p = 0; p < tier; ++p)
        c.Disc(24.0f + p * 8.0f, 58.0f, 2.5f, sf::Color(250, 220, 90));
    // The outline comes last so that it takes in both the symbol and the pips.
    c.Outline(kInk);
    return c;
}
} // namespace

ASSETGEN(skill_tree_art, "Skill tree panel")
{
    WritePng(Prepare(assets, "UI/SkillTree/Skilltree_Background.png"), Background(), 4);
    WritePng(Prepare(assets, "UI/SkillTree/Skilltree_Layer.png"), Layer(), 4);
    WritePng(Prepare(assets, "UI/SkillTree/Skilltree_Aquired.png"), Frame(sf::Color(240, 200, 70), false), 2);
    WritePng(Prepare(assets, "UI/SkillTree/Skilltree_Buy.png"), Frame(sf::Color(70, 220, 120), false), 2);
    WritePng(Prepare(assets, "UI/SkillTree/Skilltree_Unlocked.png"), Frame(sf::Color(110, 140, 200), false),
             2);
    WritePng(Prepare(assets, "UI/SkillTree/Skilltree_Locked.png"), Frame(sf::Color(80, 80, 90), true), 2);

    Canvas root(64, 64);
    root.Disc(32, 32, 26, sf::Color(0, 200, 190));
    root.Disc(32, 32, 20, sf::Color(20, 40, 60));
    for (int i = 0; i < 7; ++i)
    {
        // The half step places the fourth bead exactly to the left of the centre. At distance 13
        // with radius 3 the beads reach 16, well inside the inner disc of radius 20.
        const float a = (i + 0.5f) * 2 * kPi / 7;
        root.Disc(32 + std::cos(a) * 13, 32 + std::sin(a) * 13, 3, sf::Color(240, 230, 160));
    }
    root.Outline(kInk);
    WritePng(Prepare(assets, "UI/SkillTree/UI_Skilltree.png"), root, 4);

    // The chain name picks the symbol and the file stem picks the path; they are separate because
    // their spelling can differ. Jump at tier 2 is written to UI/SkillTree/Jump/jump_2.png.
    const struct
    {
        const char* chain;
        const char* file; // file name stem; the numbers follow
        sf::Color colour;
    } chains[] = {
        {"Life", "Life/Life_", {230, 60, 70}},
        {"Jump", "Jump/jump_", {120, 200, 240}},
        {"Regen", "Regen/Regen_", {90, 220, 110}},
        {"Fly", "Fly/Fly_", {230, 230, 250}},
        {"Movement", "Movement/Movement_", {240, 170, 60}},
        {"Mine", "Mine/Mine_", {170, 170, 190}},
        {"Attack", "Attack/Attack_", {210, 210, 225}},
        {"Etheria", "Etheria/Etheria_", {190, 90, 240}},
    };
    for (const auto& c : chains)
        for (int tier = 1; tier <= 3; ++tier)
            WritePng(Prepare(assets, std::string("UI/SkillTree/") + c.file + std::to_string(tier) + ".png"),
                     Icon(c.chain, c.colour, tier), 4);
}
