// "Saves/Player.json": the player's experience, level and health, one file for every world.
#include "player/Player.h"

#include "engine/SafeFile.h"

#include <json/json.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{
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

bool Player::Save(const std::string& path)
{
    if (protectedFiles.count(path))
    {
        std::cout << "Not saving over the unreadable file " << path << std::endl;
        return false;
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path())
    {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
        {
            std::cerr << "Failed to open file for writing: " << path << " (" << ec.message() << ")"
                      << std::endl;
            return false;
        }
    }

    Json::Value root(Json::objectValue);
    root["Xp"] = xp;
    root["LVL"] = level;
    root["Health"] = static_cast<double>(health);
    std::ostringstream text;
    text << root << std::endl; // tab-indented, keys sorted
    return Torvane::WriteFileAtomic(file, text.str(), std::cerr);
}

void Player::Load(const std::string& path)
{
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && !ec) return; // a new player keeps its defaults

    // A file that cannot be read as a player file is refused whole and kept aside, so that the
    // defaults this play starts with are never written over the player's progress.
    const auto refuse = [this, &path](const std::string& why)
    {
        std::cout << "Refused player file " << path << ": " << why << std::endl;
        if (!Torvane::SetAsideBadFile(path)) protectedFiles.insert(path);
    };

    const std::optional<std::string> text = Torvane::ReadWholeFile(path);
    if (!text)
    {
        refuse("it could not be read");
        return;
    }
    Json::Value root;
    std::string errors;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    bool parsed = false;
    try
    {
        parsed = reader->parse(text->data(), text->data() + text->size(), &root, &errors);
    }
    catch (const Json::Exception&)
    {
        // The reader throws instead of failing on some damage (nesting deeper than it allows).
    }
    if (!parsed)
    {
        refuse("not valid JSON");
        return;
    }
    if (const std::string problem = ShapeProblem(root); !problem.empty())
    {
        refuse(problem);
        return;
    }

    const Json::Value& savedHealth = root["Health"];
    if (!savedHealth.isNull()) health = savedHealth.asFloat();
    if (root.isMember("LVL")) level = root["LVL"].asInt();
    if (root.isMember("Xp")) xp = root["Xp"].asInt();
    std::cout << "Player loaded from " << path << std::endl;
}
