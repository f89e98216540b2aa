// The generated pictures of the front screens and the HUD against the layouts that place them:
// sizes the screens rely on, buttons that fit between their neighbours, the gauge frame's holes
// over the rings, and menu scenes whose layers cover the window and tile sideways.
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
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

uint8_t AlphaAt(const sf::Image& image, float x, float y)
{
    return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a;
}
} // namespace

TEST(ScreenImages, EveryPictureHasTheSizeItsScreenExpects)
{
    const std::vector<std::pair<std::string, sf::Vector2u>> cases = {
        {"UI/Game.png", {1200, 300}},
        {"UI/Pause/Resume.png", {384, 88}},
        {"UI/Pause/Quit.png", {384, 88}},
        {"UI/HUD/UI_Lifebar.png", {310, 112}},
        {"UI/HUD/UI_LifebarBG.png", {304, 112}},
        {"UI/HUD/UI_Inventory.png", {72, 72}},
        {"UI/HUD/UI_SkillTree.png", {72, 72}},
        {"UI/HUD/Fx_Damage.png", {5 * 1920, 1080}}, // five full-screen frames in a row
        {"UI/HUD/Fx_DangerZone.png", {1920, 1080}},
        {"UI/SelectCreateWorld/Background.png", {800, 800}},
        {"UI/SelectCreateWorld/Background_Worlds.png", {800, 800}},
        {"UI/SelectCreateWorld/New_Game.png", {520, 72}},
        {"UI/SelectCreateWorld/Save.png", {456, 76}},
        {"UI/SelectCreateWorld/Rename.png", {56, 56}},
        {"UI/SelectCreateWorld/Delete.png", {56, 56}},
        {"UI/SelectCreateWorld/Confirm.png", {120, 56}},
        {"UI/SelectCreateWorld/Up.png", {52, 52}},
        {"UI/SelectCreateWorld/Down.png", {52, 52}},
        {"UI/SelectCreateWorld/Create.png", {480, 120}},
        {"UI/SelectCreateWorld/Cancel.png", {480, 120}},
    };
    for (const auto& [path, size] : cases)
        EXPECT_EQ(Load(path).getSize(), size) << path;
}

// Neighbouring buttons are placed a fixed distance apart (at 1080p); drawn at their scale, and
// grown by the hover animation where they have one, they must not overlap.
TEST(ScreenImages, ButtonsFitBetweenTheirNeighbours)
{
    struct Case
    {
        std::string path;
        bool vertical; // the neighbours are above/below (else beside)
        float scale;
        float pitch;
    };
    const float imageButton = 30.0f / 30.0f / 1.5f * 1.1f;  // pause menu, hovered
    const float createButton = 25.0f / 30.0f / 1.5f * 1.1f; // world creation, hovered
    const std::vector<Case> cases = {
        {"UI/Pause/Resume.png", true, imageButton, 70},
        {"UI/Pause/Quit.png", true, imageButton, 70},
        {"UI/SelectCreateWorld/Create.png", false, createButton, 390},
        {"UI/SelectCreateWorld/New_Game.png", true, 1.0f, 87}, // create and tutorial banners
        {"UI/SelectCreateWorld/Save.png", true, 1.0f, 95},     // world rows
        {"UI/SelectCreateWorld/Rename.png", false, 1.0f, 60},  // rename beside delete
        {"UI/SelectCreateWorld/Delete.png", false, 1.0f, 60},
        {"UI/SelectCreateWorld/Up.png", true, 1.0f, 55},
        {"UI/SelectCreateWorld/Down.png", true, 1.0f, 55},
    };
    for (const Case& c : cases)
    {
        const sf::Vector2u size = Load(c.path).getSize();
        const float extent = (c.vertical ? size.y : size.x) * c.scale;
        EXPECT_LT(extent, c.pitch) << c.path;
    }
    // The world plate ends before the rename button: plate centred 265 pixels left of it.
    EXPECT_LT(Load("UI/SelectCreateWorld/Save.png").getSize().x / 2.0f +
                  Load("UI/SelectCreateWorld/Rename.png").getSize().x / 2.0f,
              265.0f);
}

// The HUD draws three ring gauges (radius 42, thickness 20) under the frame, centred 55, 155 and
// 255 pixels from its left and 48 from its top, and the tracks six pixels to the right of it.
TEST(ScreenImages, GaugeFrameOpensOverTheRingsAndTracksLieUnderThem)
{
    const sf::Image& frame = Load("UI/HUD/UI_Lifebar.png");
    const sf::Image& tracks = Load("UI/HUD/UI_LifebarBG.png");
    for (float cx : {55.0f, 155.0f, 255.0f})
    {
        EXPECT_GT(AlphaAt(frame, cx, 48), 0) << "hub behind the numbers at " << cx;
        for (float degrees : {0.0f, 45.0f, 90.0f + 45.0f, 180.0f, 225.0f, 270.0f, 315.0f})
            for (float r : {24.0f, 32.0f, 40.0f})
            {
                const float a = degrees * 3.14159265f / 180.0f;
                const float x = cx + r * std::cos(a), y = 48 + r * std::sin(a);
                EXPECT_EQ(AlphaAt(frame, x, y), 0) << "ring hidden at " << cx << " " << degrees << " r " << r;
                EXPECT_GT(AlphaAt(tracks, x - 6, y), 0)
                    << "no track at " << cx << " " << degrees << " r " << r;
            }
    }
}

TEST(ScreenImages, DamageFlashFramesDiffer)
{
    const sf::Image& flash = Load("UI/HUD/Fx_Damage.png");
    std::set<uint64_t> hashes;
    for (int f = 0; f < 5; ++f)
    {
        uint64_t h = 1469598103934665603ULL;
        size_t opaque = 0;
        for (unsigned y = 0; y < 1080; y += 2)
            for (unsigned x = 0; x < 1920; x += 2)
            {
                const sf::Color c = flash.getPixel(f * 1920 + x, y);
                h = (h ^ c.toInteger()) * 1099511628211ULL;
                opaque += c.a > 0;
            }
        EXPECT_GT(opaque, 1000u) << "frame " << f;
        hashes.insert(h);
    }
    EXPECT_EQ(hashes.size(), 5u);
}

// The menu picks a scene by name and takes every file whose name begins with it, in name order,
// back layer first; the first layer's size sets the scale that covers the window.
TEST(ScreenImages, MenuScenesCoverTheWindowAndTileSideways)
{
    const auto folder = testsupport::AssetsDir() / "Sprites/WorldBackgrounds";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());

    for (const std::string scene : {"Sky", "Plains", "Mountains", "Ocean", "Caves", "Deep_Caves", "Hell"})
    {
        std::vector<std::string> layers;
        for (const std::string& f : files)
            if (f.rfind(scene, 0) == 0) layers.push_back(f);
        ASSERT_GE(layers.size(), 2u) << scene;

        const sf::Image& back = Load("Sprites/WorldBackgrounds/" + layers[0]);
        const sf::Vector2u size = back.getSize();
        EXPECT_NEAR(static_cast<double>(size.x) / size.y, 16.0 / 9.0, 0.01) << scene;
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x)
                ASSERT_EQ(back.getPixel(x, y).a, 255) << layers[0] << " has a hole at " << x << ", " << y;

        for (const std::string& layer : layers)
        {
            const sf::Image& image = Load("Sprites/WorldBackgrounds/" + layer);
            ASSERT_EQ(image.getSize(), size) << layer;
            // The seam between the last and the first column is no harsher than any pair of
            // neighbouring columns inside the picture.
            auto columnDiff = [&](unsigned a, unsigned b)
            {
                long sum = 0;
                for (unsigned y = 0; y < size.y; ++y)
                {
                    const sf::Color p = image.getPixel(a, y), q = image.getPixel(b, y);
                    sum +=
                        std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
                }
                return sum;
            };
            long worst = 0;
            for (unsigned x = 0; x + 1 < size.x; ++x)
                worst = std::max(worst, columnDiff(x, x + 1));
            EXPECT_LE(columnDiff(size.x - 1, 0), worst) << layer << " does not tile";
        }
    }
}

// The altar's spell rows under the texts the panel writes on them: the name (blue) and the
// description (deep violet) from the row's centre - 200 to + 180 (row pixels at 600 wide), the
// cost (yellow, or red when unaffordable) from + 200 to the end. Every pixel under a text keeps
// a contrast of at least 4.5 with it (3 for the cost's larger digits).
TEST(ScreenImages, TheAltarsSpellRowsKeepTheirTextsReadable)
{
    const auto luminance = [](sf::Color c)
    {
        const auto linear = [](uint8_t v)
        {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const auto contrast = [&](sf::Color a, sf::Color b)
    {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    struct Text
    {
        const char* what;
        sf::Color colour;
        float from, to; // along the row, from its centre, at 600 wide
        double least;
    };
    const Text texts[] = {{"name", sf::Color::Blue, -200, 180, 4.5},
                          {"description", sf::Color(50, 0, 200), -200, 180, 4.5},
                          {"cost", sf::Color::Yellow, 200, 295, 3.0},
                          {"unaffordable cost", sf::Color::Red, 200, 295, 3.0}};
    for (const char* rel : {"UI/Magie/Etheria_Notselect.png", "UI/Magie/Etheria_Select.png"})
    {
        const sf::Image& row = Load(rel);
        const float k = static_cast<float>(row.getSize().x) / 600.0f;
        const unsigned h = row.getSize().y;
        for (const Text& t : texts)
        {
            double worst = 100.0;
            for (float x = t.from; x <= t.to; x += 1.0f)
                for (unsigned y = h / 5; y < h - h / 5; ++y)
                {
                    sf::Color under = row.getPixel(static_cast<unsigned>((300.0f + x) * k), y);
                    // Seen over the altar's dark panel where the row is not quite opaque.
                    const sf::Color panel(30, 26, 52);
                    const float a = under.a / 255.0f;
                    under = sf::Color(static_cast<uint8_t>(under.r * a + panel.r * (1 - a)),
                                      static_cast<uint8_t>(under.g * a + panel.g * (1 - a)),
                                      static_cast<uint8_t>(under.b * a + panel.b * (1 - a)));
                    worst = std::min(worst, contrast(t.colour, under));
                }
            EXPECT_GE(worst, t.least) << rel << ": " << t.what;
        }
    }
}
