// Every sf::Text of the game is drawn through Torvane::DrawText (a UIText through its own Draw,
// which goes there too): the fit tests see each text a screen draws through it, and a text drawn
// straight to its target would escape them. The check reads the sources: in each file (with the
// game's headers it includes, and theirs), the names declared as texts (members, locals,
// parameters, lists and pointers of them), then every `.draw(` of one of those names, of a member
// of that name (a widget's label's text), or of a text made on the spot.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// (`.draw(sf::Text(...))`). The call is read across lines: its argument may begin on the next one.
std::vector<std::pair<std::string, int>> Drawn(const std::string& text)
{
    std::vector<std::pair<std::string, int>> drawn;
    static const std::regex call(
        R"((?:\.|->)\s*draw\s*\(\s*\*?\s*(?:(sf\s*::\s*Text)\b|(\w+))((?:\s*\[[^\]]*\]|\s*(?:\.|->)\s*\w+)*))");
    static const std::regex member(R"((?:\.|->)\s*(\w+))");
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
    {
        const int number =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(), '\n'));
        drawn.emplace_back((*it)[1].matched ? "sf::Text" : (*it)[2].str(), number);
        const std::string chain = (*it)[3].str();
        std::string last;
        for (std::sregex_iterator m(chain.begin(), chain.end(), member), e; m != e; ++m)
            last = (*m)[1].str();
        if (!last.empty()) drawn.emplace_back(last, number);
    }
    return drawn;
}

// `text` from `open` (an opening bracket) to its closing one, both left out; npos when it is
// not closed.
std::string::size_type Closing(const std::string& text, std::string::size_type open)
{
    int depth = 0;
    for (std::string::size_type i = open; i < text.size(); ++i)
    {
        if (text[i] == '(' || text[i] == '{' || text[i] == '[') ++depth;
        if (text[i] == ')' || text[i] == '}' || text[i] == ']')
            if (--depth == 0) return i;
    }
    return std::string::npos;
}

// `list` cut at its commas that stand outside brackets.
std::vector<std::string> TopLevelParts(const std::string& list)
{
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : list)
    {
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool NamesAText(const std::string& expression, const std::set<std::string>& names)
{
    static const std::regex word(R"(\w+)");
    for (std::sregex_iterator w(expression.begin(), expression.end(), word), e; w != e; ++w)
        if (names.count(w->str())) return true;
    return false;
}

// The loop variables that run over texts under a name of their own (`for (auto& name :
// nameTexts)`, `for (const auto& [text, icon] : {std::pair{&keyText, &keyIcon}})`): a loop whose
// range names a text gives its variable the texts' part; a pair's or a list's element of a
// braced list gives it to the binding in its place.
void AddLoopNames(const std::string& text, std::set<std::string>& names)
{
    static const std::regex loop(R"(\bfor\s*\()");
    static const std::regex single(R"((\w+)\s*$)");
    for (std::sregex_iterator it(text.begin(), text.end(), loop), end; it != end; ++it)
    {
        const std::string::size_type open = it->position() + it->length() - 1;
        const std::string::size_type close = Closing(text, open);
        if (close == std::string::npos) continue;
        const std::string head = text.substr(open + 1, close - open - 1);
        if (head.find(';') != std::string::npos) continue; // a counting loop
        // The range's colon: one that is not half of a "::".
        std::string::size_type colon = std::string::npos;
        for (std::string::size_type i = 0; i < head.size(); ++i)
            if (head[i] == ':' && (i + 1 >= head.size() || head[i + 1] != ':') && (i == 0 || head[i - 1] != ':'))
            {
                colon = i;
                break;
            }
        if (colon == std::string::npos) continue;
        const std::string variable = head.substr(0, colon);
        const std::string range = head.substr(colon + 1);
        const std::string::size_type bracket = variable.find('[');
        if (bracket == std::string::npos)
        {
            std::smatch name;
            if (std::regex_search(variable, name, single) && NamesAText(range, names)) names.insert(name[1]);
            continue;
        }
        const std::vector<std::string> bindings =
            TopLevelParts(variable.substr(bracket + 1, variable.find(']', bracket) - bracket - 1));
        // The elements of a braced list, each cut into its parts.
        std::vector<std::vector<std::string>> elements;
        const std::string::size_type list = range.find('{');
        if (list != std::string::npos && Closing(range, list) != std::string::npos)
            for (const std::string& element :
                 TopLevelParts(range.substr(list + 1, Closing(range, list) - list - 1)))
            {
                const std::string::size_type inner = element.find_first_of("{(");
                if (inner == std::string::npos || Closing(element, inner) == std::string::npos) continue;
                elements.push_back(TopLevelParts(element.substr(inner + 1, Closing(element, inner) - inner - 1)));
            }
        for (size_t i = 0; i < bindings.size(); ++i)
        {
            std::smatch name;
            if (!std::regex_search(bindings[i], name, single)) continue;
            bool text = elements.empty() && NamesAText(range, names);
            for (const std::vector<std::string>& parts : elements)
                text = text || (i < parts.size() && NamesAText(parts[i], names));
            if (text) names.insert(name[1]);
        }
    }
}

// The places in `source` (read with `header`) where a text is drawn past DrawText.
std::vector<std::string> StraightDraws(const std::string& file, const std::string& source,
                                       const std::string& header)
{
    std::set<std::string> names = TextNames(source + "\n" + header);
    AddLoopNames(source, names);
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
        {"its argument on the next line", "sf::Text label;", "target.draw(\n    label);", 1},
        {"its call over lines", "sf::Text label;", "target\n    .draw(\n        *\n label, states);", 1},
        {"through a pointer to the target", "sf::Text label;", "target->draw(label);", 1},
        {"a loop variable of another name", "std::vector<sf::Text> nameTexts;",
         "for (const auto& name : nameTexts) target.draw(name);", 1},
        {"a loop over a member's texts", "std::vector<sf::Text> lines;",
         "for (auto& line : panel.lines)\n    window.draw(line);", 1},
        {"a loop variable over pointers", "sf::Text a, b;", "for (auto* t : {&a, &b}) target.draw(*t);", 1},
        {"a pair's text", "sf::Text keyText; sf::Sprite keyIcon;",
         "for (auto [text, icon] : {std::pair{&keyText, &keyIcon}}) target.draw(*text);", 1},
        {"a pair's sprite", "sf::Text keyText; sf::Sprite keyIcon;",
         "for (auto [text, icon] : {std::pair{&keyText, &keyIcon}}) target.draw(*icon);", 0},
        {"a loop over sprites", "sf::Text title; std::vector<sf::Sprite> layers;",
         "for (const auto& layer : layers) target.draw(layer);", 0},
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
