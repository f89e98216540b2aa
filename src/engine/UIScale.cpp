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

float UIScale(float x)
{
    return UIScale(x, Game::Instance().GetWindow().getSize(), Settings::Instance().UIScale);
}
} // namespace Torvane
