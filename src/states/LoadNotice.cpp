#include "states/LoadNotice.h"

#include <filesystem>

namespace sandbox
{
namespace
{
void ReplaceAll(sf::String& text, const sf::String& field, const sf::String& value)
{
    // Each field once at most in a line, but a translation may repeat or leave one out.
    for (std::size_t at = text.find(field); at != sf::String::InvalidPos;
         at = text.find(field, at + value.getSize()))
    {
        text.erase(at, field.getSize());
        text.insert(at, value);
    }
}

// "LVL, Xp", the field names that are language keys in the player's words, and the rest counted.
sf::String WhatOf(const std::vector<std::string>& what, const TextOf& text)
{
    sf::String list;
    for (size_t i = 0; i < what.size() && i < kListed; ++i)
    {
        if (i > 0) list += ", ";
        list += text(what[i]);
    }
    if (what.size() > kListed) list += " (+" + std::to_string(what.size() - kListed) + ")";
    return list;
}

const char* KeyOf(const Torvane::FileNote& note)
{
    using Action = Torvane::FileNote::Action;
    switch (note.action)
    {
    case Action::Refused:
        return note.setAside ? "notice.file.refused" : "notice.file.refusedkept";
    case Action::PartlyRead:
        return note.setAside ? "notice.file.partly" : "notice.file.partlykept";
    case Action::Repaired:
        return "notice.file.repaired";
    case Action::MadeAgain:
        break;
    }
    return note.setAside ? "notice.file.remade" : "notice.file.remademissing";
}
} // namespace

sf::String LoadNoticeText(const Torvane::FileNotes& notes, const TextOf& text)
{
    sf::String lines;
    for (const Torvane::FileNote& note : notes)
    {
        sf::String line = text(KeyOf(note));
        // The file is named as the game names it; the kept copy lies beside it.
        ReplaceAll(line, "{file}", sf::String::fromUtf8(note.file.begin(), note.file.end()));
        const std::string bad = std::filesystem::path(note.file).filename().string() + ".bad";
        ReplaceAll(line, "{bad}", sf::String::fromUtf8(bad.begin(), bad.end()));
        ReplaceAll(line, "{what}", WhatOf(note.what, text));
        if (!lines.isEmpty()) lines += "\n";
        lines += line;
    }
    return lines;
}
} // namespace sandbox
