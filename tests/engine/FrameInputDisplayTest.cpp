// The keyboard and mouse within a frame: asked once and kept until the frame closes; outside a
// frame every question reaches the system.
#include "engine/FrameInput.h"

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

#ifdef CINDRAKE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <utility>
#include <vector>
#endif

using Torvane::FrameInput;

TEST(FrameInput, AFrameKeepsTheMouseItFirstSawAndForgetsItWhenItCloses)
{
    sf::Window window(sf::VideoMode(200, 200), "frame input");
    const auto moveTo = [&](int x, int y)
    {
        sf::Mouse::setPosition({x, y}, window);
        // The move reaches the display server before the next question (a busy server may take a
        // while: the wait ends on the answer, and only a move that never arrives fails).
        for (int i = 0; i < 2500 && sf::Mouse::getPosition(window) != sf::Vector2i(x, y); ++i)
            sf::sleep(sf::milliseconds(2));
    };
    moveTo(10, 20);
    ASSERT_EQ(FrameInput::MousePosition(window), sf::Vector2i(10, 20)) << "outside a frame: the system's answer";
    moveTo(30, 40);
    EXPECT_EQ(FrameInput::MousePosition(window), sf::Vector2i(30, 40));

    FrameInput::BeginFrame();
    EXPECT_TRUE(FrameInput::InFrame());
    EXPECT_EQ(FrameInput::MousePosition(window), sf::Vector2i(30, 40));
    const bool left = FrameInput::ButtonPressed(sf::Mouse::Left);
    const bool shift = FrameInput::KeyPressed(sf::Keyboard::LShift);
    moveTo(50, 60);
    EXPECT_EQ(FrameInput::MousePosition(window), sf::Vector2i(30, 40)) << "one answer for the whole frame";
    EXPECT_EQ(FrameInput::ButtonPressed(sf::Mouse::Left), left);
    EXPECT_EQ(FrameInput::KeyPressed(sf::Keyboard::LShift), shift);
    // A key out of range is not kept (nor indexed): the system answers it.
    EXPECT_FALSE(FrameInput::KeyPressed(sf::Keyboard::Unknown));
    FrameInput::EndFrame();

    EXPECT_FALSE(FrameInput::InFrame());
    EXPECT_EQ(FrameInput::MousePosition(window), sf::Vector2i(50, 60));
    FrameInput::BeginFrame();
    EXPECT_EQ(FrameInput::MousePosition(window), sf::Vector2i(50, 60)) << "a new frame asks again";
    FrameInput::EndFrame();
}

#ifdef CINDRAKE_HAVE_X11
// A frame reads the whole keyboard in one question to the X server and the mouse's buttons in
// another: every key and button must read as SFML reads it, held or not. Keys are pressed through
// the server's test extension, as a player's keyboard would.
TEST(FrameInput, AFrameReadsEveryKeyAndButtonAsTheSystemDoes)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    ASSERT_NE(xtest, nullptr) << "the X test extension's library (installed with xdotool)";
    using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);
    using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
    const auto fakeKey = reinterpret_cast<FakeKey>(dlsym(xtest, "XTestFakeKeyEvent"));
    const auto fakeButton = reinterpret_cast<FakeButton>(dlsym(xtest, "XTestFakeButtonEvent"));
    ASSERT_TRUE(fakeKey && fakeButton);

    using Key = sf::Keyboard::Key;
    struct Case
    {
        Key key;
        KeySym symbol;
    };
    // Letters and digits, the keys the game binds, and two it asks SFML for one by one.
    std::vector<Case> cases = {{Key::LShift, XK_Shift_L},   {Key::RShift, XK_Shift_R}, {Key::LControl, XK_Control_L},
                               {Key::RControl, XK_Control_R}, {Key::LAlt, XK_Alt_L},     {Key::Space, XK_space},
                               {Key::Escape, XK_Escape},      {Key::Enter, XK_Return},   {Key::Tab, XK_Tab},
                               {Key::Backspace, XK_BackSpace}, {Key::Left, XK_Left},     {Key::Down, XK_Down},
                               {Key::F1, XK_F1},              {Key::Comma, XK_comma}};
    for (int i = 0; i < 26; ++i) cases.push_back({static_cast<Key>(Key::A + i), static_cast<KeySym>(XK_a + i)});
    for (int i = 0; i < 10; ++i) cases.push_back({static_cast<Key>(Key::Num0 + i), static_cast<KeySym>(XK_0 + i)});

    const Key watched[] = {Key::Q, Key::D, Key::LShift, Key::Space, Key::LAlt, Key::Num1};
    for (const Case& c : cases)
    {
        const KeyCode code = XKeysymToKeycode(display, c.symbol);
        if (code == 0) continue; // not on this server's keyboard: SFML reads it as up, so do we
        fakeKey(display, code, True, 0);
        XSync(display, False);
        ASSERT_TRUE(sf::Keyboard::isKeyPressed(c.key)) << "key " << c.key;
        FrameInput::BeginFrame();
        EXPECT_TRUE(FrameInput::KeyPressed(c.key)) << "key " << c.key;
        for (Key other : watched)
        {
            if (other != c.key)
            {
                EXPECT_FALSE(FrameInput::KeyPressed(other)) << "key " << other << " with " << c.key;
            }
        }
        FrameInput::EndFrame();
        fakeKey(display, code, False, 0);
        XSync(display, False);
        FrameInput::BeginFrame();
        EXPECT_FALSE(FrameInput::KeyPressed(c.key)) << "key " << c.key << " released";
        FrameInput::EndFrame();
    }

    const std::pair<sf::Mouse::Button, unsigned> buttons[] = {
        {sf::Mouse::Left, 1}, {sf::Mouse::Middle, 2}, {sf::Mouse::Right, 3}};
    for (const auto& [button, number] : buttons)
    {
        fakeButton(display, number, True, 0);
        XSync(display, False);
        ASSERT_TRUE(sf::Mouse::isButtonPressed(button));
        FrameInput::BeginFrame();
        for (const auto& [other, n] : buttons)
            EXPECT_EQ(FrameInput::ButtonPressed(other), other == button) << "button " << n << " with " << number;
        EXPECT_FALSE(FrameInput::ButtonPressed(sf::Mouse::XButton1));
        FrameInput::EndFrame();
        fakeButton(display, number, False, 0);
        XSync(display, False);
        FrameInput::BeginFrame();
        EXPECT_FALSE(FrameInput::ButtonPressed(button)) << "button " << number << " released";
        FrameInput::EndFrame();
    }
    XCloseDisplay(display); // before the extension's library goes: closing calls into it
    dlclose(xtest);
}
#endif
