// Every asset path written as a literal in the game's code must exist in the generated tree.
// Paths built at run time (block and item textures, sounds by name) are checked by the tests of
// the registries that build them.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

namespace
{
// File names the game writes itself, never reads from Assets/.
const std::set<std::string> kNotAssets = {
    "Settings.cfg",    "settings.bin",  "Inventory.json", "Hotbar.json",        "Armor.json",
    "Player.json",     "SkillTree.json", "all_interactables.json", "TutoProgress.json",
    "world.png",       "map.png",
};

struct Found
{
    std::string literal;
    std::filesystem::path source;
};

std::vector<Found> AssetLiterals()
{
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|ogg|mp3|wav|ttf|otf|frag|vert|lang|bin|mov))")re");
    std::vector<Found> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SourceDir() / "src"))
    {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string text = testsupport::ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            found.push_back({(*it)[1].str(), entry.path()});
    }
    return found;
}
} // namespace

TEST(AssetPaths, EveryLiteralAssetPathExistsInTheGeneratedTree)
{
    const auto assets = testsupport::AssetsDir();
    ASSERT_TRUE(std::filesystem::is_directory(assets)) << assets;
    int checked = 0;
    for (const auto& f : AssetLiterals())
    {
        std::string rel = f.literal;
        // Templated names ("{}", printf forms) and paths put together from pieces are left to
        // the registries' own tests.
        if (rel.find('{') != std::string::npos || rel.find('%') != std::string::npos ||
            rel.find('\\') != std::string::npos)
            continue;
        if (kNotAssets.count(std::filesystem::path(rel).filename().string()))
            continue;
        if (rel.rfind("Assets/", 0) == 0)
            rel = rel.substr(7);
        else if (rel.find('/') == std::string::npos && rel.find("Logo") == std::string::npos)
            continue; // a bare file name is a suffix or a save file, not a full asset path
        ++checked;
        EXPECT_TRUE(std::filesystem::exists(assets / rel)) << rel << " (named in " << f.source << ")";
    }
    EXPECT_GT(checked, 0);
}
