#pragma once
// The credits files: plain UTF-8 text, one display line per file line, trimmed of spaces and
// tabs; a line framed by "-- " and " --" or by "- " and " -" is a heading, drawn larger.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CreditsLine
{
    std::string text; // UTF-8
    bool heading = false;
};

namespace credits
{
// "Assets/Lang/Credits-FR_FR.lang" for language 1, else the English file.
std::filesystem::path FileFor(unsigned language);
std::string Trim(const std::string& line);
bool IsHeading(const std::string& trimmed);
// Splits text at either kind of line end and trims every line.
std::vector<CreditsLine> Parse(const std::string& text);
// The file's lines; nothing when it cannot be read.
std::optional<std::vector<CreditsLine>> Read(const std::filesystem::path& file);
} // namespace credits
