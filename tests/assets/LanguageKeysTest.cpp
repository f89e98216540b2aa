// Every language key the game's code names is in both language files, so no screen ever shows a
// bare key. A key is a dotted lower-case literal ("mainmenu.play"); file names are not keys.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace
{
// Collects the keys of one language file: the text before the first '=' of a line, trimmed, so
// "a.b = x=y" gives "a.b". Lines without '=' are skipped and a repeated key counts once.
std::set<std::string> KeysOf(const std::filesystem::path& langFile)
{
    std::set<std::string> keys;
    std::istringstream in(testsupport::ReadFile(langFile));
    std::string line;
    while (std::getline(in, line))
    {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals);
        // A key made of blanks ends up empty without throwing: erase(0, npos) clears it, then npos
        // + 1 wraps to 0, a valid position in an empty string.
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(" \t") + 1);
        keys.insert(key);
    }
    return keys;
}

bool IsFileName(const std::string& literal)
{
    // The $ ties the extension to the end: "click.ogg" is a file name, "ogg.title" stays a key.
    static const std::regex extension(
        R"(\.(png|bin|json|cfg|lang|ogg|mp3|wav|ttf|otf|frag|vert|mov|ini|txt|bad|tmp)$)");
    return std::regex_search(literal, extension);
}
} // namespace

TEST(LanguageKeys, EveryKeyTheCodeNamesIsInBothLanguages)
{
    const auto lang = testsupport::SourceDir() / "assets/Lang";
    const std::set<std::string> english = KeysOf(lang / "EN_US.lang");
    const std::set<std::string> french = KeysOf(lang / "FR_FR.lang");
    // The quotes belong to the match, so the whole literal must have the shape of a key; group 1
    // drops them. The pattern contains )" itself, hence the re delimiter.
    const std::regex literal(R"re("([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+)")re");

    std::set<std::string> used;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SourceDir() / "src"))
    {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = testsupport::ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            if (!IsFileName((*it)[1].str())) used.insert((*it)[1].str());
    }
    // With nothing collected the loop below would check nothing and pass.
    EXPECT_FALSE(used.empty());
    for (const std::string& key : used)
    {
        EXPECT_TRUE(english.count(key)) << key << " is missing from EN_US.lang";
        EXPECT_TRUE(french.count(key)) << key << " is missing from FR_FR.lang";
    }
}

// Also covers keys that the scan of the sources cannot see as plain literals.
TEST(LanguageKeys, BothLanguagesHoldTheSameKeys)
{
    const auto lang = testsupport::SourceDir() / "assets/Lang";
    const std::set<std::string> english = KeysOf(lang / "EN_US.lang");
    const std::set<std::string> french = KeysOf(lang / "FR_FR.lang");
    for (const std::string& key : english)
        EXPECT_TRUE(french.count(key)) << key << " is only in EN_US.lang";
    for (const std::string& key : french)
        EXPECT_TRUE(english.count(key)) << key << " is only in FR_FR.lang";
}
