#include "world/WorldFolderCheck.h"

#include "engine/SafeFile.h"
#include "world/WorldHeader.h"

#include <system_error>

WorldFolderCheck WorldFolderCheck::Inspect(const std::filesystem::path& folder)
{
    WorldFolderCheck check;
    std::error_code ec;
    const std::filesystem::path headerPath = folder / WorldHeader::kFileName;
    // A header that is a link (even one leading nowhere) is listed, and refused below.
    const std::filesystem::file_status headerStatus = std::filesystem::symlink_status(headerPath, ec);
    if (headerStatus.type() == std::filesystem::file_type::not_found) return check;
    if (ec)
    {
        check.state = State::HeaderRefused;
        check.why = headerPath.string() + " cannot be read (" + ec.message() + ")";
        return check;
    }
    // A world reached through a link is not opened: whatever it leads to is not the player's save.
    // The worlds folder itself (and anything above it) may be one: the player keeps them there.
    if (const auto link = Torvane::LinkBelow(folder.parent_path(), folder / "Regions"))
    {
        check.state = State::Linked;
        check.why = link->string() + " is a symbolic link";
        return check;
    }

    // No more than a header holds is read: a huge file in its place never stalls the world list.
    Torvane::ReadFailure failure = Torvane::ReadFailure::None;
    const std::optional<std::string> bytes = Torvane::ReadWholeFile(headerPath, WorldHeader::kBytes, &failure);
    std::string error = Torvane::DescribeReadFailure(failure);
    if (!bytes || !WorldHeader::Decode(*bytes, error))
    {
        check.state = State::HeaderRefused;
        check.why = headerPath.string() + " is refused, " + error;
        return check;
    }
    // Set aside part-way, the files are not one save: playing on would double or lose what was
    // moved between them.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / kMixedSaveJournal, ec)))
    {
        check.state = State::MixedSave;
        check.why = "its files mix two saves: its last save was set aside before it could be finished (" +
                    (folder / kMixedSaveJournal).string() + ")";
        return check;
    }
    if (!std::filesystem::is_directory(folder / "Regions", ec))
    {
        check.state = State::NoRegions;
        check.why = (folder / "Regions").string() + " is missing";
        return check;
    }
    check.state = State::Playable;
    return check;
}

std::optional<WorldFolderCheck::UnreachableLink>
WorldFolderCheck::UnreachableWorldsFolder(const std::filesystem::path& worldsFolder)
{
    std::filesystem::path at;
    for (const std::filesystem::path& part : worldsFolder.lexically_normal())
    {
        if (part.empty() || part == ".") continue;
        at /= part;
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) continue;
        std::error_code reason;
        const std::filesystem::file_status target = std::filesystem::status(at, reason);
        if (!reason && std::filesystem::is_directory(target)) continue;
        if (!reason) reason = std::make_error_code(std::errc::not_a_directory);
        return UnreachableLink{at, std::filesystem::read_symlink(at, ec), reason};
    }
    return std::nullopt;
}
