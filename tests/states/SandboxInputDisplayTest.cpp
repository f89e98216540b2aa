// What the sandbox reads of the devices for the player once a frame: a key tapped within the frame
// still acts, and while another window has the keyboard no key or button reaches the player.
#include "states/SandboxInput.h"

#include "engine/FrameInput.h"
#include "world/WorldView.h"

#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

using Torvane::FrameInput;

TEST(SandboxInput, ATappedKeyActsUnlessAnotherWindowHasTheKeyboard)
{
    sf::Window window(sf::VideoMode(200, 200), "sandbox input");
    WorldView view;
    view.zoom = 32.0f;
    view.viewport = sf::Vector2u(200, 200);

    // Pressed and released before the frame: the frame still sees it.
    FrameInput::NoteKeyPress(sf::Keyboard::D);
    FrameInput::NoteButtonPress(sf::Mouse::Left);
    FrameInput::BeginFrame();
    const PlayerInput free = sandbox::ReadPlayerInput(window, view, false, false);
    EXPECT_TRUE(free.right);
    EXPECT_TRUE(free.attack);
    EXPECT_FALSE(free.panelOpen);

    const PlayerInput taken = sandbox::ReadPlayerInput(window, view, true, true);
    EXPECT_FALSE(taken.right) << "typing into another window moves the player";
    EXPECT_FALSE(taken.attack);
    EXPECT_TRUE(taken.panelOpen) << "the panel is still told";
    EXPECT_EQ(taken.viewportWidth, 200.0f);
    FrameInput::EndFrame();
}
