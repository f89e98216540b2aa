/*
 * Turns a language's credits file into display lines, each flagged as a heading or not. The file
 * is read in binary and split here, so line ends are treated alike on every platform.
 */
#include "states/CreditsLines.h"

#include <fstream>
#include <sstream>

namespace credits
{
std::filesystem::path FileFor(unsigned language)
{
    return std::filesystem::path("Assets/Lang") /
           (language == 1 ? "Credits-FR_FR.lang" : "Credits-EN_US.lang");
}

std::string Trim(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

bool IsHeading(const std::string& s)
{
    const auto framed = [&s](const std::string& open, const std::string& close)
    {
        // The size test keeps the two marks from sharing characters: "- -" has 3 characters, fewer
        // than the 4 needed, so it is no heading.
        return s.size() >= open.size() + close.size() && s.compare(0, open.size(), open) == 0 &&
               s.compare(s.size() - close.size(), close.size(), close) == 0;
    };
    return framed("-- ", " --") || framed("- ", " -");
}

std::vector<CreditsLine> Parse(const std::string& text)
{
    std::vector<CreditsLine> lines;
    std::string current;
    const auto end = [&]
    {
        std::string trimmed = Trim(current);
        const bool heading = IsHeading(trimmed);
        // The flag is worked out before this line because the move gives the text away.
        lines.push_back({std::move(trimmed), heading});
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\r')
        {
            // A "\r\n" pair counts as one line end, so it adds no empty line of its own.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            end();
        }
        else if (c == '\n')
            end();
        else
            current += c;
    }
    // Keeps a last line that has no line end.
    if (!current.empty()) end();
    return lines;
}

std::optional<std::vector<CreditsLine>> Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}
} // namespace credits
