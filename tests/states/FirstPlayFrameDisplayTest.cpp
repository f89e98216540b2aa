// The first frame of play, drawn as the game draws it once the loading screen has gone: the world
// around the player as it is (the camera on the player, the ground under it drawn), and the hotbar
// at the size the next frames give it.
#include "SandboxTestKit.h"
#include "world/WorldView.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
// A picture of the window: what `draw` puts in it.
sf::Image Drawn(sf::Vector2u size, const std::function<void(sf::RenderTarget&)>& draw)
{
    sf::RenderTexture frame;
    EXPECT_TRUE(frame.create(size.x, size.y));
    draw(frame);
    frame.display();
    return frame.getTexture().copyToImage();
}

// The share of 40 x 40 pixel squares whose mean colours differ between two pictures of the window
// by more than a little: a view a few pixels apart, or a player a step further in its animation,
// leaves them alike; a sky in place of the ground does not.
float ShareUnlike(const sf::Image& a, const sf::Image& b)
{
    constexpr unsigned kSquare = 40;
    int unlike = 0, squares = 0;
    for (unsigned top = 0; top + kSquare <= a.getSize().y; top += kSquare)
        for (unsigned left = 0; left + kSquare <= a.getSize().x; left += kSquare)
        {
            long sum[2][3] = {};
            for (unsigned y = top; y < top + kSquare; ++y)
                for (unsigned x = left; x < left + kSquare; ++x)
                    for (int i = 0; i < 2; ++i)
                    {
                        const sf::Color c = (i == 0 ? a : b).getPixel(x, y);
                        sum[i][0] += c.r;
                        sum[i][1] += c.g;
                        sum[i][2] += c.b;
                    }
            long difference = 0;
            for (int channel = 0; channel < 3; ++channel)
                difference += std::labs(sum[0][channel] - sum[1][channel]);
            ++squares;
            unlike += difference / static_cast<long>(kSquare * kSquare) > 30;
        }
    return squares > 0 ? static_cast<float>(unlike) / static_cast<float>(squares) : 1.0f;
}
} // namespace

class FirstPlayFrame : public SandboxScreens
{
};

TEST_F(FirstPlayFrame, ShowsTheGroundUnderThePlayerAndTheHotbarAtItsSize)
{
    Enter("First", false);
    Torvane::Game& game = Torvane::Game::Instance();
    // The loading screen's frames, drawn; the update that finds the load finished makes the
    // sandbox current, and the frame drawn right after it is the first of play.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Current() == "Loading Screen" && std::chrono::steady_clock::now() < deadline)
    {
        sf::Event event;
        while (game.GetWindow().pollEvent(event))
        {
        }
        game.Update();
        if (Current() == "Loading Screen") game.Render();
    }
    sandbox = game.GetState<StateSandbox>();
    ASSERT_NE(sandbox, nullptr) << "the world did not load";
    const sf::Vector2u size = game.DisplaySize();
    // The sandbox draws the whole window itself; its world is drawn again below through this
    // frame's view, the camera then zooming in from it as play starts.
    const sf::Image first = Drawn(size, [&](sf::RenderTarget& t) { sandbox->Render(t); });
    const WorldView firstView = sandbox->camera.View();
    const sf::Image firstWorld = Drawn(size, [&](sf::RenderTarget& t) { sandbox->world.Render(firstView, t); });
    const sf::FloatRect firstHotbar = sandbox->inventoryPanel.hotbarSprite.getGlobalBounds();
    const unsigned firstNumbers = sandbox->hud.healthText.getCharacterSize();
    const std::string firstHealth = sandbox->hud.healthText.getString();

    // Half a second of play: what a player sees once the first frame is gone.
    Frames(30);
    const sf::Image laterWorld = Drawn(size, [&](sf::RenderTarget& t) { sandbox->world.Render(firstView, t); });
    if (std::getenv("FIRST_FRAME_DUMP"))
    {
        first.saveToFile("/tmp/frame-first.png");
        firstWorld.saveToFile("/tmp/frame-first-world.png");
        laterWorld.saveToFile("/tmp/frame-later-world.png");
    }

    // The camera on the player.
    const b2Vec2 body = sandbox->player.body->GetPosition();
    const sf::Vector2f onScreen = firstView.PhysicsToScreen().transformPoint(body.x, body.y);
    EXPECT_TRUE(sf::FloatRect(size.x / 4.0f, size.y / 4.0f, size.x / 2.0f, size.y / 2.0f).contains(onScreen))
        << "the player is drawn at " << onScreen.x << ", " << onScreen.y;
    // The ground, its light and the background of the player's place as the next frames show them.
    const float unlike = ShareUnlike(firstWorld, laterWorld);
    EXPECT_LT(unlike, 0.15f) << "of the window's squares differ between the first frame's world and half a "
                                "second later's, drawn through the same view";
    // The hotbar and the HUD's numbers at their sizes.
    const sf::FloatRect laterHotbar = sandbox->inventoryPanel.hotbarSprite.getGlobalBounds();
    EXPECT_NEAR(firstHotbar.width, laterHotbar.width, 0.5f) << "the hotbar's width";
    EXPECT_NEAR(firstHotbar.left, laterHotbar.left, 0.5f) << "the hotbar's left";
    EXPECT_EQ(firstNumbers, sandbox->hud.healthText.getCharacterSize()) << "the HUD's numbers' size";
    EXPECT_FALSE(firstHealth.empty()) << "the health is shown";
}
