#include "world/WorldRemoval.h"

#include "world/WorldNames.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace fs = std::filesystem;

namespace WorldRemoval
{
namespace
{
using Obstacle = std::pair<fs::path, std::error_code>;

std::error_code LastError()
{
    return std::error_code(errno, std::generic_category());
}

#ifdef __linux__
// Whether the system keeps `path` (a file or a folder) from being removed or changed whatever its
// permissions say, root included: the immutable and append-only flags (chattr +i, +a).
bool HeldBySystem(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false; // unread, its flags unknown: its removal tells
    int flags = 0;
    const bool held = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(fd);
    return held;
}
#endif

// The first folder under `root` (itself included) whose entries the game may not remove, or the
// first entry the system keeps from being removed, and why: removing the world would stop there,
// half done. A symbolic link is removed as itself: nothing below it counts. Nothing when every part
// can go.
std::optional<Obstacle> Unremovable(const fs::path& root)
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
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Obstacle{folder, LastError()};
#ifdef __linux__
        if (HeldBySystem(folder)) return Obstacle{folder, std::make_error_code(std::errc::operation_not_permitted)};
#endif
        fs::directory_iterator it(folder, ec);
        if (ec) return Obstacle{folder, ec};
        for (const fs::directory_iterator end; it != end; it.increment(ec))
        {
            if (ec) return Obstacle{folder, ec};
            const fs::file_status status = fs::symlink_status(it->path(), ec);
            if (fs::is_directory(status))
                folders.push_back(it->path());
#ifdef __linux__
            else if (fs::is_regular_file(status) && HeldBySystem(it->path()))
                return Obstacle{it->path(), std::make_error_code(std::errc::operation_not_permitted)};
#endif
        }
    }
#else
    (void)root;
#endif
    return std::nullopt;
}

// Removes `path` (a link as the link) with all it holds, going on past what cannot be removed:
// the first of that and why, or nothing when all of it went.
std::optional<Obstacle> RemoveAll(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) return Obstacle{path, ec};
    std::optional<Obstacle> first;
    if (fs::is_directory(status))
    {
        std::vector<fs::path> entries;
        fs::directory_iterator it(path, ec);
        if (ec) return Obstacle{path, ec};
        for (const fs::directory_iterator end; it != end; it.increment(ec))
        {
            if (ec)
            {
                first = Obstacle{path, ec};
                break;
            }
            entries.push_back(it->path());
        }
        for (const fs::path& entry : entries)
            if (auto stays = RemoveAll(entry); stays && !first) first = stays;
        if (first) return first;
    }
    fs::remove(path, ec);
    if (ec) return Obstacle{path, ec};
    return std::nullopt;
}

// A free name in `parent` made of `prefix` and as much of the world's name as keeps it well inside
// what a file system takes (a received world may have a name far longer than the game gives), cut
// between two characters. The world keeps its whole name inside it.
fs::path FreeNameFor(const fs::path& parent, std::string_view prefix, std::string world)
{
    constexpr size_t kNameBytes = 100;
    if (world.size() > kNameBytes)
    {
        size_t cut = kNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(world[cut]) & 0xC0) == 0x80) --cut;
        world.resize(cut);
    }
    const std::string name = std::string(prefix) + world;
    fs::path free = parent / name;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(free, ec)); ++n)
        free = parent / (name + "-" + std::to_string(n));
    return free;
}

// Moves `from` to `to` unless something is there already (which is never replaced, an empty
// folder included).
bool MoveToFreeName(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    ec.clear();
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS)
    {
        ec = LastError();
        return false;
    }
#endif
    if (fs::exists(fs::symlink_status(to, ec)) || ec)
    {
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    fs::rename(from, to, ec);
    return !ec;
}

// Moves a world found aside back into the worlds folder under its name, or under the first free
// one made from it when that was taken meanwhile: where it is now, or nothing (with why).
std::optional<fs::path> PutBack(const fs::path& world, const fs::path& worldsFolder, const std::string& name,
                                std::error_code& ec)
{
    if (MoveToFreeName(world, worldsFolder / name, ec)) return worldsFolder / name;
    if (ec != std::errc::file_exists) return std::nullopt;
    const fs::path free = worldsFolder / FreeWorldName(worldsFolder, name);
    if (MoveToFreeName(world, free, ec)) return free;
    return std::nullopt;
}

// The path a player knows a file of a world aside by: under the world's own folder.
fs::path AsListed(const fs::path& file, const fs::path& aside, const fs::path& listed)
{
    return (listed / file.lexically_relative(aside)).lexically_normal();
}

std::string Without(std::string_view name, std::string_view prefix)
{
    return std::string(name.substr(prefix.size()));
}
} // namespace

bool IsAside(std::string_view name)
{
    return name.starts_with(kAsidePrefix) || name.starts_with(kRemovingPrefix);
}

Outcome Delete(const fs::path& folder)
{
    Outcome outcome;
    outcome.file = folder;
    std::error_code ec;
    const std::string name = folder.filename().string();
    const fs::path worldsFolder = folder.parent_path();
    const fs::path nest = FreeNameFor(worldsFolder, kAsidePrefix, name);
    fs::create_directory(nest, ec);
    if (ec)
    {
        outcome.reason = ec;
        return outcome;
    }
    const fs::path aside = nest / name;
    fs::rename(folder, aside, ec);
    if (ec)
    {
        outcome.reason = ec;
        fs::remove(nest, ec);
        return outcome;
    }
    // A delete cut from here on leaves the world whole aside: the next list finishes it.
    std::cout << "Moved World " << name << " aside to delete it: " << aside.string() << std::endl;
    std::optional<Obstacle> blocked = Unremovable(aside);
    fs::path removing;
    if (!blocked)
    {
        // From here on what is left is only ever removed, never put back.
        removing = FreeNameFor(worldsFolder, kRemovingPrefix, name);
        fs::rename(nest, removing, ec);
        if (ec) blocked = Obstacle{aside, ec};
    }
    if (blocked)
    {
        // Back under its name before anything of it goes: the world stays whole and listed.
        outcome.file = AsListed(blocked->first, aside, folder);
        outcome.reason = blocked->second;
        if (!MoveToFreeName(aside, folder, ec))
        {
            // Nothing of it goes: it waits whole aside, and the next list moves it back.
            std::cout << "Failed to move World " << name << " back from " << aside.string() << ": " << ec.message()
                      << std::endl;
            outcome.result = Outcome::Result::Aside;
            outcome.file = aside;
            outcome.reason = ec;
            outcome.left = aside;
            return outcome;
        }
        fs::remove(nest, ec);
        return outcome;
    }
    if (const auto stays = RemoveAll(removing))
    {
        outcome.result = Outcome::Result::Partly;
        outcome.file = stays->first;
        outcome.reason = stays->second;
        outcome.left = removing;
        return outcome;
    }
    outcome.result = Outcome::Result::Deleted;
    return outcome;
}

std::vector<CutDelete> FinishCutDeletes(const fs::path& worldsFolder)
{
    std::error_code ec;
    std::vector<fs::path> leftovers;
    fs::directory_iterator it(worldsFolder, ec);
    if (ec) return {};
    for (const fs::directory_iterator end; it != end; it.increment(ec))
    {
        if (ec) break;
        if (IsAside(it->path().filename().string())) leftovers.push_back(it->path());
    }
    std::vector<CutDelete> told;
    // `found`: where the world's rest was found, `rest` where it is now.
    const auto removeRest = [&](const fs::path& found, const fs::path& rest, const std::string& world)
    {
        CutDelete cut{CutDelete::Result::Removed, world, rest, {}, {}};
        if (const auto stays = RemoveAll(rest))
        {
            cut.result = CutDelete::Result::RemainsLeft;
            cut.file = stays->first;
            cut.reason = stays->second;
            std::cout << "Failed to remove the rest of the deleted World " << world << ": " << stays->first.string()
                      << " (" << stays->second.message() << ") stays in " << rest.string() << std::endl;
        }
        else
            std::cout << "Removed the rest of a deleted World: " << found.string() << " (" << world << ")" << std::endl;
        told.push_back(cut);
    };
    for (const fs::path& leftover : leftovers)
    {
        const std::string leftoverName = leftover.filename().string();
        if (!fs::is_directory(fs::symlink_status(leftover, ec)))
        {
            removeRest(leftover, leftover, leftoverName);
            continue;
        }
        // The world under its own name, alone in its folder aside.
        std::vector<fs::path> held;
        std::error_code listing;
        for (fs::directory_iterator entries(leftover, listing), end; !listing && entries != end;
             entries.increment(listing))
            held.push_back(entries->path());
        const fs::file_type heldType =
            held.size() == 1 ? fs::symlink_status(held[0], ec).type() : fs::file_type::none;
        const bool alone =
            !listing && (heldType == fs::file_type::directory || heldType == fs::file_type::symlink);
        if (leftoverName.starts_with(kRemovingPrefix))
        {
            removeRest(leftover, leftover,
                       alone ? held[0].filename().string() : Without(leftoverName, kRemovingPrefix));
            continue;
        }
        if (!listing && held.empty())
        {
            // Cut before the world was moved in, or after it was moved back.
            fs::remove(leftover, ec);
            continue;
        }
        // A world moved aside and never checked. One an earlier game left as its folder itself
        // is taken by the same rule.
        const fs::path world = alone ? held[0] : leftover;
        const std::string name = alone ? world.filename().string() : Without(leftoverName, kAsidePrefix);
        if (const auto blocked = Unremovable(world))
        {
            CutDelete cut{CutDelete::Result::PutBack, name, {}, AsListed(blocked->first, world, worldsFolder / name),
                          blocked->second};
            std::error_code moved;
            if (const auto back = PutBack(world, worldsFolder, name, moved))
            {
                cut.folder = *back;
                if (alone) fs::remove(leftover, ec);
                std::cout << "Put back World " << name << " as " << back->string()
                          << ": its delete was cut short, and it cannot be removed whole ("
                          << cut.file.string() << ": " << blocked->second.message() << ")" << std::endl;
            }
            else
            {
                cut.result = CutDelete::Result::LeftAside;
                cut.folder = world;
                cut.file = world;
                cut.reason = moved;
                std::cout << "Failed to put back World " << name << " from " << world.string() << ": "
                          << moved.message() << std::endl;
            }
            told.push_back(cut);
            continue;
        }
        const fs::path removing = FreeNameFor(worldsFolder, kRemovingPrefix, name);
        fs::rename(leftover, removing, ec);
        removeRest(leftover, ec ? leftover : removing, name);
    }
    return told;
}
} // namespace WorldRemoval
