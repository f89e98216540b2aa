/*
 * Loads system cursors on demand, sets them on windows and remembers the type last requested. One
 * mutex guards both the store and that type, and every access to either takes it.
 */
#include "SystemCursors.h"

#include "Game.h"

#include <map>
#include <mutex>

namespace Torvane
{
namespace
{
std::mutex cursorMutex;
sf::Cursor::Type lastApplied = sf::Cursor::Arrow;

// Deliberately never destroyed, not even at exit: the store outlives every window.
std::map<sf::Cursor::Type, sf::Cursor*>& Store()
{
    static auto* store = new std::map<sf::Cursor::Type, sf::Cursor*>();
    return *store;
}
} // namespace

const sf::Cursor* SystemCursors::Get(sf::Cursor::Type type)
{
    std::lock_guard lock(cursorMutex);
    auto& store = Store();
    auto it = store.find(type);
    if (it != store.end()) return it->second;
    auto* cursor = new sf::Cursor();
    if (!cursor->loadFromSystem(type))
    {
        delete cursor;
        cursor = nullptr;
    }
    // A failed load is stored as null as well, so later calls return at once instead of asking the
    // system again.
    store.emplace(type, cursor);
    return cursor;
}

void SystemCursors::Apply(sf::Window& window, sf::Cursor::Type type)
{
    {
        // The inner block releases the mutex before Get locks it again; a std::mutex held twice by
        // one thread would deadlock. The type is recorded even when the window is closed.
        std::lock_guard lock(cursorMutex);
        lastApplied = type;
    }
    if (!window.isOpen()) return;
    if (const sf::Cursor* cursor = Get(type)) window.setMouseCursor(*cursor);
}

void SystemCursors::Apply(sf::Cursor::Type type)
{
    if (!Game::Exists())
    {
        std::lock_guard lock(cursorMutex);
        lastApplied = type;
        return;
    }
    Apply(Game::Instance().GetWindow(), type);
}

sf::Cursor::Type SystemCursors::ForHover(bool hovered, bool disabled)
{
    if (hovered) return disabled ? sf::Cursor::NotAllowed : sf::Cursor::Hand;
    return sf::Cursor::Arrow;
}

sf::Cursor::Type SystemCursors::LastApplied()
{
    std::lock_guard lock(cursorMutex);
    return lastApplied;
}
} // namespace Torvane
