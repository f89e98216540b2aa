/*
 * Copies the state of the keyboard, mouse and controller into plain structs for the camera, the
 * player and the block cursor. Nothing is kept between calls, so each result describes the moment
 * of its call. Keys, buttons and the pointer come through FrameInput, the pad through Controller.
 */
#include "states/SandboxInput.h"

#include "engine/Controller.h"
#include "engine/FrameInput.h"
#include "world/WorldView.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sandbox
{
CameraView StillCameraView(sf::Vector2u windowSize, float uiScale)
{
    CameraView view;
    view.windowSize = windowSize;
    view.uiScale = uiScale;
    return view;
}

CameraView ReadCameraView(sf::Vector2u windowSize, float uiScale, bool panelOpen)
{
    CameraView view = StillCameraView(windowSize, uiScale);
    // The same key and pad button reach the player as shift and padDash; here they are read
    // without regard to inputTaken.
    view.dashHeld = Torvane::FrameInput::KeyPressed(sf::Keyboard::LShift) ||
                    Torvane::Controller::IsButtonPressed(Torvane::FaceLeft);
    view.panelOpen = panelOpen;
    return view;
}

PlayerInput ReadPlayerInput(const sf::Window& window, const WorldView& view, bool panelOpen, bool inputTaken)
{
    using Key = sf::Keyboard;
    using Torvane::FrameInput;
    PlayerInput in;
    // When this block is skipped, the fields keep the values a new PlayerInput starts with.
    if (!inputTaken)
    {
        // FrameInput also answers for a key pressed and released within the frame.
        in.left = FrameInput::KeyPressed(Key::Q);
        in.right = FrameInput::KeyPressed(Key::D);
        in.space = FrameInput::KeyPressed(Key::Space);
        in.shift = FrameInput::KeyPressed(Key::LShift);
        in.stickX = Torvane::Controller::GetAxis(Torvane::LeftHorizontal);
        in.padJump = Torvane::Controller::IsButtonPressed(Torvane::FaceDown);
        in.padDash = Torvane::Controller::IsButtonPressed(Torvane::FaceLeft);
        in.attack = FrameInput::ButtonPressed(sf::Mouse::Left);
        in.use = FrameInput::ButtonPressed(sf::Mouse::Right);
        in.wheel = FrameInput::KeyPressed(Key::J);
    }
    in.panelOpen = panelOpen;
    // Read once, so the pixel and cell positions describe the same spot. The viewport size and the
    // cell conversion both come from view, so it must be up to date before this call.
    const sf::Vector2i pointer = FrameInput::MousePosition(window);
    in.pointerX = static_cast<float>(pointer.x);
    in.pointerY = static_cast<float>(pointer.y);
    in.viewportWidth = static_cast<float>(view.viewport.x);
    in.viewportHeight = static_cast<float>(view.viewport.y);
    const sf::Vector2f cell = view.ScreenToCell(sf::Vector2f(pointer));
    in.pointerCellX = cell.x;
    in.pointerCellY = cell.y;
    return in;
}

CursorInput ReadCursorInput(const sf::Window& window)
{
    // There is no inputTaken here: a caller that wants the buttons ignored while another window
    // has the keyboard must see to it itself.
    CursorInput in;
    in.mouse = Torvane::FrameInput::MousePosition(window);
    in.left = Torvane::FrameInput::ButtonPressed(sf::Mouse::Left);
    in.right = Torvane::FrameInput::ButtonPressed(sf::Mouse::Right);
    in.control = Torvane::FrameInput::KeyPressed(sf::Keyboard::LControl);
    return in;
}
} // namespace sandbox
