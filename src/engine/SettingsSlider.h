#pragma once
// Picks a number between a minimum and a maximum, snapped to a step, by clicking or dragging
// along a bar; the value is shown left of the bar. The owner places the bar and sets anchor,
// forwards presses and mouse moves, clears dragging on release and reads ValueFromRatio(ratio).
#include "UIText.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>

namespace Torvane
{
class SettingsSlider
{
public:
    SettingsSlider() = default;
    SettingsSlider(const std::string& fontPath, sf::Vector2f position, float value, float minimum,
                   float maximum, float step, uint8_t decimals);

    void SetScale(unsigned size);
    // The value at ratio t along the bar, snapped and kept within [minimum, maximum].
    float ValueFromRatio(float t) const;
    // v snapped to the step and kept within [minimum, maximum].
    float Snap(float v) const;
    // Where v sits along the bar, 0 ... 1 (0 when the range is empty).
    float RatioOf(float v) const;

    // A press on the hovered bar moves the thumb there and starts a drag; false otherwise.
    bool OnMousePressed(const sf::Event::MouseButtonEvent& event);
    // While dragging, moves the thumb to x; false when no drag is running.
    bool DragToX(int x);
    // Hover test (game window mouse, or the given position in pixels), thumb and value text.
    void Update();
    void Update(sf::Vector2i mouse);
    void Draw(sf::RenderTarget& target);

    UIText valueText;
    sf::Sprite bar;
    sf::Sprite thumb;
    bool hovered = false;
    bool disabled = false;
    sf::Vector2f anchor; // left end and top of the bar
    bool previousHovered = false;
    bool dragging = false;
    uint8_t decimals = 0; // 0: whole numbers, 1: one digit after the point
    float scale = 1.0f;   // character size / 30
    float barWidth = 0.0f;
    float ratio = 0.0f;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float step = 0.0f; // 0 or less: no snapping

private:
    void MoveTo(int x);
};
} // namespace Torvane
