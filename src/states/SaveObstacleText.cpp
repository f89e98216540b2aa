/*
 * Turns a save's failed file and its error code into text for the player. KindOf sorts the code
 * into a few kinds, and both ReasonText and ObstacleAdvice switch on that kind, so the reason and
 * the advice agree. ObstacleLine joins ShownFile's shortened path to the reason. Nothing here
 * keeps state or touches the disk: paths are handled purely as text.
 */
#include "states/SaveObstacleText.h"

#include "engine/Localization.h"

#include <cerrno>
#include <cctype>

namespace saves
{
namespace
{
// The kinds of reason the player is told in their own words; the rest as the system says them.
enum class Kind
{
    Denied,
    NoSpace,
    InputOutput,
    ReadOnlyDisk,
    InTheWay,
    Missing,
    Other,
};

// Compares portable conditions, not raw codes, so one list serves the error numbers of different
// systems. A code that matches nothing, a default "no error" included, ends as Other.
Kind KindOf(const std::error_code& reason)
{
    const std::error_condition condition = reason.default_error_condition();
    if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted)
        return Kind::Denied;
#ifdef EDQUOT
    // A used-up disk quota has no name in std::errc, so it is built from the platform's own
    // number, where there is one, and told as a full disk.
    if (condition == std::error_condition(EDQUOT, std::generic_category())) return Kind::NoSpace;
#endif
    if (condition == std::errc::no_space_on_device || condition == std::errc::file_too_large)
        return Kind::NoSpace;
    if (condition == std::errc::io_error) return Kind::InputOutput;
    if (condition == std::errc::read_only_file_system) return Kind::ReadOnlyDisk;
    if (condition == std::errc::is_a_directory || condition == std::errc::directory_not_empty ||
        condition == std::errc::file_exists || condition == std::errc::not_a_directory)
        return Kind::InTheWay;
    if (condition == std::errc::no_such_file_or_directory) return Kind::Missing;
    return Kind::Other;
}

sf::String Wide(const std::string& utf8)
{
    return sf::String::fromUtf8(utf8.begin(), utf8.end());
}
} // namespace

std::string ShownFile(const Torvane::SaveObstacle& obstacle)
{
    const std::string path = obstacle.file.generic_string();
    constexpr std::string_view kWorlds = "Saves/Worlds/";
    if (path.starts_with(kWorlds))
    {
        // The search starts behind the prefix, so it finds the slash that ends the world's folder
        // name. In "Saves/Worlds/Alpha/Regions/4_1.bin" it is at 18, and the text from 19 on is
        // "Regions/4_1.bin". With no slash there, or nothing after it, the whole path is shown.
        const size_t world = path.find('/', kWorlds.size());
        if (world != std::string::npos && world + 1 < path.size()) return path.substr(world + 1);
    }
    return path;
}

sf::String ReasonText(const std::error_code& reason)
{
    switch (KindOf(reason))
    {
    case Kind::Denied: return Torvane::Localization::Get("save.reason.denied");
    case Kind::NoSpace: return Torvane::Localization::Get("save.reason.nospace");
    case Kind::InputOutput: return Torvane::Localization::Get("save.reason.io");
    case Kind::ReadOnlyDisk: return Torvane::Localization::Get("save.reason.readonly");
    case Kind::InTheWay: return Torvane::Localization::Get("save.reason.inway");
    case Kind::Missing: return Torvane::Localization::Get("save.reason.missing");
    case Kind::Other: break;
    }
    std::string message = reason.message();
    if (!message.empty()) message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    return Wide(message);
}

sf::String ObstacleLine(const Torvane::SaveObstacle& obstacle)
{
    return Wide(ShownFile(obstacle)) + ": " + ReasonText(obstacle.reason);
}

sf::String ObstacleAdvice(const Torvane::SaveObstacle& obstacle)
{
    switch (KindOf(obstacle.reason))
    {
    case Kind::Denied: return Torvane::Localization::Get("save.advice.denied");
    case Kind::NoSpace: return Torvane::Localization::Get("save.advice.nospace");
    case Kind::InputOutput: return Torvane::Localization::Get("save.advice.io");
    case Kind::ReadOnlyDisk: return Torvane::Localization::Get("save.advice.readonly");
    case Kind::InTheWay: return Torvane::Localization::Get("save.advice.inway");
    case Kind::Missing: return Torvane::Localization::Get("save.advice.missing");
    case Kind::Other: break;
    }
    return Torvane::Localization::Get("save.advice.other");
}

bool IsPlayersFile(const Torvane::SaveObstacle& obstacle)
{
    // Normalising first lets "Saves/./Player.json" match too. The parent must be exactly "Saves",
    // so a Player.json inside a world's folder does not count.
    const std::filesystem::path file = obstacle.file.lexically_normal();
    return file.parent_path() == "Saves" && (file.filename() == "Player.json" || file.filename() == "SkillTree.json");
}
} // namespace saves
