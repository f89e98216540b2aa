#pragma once
// Language table: key -> UTF-8 text, loaded from "Assets/Lang/{EN_US|FR_FR}.lang".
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

    // Replaces the table with the language's file; on failure the table is kept.
    void Load(Language language);
    void LoadFile(const std::filesystem::path& file, const std::string& code);

    // The display text of key, or the key itself when missing.
    static sf::String Get(const std::string& key);
    bool Has(const std::string& key) const;

private:
    std::map<std::string, std::string> table;
};
} // namespace Torvane
