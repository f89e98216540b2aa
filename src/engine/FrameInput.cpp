#include "FrameInput.h"

#include <SFML/Window/Window.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace Torvane
{
namespace
{
// -1: not asked yet this frame; 0 or 1: the answer.
struct Answers
{
    bool open = false;
    std::array<int8_t, sf::Keyboard::KeyCount> keys;
    std::array<int8_t, sf::Mouse::ButtonCount> buttons;
    const sf::Window* mouseWindow = nullptr;
    sf::Vector2i mouse;
    // Presses received since the last frame ended.
    std::array<bool, sf::Keyboard::KeyCount> tappedKeys{};
    std::array<bool, sf::Mouse::ButtonCount> tappedButtons{};
    // Where a held-back click was pressed, until the end of the next frame.
    std::optional<sf::Vector2i> pressedAt;

    void Forget()
    {
        keys.fill(-1);
        buttons.fill(-1);
        mouseWindow = nullptr;
    }
};

Answers& Kept()
{
    static Answers answers;
    return answers;
}
} // namespace

bool FrameInput::KeyPressed(sf::Keyboard::Key key)
{
    Answers& a = Kept();
    if (!a.open || key < 0 || key >= sf::Keyboard::KeyCount) return sf::Keyboard::isKeyPressed(key);
    int8_t& answer = a.keys[static_cast<size_t>(key)];
    if (answer < 0) answer = (a.tappedKeys[static_cast<size_t>(key)] || sf::Keyboard::isKeyPressed(key)) ? 1 : 0;
    return answer == 1;
}

bool FrameInput::ButtonPressed(sf::Mouse::Button button)
{
    Answers& a = Kept();
    if (!a.open || button < 0 || button >= sf::Mouse::ButtonCount) return sf::Mouse::isButtonPressed(button);
    int8_t& answer = a.buttons[static_cast<size_t>(button)];
    if (answer < 0)
        answer = (a.tappedButtons[static_cast<size_t>(button)] || sf::Mouse::isButtonPressed(button)) ? 1 : 0;
    return answer == 1;
}

sf::Vector2i FrameInput::MousePosition(const sf::Window& window)
{
    Answers& a = Kept();
    if (!a.open) return sf::Mouse::getPosition(window);
    if (a.pressedAt) return *a.pressedAt;
    if (a.mouseWindow != &window)
    {
        a.mouse = sf::Mouse::getPosition(window);
        a.mouseWindow = &window;
    }
    return a.mouse;
}

void FrameInput::NoteKeyPress(sf::Keyboard::Key key)
{
    if (key >= 0 && key < sf::Keyboard::KeyCount) Kept().tappedKeys[static_cast<size_t>(key)] = true;
}

void FrameInput::NoteButtonPress(sf::Mouse::Button button)
{
    if (button >= 0 && button < sf::Mouse::ButtonCount) Kept().tappedButtons[static_cast<size_t>(button)] = true;
}

void FrameInput::NotePressAt(sf::Vector2i point)
{
    Kept().pressedAt = point;
}

void FrameInput::BeginFrame()
{
    Answers& a = Kept();
    a.Forget();
    a.open = true;
}

void FrameInput::EndFrame()
{
    Answers& a = Kept();
    a.open = false;
    a.Forget();
    a.tappedKeys.fill(false);
    a.tappedButtons.fill(false);
    a.pressedAt.reset();
}

bool FrameInput::InFrame()
{
    return Kept().open;
}
} // namespace Torvane
