#pragma once
// What the sandbox reads of the keyboard, the mouse and the controller once per frame, for the
// camera, the player and the block cursor. The model reads no device: these values are all it
// hears of the user's hands.
#include "player/BlockCursor.h"
#include "player/Camera.h"
#include "world/PlayerInput.h"

#include <SFML/System/Vector2.hpp>

struct WorldView;
namespace sf
{
class Window;
}

namespace sandbox
{
// The controls the camera reads: the dash keys, for a window of `windowSize` at the settings' UI
// scale; the caller says whether a panel is open.
CameraView ReadCameraView(sf::Vector2u windowSize, float uiScale, bool panelOpen);
// The same with no control held and no panel open, read of no device: for the load, which runs on
// a task of its own while the frames go on with the keyboard.
CameraView StillCameraView(sf::Vector2u windowSize, float uiScale);
// The player's keys, buttons and stick now, and the mouse relative to `window` in pixels and in
// cells of `view`. While `inputTaken` (another window has the keyboard) no key or button is read,
// so typing there never moves the player; the mouse and `panelOpen` are still told.
PlayerInput ReadPlayerInput(const sf::Window& window, const WorldView& view, bool panelOpen, bool inputTaken);
// The pointer relative to `window`, and the buttons and keys the block cursor reads.
CursorInput ReadCursorInput(const sf::Window& window);
} // namespace sandbox
