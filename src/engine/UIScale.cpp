#include "UIScale.h"

#include "Game.h"
#include "Settings.h"

#include <algorithm>

namespace Torvane
{
float UIScale(float x, sf::Vector2u windowSize, float uiScale)
{
    const float factor =
        std::min(static_cast<float>(windowSize.y) / 1080.0f, static_cast<float>(windowSize.x) / 1920.0f);
    return x * factor * uiScale;
}

float PanelUIScale(float x, sf::Vector2u windowSize, float uiScale)
{
    return UIScale(x, windowSize, std::min(uiScale, kPanelUIScaleLimit));
}

float UIScale(float x)
{
    // Before the Game exists there is no window to measure; making one here would open a display
    // from code that may run without any (loading saves in tests, the loading task).
    const sf::Vector2u size = Game::Exists() ? Game::Instance().GetWindow().getSize() : sf::Vector2u(0, 0);
    return UIScale(x, size, Settings::Instance().UIScale);
}
} // namespace Torvane
