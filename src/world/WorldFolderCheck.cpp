#include "world/WorldFolderCheck.h"

#include "engine/SafeFile.h"
#include "world/WorldHeader.h"

#include <system_error>

WorldFolderCheck WorldFolderCheck::Inspect(const std::filesystem::path& folder)
{
    WorldFolderCheck check;
    std::error_code ec;
    const std::filesystem::path headerPath = folder / WorldHeader::kFileName;
    const std::filesystem::file_status headerStatus = std::filesystem::status(headerPath, ec);
    if (headerStatus.type() == std::filesystem::file_type::not_found) return check;
    if (ec)
    {
        check.state = State::HeaderRefused;
        check.why = headerPath.string() + " cannot be read (" + ec.message() + ")";
        return check;
    }

    const std::optional<std::string> bytes =
        std::filesystem::is_regular_file(headerStatus) ? Torvane::ReadWholeFile(headerPath) : std::nullopt;
    std::string error = "it cannot be read";
    if (!bytes || !WorldHeader::Decode(*bytes, error))
    {
        check.state = State::HeaderRefused;
        check.why = headerPath.string() + " is refused, " + error;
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
