/*
 * Holds the texts of one language in a single shared table and hands them out as SFML strings.
 * Loading reads a file line by line into that table, and the static lookup goes through the same
 * instance, so a later load changes what following lookups return but not strings already handed
 * out.
 */
#include "Localization.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace Torvane
{
namespace
{
// Also drops "\r", so files saved with Windows line ends read the same.
std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
} // namespace

Localization& Localization::Instance()
{
    static Localization table;
    return table;
}

void Localization::Load(Language language)
{
#ifdef _WIN32
    // The console shows the texts we print in UTF-8.
    std::system("@chcp 65001>nul");
#endif
    const std::string code = CodeOf(language);
    LoadFile(std::filesystem::path("Assets/Lang/" + code + ".lang"), code);
}

bool Localization::LoadFile(const std::filesystem::path& file, const std::string& code)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        std::cerr << "Failed to open file: " << file << std::endl;
        return false;
    }
    // Cleared only once the file is open; a key the new file lacks then shows as the key itself,
    // not in the former language.
    table.clear();
    std::string line;
    while (std::getline(in, line))
    {
        line = Trim(line);
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
        {
            std::cout << "Found invalid line in " << file << ": " << line << std::endl;
            continue;
        }
        // Only the first "=" splits: "a = b=c" gives key "a" and value "b=c".
        table.emplace(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    std::cout << "Set language to: " << code << std::endl;
    return true;
}

sf::String Localization::Get(const std::string& key)
{
    const auto& t = Instance().table;
    auto it = t.find(key);
    if (it == t.end()) return sf::String(key);
    // Built from UTF-8 explicitly, because sf::String would read a plain std::string in the
    // current locale and garble accents.
    return sf::String::fromUtf8(it->second.begin(), it->second.end());
}

bool Localization::Has(const std::string& key) const
{
    return table.count(key) != 0;
}

void FillField(sf::String& text, const sf::String& field, const sf::String& value)
{
    // The search resumes behind the inserted value, so a value that itself contains the field is
    // not replaced again without end.
    for (std::size_t at = text.find(field); at != sf::String::InvalidPos; at = text.find(field, at + value.getSize()))
    {
        text.erase(at, field.getSize());
        text.insert(at, value);
    }
}
} // namespace Torvane
