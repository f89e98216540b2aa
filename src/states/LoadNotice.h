#pragma once
// The notice shown over the first seconds of play when the loaders of the world just entered
// refused, left out, repaired or made again any of its files: one line per note, naming the file
// and what was done, in the player's language.
#include "engine/FileNotes.h"

#include <SFML/System/String.hpp>

#include <functional>
#include <string>

namespace sandbox
{
// The display text of a language key (the key itself when the table lacks it).
using TextOf = std::function<sf::String(const std::string& key)>;

// The lines of the notice, empty when there is nothing to tell. At most kListed of a note's
// entries are named, then how many more there are.
inline constexpr size_t kListed = 4;
sf::String LoadNoticeText(const Torvane::FileNotes& notes, const TextOf& text);
} // namespace sandbox
