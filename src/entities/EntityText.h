#pragma once
// The text of the labels entities draw (a mob's health, a drop's name, a boss's bar and name):
// centred, 30 points, in the game's font from the resources the world was given. Made once, on
// the first draw that shows it.
#include "engine/UIText.h"

#include <optional>

namespace Torvane
{
class ResourceManager;
}

// Makes the text when it is not made yet; keeps it as it is otherwise.
void MakeEntityText(std::optional<Torvane::UIText>& text, Torvane::ResourceManager& resources);
