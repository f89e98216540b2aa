/*
 * Keeps a slider's position as a ratio along its bar and derives the thumb and the shown value
 * from it. A press or drag goes through MoveTo, which turns the pixel into a snapped value and
 * stores that value's ratio; the next Update moves the thumb and rewrites the text. A press counts
 * only if the last Update found the bar hovered.
 */
#include "SettingsSlider.h"

#include "FrameInput.h"
#include "Game.h"
#include "ResourceManager.h"
#include "SystemCursors.h"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Torvane
{
namespace
{
float Clamp01(float t)
{
    if (!(t > 0.0f)) return 0.0f; // also NaN
    return std::min(t, 1.0f);
}

std::string Format(float v, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}
} // namespace

SettingsSlider::SettingsSlider(const std::string& fontPath, sf::Vector2f position, float value, float minimum,
                               float maximum, float step, uint8_t decimals)
    : decimals(decimals), minimum(minimum), maximum(maximum), step(step)
{
    bar.setTexture(ResourceManager::Instance().GetTexture("UI/Settings/Slider_Background.png"), true);
    thumb.setTexture(ResourceManager::Instance().GetTexture("UI/Settings/Slider_Thumb.png"), true);
    const sf::Vector2u thumbSize = thumb.getTexture()->getSize();
    thumb.setOrigin(thumbSize.x * 0.5f, thumbSize.y * 0.5f);
    valueText = UIText(fontPath, Format(value, 6), position, 30);
    SetScale(30);
    // Unscaled width; MoveTo and Update multiply it by scale / 1.5.
    barWidth = bar.getLocalBounds().width;
    ratio = RatioOf(Snap(value));
}

void SettingsSlider::SetScale(unsigned size)
{
    scale = size / 30.0f;
    bar.setScale(scale / 1.5f, scale / 1.5f);
    thumb.setScale(scale / 1.5f, scale / 1.5f);
    valueText.SetCharacterSize(size);
}

float SettingsSlider::Snap(float v) const
{
    // Steps count from zero, not from the minimum: with step 5 and minimum 2, 3 becomes 5, while 2
    // becomes 0 and is raised to 2 again below.
    if (step > 0.0f) v = std::round(v / step) * step;
    // Clamp by hand: an inverted range must not reach std::clamp.
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    return v;
}

float SettingsSlider::ValueFromRatio(float t) const
{
    return Snap(minimum + Clamp01(t) * (maximum - minimum));
}

float SettingsSlider::RatioOf(float v) const
{
    if (!(maximum > minimum)) return 0.0f;
    return Clamp01((v - minimum) / (maximum - minimum));
}

// With the bar starting at 100 and drawn 400 long, x = 260 gives 0.4; on a range of 0 to 10 with
// step 5 that is 4, snapped to 5, so the ratio becomes 0.5 and the thumb goes to 300.
void SettingsSlider::MoveTo(int x)
{
    const float length = scale / 1.5f * barWidth;
    const float t = length > 0.0f ? Clamp01((x - anchor.x) / length) : 0.0f;
    ratio = t;
    float v = ValueFromRatio(t);
    if (decimals == 0) v = std::round(v);
    // Rounding to a whole number can leave the range (a maximum of 2.5 becomes 3), so the limits
    // are applied again.
    v = Snap(v);
    ratio = RatioOf(v);
}

bool SettingsSlider::OnMousePressed(const sf::Event::MouseButtonEvent& event)
{
    if (!hovered) return false;
    MoveTo(event.x);
    dragging = true;
    return true;
}

bool SettingsSlider::DragToX(int x)
{
    // No hover test: the pointer may leave the bar during a drag, and Clamp01 holds the thumb at
    // the end.
    if (!dragging) return false;
    MoveTo(x);
    return true;
}

void SettingsSlider::Update()
{
    Update(FrameInput::MousePosition(Game::Instance().GetWindow()));
}

void SettingsSlider::Update(sf::Vector2i mouse)
{
    hovered = bar.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    if (hovered != previousHovered)
    {
        sf::Cursor::Type type = sf::Cursor::Arrow;
        if (hovered) type = disabled ? sf::Cursor::NotAllowed : sf::Cursor::SizeHorizontal;
        SystemCursors::Apply(type);
    }
    thumb.setPosition(anchor.x + scale / 1.5f * barWidth * ratio,
                      anchor.y + bar.getGlobalBounds().height * 0.5f);
    valueText.text.setString(Format(ValueFromRatio(ratio), decimals));
    if (valueText.centred) valueText.CenterOrigin();
    valueText.SetPosition({anchor.x - scale * 85.0f, anchor.y - scale * 10.0f});
    previousHovered = hovered;
}

void SettingsSlider::Draw(sf::RenderTarget& target)
{
    target.draw(bar);
    target.draw(thumb);
    valueText.Draw(target);
}
} // namespace Torvane
