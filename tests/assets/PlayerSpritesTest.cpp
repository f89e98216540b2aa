// The player's generated sprite sheets against the frame layout the player code animates: every
// sheet holds every frame the animations read, the frames of a row really move, and the armour
// sits on the body part it dresses.
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int kFrame = 256;

// state, frame count, first frame's left and top (sheet pixels)
struct Row
{
    int state;
    int frames;
    int left;
    int top;
};
const std::vector<Row> kRows = {
    {0, 8, 0, 0},    {1, 8, 0, 256},  {2, 8, 0, 512},  {3, 3, 0, 768},  {4, 5, 0, 1024},
    {6, 4, 0, 1536}, {7, 4, 0, 1792}, {8, 1, 0, 2048}, {9, 1, 0, 2304}, {10, 3, 768, 768},
};
// The glider: opening 2 frames, flying 5, closing 1 (on the last flying frame's rectangle).
const std::vector<Row> kGliderRows = {{0, 2, 0, 0}, {1, 5, 0, 256}, {2, 1, 1024, 256}};

sf::Vector2u SheetSizeFor(const std::vector<Row>& rows)
{
    sf::Vector2u size{0, 0};
    for (const Row& r : rows)
    {
        size.x = std::max<unsigned>(size.x, r.left + r.frames * kFrame);
        size.y = std::max<unsigned>(size.y, r.top + kFrame);
    }
    return size;
}

const std::string kDir = "Sprites/Player/";
// In the order the game draws them (the torso after the head).
const std::vector<std::string> kBodyParts = {
    "[Spritesheet] - 01 Left Arm (full).png",  "[Spritesheet] - 02 Left Leg (full).png",
    "[Spritesheet] - 04 Head (full).png",      "[Spritesheet] - 03 Body (full).png",
    "[Spritesheet] - 05 Right Leg (full).png", "[Spritesheet] - 06 Right Arm (full).png",
};
const std::vector<std::string> kHelmets = {
    "copper_casque.png",
    "iron_casque.png",
    "Golden_casque.png",
    "diams_casque.png",
    "casque_tourmaline-sprite-sheet.png",
    "Spritesheet_-casque-vanadium.png",
    "Spritesheet_-casque-sugilite.png",
};
const std::vector<std::string> kChestplates = {
    "Sprite-sheet-plastron_cuivre.png",   "Sprite-sheet-plastron_iron.png",
    "Sprite-sheet-plastron_gold.png",     "Sprite-sheet-plastron_diams.png",
    "new_tourmaline-armor.png",           "Spritesheet_-plastron-vanadium.png",
    "Spritesheet_-plastron-sugilite.png",
};
const std::string kGlider = "Spritesheet_-_Flying_Squirrel_v1.png";

const sf::Image& Load(const std::string& rel)
{
    static std::map<std::string, sf::Image> cache;
    auto it = cache.find(rel);
    if (it == cache.end())
    {
        sf::Image image;
        const auto path = testsupport::AssetsDir() / rel;
        EXPECT_TRUE(image.loadFromFile(path.string())) << path;
        it = cache.emplace(rel, std::move(image)).first;
    }
    return it->second;
}

// The RGBA bytes of one frame.
std::vector<uint8_t> FramePixels(const sf::Image& image, int left, int top, int w = kFrame, int h = kFrame)
{
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(w) * h * 4);
    const uint8_t* px = image.getPixelsPtr();
    const unsigned width = image.getSize().x;
    for (int y = top; y < top + h; ++y)
        out.insert(out.end(), px + (static_cast<size_t>(y) * width + left) * 4,
                   px + (static_cast<size_t>(y) * width + left + w) * 4);
    return out;
}

uint64_t Hash(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 1469598103934665603ULL;
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ULL;
    return h;
}

size_t Opaque(const std::vector<uint8_t>& rgba)
{
    size_t n = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        n += rgba[i] > 0;
    return n;
}

// The character as the game assembles it: the body parts laid over each other in draw order.
std::vector<uint8_t> Assembled(int left, int top)
{
    std::vector<uint8_t> out(static_cast<size_t>(kFrame) * kFrame * 4, 0);
    for (const std::string& part : kBodyParts)
    {
        const auto layer = FramePixels(Load(kDir + part), left, top);
        for (size_t i = 0; i < out.size(); i += 4)
            if (layer[i + 3] > 0) std::copy(layer.begin() + i, layer.begin() + i + 4, out.begin() + i);
    }
    return out;
}

// Every pair of frames of a row differs.
void ExpectAllDifferent(const std::vector<uint64_t>& hashes, const std::string& what)
{
    const std::set<uint64_t> unique(hashes.begin(), hashes.end());
    EXPECT_EQ(unique.size(), hashes.size()) << what << ": some frames of the row are identical";
}

std::vector<std::string> AllCharacterSheets()
{
    std::vector<std::string> all = kBodyParts;
    all.insert(all.end(), kHelmets.begin(), kHelmets.end());
    all.insert(all.end(), kChestplates.begin(), kChestplates.end());
    return all;
}
} // namespace

TEST(PlayerSprites, EverySheetHasTheSizeOfItsFrameLayout)
{
    const sf::Vector2u body = SheetSizeFor(kRows);
    EXPECT_EQ(body, sf::Vector2u(2048, 2560));
    for (const std::string& sheet : AllCharacterSheets())
        EXPECT_EQ(Load(kDir + sheet).getSize(), body) << sheet;
    EXPECT_EQ(Load(kDir + kGlider).getSize(), SheetSizeFor(kGliderRows));
}

TEST(PlayerSprites, EveryFrameAnAnimationReadsIsDrawn)
{
    for (const std::string& sheet : AllCharacterSheets())
        for (const Row& row : kRows)
            for (int f = 0; f < row.frames; ++f)
                EXPECT_GT(Opaque(FramePixels(Load(kDir + sheet), row.left + f * kFrame, row.top)), 100u)
                    << sheet << " state " << row.state << " frame " << f;
    for (const Row& row : kGliderRows)
        for (int f = 0; f < row.frames; ++f)
            EXPECT_GT(Opaque(FramePixels(Load(kDir + kGlider), row.left + f * kFrame, row.top)), 100u)
                << "glider animation " << row.state << " frame " << f;
}

TEST(PlayerSprites, TheAssembledCharacterMovesInEveryFrameOfARow)
{
    for (const Row& row : kRows)
    {
        if (row.frames < 2) continue;
        std::vector<uint64_t> hashes;
        for (int f = 0; f < row.frames; ++f)
            hashes.push_back(Hash(Assembled(row.left + f * kFrame, row.top)));
        ExpectAllDifferent(hashes, "state " + std::to_string(row.state));
    }
}

TEST(PlayerSprites, TheMovingPartsChangeInEveryFrame)
{
    struct Case
    {
        std::string sheet;
        int state;
    };
    const std::vector<Case> cases = {
        {kBodyParts[1], 1},                     // left leg running
        {kBodyParts[4], 1},                     // right leg running
        {kBodyParts[5], 1},                     // right arm running
        {kBodyParts[5], 6},                     // right arm swinging
        {kBodyParts[5], 7}, {kBodyParts[0], 0}, // the tail sways while standing
    };
    for (const Case& c : cases)
    {
        const Row& row =
            *std::find_if(kRows.begin(), kRows.end(), [&](const Row& r) { return r.state == c.state; });
        std::vector<uint64_t> hashes;
        for (int f = 0; f < row.frames; ++f)
            hashes.push_back(Hash(FramePixels(Load(kDir + c.sheet), row.left + f * kFrame, row.top)));
        ExpectAllDifferent(hashes, c.sheet + " state " + std::to_string(c.state));
    }
    for (const Row& row : kGliderRows)
    {
        std::vector<uint64_t> hashes;
        for (int f = 0; f < row.frames; ++f)
            hashes.push_back(Hash(FramePixels(Load(kDir + kGlider), row.left + f * kFrame, row.top)));
        ExpectAllDifferent(hashes, "glider animation " + std::to_string(row.state));
    }
}

// A helmet sits on the head and a chestplate on the torso of the same frame: most of the armour's
// pixels cover the part's pixels. An armour sheet shifted by even a few logical pixels, or drawn for
// another frame, fails this.
TEST(PlayerSprites, ArmourLinesUpWithTheBodyPartItDresses)
{
    struct Case
    {
        const std::vector<std::string>* sheets;
        std::string part;
        double minCovered;
    };
    const std::vector<Case> cases = {{&kHelmets, kBodyParts[2], 0.65}, {&kChestplates, kBodyParts[3], 0.8}};
    for (const Case& c : cases)
        for (const std::string& sheet : *c.sheets)
            for (const Row& row : kRows)
                for (int f = 0; f < row.frames; ++f)
                {
                    const int left = row.left + f * kFrame;
                    const auto armour = FramePixels(Load(kDir + sheet), left, row.top);
                    const auto part = FramePixels(Load(kDir + c.part), left, row.top);
                    size_t covered = 0, total = 0;
                    for (size_t i = 3; i < armour.size(); i += 4)
                        if (armour[i] > 0)
                        {
                            ++total;
                            covered += part[i] > 0;
                        }
                    ASSERT_GT(total, 0u) << sheet;
                    EXPECT_GE(static_cast<double>(covered) / total, c.minCovered)
                        << sheet << " state " << row.state << " frame " << f;
                }
}

// The laser sheet: 500 x 500 frames, twelve to a row. The player's beam plays frames 0-16, the
// bosses loop the second row.
TEST(PlayerSprites, LaserSheetHoldsThePlayersAndTheBossesFrames)
{
    const sf::Image& laser = Load("Sprites/Hades/Laser.png");
    ASSERT_EQ(laser.getSize(), sf::Vector2u(6000, 1000));
    auto frame = [&](int f) { return FramePixels(laser, (f % 12) * 500, (f / 12) * 500, 500, 500); };
    for (int f = 0; f < 24; ++f)
        EXPECT_GT(Opaque(frame(f)), 1000u) << "laser frame " << f;
    std::vector<uint64_t> playerLoop, bossLoop;
    for (int f = 2; f < 14; ++f)
        playerLoop.push_back(Hash(frame(f)));
    for (int f = 12; f < 24; ++f)
        bossLoop.push_back(Hash(frame(f)));
    ExpectAllDifferent(playerLoop, "player laser loop");
    ExpectAllDifferent(bossLoop, "boss laser loop");
}

TEST(PlayerSprites, WeaponEffectPicturesExist)
{
    const std::vector<std::pair<std::string, sf::Vector2u>> cases = {
        {"Sprites/Player/Attack_Vanadium.png", {256, 256}},
        {"Sprites/Player/Tourmaline.png", {256, 256}},
        {"Sprites/Player/Sugilite.png", {128, 256}},
        {"Sprites/Particles/Background_Fireball.png", {256, 256}},
    };
    for (const auto& [path, size] : cases)
    {
        const sf::Image& image = Load(path);
        EXPECT_EQ(image.getSize(), size) << path;
        EXPECT_GT(Opaque(FramePixels(image, 0, 0, static_cast<int>(size.x), static_cast<int>(size.y))), 1000u)
            << path;
    }
}
