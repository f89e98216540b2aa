#pragma once
// Drawing pieces the station panels share: the panel unit, the font of their texts and the way a
// slot shows its stack (icon inside the square, count at its lower right for stacks of 2 or more).
#include "items/ItemStack.h"
#include "stations/PanelGeometry.h"
#include "stations/SlotList.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace Torvane
{
class ResourceManager;
}

namespace panels
{
// A layout size in pixels for the window size `display` (UIScale's rule with the settings' scale).
float Scale(sf::Vector2f display, float uiScale, float x);
// "Fonts/ReadexPro-Bold.ttf" from the resource cache.
sf::Font& Font(Torvane::ResourceManager& resources);
void CentreOrigin(sf::Sprite& sprite);
inline sf::Vector2f ToVector(PanelPoint p)
{
    return {p.x, p.y};
}
// Where a slot's count text of width `textWidth` starts in the square whose left edge is at
// `cellLeft`: its right end near the square's lower right, at the same place in the square at
// every size (the count's size follows s, so its width counts as at the unit s has in a 1920 x
// 1080 window).
float CountLeft(float cellLeft, float s, float textWidth);
// Moves a text the least that puts its drawn bounds on `box` (its left and top edges first when
// it is larger than the box).
void KeepOn(sf::Text& text, sf::FloatRect box);
// The character size of a slot's count in `font`: 26 s, never below the readable size.
unsigned CountSize(float s, const sf::Font& font);
// Puts a count text (string, font and size set) at the lower right of the 80 s square whose
// top-left corner is `corner`, where CountLeft says; a count that is larger than the square was
// drawn for (the readable size is more than 26 s) is moved back onto the square.
void PlaceCount(sf::Text& text, sf::Vector2f corner, float s);
// The count of a stack as its square shows it (CountSize, placed by PlaceCount), white.
sf::Text CountText(const sf::Font& font, int count, sf::Vector2f corner, float s);

// A text a panel drew, with the rectangle it keeps to (its square, row, button or picture).
struct PanelText
{
    sf::Text text;
    sf::FloatRect box;
};
// Draws the text and notes it, with its box, in `drawn` (what the panel tells of its last drawing).
void DrawText(sf::RenderTarget& target, const sf::Text& text, sf::FloatRect box,
              std::vector<PanelText>* drawn);

// One stack in the 80 s square whose top-left corner is `corner`; its count is noted in `drawn`
// when given.
void DrawStack(sf::RenderTarget& target, Torvane::ResourceManager& resources, const ItemStack& stack,
               PanelPoint corner, float s, std::vector<PanelText>* drawn = nullptr);
// The first min(slots, corners) slots of a list.
void DrawSlots(sf::RenderTarget& target, Torvane::ResourceManager& resources, const SlotList& list,
               const std::vector<PanelPoint>& corners, float s, std::vector<PanelText>* drawn = nullptr);
} // namespace panels
