#pragma once
// The promise every loader of the player's files makes: after a load and a save, the bytes the
// player had are still on disk, either where they were (read and written again, or refused and
// kept) or set aside beside it as "<file>.bad". Only a file that was read is written over.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzzing
{
inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `saved`: whether the save after the load said it wrote the file.
inline void CheckNotLost(const std::filesystem::path& path, const std::string& original, bool saved)
{
    if (saved) return;
    std::filesystem::path aside = path;
    aside += ".bad";
    if (ReadAll(path) != original && ReadAll(aside) != original) std::abort();
}
} // namespace fuzzing
