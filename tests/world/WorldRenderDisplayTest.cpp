// Drawing the world: streaming builds the pictures of the chunks in view, and the render puts them
// where the view says, with the player drawn after them.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "engine/Settings.h"
#include "player/Camera.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <array>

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
