// First cut: lookups. Loading ".lang" files comes with the language work.
#include "Localization.h"

namespace Torvane
{
Localization& Localization::Instance()
{
    static Localization table;
    return table;
}

void Localization::Load(Language) {}
void Localization::LoadFile(const std::filesystem::path&, const std::string&) {}

sf::String Localization::Get(const std::string& key)
{
    const auto& t = Instance().table;
    auto it = t.find(key);
    if (it == t.end())
        return sf::String(key);
    return sf::String::fromUtf8(it->second.begin(), it->second.end());
}

bool Localization::Has(const std::string& key) const
{
    return table.count(key) != 0;
}
} // namespace Torvane
