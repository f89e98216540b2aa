// Every sf::Text of the game is drawn through Torvane::DrawText (a UIText through its own Draw,
// which goes there too): the fit tests see each text a screen draws through it, and a text drawn
// straight to its target would escape them. The check reads the sources: in each file (with the
// game's headers it includes, and theirs), the names declared as texts (members, locals,
// parameters, lists and pointers of them), then every `.draw(` of one of those names, of a member
// of that name (a widget's label's text), or of a text made on the spot.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The names `text` declares as sf::Text: after "sf::Text" (or a container or pointer of it) come
// one or more names up to the declaration's end.
std::set<std::string> TextNames(const std::string& text)
{
    std::set<std::string> names;
    static const std::regex declaration(
        R"((?:sf::Text\s*[&*]*|<\s*(?:const\s+)?sf::Text\s*\*?\s*(?:,[^>]*)?>\s*[&*]*)\s+((?:\*?\s*\w+\s*(?:\[[^\]]*\])?\s*,\s*)*\*?\s*\w+))");
    static const std::regex name(R"(\w+)");
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
    {
        const std::string list = (*it)[1].str();
        for (std::sregex_iterator n(list.begin(), list.end(), name), e; n != e; ++n)
            if (!std::isdigit(static_cast<unsigned char>(n->str()[0]))) names.insert(n->str());
    }
    return names;
}

// What each `.draw(` is given, by name: the name it starts with (`.draw(name`, `.draw(*name`,
// `.draw(name[i]`) and, when it reaches into members (`.draw(button.label.text`,
// `.draw(w->field->label.text`), the last member's name too; "sf::Text" for a text made on the spot
// (`.draw(sf::Text(...))`).
std::vector<std::pair<std::string, int>> Drawn(const std::string& text)
{
    std::vector<std::pair<std::string, int>> drawn;
    static const std::regex call(
        R"(\.\s*draw\s*\(\s*\*?\s*(?:(sf\s*::\s*Text)\b|(\w+))((?:\s*\[[^\]]*\]|\s*(?:\.|->)\s*\w+)*))");
    static const std::regex member(R"((?:\.|->)\s*(\w+))");
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it)
        {
            drawn.emplace_back((*it)[1].matched ? "sf::Text" : (*it)[2].str(), number);
            const std::string chain = (*it)[3].str();
            std::string last;
            for (std::sregex_iterator m(chain.begin(), chain.end(), member), e; m != e; ++m)
                last = (*m)[1].str();
            if (!last.empty()) drawn.emplace_back(last, number);
        }
    return drawn;
}

// The places in `source` (read with `header`) where a text is drawn past DrawText.
std::vector<std::string> StraightDraws(const std::string& file, const std::string& source,
                                       const std::string& header)
{
    std::set<std::string> names = TextNames(source + "\n" + header);
    names.insert("sf::Text");
    std::vector<std::string> found;
    for (const auto& [name, line] : Drawn(source))
        if (names.count(name)) found.push_back(file + ":" + std::to_string(line) + " draws " + name);
    return found;
}
} // namespace

// The check itself finds what it is meant to: the ways a text is declared and drawn in the game.
TEST(TextDrawing, FindsATextDrawnPastTheOnePlace)
{
    const struct
    {
        const char* what;
        const char* header;
        const char* source;
        size_t found;
    } cases[] = {
        {"a member", "sf::Text label;", "target.draw(label);", 1},
        {"a list of members", "sf::Text manaText, healthText, xpText;", "target.draw(xpText);", 1},
        {"a pointer in a loop", "", "for (sf::Text* text : texts) target.draw(*text);", 1},
        {"a vector", "std::vector<sf::Text> nameTexts;", "target.draw(nameTexts[i]);", 1},
        {"an owned one", "std::unique_ptr<sf::Text> statusText;", "target.draw(*statusText);", 1},
        {"a parameter", "", "void Show(sf::Target& target, const sf::Text& text) { target.draw(text); }", 1},
        {"a local", "", "sf::Text count(\"1\", font, 10); window.draw( count );", 1},
        {"drawn the one way", "sf::Text label;", "Torvane::DrawText(target, label);", 0},
        {"a sprite", "sf::Text label; sf::Sprite title;", "target.draw(title);", 0},
        {"a widget's text", "class UIText { sf::Text text; }; UIText label;", "target.draw(label.text);", 1},
        {"a button's label's text", "sf::Text text;", "target.draw(respawnButton.label.text);", 1},
        {"a row's field's text", "sf::Text text;", "target.draw(w.field->label.text);", 1},
        {"a text of a list's member", "sf::Text name;", "window.draw(rows[i].name);", 1},
        {"one made on the spot", "", "target.draw(sf::Text(\"1\", font, 10));", 1},
        {"a sprite beside a text", "sf::Text text; sf::Sprite icon;", "target.draw(tooltip.icon);", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StraightDraws("file.cpp", c.source, c.header).size(), c.found) << c.what;
}

TEST(TextDrawing, EveryTextOfTheGameIsDrawnThroughOnePlace)
{
    const fs::path src = testsupport::SourceDir() / "src";
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        // The one place itself.
        if (entry.path().filename() == "DrawnTexts.cpp") continue;
        ++files;
        // With the game's own headers it includes, and those they include (where its class's
        // members are declared, and the members of the widgets it holds).
        const std::string source = testsupport::ReadFile(entry.path());
        std::string headers;
        std::set<fs::path> read;
        std::vector<std::pair<fs::path, std::string>> toRead{{entry.path(), source}};
        static const std::regex include(R"re(#\s*include\s*"([^"]+)")re");
        while (!toRead.empty())
        {
            const auto [file, text] = toRead.back();
            toRead.pop_back();
            for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
                for (const fs::path& at : {file.parent_path() / (*it)[1].str(), src / (*it)[1].str()})
                    if (fs::exists(at))
                    {
                        if (read.insert(fs::weakly_canonical(at)).second)
                        {
                            toRead.emplace_back(at, testsupport::ReadFile(at));
                            headers += toRead.back().second + "\n";
                        }
                        break;
                    }
        }
        for (const std::string& place :
             StraightDraws(fs::relative(entry.path(), src).string(), source, headers))
            ADD_FAILURE() << place << " straight to its target: draw it with Torvane::DrawText";
    }
    EXPECT_GT(files, 100u);
}
