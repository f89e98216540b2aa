#pragma once
// What one save of the game may hold, as its journal ("Saves/save.journal") lists it. A journal
// whose hash is good but that breaks these rules was not written by the game: it is refused whole
// and kept aside, and no file is touched (see Torvane::SaveTransaction). Every save is checked by
// the same rules before its journal is written, so the game never writes one its replay refuses.
//
// Paths are relative to the saves folder. A save holds:
// - the player's files at the top ("Player.json", "SkillTree.json"), written whole;
// - one world's own files, Worlds/<world>/<file>, written whole;
// - that world's region files, Worlds/<world>/Regions/<rx>_<ry>.bin, written whole when new,
//   else patched one slot at a time, each patch exactly one slot on a slot's boundary inside the
//   file's fixed size (a region file never grows past its 64 slots).
// Files of two worlds are never one save. The worlds folder may be a symbolic link (the player
// keeps the worlds on another disk); nothing inside a world's folder is reached through one.
#include "engine/SaveTransaction.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace WorldSaveRules
{
inline constexpr const char* kWorldsFolder = "Worlds";

// Why `entries` cannot be one save of the game, or empty when they can.
std::string Check(std::span<const Torvane::JournalEntry> entries);

// The world whose files a save holds, or nothing when it holds only the player's.
std::optional<std::string> WorldOf(std::span<const Torvane::JournalEntry> entries);

// Whether an entry is one of the player's own files ("Player.json", "SkillTree.json"), which
// every world's save writes, as against a world's.
bool IsPlayersFile(const Torvane::JournalEntry& entry);

// The folders of the saves that may be links: the worlds folder.
Torvane::LinkedPlaces LinkedPlaces();

// The most a save can stage: a patch of every chunk of the largest world, each with its path, and
// the world's other files. A journal larger than that is damaged and is set aside unread.
uintmax_t MaxJournalBytes();
} // namespace WorldSaveRules
