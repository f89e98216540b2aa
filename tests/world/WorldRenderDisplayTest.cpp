// Drawing the world: streaming builds the pictures of the chunks in view, and the render puts them
// where the view says, with the player drawn after them.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "engine/Settings.h"
#include "player/Camera.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using testsupport::TempWorkDir;
using worldtest::DiskWorld;
using worldtest::PlayerBody;

namespace
{
class WindowSizeScope
{
public:
    WindowSizeScope(uint32_t w, uint32_t h)
    {
        auto& s = Torvane::Settings::Instance();
        old = {s.WindowWidth, s.WindowHeight, s.Fullscreen ? 1u : 0u};
        s.WindowWidth = w;
        s.WindowHeight = h;
        s.Fullscreen = false;
    }
    ~WindowSizeScope()
    {
        auto& s = Torvane::Settings::Instance();
        s.WindowWidth = old[0];
        s.WindowHeight = old[1];
        s.Fullscreen = old[2] != 0;
    }

private:
    std::array<uint32_t, 3> old{};
};
} // namespace

TEST(WorldRenderDisplay, ChunksInViewAreBuiltAndDrawnWhereTheViewSays)
{
    TempWorkDir dir;
    DiskWorld disk;
    WindowSizeScope window(800, 600);
    PlayerBody body; // outlives the world, which follows it
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, DiskWorld::kStartX, 39.0f);

    // The view's top-left corner at cell (90, 30), 16 pixels a cell: 50 x 37.5 cells, chunks
    // (2..4, 0..2) on screen, the ground's top row (40) at y = 160. The window's size is the
    // view's, whatever the settings say.
    const WorldView view{{90.0f, 30.0f}, 16.0f, {800, 600}};
    world.Update(1.0f / 60.0f, view);
    int inView = 0;
    for (uint16_t cy = 0; cy < 8; ++cy)
        for (uint16_t cx = 0; cx < 8; ++cx)
        {
            const Chunk* chunk = world.GetChunk(cx, cy);
            const bool shown = chunk->loaded && cx >= 2 && cx <= 4 && cy <= 2;
            inView += shown;
            EXPECT_EQ(chunk->HasPictures(), shown) << cx << "," << cy; // only chunks in view are built
        }
    ASSERT_GT(inView, 0);

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(800, 600));
    const sf::Color clear(1, 2, 3);
    target.clear(clear);
    world.Render(view, target);
    target.display();
    EXPECT_EQ(world.ChunksDrawn(), inView);
    EXPECT_EQ(body.renders, 1);

    const sf::Image shot = target.getTexture().copyToImage();
    // Where no chunk draws, the backdrop behind the world shows as it is.
    sf::RenderTexture behind;
    ASSERT_TRUE(behind.create(800, 600));
    behind.clear(clear);
    world.Background().Draw(behind, view);
    behind.display();
    const sf::Image backdrop = behind.getTexture().copyToImage();
    EXPECT_EQ(shot.getPixel(400, 60), backdrop.getPixel(400, 60));   // the open air above everything, row 33
    EXPECT_NE(shot.getPixel(400, 300), backdrop.getPixel(400, 300)); // the ground, row 48
    EXPECT_NE(shot.getPixel(403, 140), backdrop.getPixel(403, 140)); // the wall behind the air, row 38
    EXPECT_EQ(shot.getPixel(403, 120), backdrop.getPixel(403, 120)); // above the wall, row 37

    // The physics view draws the bodies over the scene where the chunks are: the player's body at
    // cell (100.5, 39) lands at (168, 144).
    world.SetDrawCollisions(true);
    target.clear(clear);
    world.Render(view, target);
    target.display();
    const sf::Image debug = target.getTexture().copyToImage();
    int changedNearBody = 0;
    for (unsigned y = 120; y < 170; ++y)
        for (unsigned x = 150; x < 190; ++x)
            changedNearBody += debug.getPixel(x, y) != shot.getPixel(x, y);
    EXPECT_GT(changedNearBody, 20);
    EXPECT_EQ(debug.getPixel(700, 60), shot.getPixel(700, 60));
}

// Each chunk is drawn from its own corner: the edge two chunks share is worked out once for each,
// and the renderer snaps each to its own grid of a pixel's fractions. Where that edge fell a hair
// beside a pixel's centre, the two could round apart and leave the column of pixels between them
// to neither: a line of the backdrop down through the ground, for as long as the camera stood
// there. The camera is stopped at such places (found for each zoom from how the view puts a cell
// on screen) over two solid chunks far into the world; the columns beside the chunks' shared edge
// must show the ground in every row.
TEST(WorldRenderDisplay, TwoChunksMeetWithoutAGapWhereverTheCameraStops)
{
    TempWorkDir dir;
    constexpr int kEdge = 12 * 256; // chunks (95, y) and (96, y), in regions 11 and 12
    DiskWorld disk({{11, 0}, {12, 0}});
    WindowSizeScope window(640, 360);
    PlayerBody body;
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    world.SetShadersEnabled(false); // no darkness over the deep ground: a gap shows as it is
    body.Place(world, kEdge + 0.5f, 80.0f);
    constexpr float kTop = 70.0f; // ground from row 40 down: the view shows solid cells only

    // Camera places where the edge lands within a hair of a tie of the renderer's 1/256 grid,
    // half a pixel and a little more from a pixel's left side.
    struct Place
    {
        float zoom, x;
    };
    std::vector<Place> places;
    for (int zoom = 16; zoom <= 80 && places.size() < 24; zoom += 3)
        for (int column = 200; column < 440 && places.size() < 24; ++column)
        {
            const double tie = column + 0.5 + 1.0 / 512.0;
            float x = static_cast<float>(kEdge - tie / zoom);
            for (int step = 0; step < 4; ++step, x = std::nextafter(x, 0.0f))
            {
                const WorldView unsnapped{{x, kTop}, static_cast<float>(zoom), {640, 360}};
                if (std::fabs(unsnapped.CellToScreen({static_cast<float>(kEdge), kTop}).x - tie) < 2e-5)
                {
                    places.push_back({static_cast<float>(zoom), x});
                    break;
                }
            }
        }
    ASSERT_GE(places.size(), 12u);

    sf::RenderTexture target, behind;
    ASSERT_TRUE(target.create(640, 360));
    ASSERT_TRUE(behind.create(640, 360));
    for (const Place& place : places)
    {
        Camera camera;
        camera.zoom = camera.targetZoom = place.zoom;
        camera.viewport = {640, 360};
        camera.x = place.x;
        camera.y = -kTop;
        const WorldView view = camera.View();
        world.Update(1.0f / 60.0f, view); // builds the pictures of the chunks in view
        target.clear();
        world.Render(view, target);
        target.display();
        behind.clear();
        world.Background().Draw(behind, view);
        behind.display();
        const sf::Image shot = target.getTexture().copyToImage();
        const sf::Image backdrop = behind.getTexture().copyToImage();
        const float edge = view.CellToScreen({static_cast<float>(kEdge), kTop}).x;
        for (int column = static_cast<int>(edge) - 1; column <= static_cast<int>(edge) + 1; ++column)
        {
            int shown = 0;
            for (unsigned y = 0; y < 360; ++y)
                shown += shot.getPixel(static_cast<unsigned>(column), y) ==
                         backdrop.getPixel(static_cast<unsigned>(column), y);
            EXPECT_EQ(shown, 0) << "column " << column << " shows the backdrop at zoom " << place.zoom
                                << ", camera x " << place.x << " (the edge at " << edge << ")";
        }
    }
}
