// "Saves/Player.json": the player's experience, level and health, one file for every world.
#include "player/Player.h"

#include "engine/JsonText.h"
#include "engine/SafeFile.h"

#include <json/json.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
// A player file is a handful of numbers: anything far larger is not one, and is refused unread.
constexpr uintmax_t kMaxFileBytes = 64u << 10;
// Why a parsed document cannot be read as a player file, or empty when it can.
std::string ShapeProblem(const Json::Value& root)
{
    if (!root.isObject()) return "not a JSON object";
    const Json::Value& health = root["Health"];
    if (!health.isNull() && !health.isConvertibleTo(Json::realValue)) return "\"Health\" is not a number";
    for (const char* key : {"LVL", "Xp"})
        if (root.isMember(key) && !root[key].isConvertibleTo(Json::intValue))
            return std::string("\"") + key + "\" is not a whole number";
    return {};
}
} // namespace

bool Player::Save(const std::string& path, Torvane::SaveTransaction* save)
{
    const std::filesystem::path file(path);
    if (!Torvane::MayWriteSaveFile(file, protectedFiles.count(path) > 0, std::cerr)) return false;

    Json::Value root(Json::objectValue);
    root["Xp"] = vitals.Experience();
    root["LVL"] = level;
    root["Health"] = static_cast<double>(vitals.Health());
    std::ostringstream text;
    text << root << std::endl; // tab-indented, keys sorted
    return Torvane::SaveFile(save, file, text.str(), std::cerr);
}

void Player::Load(const std::string& path)
{
    loadNotes.clear();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && !ec) return; // a new player keeps its defaults

    // A file that cannot be read as a player file is refused whole and kept aside, so that the
    // defaults this play starts with are never written over the player's progress.
    const auto refuse = [this, &path](const std::string& why)
    {
        std::cout << "Refused player file " << path << ": " << why << std::endl;
        const bool setAside = Torvane::SetAsideBadFile(path);
        if (!setAside) protectedFiles.insert(path);
        loadNotes.push_back({path, Torvane::FileNote::Action::Refused, setAside, {}});
    };

    // A player file is a handful of numbers.
    Torvane::ReadFailure failure = Torvane::ReadFailure::None;
    const std::optional<std::string> text = Torvane::ReadWholeFile(path, kMaxFileBytes, &failure);
    if (!text)
    {
        refuse(Torvane::DescribeReadFailure(failure));
        return;
    }
    Json::Value root;
    std::string error;
    // Text after the object has always been accepted here: older files may carry some.
    if (!Torvane::ParseJson(*text, root, error, Torvane::JsonTail::Anything))
    {
        refuse("not valid JSON (" + error + ")");
        return;
    }
    if (const std::string problem = ShapeProblem(root); !problem.empty())
    {
        refuse(problem);
        return;
    }

    // Read whole before anything changes: a value that cannot be taken refuses the file.
    float newHealth = vitals.Health();
    int newLevel = level, newXp = vitals.Experience();
    const bool read = Torvane::ReadJsonValues(
        [&]
        {
            const Json::Value& savedHealth = root["Health"];
            if (!savedHealth.isNull()) newHealth = savedHealth.asFloat();
            if (root.isMember("LVL")) newLevel = root["LVL"].asInt();
            if (root.isMember("Xp")) newXp = root["Xp"].asInt();
        },
        error);
    if (!read)
    {
        refuse(error);
        return;
    }
    // Numbers the game never writes are brought back into its range rather than refusing the
    // whole file: the rest of it is the player's progress.
    std::vector<std::string> repaired;
    if (newLevel < 1)
    {
        newLevel = 1;
        repaired.push_back("LVL");
    }
    // Experience above the level's need is kept: the player rises a level a frame, as in play.
    if (newXp < 0)
    {
        newXp = 0;
        repaired.push_back("Xp");
    }
    // Below one point the player was saved dead and comes back healed on the first frame; below
    // nothing (or no number) is read as dead. Above the maximum (a number beyond a float's range
    // reads as infinity: a player who could never die) is the maximum the skills give.
    if (std::isnan(newHealth) || newHealth < 0.0f)
    {
        newHealth = 0.0f;
        repaired.push_back("Health");
    }
    else if (newHealth > MaxHealth())
    {
        newHealth = MaxHealth();
        repaired.push_back("Health");
    }
    vitals.LoadHealth(newHealth);
    level = newLevel;
    vitals.SetExperience(newXp);
    if (!repaired.empty())
    {
        std::cout << "Repaired out-of-range values in player file " << path << ":";
        for (const std::string& member : repaired)
            std::cout << " " << member;
        std::cout << std::endl;
        loadNotes.push_back({path, Torvane::FileNote::Action::Repaired, false, repaired});
    }
    std::cout << "Player loaded from " << path << std::endl;
}
