#pragma once
// What the player reads of a file a save could not write: the file and the system's reason
// (Regions/4_1.bin: permission denied; Saves/Player.json: no space left on device) and what
// they can do about it, in their language.
#include "engine/SaveTransaction.h"

#include <SFML/System/String.hpp>

#include <string>

namespace saves
{
// The file as the player finds it: a world's own file from the world's folder (Regions/4_1.bin,
// Inventory.json), anything else from the game's folder (Saves/Player.json).
std::string ShownFile(const Torvane::SaveObstacle& obstacle);
// The system's reason in the player's words where the game knows it (a permission, a full disk, an
// input/output error, a disk that is read-only, something standing where the file goes, a file or
// folder not found), else as the system gives it.
sf::String ReasonText(const std::error_code& reason);
// "<file>: <reason>", the reason in the player's words where the game knows it (a permission, a
// full disk, an input/output error, a disk that is read-only, something standing where the file
// goes, a folder that is not there), else as the system gives it.
sf::String ObstacleLine(const Torvane::SaveObstacle& obstacle);
// What the player can do about it, ending with coming back to the world list.
sf::String ObstacleAdvice(const Torvane::SaveObstacle& obstacle);
// Whether the file is one of the player's own (Saves/Player.json, Saves/SkillTree.json), which
// every world's save writes: a save cannot be set aside without them.
bool IsPlayersFile(const Torvane::SaveObstacle& obstacle);
} // namespace saves
