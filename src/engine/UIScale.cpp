#include "UIScale.h"

#include "Game.h"
#include "Settings.h"

#include <algorithm>

namespace Torvane
{
namespace
{
float Factor(sf::Vector2u windowSize)
{
    return std::min(static_cast<float>(windowSize.y) / 1080.0f, static_cast<float>(windowSize.x) / 1920.0f);
}
} // namespace

float UIScale(float x, sf::Vector2u windowSize, float uiScale)
{
    return x * Factor(windowSize) * uiScale;
}

float PanelUIScale(float x, sf::Vector2u windowSize, float uiScale)
{
    // A window the settings report as empty lays nothing out.
    const float factor = Factor(windowSize);
    if (factor <= 0.0f) return 0.0f;
    return x * std::max(factor * std::min(uiScale, kPanelUIScaleLimit), kPanelFactorFloor);
}

float UIScale(float x)
{
    // Before the Game exists there is no window to measure; making one here would open a display
    // from code that may run without any (loading saves in tests, the loading task).
    const sf::Vector2u size = Game::Exists() ? Game::Instance().GetWindow().getSize() : sf::Vector2u(0, 0);
    return UIScale(x, size, Settings::Instance().UIScale);
}

float InUnit(float x, float unit)
{
    return unit > 0.0f ? x * unit : UIScale(x);
}
} // namespace Torvane
