#pragma once
// The keyboard and the mouse as the current frame sees them. Every question SFML answers about
// them is a round trip to the display server, and one frame asks the same ones many times (the
// player, the block cursor, the camera, the panels): while a frame runs, each answer is asked for
// once and kept until the frame ends. Outside a frame (event handlers, tests) every question goes
// to the system as before.
// A key or button pressed and released between two frames is never seen held: the game notes
// every press event it receives, and during the next frame that key or button reads as pressed.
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
    // Held now, or pressed since the previous frame ended (inside a frame only).
    static bool KeyPressed(sf::Keyboard::Key key);
    static bool ButtonPressed(sf::Mouse::Button button);
    // The game's event handling: a press the current state is given. Kept until the end of the
    // next frame.
    static void NoteKeyPress(sf::Keyboard::Key key);
    static void NoteButtonPress(sf::Mouse::Button button);
    // The mouse relative to the window. During the frame after NotePressAt, the point given there.
    static sf::Vector2i MousePosition(const sf::Window& window);
    // A click the game holds back until a frame has seen the pointer where it was pressed: the
    // next frame sees the pointer at that point, not where it has gone since (on a slow machine
    // it may already be far away), so the click is judged where it happened.
    static void NotePressAt(sf::Vector2i point);

    // The game opens a frame before its update and closes it after its drawing; the answers kept
    // during a frame, and the presses noted before it, are forgotten when it closes. Main thread
    // only.
    static void BeginFrame();
    // Opens the connection the frames read the keys and the pointer on, now rather than at the
    // first question: the game calls it as its window opens, while the server is known to
    // answer. A connection opened later, while the server does not answer, would keep the frame
    // waiting where nothing can cut it.
    static void Connect();
    static void EndFrame();
    static bool InFrame();
};
} // namespace Torvane
