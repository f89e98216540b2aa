#pragma once
// The operating system's cursors (arrow, hand, not-allowed, resize), each loaded once and kept
// for the life of the process: a window may still be showing a cursor when its owner goes away,
// and a cursor must never be freed while a window uses it.
#include <SFML/Window/Cursor.hpp>
#include <SFML/Window/Window.hpp>

namespace Torvane
{
class SystemCursors
{
public:
    // The stored cursor of that type, loaded on first use; null when the system has none.
    static const sf::Cursor* Get(sf::Cursor::Type type);
    // Shows the cursor of that type on the window (nothing when it cannot be loaded).
    static void Apply(sf::Window& window, sf::Cursor::Type type);
    // Shows it on the game window (nothing when there is no game).
    static void Apply(sf::Cursor::Type type);
    // The widgets' rule: not-allowed over a disabled widget, a hand over an enabled one, the arrow
    // elsewhere.
    static sf::Cursor::Type ForHover(bool hovered, bool disabled);
    // The type most recently applied through this class.
    static sf::Cursor::Type LastApplied();
};
} // namespace Torvane
