#pragma once
// Language table: key -> UTF-8 text, loaded from "Assets/Lang/{EN_US|FR_FR}.lang".
//
// A language file holds one "key=value" entry per line; blanks around keys and values are
// trimmed, empty lines are skipped, the first occurrence of a key wins, and a value may itself
// contain "=".
#include "Settings.h"

#include <SFML/System/String.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace Torvane
{
class Localization
{
public:
    static Localization& Instance();

    // Replaces the table with the language's file (any value but 1 means English); when the
    // file cannot be opened the table is kept.
    void Load(Language language);
    // Same, from a given file; code is the name printed in "Set language to: ".
    bool LoadFile(const std::filesystem::path& file, const std::string& code);

    // The display text of key, or the key itself when missing.
    static sf::String Get(const std::string& key);
    bool Has(const std::string& key) const;

    static const char* CodeOf(Language language) { return language == 1 ? "FR_FR" : "EN_US"; }

private:
    std::map<std::string, std::string> table;
};

// Puts `value` in place of every "{field}" of a text from the table ("{file}", "{world}"): a
// translation may move a field, repeat it or leave it out.
void FillField(sf::String& text, const sf::String& field, const sf::String& value);
} // namespace Torvane
