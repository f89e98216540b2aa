#include "FrameInput.h"

#include "DisplayLoss.h"

#include <SFML/Window/Window.hpp>

#include <array>
#include <cstdint>
#include <optional>

#ifdef CINDRAKE_HAVE_X11
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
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

// The whole keyboard, the mouse's buttons and the pointer in one exchange with the display
// server a frame. SFML asks the server for the entire key map every time one key is asked, and
// for the pointer every time one button or the position is, and a frame asks for a dozen keys,
// both buttons and the position: each question is a round trip to the server that the main
// thread waits for. Here the key map and the pointer are asked for together, and their answers
// come back in the same trip.
class ServerInput
{
public:
    static ServerInput& Instance()
    {
        static ServerInput input;
        return input;
    }

    // Pressed or not, or nothing when SFML must be asked (no display of our own, a key not known,
    // no answer from the server).
    std::optional<bool> Key(sf::Keyboard::Key key)
    {
        if (!Open()) return std::nullopt;
        const KeyCode code = CodeOf(key);
        if (code == 0 || !Read()) return std::nullopt;
        return (keys[code / 8] & (1 << (code % 8))) != 0;
    }

    // The three buttons X reports; the extra buttons go through SFML (which knows none on X11).
    std::optional<bool> Button(sf::Mouse::Button button)
    {
        unsigned mask = 0;
        switch (button)
        {
        case sf::Mouse::Left: mask = XCB_BUTTON_MASK_1; break;
        case sf::Mouse::Middle: mask = XCB_BUTTON_MASK_2; break;
        case sf::Mouse::Right: mask = XCB_BUTTON_MASK_3; break;
        default: return std::nullopt;
        }
        if (!Open() || !Read()) return std::nullopt;
        return (buttons & mask) != 0;
    }

    // The pointer relative to a window (its X handle), as SFML reads it.
    std::optional<sf::Vector2i> Pointer(sf::WindowHandle window)
    {
        if (!Open() || window == 0) return std::nullopt;
        // The window asked about is the one the next frames read the pointer against, in the
        // same trip as the keys.
        gameWindow = static_cast<xcb_window_t>(window);
        if (!Read()) return std::nullopt;
        if (pointerWindow != gameWindow)
        {
            // Read earlier this frame against another window: asked again against this one.
            xcb_generic_error_t* error = nullptr;
            xcb_query_pointer_reply_t* reply =
                xcb_query_pointer_reply(connection, xcb_query_pointer(connection, gameWindow), &error);
            std::free(error);
            if (!reply) return std::nullopt;
            Keep(*reply, gameWindow);
            std::free(reply);
        }
        return pointer;
    }

    void Forget() { read = false; }

    void Connect() { Open(); }

private:
    ServerInput() { codes.fill(-1); }

    // A connection of our own, opened when first needed and kept for the whole run.
    bool Open()
    {
        if (!opened)
        {
            opened = true;
            const char* name = std::getenv("DISPLAY");
            // Not once the display is lost or let go: a server that does not answer would keep
            // the new connection waiting for good.
            if (name && *name && !DisplayLoss::Lost()) display = XOpenDisplay(nullptr);
            // Its end with the display must not end the game before it has saved.
            DisplayLoss::Watch(display);
            if (display) connection = XGetXCBConnection(display);
            if (display) root = static_cast<xcb_window_t>(DefaultRootWindow(display));
        }
        return display != nullptr && connection != nullptr;
    }

    // The key map and the pointer, once a frame; false when the server gave no answer.
    bool Read()
    {
        if (read) return readOk;
        read = true;
        const xcb_window_t against = gameWindow != 0 ? gameWindow : root;
        const xcb_query_keymap_cookie_t keymapAsked = xcb_query_keymap(connection);
        const xcb_query_pointer_cookie_t pointerAsked = xcb_query_pointer(connection, against);
        // Errors are taken here, not left to reach the game's error handler.
        xcb_generic_error_t* keymapError = nullptr;
        xcb_generic_error_t* pointerError = nullptr;
        xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(connection, keymapAsked, &keymapError);
        xcb_query_pointer_reply_t* where = xcb_query_pointer_reply(connection, pointerAsked, &pointerError);
        std::free(keymapError);
        std::free(pointerError);
        readOk = keymap != nullptr && where != nullptr;
        if (keymap) std::memcpy(keys, keymap->keys, sizeof(keys));
        if (where) Keep(*where, against);
        // A window that is gone (the game made a new one) is not asked about again.
        if (!where && against == gameWindow) gameWindow = 0;
        std::free(keymap);
        std::free(where);
        return readOk;
    }

    void Keep(const xcb_query_pointer_reply_t& reply, xcb_window_t against)
    {
        buttons = reply.mask;
        // On another screen the server gives no place within the window: SFML reads 0, 0 then.
        pointer = reply.same_screen ? sf::Vector2i(reply.win_x, reply.win_y) : sf::Vector2i();
        pointerWindow = against;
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
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_window_t gameWindow = 0;
    std::array<int, sf::Keyboard::KeyCount> codes{};
    uint8_t keys[32] = {};
    unsigned buttons = 0;
    sf::Vector2i pointer;
    xcb_window_t pointerWindow = 0;
    bool read = false;
    bool readOk = false;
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

void FrameInput::Connect()
{
#ifdef CINDRAKE_HAVE_X11
    ServerInput::Instance().Connect();
#endif
}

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
#ifdef CINDRAKE_HAVE_X11
        const std::optional<sf::Vector2i> pointer = ServerInput::Instance().Pointer(window.getSystemHandle());
        a.mouse = pointer ? *pointer : sf::Mouse::getPosition(window);
#else
        a.mouse = sf::Mouse::getPosition(window);
#endif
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
