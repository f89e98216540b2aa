/*
 * Runs eased animations, draws shadowed text and scales lengths to the window when the header
 * finds no full toolkit. The header must come first, as it defines the macro the rest is compiled
 * under. A tween keeps a linear progress and derives the eased value from it on each Update; a
 * text keeps its own position and colour, which Draw applies afresh.
 */
#include "entities/ToolkitBridge.h"

#ifdef CINDRAKE_EFFECT_STANDINS
#include "engine/Game.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"

#include <algorithm>
#include <cmath>

EffectTween::EffectTween(uint32_t kind, float start, float target, float duration)
    : kind(kind), progress(start), value(start), duration(duration), start(start), target(target)
{
    ComputeSpeed();
}

void EffectTween::ComputeSpeed()
{
    // From 2 to 5 in 0.5 seconds gives a speed of 6. The zero speed for no duration is not used to
    // step, since Update then ends the run at once.
    speed = duration > 0.0f ? std::abs(target - start) / duration : 0.0f;
    increasing = target > start;
}

void EffectTween::Reverse()
{
    const float oldStart = start;
    start = target;
    target = oldStart;
    progress = start;
    value = start;
    ComputeSpeed();
}

void EffectTween::Update(float dt)
{
    // An exact comparison works because the steps are clamped to target itself, which IsFinished
    // relies on too.
    if (progress != target)
    {
        // Without a duration the run cannot advance by a finite step: it ends at once.
        if (!(duration > 0.0f) || !std::isfinite(speed))
            progress = target;
        else if (increasing)
            progress = std::min(progress + dt * speed, target);
        else
            progress = std::max(progress - dt * speed, target);
    }
    // Equal ends are caught before the ratio, which would divide by zero. The elastic curve can
    // leave the range: from 0 to 10, a ratio of 0.4 gives about -1.2.
    if (kind == 0)
        value = progress;
    else if (target == start)
        value = target;
    else
        value = start + Ease((progress - start) / (target - start), kind) * (target - start);
}

float EffectTween::Ease(float t, uint32_t kind)
{
    // The elastic formula is not exactly 0 and 1 at its ends, so they are fixed here.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = 3.14159265358979f;
    switch (kind)
    {
    case 11: // out-circ
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case 15: // in-out-elastic
    {
        const float c5 = (2.0f * pi) / 4.5f;
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f
                   : std::pow(2.0f, 10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * c5) * 0.5f + 1.0f;
    }
    default:
        return t;
    }
}

EffectText::EffectText(const std::string& fontPath, const sf::String& string, sf::Vector2f position,
                       unsigned characterSize, bool centre)
    : position(position)
{
    text.setFont(Torvane::ResourceManager::Instance().GetFont(fontPath));
    text.setFillColor(colour);
    text.setCharacterSize(characterSize);
    text.setString(string);
    text.setPosition(position);
    if (centre) CenterOrigin();
}

void EffectText::CenterOrigin()
{
    centred = true;
    const sf::FloatRect bounds = text.getLocalBounds();
    // Text bounds need not begin at 0, so left and top are part of the middle.
    text.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
}

void EffectText::SetCharacterSize(unsigned characterSize)
{
    text.setCharacterSize(characterSize);
    size = static_cast<float>(characterSize);
    if (centred) CenterOrigin();
}

void EffectText::SetPosition(sf::Vector2f p)
{
    position = p;
    text.setPosition(p);
}

void EffectText::SetString(const sf::String& string)
{
    text.setString(string);
    if (centred) CenterOrigin();
}

void EffectText::Draw(sf::RenderTarget& target)
{
    const float offset = size / 10.0f;
    text.setPosition(position + sf::Vector2f(offset, offset));
    text.setFillColor(sf::Color(0, 0, 0, 170));
    target.draw(text);
    text.setPosition(position);
    text.setFillColor(colour);
    target.draw(text);
}

float EffectUIScale(float x)
{
    if (!Torvane::Game::Exists()) return 0.0f;
    const sf::Vector2u size = Torvane::Game::Instance().GetWindow().getSize();
    // The tighter side decides: 1600 by 1080 gives 0.833, so 30 becomes 25 before the settings'
    // scale.
    const float factor = std::min(static_cast<float>(size.y) / 1080.0f, static_cast<float>(size.x) / 1920.0f);
    return x * factor * Torvane::Settings::Instance().UIScale;
}
#endif
