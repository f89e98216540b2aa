// The HUD's health and mana gauges as the window shows them, frame after frame of real play at
// 800 x 600 with the small interface: filled with their colours while the player has health and
// mana, whatever else the frames draw around them (the developer overlay's windows over play and
// its menu open, a warp's naming panel just placed). The window itself is read back: a gauge
// drawn empty, covered or in the wrong colour is seen as the player sees it.
#include "SandboxTestKit.h"
#include "engine/DebugToolRegistry.h"
#include "engine/Overlay.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <string>

namespace
{
class HudRingsShown : public SandboxScreens
{
protected:
    // The window as it was last shown.
    sf::Image Shown()
    {
        sf::RenderWindow& window = Torvane::Game::Instance().GetWindow();
        sf::Texture picture;
        EXPECT_TRUE(picture.create(window.getSize().x, window.getSize().y));
        picture.update(window);
        return picture.copyToImage();
    }

    // The colour at the left of a gauge (180 degrees, in the middle of the ring's width), which a
    // full gauge covers.
    sf::Color GaugeColour(const sf::Image& image, sf::Vector2f offset)
    {
        const HUD& hud = sandbox->hud;
        const float s = hud.GaugesUnit();
        const sf::Vector2f centre = hud.lifebarBackground.getPosition() + offset * s;
        const sf::Vector2f at = centre + sf::Vector2f(-32.0f * s, 0.0f);
        return image.getPixel(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
    }

    void ExpectFilled(const std::string& when, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            const sf::Image image = Shown();
            const sf::Color health = GaugeColour(image, {149.0f, 48.0f});
            const sf::Color mana = GaugeColour(image, {49.0f, 48.0f});
            EXPECT_TRUE(health.r > 150 && health.g < 100 && health.b < 100)
                << when << ", frame " << i << ": the health gauge shows (" << int(health.r) << ", "
                << int(health.g) << ", " << int(health.b) << ")";
            EXPECT_TRUE(mana.r < 100 && mana.g > 150 && mana.b > 150)
                << when << ", frame " << i << ": the mana gauge shows (" << int(mana.r) << ", " << int(mana.g)
                << ", " << int(mana.b) << ")";
        }
    }
};
} // namespace

TEST_F(HudRingsShown, TheGaugesStayFilledUnderTheOverlayAndBesideAPanel)
{
    Torvane::Settings& settings = Torvane::Settings::Instance();
    settings.WindowWidth = 800;
    settings.WindowHeight = 600;
    settings.UIScale = 0.75f;
    Enter("Rings");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(5);
    ExpectFilled("in play", 5);

    // The overlay with every window open.
    Torvane::DebugToolRegistry& tools = Torvane::DebugToolRegistry::Instance();
    Torvane::Overlay::ToggleVisible();
    ASSERT_TRUE(Torvane::Overlay::IsVisible());
    tools.stateOpen = true;
    ExpectFilled("under the overlay", 10);
    // Its "Windows" menu opened, as a player clicks it.
    for (const sf::Event::EventType type : {sf::Event::MouseMoved, sf::Event::MouseButtonPressed,
                                            sf::Event::MouseButtonReleased})
    {
        sf::Event event;
        event.type = type;
        if (type == sf::Event::MouseMoved)
            event.mouseMove = {57, 53};
        else
            event.mouseButton = {sf::Mouse::Left, 57, 53};
        Torvane::Game::Instance().HandleEvent(event);
        Frames(1);
    }
    ExpectFilled("under the overlay's menu", 30);
    Torvane::Overlay::ToggleVisible();
    ExpectFilled("the overlay closed", 5);

    // A warp placed beside the player: its naming panel opens over play.
    Put(BlockId::Warp, {2, -1});
    ExpectFilled("a warp just placed", 30);
}
