// The bosses' pictures: the crab's sheet (12 x 8 frames, a row per state) and its bubble, the
// Hades boss's body sheet (10 x 7) and its two-headed sheet (4 x 4), the Creator's eye, rings and
// four hand poses, the three boss bars, and the particles only the bosses use.
//
// The big sheets are stored at a fraction of the size the game lays them out at (the game scales
// them back): the crab's frames are drawn for 824 x 768 and stored at 206 x 192, the Hades body's
// for 896 x 896 at 224 x 224, the heads' for 700 x 700 at 350 x 350, the Creator's pictures for
// 964 x 724 at 482 x 362.
#include "AssetGen.h"
#include "Paint.h"
#include "Shapes.h"

#include <cmath>

namespace
{
using namespace assetgen;
// Paints the boss pictures from formulas, with no source images, and writes them as PNG files when
// boss_sprites runs. The sheet functions make one blank canvas and call a frame painter per cell,
// passing the cell's top left corner; what a cell shows depends only on the arguments of that
// call. Nothing cuts a frame off at its cell's edge, so the offsets in each painter have to fit
// the cell. Coordinates are logical pixels with y growing downwards, later shapes cover earlier
// ones, and the last argument of SavePng enlarges the result to its stored size.
constexpr float kPi = 3.14159265f;

// One crab frame in a cell of 103 x 96 logical pixels (stored at twice that); the feet stand at
// the cell's bottom middle, where the game anchors the body.
void CrabFrame(Canvas& c, int ox, int oy, int state, int frame)
{
    // One full turn takes eight frames, so an eight-frame row closes without a jump. Only state 1
    // and the default case read it; the others work from the frame number.
    const float t = static_cast<float>(frame) / 8.0f * 2.0f * kPi;
    const float cx = static_cast<float>(ox) + 51.5f;
    float ground = static_cast<float>(oy) + 91.0f;
    float lift = 0.0f, claw = 0.0f, squash = 1.0f;
    // Each case moves one of the three values and leaves the rest neutral. States 0 and 6 have no
    // case of their own and take the default one-pixel bob.
    switch (state)
    {
    case 1: lift = std::fabs(std::sin(t)) * 2.0f; break;
    // Half a sine wave: squash starts at 1, is lowest at frame 4 with 0.85, and rises again.
    case 2: squash = 1.0f - 0.15f * std::sin(static_cast<float>(frame) / 8.0f * kPi); break;
    // The frame number plays no part in this state, so both frames of its row are the same
    // picture.
    case 3: lift = 8.0f; break;
    case 4: squash = 0.8f + 0.025f * static_cast<float>(frame); break;
    // Spread over this row's twelve frames: the claw is highest, 14 pixels up, at frame 6.
    case 5: claw = std::sin(static_cast<float>(frame) / 12.0f * kPi) * 14.0f; break;
    // Sinks from 1 to 0.45 at frame 11. A longer row needs a smaller step, because squash would
    // reach zero at frame 20.
    case 7: squash = 1.0f - 0.05f * static_cast<float>(frame); break;
    default: lift = std::sin(t) * 1.0f; break;
    }
    const sf::Color shell = state == 7 ? sf::Color(120, 70, 60) : sf::Color(214, 78, 48);
    // The body drops by as much as the shell flattens, so the shell's underside stays 6 pixels
    // above the ground when lift is 0. With squash 1 the shell's centre is 20 above it with a
    // radius of 14; with 0.45 it is 12.3 above with 6.3.
    const float bodyY = ground - 14.0f * squash - lift;
    // Legs, three a side.
    for (int i = 0; i < 3; ++i)
    {
        // One radian of offset per leg keeps the three pairs out of step. The value is added with
        // the same sign on both sides, so the two feet of a pair swing the same way.
        const float phase = state == 1 ? std::sin(t + static_cast<float>(i)) * 3.0f : 0.0f;
        const float spread = 14.0f + static_cast<float>(i) * 7.0f;
        for (float side : {-1.0f, 1.0f})
        {
            // The foot's height ignores lift, so a raised body stretches the legs instead of
            // taking the feet off the ground. The shell is painted afterwards and hides the hips.
            LitCapsule(c, V2{cx + side * spread * 0.6f, bodyY}, V2{cx + side * (spread + 4.0f) + phase, ground - 1.0f}, 2.0f,
                       1.2f, Shade(shell, 0.8f));
        }
    }
    LitEllipse(c, V2{cx, bodyY - 6.0f}, 26.0f, 14.0f * squash, 0.0f, shell);
    // Eyes on stalks.
    for (float side : {-1.0f, 1.0f})
    {
        LitCapsule(c, V2{cx + side * 6.0f, bodyY - 16.0f}, V2{cx + side * 8.0f, bodyY - 26.0f}, 1.5f, 1.5f, shell);
        c.Disc(cx + side * 8.0f, bodyY - 27.0f, 2.6f, sf::Color(250, 250, 240));
        c.Disc(cx + side * 8.5f, bodyY - 27.0f, 1.2f, sf::Color(20, 20, 30));
    }
    // The big claw in front (left side, where the crab looks), raised when it snaps.
    const V2 arm{cx - 24.0f, bodyY - 8.0f};
    // The claw reaches about 51 pixels left of the centre and the cell ends at 51.5, so a larger
    // or more distant claw would run into the frame to the left.
    const V2 hand{cx - 38.0f, bodyY - 16.0f - claw};
    LitCapsule(c, arm, hand, 3.5f, 3.0f, shell);
    LitEllipse(c, hand + V2{-4.0f, -2.0f}, 9.0f, 6.0f, -0.4f, Shade(shell, 1.1f));
    FlatPolygon(c, {hand + V2{-12.0f, -2.0f}, hand + V2{-4.0f, 0.0f}, hand + V2{-12.0f, 4.0f}}, sf::Color(0, 0, 0, 0));
    LitEllipse(c, V2{cx + 26.0f, bodyY - 10.0f}, 6.0f, 4.0f, 0.3f, shell);
    if (state == 6 && frame >= 5 && frame < 9) c.Disc(cx - 28.0f, bodyY - 4.0f, 3.0f, sf::Color(180, 230, 255, 200));
}

Canvas CrabSheet()
{
    Canvas c(12 * 103, 8 * 96);
    // Frames to paint in each row, indexed by the state number that CrabFrame receives. Cells
    // beyond the count stay blank, such as columns 2 to 11 of row 3.
    const int frames[8] = {8, 8, 8, 2, 8, 12, 12, 12};
    for (int row = 0; row < 8; ++row)
        for (int f = 0; f < frames[row]; ++f)
            CrabFrame(c, f * 103, row * 96, row, f);
    return c;
}

// Four frames of a bubble, 32 x 64 logical pixels each (stored at 128 x 256).
Canvas BubbleSheet()
{
    Canvas c(4 * 32, 64);
    for (int f = 0; f < 4; ++f)
    {
        // Runs 0, 1.5, 0, -1.5 over the four frames. Adding it to the width and taking it from the
        // height keeps the area nearly equal: 14.5 x 11.5 against 13 x 13.
        const float wobble = std::sin(static_cast<float>(f) * kPi / 2.0f) * 1.5f;
        const float cx = static_cast<float>(f) * 32.0f + 16.0f;
        c.Ellipse(cx, 32.0f, 13.0f + wobble, 13.0f - wobble, sf::Color(150, 210, 255, 110));
        c.Ellipse(cx, 32.0f, 10.0f + wobble, 10.0f - wobble, sf::Color(200, 235, 255, 60));
        c.Disc(cx - 5.0f, 26.0f, 2.5f, sf::Color(255, 255, 255, 230));
    }
    return c;
}

// Hades: a dark robed body with a crown of flame, 112 x 112 logical pixels per frame.
void HadesFrame(Canvas& c, int ox, int oy, int state, int frame)
{
    // Ten frames make one turn. The shapes below use whole multiples of this angle, so frame 9
    // leads back into frame 0.
    const float t = static_cast<float>(frame) / 10.0f * 2.0f * kPi;
    const float cx = static_cast<float>(ox) + 56.0f;
    const float cy = static_cast<float>(oy) + 60.0f + std::sin(t) * 2.0f;
    const sf::Color robe(52, 30, 78);
    const sf::Color glow = state == 1 || state == 2 ? sf::Color(90, 220, 255) : sf::Color(255, 120, 40);
    FlatPolygon(c, {{cx - 22.0f, cy - 18.0f}, {cx + 22.0f, cy - 18.0f}, {cx + 34.0f, cy + 44.0f}, {cx - 34.0f, cy + 44.0f}}, robe);
    for (int i = 0; i < 5; ++i)
    {
        const float x = cx - 28.0f + static_cast<float>(i) * 14.0f;
        const float h = 6.0f + 4.0f * std::sin(t + static_cast<float>(i));
        FlatPolygon(c, {{x - 5.0f, cy + 44.0f}, {x + 5.0f, cy + 44.0f}, {x, cy + 50.0f + h}}, Shade(robe, 0.8f));
    }
    LitEllipse(c, V2{cx, cy - 28.0f}, 14.0f, 16.0f, 0.0f, sf::Color(170, 160, 190));
    c.Disc(cx - 5.0f, cy - 30.0f, 2.6f, glow);
    c.Disc(cx + 5.0f, cy - 30.0f, 2.6f, glow);
    for (int i = 0; i < 5; ++i)
    {
        const float x = cx - 12.0f + static_cast<float>(i) * 6.0f;
        // Flames are 5 to 15 pixels high and flicker twice per loop. The tallest tip, with the
        // body at the top of its bob, is still one pixel inside the cell: 60 - 2 - 42 - 15 = 1.
        const float h = 10.0f + 5.0f * std::sin(t * 2.0f + static_cast<float>(i) * 1.3f);
        FlatPolygon(c, {{x - 3.0f, cy - 42.0f}, {x + 3.0f, cy - 42.0f}, {x, cy - 42.0f - h}}, glow);
    }
    // Arms: raised while charging or striking.
    const float raise = state == 0 ? 0.0f : state == 4 || state == 1 ? 10.0f : 18.0f;
    // Both hands end at cy + 8 when lowered, cy - 2 in states 1 and 4, and cy - 10 in the
    // remaining states.
    LitCapsule(c, V2{cx - 20.0f, cy - 10.0f}, V2{cx - 34.0f, cy + 8.0f - raise}, 5.0f, 4.0f, robe);
    LitCapsule(c, V2{cx + 20.0f, cy - 10.0f}, V2{cx + 34.0f, cy + 8.0f - raise}, 5.0f, 4.0f, robe);
    // Centred on the right hand as state 2 holds it, 18 pixels up; changing that raise means
    // moving this disc too.
    if (state == 2) c.Disc(cx + 34.0f, cy - 10.0f, 7.0f, sf::Color(120, 240, 255, 220));
}

Canvas HadesSheet()
{
    Canvas c(10 * 112, 7 * 112);
    for (int row = 0; row < 7; ++row)
        for (int f = 0; f < 10; ++f)
            HadesFrame(c, f * 112, row * 112, row, f);
    return c;
}

// A hound's head looking right, 175 x 175 logical pixels per frame; `open` opens the jaw,
// `fire` lights the mouth.
void HeadFrame(Canvas& c, int ox, int oy, float open, bool fire, float tilt)
{
    const V2 centre{static_cast<float>(ox) + 87.5f, static_cast<float>(oy) + 87.5f};
    const sf::Color fur(44, 40, 52);
    LitEllipse(c, centre + V2{-10.0f, -6.0f}, 46.0f, 38.0f, tilt, fur);
    FlatPolygon(c, {centre + V2{-40.0f, -36.0f}, centre + V2{-22.0f, -44.0f}, centre + V2{-30.0f, -70.0f}}, fur);
    FlatPolygon(c, {centre + V2{-8.0f, -40.0f}, centre + V2{8.0f, -44.0f}, centre + V2{2.0f, -72.0f}}, fur);
    LitEllipse(c, centre + V2{34.0f, -10.0f + tilt * 10.0f}, 34.0f, 16.0f, tilt - open * 0.3f, fur);
    LitEllipse(c, centre + V2{30.0f, 14.0f + open * 18.0f}, 30.0f, 10.0f, tilt + open * 0.4f, Shade(fur, 0.85f));
    // A closed mouth gets no teeth. They are painted after both jaws, since either ellipse would
    // otherwise cover them.
    if (open > 0.0f)
        for (int i = 0; i < 4; ++i)
            FlatPolygon(c, {centre + V2{14.0f + i * 10.0f, 2.0f}, centre + V2{20.0f + i * 10.0f, 2.0f},
                            centre + V2{17.0f + i * 10.0f, 10.0f}}, sf::Color(240, 236, 220));
    c.Disc(centre.x + 8.0f, centre.y - 22.0f, 5.0f, sf::Color(255, 60, 20));
    if (fire) c.Disc(centre.x + 64.0f, centre.y + 4.0f, 12.0f, sf::Color(255, 170, 40, 230));
}

Canvas CerbereSheet()
{
    // Rows hold different numbers of heads: one, two, four and four. The remaining cells stay
    // blank.
    Canvas c(4 * 175, 4 * 175);
    HeadFrame(c, 0, 0, 0.0f, false, 0.0f);
    HeadFrame(c, 0, 175, 0.0f, false, -0.1f);
    HeadFrame(c, 175, 175, 0.0f, false, 0.1f);
    HeadFrame(c, 0, 350, 1.0f, false, 0.0f);
    // Closes the jaw over columns 1 to 3 with openings of 1, 0.55 and 0.1, continuing from the
    // fully open head in column 0.
    for (int i = 0; i < 3; ++i)
        HeadFrame(c, (i + 1) * 175, 350, 1.0f - static_cast<float>(i) * 0.45f, false, 0.0f);
    HeadFrame(c, 0, 525, 0.3f, false, -0.05f);
    HeadFrame(c, 175, 525, 0.7f, true, 0.0f);
    HeadFrame(c, 350, 525, 0.8f, true, 0.05f);
    HeadFrame(c, 525, 525, 0.2f, false, 0.0f);
    return c;
}

// The Creator's pictures, 241 x 181 logical pixels (stored at 482 x 362).
Canvas CreatorEye()
{
    Canvas c(241, 181);
    c.Ellipse(120.5f, 90.5f, 40.0f, 24.0f, sf::Color(245, 240, 230));
    c.Disc(120.5f, 90.5f, 18.0f, sf::Color(250, 190, 40));
    c.Disc(120.5f, 90.5f, 9.0f, sf::Color(20, 10, 40));
    c.Disc(114.0f, 84.0f, 3.5f, sf::Color(255, 255, 255));
    // Outline is given only a colour and works from what is already painted, so it has to follow
    // the shapes.
    c.Outline(sf::Color(90, 60, 20));
    return c;
}

// The radius plus 4 for a mark must stay below 90.5, half the canvas height; the largest ring
// used, 80, leaves 6.5 pixels. Zero marks gives a plain ring, as the division by marks then never
// runs.
Canvas CreatorRing(float radius, int marks, sf::Color colour)
{
    Canvas c(241, 181);
    // At radius 80 the discs are about 0.7 pixels apart and 1.4 in radius, so they merge into an
    // unbroken line.
    for (int i = 0; i < 720; ++i)
    {
        const float a = static_cast<float>(i) / 720.0f * 2.0f * kPi;
        c.Disc(120.5f + std::cos(a) * radius, 90.5f + std::sin(a) * radius, 1.4f, colour);
    }
    for (int i = 0; i < marks; ++i)
    {
        const float a = static_cast<float>(i) / static_cast<float>(marks) * 2.0f * kPi;
        c.Disc(120.5f + std::cos(a) * radius, 90.5f + std::sin(a) * radius, 4.0f, Shade(colour, 1.2f));
    }
    return c;
}

// A hand in one of four poses: 1 open, 2 pointing, 3 spread for a clap, 4 resting.
Canvas CreatorHand(int pose)
{
    Canvas c(241, 181);
    const V2 palm{120.5f, 100.0f};
    const sf::Color skin(236, 214, 255);
    LitEllipse(c, palm, 24.0f, 28.0f, 0.0f, skin);
    const float spread = pose == 3 ? 0.35f : pose == 1 ? 0.22f : 0.12f;
    for (int i = 0; i < 4; ++i)
    {
        // Centres four fingers on straight up: with pose 3 they stand at -0.525, -0.175, 0.175 and
        // 0.525 radians from it.
        const float a = -kPi / 2.0f + (static_cast<float>(i) - 1.5f) * spread;
        // Pose 2 shortens each finger but the second to 18, which leaves that one pointing at 36.
        // Pose 4 shortens all four to 26.
        const float length = pose == 2 && i != 1 ? 18.0f : pose == 4 ? 26.0f : 36.0f;
        // Fingers start 20 pixels from the palm's centre, inside its outline, so no gap shows at
        // the knuckles.
        LitCapsule(c, palm + Dir(a) * 20.0f, palm + Dir(a) * (20.0f + length), 5.0f, 4.0f, skin);
    }
    LitCapsule(c, palm + V2{20.0f, 6.0f}, palm + V2{38.0f, -10.0f}, 5.0f, 4.0f, skin);
    c.Outline(sf::Color(120, 60, 170));
    return c;
}

// Paints an empty or a filled bar that differ only in the fill, so the pair lines up when one is
// laid over the other. The width must exceed frameMin + 6 and a third of the height must exceed 4,
// or the fill has no area.
Canvas Bar(int width, int height, int frameMin, sf::Color fill, bool filled)
{
    Canvas c(width, height);
    c.Rect(4, height / 3, width - 8, height / 3, sf::Color(30, 24, 32, 230));
    c.Frame(4, height / 3, width - 8, height / 3, sf::Color(200, 180, 120));
    // A crest at the left end, which the fill always shows.
    c.Ellipse(static_cast<float>(frameMin) * 0.5f, static_cast<float>(height) * 0.5f, static_cast<float>(frameMin) * 0.45f,
              static_cast<float>(height) * 0.45f, sf::Color(90, 70, 50));
    c.Disc(static_cast<float>(frameMin) * 0.5f, static_cast<float>(height) * 0.5f, static_cast<float>(height) * 0.2f, fill);
    // The fill starts at frameMin, past the crest, and keeps 2 pixels inside the frame. For the
    // crab's bar it is 514 - 138 - 6 = 370 wide and 80 - 4 = 76 high.
    if (filled) c.Rect(frameMin, height / 3 + 2, width - frameMin - 6, height / 3 - 4, fill);
    return c;
}

Canvas Glow(int size, sf::Color colour, sf::Color core)
{
    Canvas c(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Distance from the middle to the pixel's centre, as a share of the radius.
            const float d = Length(V2{x + 0.5f - r, y + 0.5f - r}) / r;
            // Leaves the corners transparent and keeps 1 - d * d positive, so the alpha below fits
            // a byte. Halfway out it is 191.
            if (d >= 1.0f) continue;
            c.Set(x, y, WithAlpha(d < 0.35f ? core : colour, static_cast<uint8_t>(255.0f * (1.0f - d * d))));
        }
    return c;
}

Canvas DarkFlame()
{
    Canvas c(8, 8);
    FlatPolygon(c, {{4, 0}, {7, 5}, {6, 8}, {2, 8}, {1, 5}}, sf::Color(60, 20, 90));
    FlatPolygon(c, {{4, 2}, {6, 6}, {5, 8}, {3, 8}, {2, 6}}, sf::Color(140, 60, 220));
    return c;
}

Canvas Noise(int size, sf::Color a, sf::Color b, const char* seedName)
{
    Canvas c(size, size);
    const uint32_t seed = SeedFromName(seedName);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            c.Set(x, y, Mix(a, b, ValueNoise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, seed, size / 4)));
    return c;
}
} // namespace

ASSETGEN(boss_sprites, "the bosses' sheets and bars")
{
    SavePng(CrabSheet(), Prepare(assets, "Sprites/Crab/Spritesheet.png"), 2);
    SavePng(BubbleSheet(), Prepare(assets, "Sprites/Crab/Bubble.png"), 4);
    // The empty and full pictures need identical sizes and frameMin values, or the fill would not
    // sit in the frame.
    SavePng(Bar(514, 241, 138, sf::Color(220, 80, 50), false), Prepare(assets, "Sprites/Crab/HealthBarEmpty.png"), 1);
    SavePng(Bar(514, 241, 138, sf::Color(220, 80, 50), true), Prepare(assets, "Sprites/Crab/Health.png"), 1);

    SavePng(HadesSheet(), Prepare(assets, "Sprites/Hades/Spritesheet.png"), 2);
    SavePng(CerbereSheet(), Prepare(assets, "Sprites/Hades/Cerbere.png"), 2);
    SavePng(Bar(627, 245, 251, sf::Color(150, 40, 220), false), Prepare(assets, "Sprites/Hades/HealthBarEmpty.png"), 1);
    SavePng(Bar(627, 245, 251, sf::Color(150, 40, 220), true), Prepare(assets, "Sprites/Hades/Health.png"), 1);

    SavePng(CreatorEye(), Prepare(assets, "Sprites/Creator/Boss_3_-_2_Yeux.png"), 2);
    // The rings share the eye's canvas size and centre, so they nest when stacked. Marks add 4
    // pixels each way: 76 stays clear of 70, and 62 of 58.
    SavePng(CreatorRing(80.0f, 12, sf::Color(250, 220, 120)), Prepare(assets, "Sprites/Creator/Boss_3_-_1_Cercle_Divin.png"), 2);
    SavePng(CreatorRing(66.0f, 8, sf::Color(180, 140, 255)), Prepare(assets, "Sprites/Creator/Boss_3_-_1_Cercle_Divin_2B.png"), 2);
    SavePng(CreatorRing(54.0f, 6, sf::Color(255, 255, 255)), Prepare(assets, "Sprites/Creator/Boss_3_-_1_Cercle_Divin_1.png"), 2);
    // The pose number selects the shape and also ends the file name, so renumbering poses renames
    // files.
    for (int pose = 1; pose <= 4; ++pose)
        SavePng(CreatorHand(pose), Prepare(assets, "Sprites/Creator/Boss_3_-_3_Main_" + std::to_string(pose) + ".png"), 2);
    SavePng(Bar(581, 193, 207, sf::Color(240, 200, 255), false), Prepare(assets, "Sprites/Creator/HealthBarEmpty.png"), 1);
    SavePng(Bar(581, 193, 207, sf::Color(240, 200, 255), true), Prepare(assets, "Sprites/Creator/HealthBarFull.png"), 1);

    SavePng(DarkFlame(), Prepare(assets, "Sprites/Particles/DarkFlame.png"), 4);
    SavePng(Glow(32, sf::Color(60, 200, 255), sf::Color(230, 255, 255)), Prepare(assets, "Sprites/Particles/LaserHades.png"), 4);
    SavePng(Glow(16, sf::Color(200, 120, 255), sf::Color(255, 240, 255)), Prepare(assets, "Sprites/Particles/Cosmic1.png"), 4);
    SavePng(Glow(16, sf::Color(255, 240, 160), sf::Color(255, 255, 255)), Prepare(assets, "Sprites/Particles/Star.png"), 4);
    SavePng(Noise(32, sf::Color(40, 10, 80), sf::Color(220, 120, 255), "Creator1"), Prepare(assets, "Sprites/Particles/Creator1.png"), 4);
    SavePng(Noise(32, sf::Color(10, 40, 120), sf::Color(120, 240, 255), "Background_Laser"),
            Prepare(assets, "Sprites/Particles/Background_Laser.png"), 4);
}
