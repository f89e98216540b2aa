// Which window events the developer overlay keeps to itself while one of its fields has the
// keyboard: keys and typed text, never the mouse, the wheel or the window's own events.
#include "engine/Overlay.h"

#include <gtest/gtest.h>

using Torvane::Overlay::KeepsEvent;

TEST(OverlayRouting, OnlyKeysAndTextStayWithTheOverlayWhileItWantsTheKeyboard)
{
    struct Case
    {
        sf::Event::EventType type;
        bool kept;
    };
    const Case cases[] = {
        {sf::Event::KeyPressed, true},
        {sf::Event::KeyReleased, true},
        {sf::Event::TextEntered, true},
        // The game still hears the mouse, the wheel and the window: losing the focus must still
        // pause, a resize must still lay the screens out.
        {sf::Event::MouseButtonPressed, false},
        {sf::Event::MouseButtonReleased, false},
        {sf::Event::MouseWheelScrolled, false},
        {sf::Event::MouseMoved, false},
        {sf::Event::LostFocus, false},
        {sf::Event::GainedFocus, false},
        {sf::Event::Resized, false},
        {sf::Event::Closed, false},
        {sf::Event::JoystickButtonPressed, false},
    };
    for (const Case& c : cases)
    {
        sf::Event event;
        event.type = c.type;
        EXPECT_EQ(KeepsEvent(event, true), c.kept) << "event type " << c.type;
        EXPECT_FALSE(KeepsEvent(event, false))
            << "event type " << c.type << " kept by an overlay that has no field";
    }
}
