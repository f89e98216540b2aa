// What the player sees of the light: the world drawn leaves the open sky as it is without the
// light maps and a closed cave black, until a torch is placed in it.
#include "WorldTestKit.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using testsupport::TempWorkDir;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

TEST(LightMapDisplay, TheSurfaceIsLitAndAClosedCaveIsDarkUntilATorchLightsIt)
{
    TempWorkDir dir;
    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
    // Rows 480 to 735 of two chunks' width: sky down to the surface at row 500, then stone with
    // walls behind, and a closed cave of rows 680 to 690.
    for (uint16_t cy = 15; cy <= 22; ++cy)
        for (uint16_t cx = 0; cx <= 1; ++cx)
            small.Load(cx, cy);
    for (uint16_t y = 480; y < 736; ++y)
        for (uint16_t x = 0; x < 64; ++x)
        {
            const bool cave = y >= 680 && y <= 690 && x >= 20 && x <= 40;
            const bool ground = y >= 500;
            small.Set(x, y, 0, ground && !cave ? BlockId::Stone : BlockId::Air);
            small.Set(x, y, 1, ground ? BlockId::Stone : BlockId::Air);
        }
    for (uint16_t cy = 15; cy <= 22; ++cy)
        for (uint16_t cx = 0; cx <= 1; ++cx)
            world.Light().RebuildChunk(*world.GetChunk(cx, cy));
    world.Light().Update(0.0f, world.Map(), world.Settings());

    WorldView view;
    view.corner = {0.0f, 480.0f};
    view.zoom = 2.0f;
    view.viewport = {128, 512};
    sf::RenderTexture scene;
    ASSERT_TRUE(scene.create(view.viewport.x, view.viewport.y));
    auto shoot = [&]
    {
        scene.clear(sf::Color::White);
        world.Render(view, scene);
        scene.display();
        return scene.getTexture().copyToImage();
    };
    auto at = [&](const sf::Image& shot, float x, float y)
    {
        const sf::Vector2f p = view.CellToScreen({x + 0.5f, y + 0.5f});
        return shot.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };

    // The shaders switch turns the darkness off altogether: the scene as it is unlit.
    world.SetShadersEnabled(false);
    const sf::Image bare = shoot();
    ASSERT_NE(at(bare, 30, 685), sf::Color::Black);
    world.SetShadersEnabled(true);

    const sf::Image before = shoot();
    EXPECT_EQ(at(before, 30, 490), at(bare, 30, 490)) << "open sky";
    EXPECT_EQ(at(before, 30, 502), at(bare, 30, 502)) << "the ground's first cells, lit from above";
    EXPECT_EQ(at(before, 30, 685), sf::Color::Black) << "the closed cave";
    EXPECT_EQ(at(before, 30, 600), sf::Color::Black) << "deep stone";

    ASSERT_TRUE(world.SetBlock(BlockId::Torch, 30, 685, 0, 0));
    world.Light().Update(0.0f, world.Map(), world.Settings());
    const sf::Image lit = shoot();
    EXPECT_EQ(at(lit, 36, 685), at(bare, 36, 685)) << "six cells along the cave";
    EXPECT_EQ(at(lit, 30, 600), sf::Color::Black) << "deep stone, far from the torch";
}
