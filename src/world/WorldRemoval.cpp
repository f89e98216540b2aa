#include "world/WorldRemoval.h"

#include <iostream>
#include <optional>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace WorldRemoval
{
namespace
{
// The first folder under `root` (itself included) whose entries the game may not remove, and why:
// removing the world would stop there, half done. A symbolic link is removed as itself: nothing
// below it counts. Nothing when every part can go.
std::optional<std::pair<fs::path, std::error_code>> Unremovable(const fs::path& root)
{
#ifndef _WIN32
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(root, ec))) return std::nullopt;
    std::vector<fs::path> folders{root};
    while (!folders.empty())
    {
        const fs::path folder = folders.back();
        folders.pop_back();
        // Its entries are removed from it, and the game has to look into it to find them.
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            return std::pair{folder, std::error_code(errno, std::generic_category())};
        fs::directory_iterator it(folder, ec);
        if (ec) return std::pair{folder, ec};
        for (const fs::directory_iterator end; it != end; it.increment(ec))
        {
            if (ec) return std::pair{folder, ec};
            if (fs::is_directory(fs::symlink_status(it->path(), ec))) folders.push_back(it->path());
        }
    }
#else
    (void)root;
#endif
    return std::nullopt;
}

// A free name beside `folder` to move it to while it is removed: the prefix and as much of the
// world's name as keeps it well inside what a file system takes (a received world may have a name
// far longer than the game gives), cut between two characters.
fs::path AsideOf(const fs::path& folder)
{
    constexpr size_t kNameBytes = 100;
    std::string world = folder.filename().string();
    if (world.size() > kNameBytes)
    {
        size_t cut = kNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(world[cut]) & 0xC0) == 0x80) --cut;
        world.resize(cut);
    }
    const std::string name = std::string(kAsidePrefix) + world;
    fs::path aside = folder.parent_path() / name;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = folder.parent_path() / (name + "-" + std::to_string(n));
    return aside;
}
} // namespace

bool IsAside(std::string_view name)
{
    return name.starts_with(kAsidePrefix);
}

Outcome Delete(const fs::path& folder)
{
    Outcome outcome;
    std::error_code ec;
    const fs::path aside = AsideOf(folder);
    fs::rename(folder, aside, ec);
    if (ec)
    {
        outcome.file = folder;
        outcome.reason = ec;
        return outcome;
    }
    if (const auto blocked = Unremovable(aside))
    {
        // Back under its name before anything of it goes: the world stays whole and listed.
        fs::rename(aside, folder, ec);
        outcome.file = folder / blocked->first.lexically_relative(aside);
        outcome.file = outcome.file.lexically_normal();
        outcome.reason = blocked->second;
        if (!ec) return outcome;
        std::cout << "Failed to move World " << folder.filename().string() << " back from " << aside.string()
                  << ": " << ec.message() << std::endl;
    }
    fs::remove_all(aside, ec);
    if (ec)
    {
        outcome.result = Outcome::Result::Partly;
        outcome.file = aside;
        outcome.reason = ec;
        return outcome;
    }
    outcome.result = Outcome::Result::Deleted;
    return outcome;
}

void FinishCutDeletes(const fs::path& worldsFolder)
{
    std::error_code ec;
    std::vector<fs::path> leftovers;
    fs::directory_iterator it(worldsFolder, ec);
    if (ec) return;
    for (const fs::directory_iterator end; it != end; it.increment(ec))
    {
        if (ec) return;
        if (IsAside(it->path().filename().string())) leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers)
    {
        fs::remove_all(leftover, ec);
        if (ec)
            std::cout << "Failed to remove the rest of a deleted World: " << leftover.string() << " ("
                      << ec.message() << ")" << std::endl;
        else
            std::cout << "Removed the rest of a deleted World: " << leftover.string() << std::endl;
    }
}
} // namespace WorldRemoval
