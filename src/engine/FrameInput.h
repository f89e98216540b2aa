#pragma once
// The keyboard and the mouse as the current frame sees them. Every question SFML answers about
// them is a round trip to the display server, and one frame asks the same ones many times (the
// player, the block cursor, the camera, the panels): while a frame runs, each answer is asked for
// once and kept until the frame ends. Outside a frame (event handlers, tests) every question goes
// to the system as before.
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sf
{
class Window;
}

namespace Torvane
{
class FrameInput
{
public:
    static bool KeyPressed(sf::Keyboard::Key key);
    static bool ButtonPressed(sf::Mouse::Button button);
    // The mouse relative to the window.
    static sf::Vector2i MousePosition(const sf::Window& window);

    // The game opens a frame before its update and closes it after its drawing; the answers kept
    // during a frame are forgotten when it closes. Main thread only.
    static void BeginFrame();
    static void EndFrame();
    static bool InFrame();
};
} // namespace Torvane
