#pragma once
// Rules for the names of world folders under "Saves/Worlds" and for the seed a player types.
//
// A world's name is its folder's name, so a name must be one plain path component that every
// later save can rely on: never empty, never "." or ".." (which would be "Saves/Worlds" or
// "Saves" itself), no separators, no control characters, and no space or dot at either end
// (names that some file systems quietly trim, making two worlds share a folder).
#include <cstdint>
#include <filesystem>
#include <string>

enum class WorldNameProblem
{
    None,
    Empty,
    DotName,     // "." or ".."
    Separator,   // "/" or "\"
    Control,     // a control character
    Edge,        // a space or a dot at the start or the end
    BadEncoding, // not valid UTF-8
};

// What is wrong with a name typed for a world (UTF-8), or None.
WorldNameProblem CheckWorldName(const std::string& name);
inline bool IsValidWorldName(const std::string& name)
{
    return CheckWorldName(name) == WorldNameProblem::None;
}
// A short English description of a problem, for the log.
const char* DescribeWorldNameProblem(WorldNameProblem problem);

// The name with ASCII letters lower-cased byte by byte (other bytes kept).
std::string LowerCaseName(const std::string& name);

// True when `folder` holds an entry of any kind (world, half-written folder, plain file, link)
// whose name equals `name` ignoring ASCII letter case, other than the entry named `except`
// exactly (the world being renamed). A folder that does not exist holds nothing; a folder that
// cannot be listed counts every name as taken, so nothing is ever written over an entry we could
// not see.
bool IsWorldNameTaken(const std::filesystem::path& folder, const std::string& name,
                      const std::string& except = {});

// `name`, with "-" appended as many times as needed until IsWorldNameTaken says it is free.
std::string FreeWorldName(const std::filesystem::path& folder, const std::string& name,
                          const std::string& except = {});

// The seed a player typed, read the way C's atoi reads a number (leading blanks, an optional
// sign, the decimal digits up to the first other character; 0 when there are none), except that a
// number outside the 32-bit range is clamped to its nearest end instead of overflowing. `clamped`
// tells whether that happened.
int32_t ParseSeed(const std::string& text, bool* clamped = nullptr);
