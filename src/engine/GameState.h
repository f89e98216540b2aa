#pragma once
// Base of every screen. The Game holds exactly one current state and forwards the window's
// events, the frame's update, the overlay's state window and the frame's drawing to it.
//
// A screen that needs the game's services takes a `const Context&` as the first argument of its
// constructor; the Game hands it over whenever it builds one (SetState, RequestSwitch,
// SetStateAsync). A screen leaves by asking the Game for the next one with RequestSwitch.
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace Torvane
{
class GameState
{
public:
    explicit GameState(std::string name = {}) : name(std::move(name)) {}
    virtual ~GameState() = default;

    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual void Init() {}
    virtual void OnResize(sf::Vector2u /*displaySize*/) {}
    virtual void HandleEvent(const sf::Event& /*event*/) {}
    virtual void OnKeyPressed(const sf::Event::KeyEvent& /*key*/) {}
    virtual void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& /*button*/) {}
    virtual void OnJoystickButtonPressed(sf::Event::JoystickButtonEvent /*button*/) {}
    virtual void OnJoystickMoved(const sf::Event::JoystickMoveEvent& /*move*/) {}
    virtual void Update(float /*dt*/) {}
    virtual void DebugGui(float /*dt*/) {}
    virtual void Render(sf::RenderTarget& /*target*/) {}
    // Asked after the frame's update: false when the picture the state drew last is still the
    // one to show, which the Game then shows again instead of drawing the state anew.
    virtual bool HasNewPicture() const { return true; }
    // True when Render paints every pixel of the scene itself (it clears it first, say): the
    // Game then does not clear the scene for it, and draws a new picture straight into the window.
    virtual bool DrawsWholeScene() const { return false; }
    // The game is ending (its window closed, or the system asked it to end) and this state goes
    // with it: it saves what it holds, once. False when something could not be saved; the game
    // ends all the same and says so in its exit status.
    virtual bool SaveBeforeExit() { return true; }

    const std::string& GetName() const { return name; }

protected:
    std::string name;
};
} // namespace Torvane
