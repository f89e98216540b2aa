#pragma once
// What a loader did with a save file it could not take as it stood: refused it, left part of it
// out, or brought numbers back into the range the game makes. The log line alone is not enough:
// the player must learn that something of theirs was set aside or changed. So each loader keeps
// these as values, and the screen that entered the world gathers them into one notice in the
// player's language.
#include <string>
#include <vector>

namespace Torvane
{
struct FileNote
{
    enum class Action
    {
        Refused,    // nothing of the file was used
        PartlyRead, // what could not be read was left out, the rest was used
        Repaired,   // values outside what the game makes were brought back into range
        MadeAgain,  // damaged and made anew (a region file, from the world's seed)
    };

    std::string file; // as the game names it: "Saves/Player.json"
    Action action = Action::Refused;
    // Refused, PartlyRead and MadeAgain: whether the file was kept as "<file>.bad". When a refused
    // file could not be moved it is left where it is, and never saved over during this play; a
    // file made again that was not kept was missing.
    bool setAside = true;
    // What was left out or repaired: members ("LVL"), entries ("[3]"), or language keys naming a
    // field that has no name in the file.
    std::vector<std::string> what;

    bool operator==(const FileNote&) const = default;
};
using FileNotes = std::vector<FileNote>;
} // namespace Torvane
