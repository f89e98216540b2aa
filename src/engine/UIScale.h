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
// UIScale for those panels: the settings' UI scale, kept within the limit.
float PanelUIScale(float x, sf::Vector2u windowSize, float uiScale);
} // namespace Torvane
