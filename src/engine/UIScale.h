#pragma once
// Layout sizes are written for a 1920x1080 window; UIScale turns them into pixels for the
// current window and the player's UI-scale setting.
#include <SFML/System/Vector2.hpp>

namespace Torvane
{
// x * min(height / 1080, width / 1920) * the settings' UI scale, with the game window's size read
// at every call (0 before the window exists).
float UIScale(float x);
// The same rule for a given window size and UI scale.
float UIScale(float x, sf::Vector2u windowSize, float uiScale);

// The inventory, its hotbar, the crafting panel and the station panels share the window: laid out
// at a larger UI scale they would cover one another and leave the window, so they go no larger.
constexpr float kPanelUIScaleLimit = 1.0f;
// Nor do they go smaller than the Normal size makes them in the smallest window the settings
// allow (800 x 600, whose width gives 800 / 1920): smaller, a slot's count of three digits no
// longer fits its square at a readable size. Small shows smaller panels only in larger windows.
constexpr float kPanelFactorFloor = 800.0f / 1920.0f;
// UIScale for those panels: the settings' UI scale, kept within the limit, and the result never
// below the floor.
float PanelUIScale(float x, sf::Vector2u windowSize, float uiScale);

// `x` in the layout unit `unit` when one is given (above 0), else UIScale(x). A widget spaces its
// parts this way, so that on a screen laid out in a unit larger than UIScale(1) (one kept large
// enough for its texts) the parts keep their places beside texts of that screen's size.
float InUnit(float x, float unit);
} // namespace Torvane
