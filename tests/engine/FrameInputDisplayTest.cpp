// The keyboard and mouse within a frame: asked once and kept until the frame closes; outside a
// frame every question reaches the system.
#include "engine/FrameInput.h"

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

using Torvane::FrameInput;

TEST(FrameInput, AFrameKeepsTheMouseItFirstSawAndForgetsItWhenItCloses)
{
    sf::Window window(sf::VideoMode(200, 200), "frame input");
    const auto moveTo = [&](int x, int y)
    {
        sf::Mouse::setPosition({x, y}, window);
        // The move reaches the display server before the next question.
        for (int i = 0; i < 50 && sf::Mouse::getPosition(window) != sf::Vector2i(x, y); ++i)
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
