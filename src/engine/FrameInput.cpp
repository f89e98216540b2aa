#include "FrameInput.h"

#include <SFML/Window/Window.hpp>

#include <array>
#include <cstdint>
#include <optional>

#ifdef CINDRAKE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#endif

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

#ifdef CINDRAKE_HAVE_X11
// The X11 symbol SFML reads for a key: the same keys on the same keyboard. Keys left out here
// (function keys, the numeric pad, punctuation) are asked of SFML one by one.
KeySym SymbolOf(sf::Keyboard::Key key)
{
    using Key = sf::Keyboard::Key;
    if (key >= Key::A && key <= Key::Z) return XK_a + (key - Key::A);
    if (key >= Key::Num0 && key <= Key::Num9) return XK_0 + (key - Key::Num0);
    switch (key)
    {
    case Key::LShift: return XK_Shift_L;
    case Key::RShift: return XK_Shift_R;
    case Key::LControl: return XK_Control_L;
    case Key::RControl: return XK_Control_R;
    case Key::LAlt: return XK_Alt_L;
    case Key::RAlt: return XK_Alt_R;
    case Key::LSystem: return XK_Super_L;
    case Key::RSystem: return XK_Super_R;
    case Key::Escape: return XK_Escape;
    case Key::Space: return XK_space;
    case Key::Enter: return XK_Return;
    case Key::Backspace: return XK_BackSpace;
    case Key::Tab: return XK_Tab;
    case Key::Left: return XK_Left;
    case Key::Right: return XK_Right;
    case Key::Up: return XK_Up;
    case Key::Down: return XK_Down;
    default: return NoSymbol;
    }
}

// The whole keyboard and the mouse's buttons in one question each per frame. SFML asks the
// display server for the entire key map every time one key is asked, and for the pointer every
// time one button is, and a frame asks for a dozen keys and both buttons: each question is a
// round trip to the server that the main thread waits for.
class ServerInput
{
public:
    static ServerInput& Instance()
    {
        static ServerInput input;
        return input;
    }

    // Pressed or not, or nothing when SFML must be asked (no display of our own, a key not known).
    std::optional<bool> Key(sf::Keyboard::Key key)
    {
        if (!Open()) return std::nullopt;
        const KeyCode code = CodeOf(key);
        if (code == 0) return std::nullopt;
        if (!keysRead)
        {
            XQueryKeymap(display, keys);
            keysRead = true;
        }
        return (keys[code / 8] & (1 << (code % 8))) != 0;
    }

    // The three buttons X reports; the extra buttons go through SFML (which knows none on X11).
    std::optional<bool> Button(sf::Mouse::Button button)
    {
        unsigned mask = 0;
        switch (button)
        {
        case sf::Mouse::Left: mask = Button1Mask; break;
        case sf::Mouse::Middle: mask = Button2Mask; break;
        case sf::Mouse::Right: mask = Button3Mask; break;
        default: return std::nullopt;
        }
        if (!Open()) return std::nullopt;
        if (!buttonsRead)
        {
            Window root = 0;
            Window child = 0;
            int rootX = 0, rootY = 0, x = 0, y = 0;
            XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &buttons);
            buttonsRead = true;
        }
        return (buttons & mask) != 0;
    }

    void Forget()
    {
        keysRead = false;
        buttonsRead = false;
    }

private:
    ServerInput() { codes.fill(-1); }

    // A connection of our own, opened when first needed and kept for the whole run.
    bool Open()
    {
        if (!opened)
        {
            opened = true;
            const char* name = std::getenv("DISPLAY");
            if (name && *name) display = XOpenDisplay(nullptr);
        }
        return display != nullptr;
    }

    // Looked up once: the keyboard's layout does not change under a running game.
    KeyCode CodeOf(sf::Keyboard::Key key)
    {
        int& code = codes[static_cast<size_t>(key)];
        if (code < 0)
        {
            const KeySym symbol = SymbolOf(key);
            code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        }
        return static_cast<KeyCode>(code);
    }

    bool opened = false;
    Display* display = nullptr;
    std::array<int, sf::Keyboard::KeyCount> codes{};
    char keys[32] = {};
    bool keysRead = false;
    unsigned buttons = 0;
    bool buttonsRead = false;
};
#endif

// The system's answer for a key, asked within a frame.
bool KeyHeld(sf::Keyboard::Key key)
{
#ifdef CINDRAKE_HAVE_X11
    if (const std::optional<bool> held = ServerInput::Instance().Key(key)) return *held;
#endif
    return sf::Keyboard::isKeyPressed(key);
}

bool ButtonHeld(sf::Mouse::Button button)
{
#ifdef CINDRAKE_HAVE_X11
    if (const std::optional<bool> held = ServerInput::Instance().Button(button)) return *held;
#endif
    return sf::Mouse::isButtonPressed(button);
}
} // namespace

bool FrameInput::KeyPressed(sf::Keyboard::Key key)
{
    Answers& a = Kept();
    if (!a.open || key < 0 || key >= sf::Keyboard::KeyCount) return sf::Keyboard::isKeyPressed(key);
    int8_t& answer = a.keys[static_cast<size_t>(key)];
    if (answer < 0) answer = (a.tappedKeys[static_cast<size_t>(key)] || KeyHeld(key)) ? 1 : 0;
    return answer == 1;
}

bool FrameInput::ButtonPressed(sf::Mouse::Button button)
{
    Answers& a = Kept();
    if (!a.open || button < 0 || button >= sf::Mouse::ButtonCount) return sf::Mouse::isButtonPressed(button);
    int8_t& answer = a.buttons[static_cast<size_t>(button)];
    if (answer < 0)
        answer = (a.tappedButtons[static_cast<size_t>(button)] || ButtonHeld(button)) ? 1 : 0;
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
#ifdef CINDRAKE_HAVE_X11
    ServerInput::Instance().Forget();
#endif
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
