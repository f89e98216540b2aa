// The named swords' effects on screen: their shaders compile here, and each effect draws where
// its body is.
#include "PlayerTestKit.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <gtest/gtest.h>

using namespace playertest;

TEST(WeaponEffectShaders, Compile)
{
    testsupport::TempWorkDir dir;
    ASSERT_TRUE(sf::Shader::isAvailable());
    for (const char* path : {"Assets/Shaders/Vanadium_Shader.frag", "Assets/Shaders/Tourmaline_Shader.frag"})
    {
        sf::Shader shader;
        EXPECT_TRUE(shader.loadFromFile(path, sf::Shader::Fragment)) << path;
    }
}

TEST(WeaponEffectDrawing, EachEffectDrawsAtItsPlace)
{
    PlayerWorld w;
    w.Start(40.0f);
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(400, 400));
    WorldView view = w.camera.View();
    view.corner = sf::Vector2f(0.0f, 0.0f);
    view.zoom = 64.0f;
    view.viewport = sf::Vector2u(400, 400);

    VanadiumSlash slash;
    slash.x = 3.0f;
    slash.y = -3.0f; // cell (3, 3): pixel (192, 192)
    w.player.slashes.push_back(slash);
    TourmalineShard shard;
    shard.x = 1.0f;
    shard.y = -1.0f;
    w.player.shards.push_back(shard);

    canvas.clear(sf::Color::Transparent);
    w.player.DrawWeaponEffects(canvas, view);
    canvas.display();
    const sf::Image image = canvas.getTexture().copyToImage();
    // Drawn pixels in the square of half-side `half` around a point.
    const auto drawn = [&image](int cx, int cy, int half)
    {
        int n = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x)
                if (x >= 0 && y >= 0 && x < 400 && y < 400 && image.getPixel(x, y).a > 0) ++n;
        return n;
    };
    EXPECT_GT(drawn(192, 192, 64), 200) << "the slash, 128 pixels wide at this zoom";
    EXPECT_GT(drawn(64, 64, 32), 50) << "the shard";
    EXPECT_EQ(drawn(350, 50, 40), 0) << "nothing elsewhere";
    w.player.slashes.clear(); // no bodies: nothing to destroy
    w.player.shards.clear();
}
