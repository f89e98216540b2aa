#pragma once
// The three pieces of the engine's UI toolkit that drops and particles use: the eased tween, the
// shadowed UI text and the UI scale. When the toolkit is part of the build its classes are used
// as they are; until then small stand-ins with the same members and the same behaviour serve
// (they know the easing curves the entities use: linear, out-circ and in-out-elastic).
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>

#if __has_include("engine/Tween.h") && __has_include("engine/UIText.h") && __has_include("engine/UIScale.h")
#include "engine/Tween.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"

using EffectTween = Torvane::Tween;
using EffectText = Torvane::UIText;
inline float EffectUIScale(float x)
{
    return Torvane::UIScale(x);
}
#else
#define CINDRAKE_EFFECT_STANDINS 1

// An eased float animation: progress moves linearly from start to target at speed (units per
// second) and stops there; value is start + ease((progress - start) / (target - start)) * span.
class EffectTween
{
public:
    EffectTween() = default;
    // progress = value = start; speed = |target - start| / duration.
    EffectTween(uint32_t kind, float start, float target, float duration);

    // Swaps start and target and restarts from the new start (the former target).
    void Reverse();
    // Moves progress towards target by dt x speed, never past it, and recomputes value.
    void Update(float dt);
    bool IsFinished() const { return progress == target; }

    uint32_t kind = 0;
    float progress = 0.0f;
    float value = 0.0f;
    float duration = 0.0f;
    float start = 0.0f;
    float target = 0.0f;
    float speed = 0.0f;
    bool increasing = false;

    // The curve of an easing kind at a ratio in [0, 1].
    static float Ease(float t, uint32_t kind);

private:
    void ComputeSpeed();
};

// A text drawn over a soft black shadow, with its position, size and centring remembered.
class EffectText
{
public:
    EffectText() = default;
    EffectText(const std::string& fontPath, const sf::String& string, sf::Vector2f position,
               unsigned characterSize, bool centre = false);

    void CenterOrigin();
    void SetCharacterSize(unsigned characterSize);
    void SetPosition(sf::Vector2f p);
    void SetString(const sf::String& string);
    // Shadow (black, alpha 170, offset size / 10), then the text.
    void Draw(sf::RenderTarget& target);

    sf::Text text;
    sf::Vector2f position;
    float size = 30.0f;
    bool centred = false;
    sf::Color colour = sf::Color::White;
};

// x * min(window height / 1080, window width / 1920) * the settings' UI scale; 0 without a window.
float EffectUIScale(float x);
#endif
