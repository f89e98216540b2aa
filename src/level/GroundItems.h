#pragma once
// "GroundItems.json" in the world folder: the items lying on the ground when the world is saved,
// so that what was dropped and not picked up yet comes back with the world. A list with one
// object per drop: the slot-list entry of its stack ("itemName", "quantity", and a staff's
// "spells" and "spell") with the cell it was dropped at, "x" and "y" (numbers, y down).
#include "engine/FileNotes.h"

#include <cstdint>
#include <filesystem>
#include <string>

class EntityList;

class ItemRegistry;

namespace GroundItems
{
constexpr const char* kFileName = "GroundItems.json";

// The file's text for the live drops of the list.
std::string Encode(const EntityList& entities);

// Adds the drops the file holds to the list, their items named in `items`. A missing file holds
// none. A file that cannot be read or is not a list of drops is refused, and one whose entries
// cannot all be read (a drop outside a world of `worldWidth` x `worldHeight` cells, or no further
// than WorldHeader::kPointMargin beyond its edges, among them; 0 checks only that the place is a
// number) keeps those it can: either way one line names it and it is moved aside as
// "<file>.bad", and what was done goes into `notes` when given. False when such a file could not
// be moved aside: it must not be saved over then.
bool Load(EntityList& entities, const ItemRegistry& items, const std::filesystem::path& file,
          uint32_t worldWidth = 0, uint32_t worldHeight = 0, Torvane::FileNotes* notes = nullptr);
} // namespace GroundItems
