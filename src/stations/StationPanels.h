#pragma once
// Drawing pieces the station panels share: the font of their texts and the way a slot shows its
// stack (icon inside the square, count at its lower right for stacks of 2 or more).
#include "items/ItemStack.h"
#include "stations/SlotList.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <vector>

struct PanelInput;
namespace Torvane
{
class ResourceManager;
}

namespace panels
{
// A layout size in pixels for the panel's window size (UIScale's rule with the settings' scale
// the input carries).
float Scale(const PanelInput& input, float x);
// "Fonts/ReadexPro-Bold.ttf" from the resource cache.
sf::Font& Font(Torvane::ResourceManager& resources);
void CentreOrigin(sf::Sprite& sprite);
// One stack in the 80 s square whose top-left corner is `corner`.
void DrawStack(sf::RenderTarget& target, Torvane::ResourceManager& resources, const ItemStack& stack,
               sf::Vector2f corner, float s);
// The first min(slots, corners) slots of a list.
void DrawSlots(sf::RenderTarget& target, Torvane::ResourceManager& resources, const SlotList& list,
               const std::vector<sf::Vector2f>& corners, float s);
} // namespace panels
