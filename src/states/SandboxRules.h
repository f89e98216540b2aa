#pragma once
// The sandbox's input arithmetic, kept apart from the state so that it can be checked without a
// window: hotbar selection, zoom steps, the inventory cell under the mouse and the developer
// window's "/give" command.
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sandbox
{
// The hotbar slot a number key selects: Num1 the leftmost (slot 8) to Num9 the rightmost
// (slot 0); -1 for any other key.
int HotbarSlotForKey(sf::Keyboard::Key key);
// One wheel step: up moves the selection one slot left (a higher slot), down one slot right.
int StepHotbar(int selected, float delta);
// Ceiling for positive values, floor for negative ones.
float RoundAwayFromZero(float value);
// target + step, raised to at least low and then lowered to at most high.
float ClampZoomTarget(float target, float step, float low, float high);
// Where the camera zoom setting stands for a target zoom between the two limits: 0.5 to 1.5.
float ZoomSetting(float target, float low, float high);

// The inventory slot (0-35, 4 rows of 9, row 0 at the top) whose cell holds the point, or -1.
// s is UIScale(0.65), hotbarHeight the height of the hotbar picture on screen.
int InventorySlotAt(sf::Vector2f point, sf::Vector2f display, float s, float hotbarHeight);

struct GiveCommand
{
    std::string item;
    int quantity = 0;
};
// "/give <item> <quantity>" as exactly three words; the quantity is read as C's atoi reads it.
std::optional<GiveCommand> ParseGive(const std::string& text);
// "/give <name>" for every name that begins with what follows "/give " (at least 6 characters,
// case-sensitive), in the order given.
std::vector<std::string> GiveSuggestions(const std::string& text, const std::vector<std::string>& names);
} // namespace sandbox
