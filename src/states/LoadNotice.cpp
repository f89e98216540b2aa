/*
 * Turns notes about files into lines in the player's language and shows them as centred rows that
 * fit the window. LoadNoticeLines fills in the sentences, Set stores and logs them, and Layout
 * must then run before Draw has rows to show. Layout finds how many files fit by calling Place
 * with smaller and smaller numbers; each call rebuilds the rows, and the last one's stay.
 */
#include "states/LoadNotice.h"

#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace sandbox
{
namespace
{
// "LVL, Xp", the field names that are language keys in the player's words, and the rest counted.
sf::String WhatOf(const std::vector<std::string>& what, const TextOf& text)
{
    sf::String list;
    for (size_t i = 0; i < what.size() && i < kListed; ++i)
    {
        if (i > 0) list += ", ";
        list += text(what[i]);
    }
    // With three names more than kListed, the list ends in " (+3)".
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
    // Leaves the switch for the return below, which also gives a key for a value outside the
    // enumeration.
    case Action::MadeAgain:
        break;
    }
    return note.setAside ? "notice.file.remade" : "notice.file.remademissing";
}
} // namespace

// Gives one line for each note, in order, which is why Place can count lines as files. For
// "saves/a.txt" the {bad} field becomes "a.txt.bad", without the folder.
std::vector<sf::String> LoadNoticeLines(const Torvane::FileNotes& notes, const TextOf& text)
{
    std::vector<sf::String> lines;
    for (const Torvane::FileNote& note : notes)
    {
        sf::String line = text(KeyOf(note));
        // The file is named as the game names it; the kept copy lies beside it.
        Torvane::FillField(line, "{file}", sf::String::fromUtf8(note.file.begin(), note.file.end()));
        const std::string bad = std::filesystem::path(note.file).filename().string() + ".bad";
        Torvane::FillField(line, "{bad}", sf::String::fromUtf8(bad.begin(), bad.end()));
        Torvane::FillField(line, "{what}", WhatOf(note.what, text));
        lines.push_back(line);
    }
    return lines;
}

sf::String LoadNoticeText(const Torvane::FileNotes& notes, const TextOf& text)
{
    sf::String joined;
    for (const sf::String& line : LoadNoticeLines(notes, text))
    {
        if (!joined.isEmpty()) joined += "\n";
        joined += line;
    }
    return joined;
}

void LoadNotice::Set(std::vector<sf::String> told, const TextOf& text)
{
    lines = std::move(told);
    more = text("notice.more");
    rows.clear();
    filesShown = 0;
    // No longer matches a below of zero or more, so the next Layout lays the new lines out even
    // when window and scale are unchanged.
    laidBelow = -1.0f;
    // The notice shows a few of them: the log keeps them all.
    for (const sf::String& line : lines)
    {
        const auto utf8 = line.toUtf8();
        std::cout << "Told on entering the world: " << std::string(utf8.begin(), utf8.end()) << std::endl;
    }
}

std::vector<sf::String> LoadNotice::Break(const sf::String& line, unsigned size, float width) const
{
    return Torvane::BreakLines(line, Torvane::ResourceManager::Instance().GetFont(kFont), size, width);
}

// Builds the rows for the first files lines, plus one telling how many are left: 3 of 7 lines
// gives a count of 4. Returns the bottom edge, shadow included, for Layout to compare, or top when
// there are no rows. files must not exceed lines.size(), and laidWindow must be set already, since
// the rows are centred by it.
float LoadNotice::Place(size_t files, unsigned size, float width, float top)
{
    const sf::Font& font = Torvane::ResourceManager::Instance().GetFont(kFont);
    std::vector<sf::String> told(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(files));
    if (files < lines.size())
    {
        sf::String count = more;
        Torvane::FillField(count, "{count}", std::to_string(lines.size() - files));
        told.push_back(count);
    }
    rows.clear();
    filesShown = files;
    const float step = font.getLineSpacing(size);
    const float centre = static_cast<float>(laidWindow.x) / 2.0f;
    float y = top;
    for (const sf::String& line : told)
        for (const sf::String& row : Break(line, size, width))
        {
            Torvane::UIText text(kFont, row, {0.0f, 0.0f}, size);
            text.SetCharacterSize(size);
            text.colour = sf::Color(0xFF, 0xD0, 0x80, 0xFF);
            // Centred across the window; its line begins where the row does.
            const sf::FloatRect local = text.text.getLocalBounds();
            // A text's bounds need not start at 0, so their left offset counts too: with left 2
            // and width 100 the origin is 52, and a centre of 960 puts the text from 910 to 1010.
            text.text.setOrigin(local.left + local.width / 2.0f, 0.0f);
            text.SetPosition({centre, y});
            rows.push_back(text);
            y += step;
        }
    if (rows.empty()) return top;
    const sf::FloatRect area = Bounds();
    return area.top + area.height;
}

void LoadNotice::Layout(sf::Vector2u window, float uiScale, float below)
{
    if (lines.empty() || (window == laidWindow && uiScale == laidScale && below == laidBelow)) return;
    laidWindow = window;
    laidScale = uiScale;
    laidBelow = below;
    const unsigned size = Torvane::TextSize(Torvane::UIScale(20.0f, window, uiScale),
                                            Torvane::ResourceManager::Instance().GetFont(kFont));
    // The shadow reaches size / 10 past the text.
    const float width = static_cast<float>(window.x) - 2.0f * kMargin - static_cast<float>(size) / 10.0f;
    const float top = std::max(below, 0.0f) + kMargin;
    const float bottom = static_cast<float>(window.y) - kMargin;
    // Every file when they are few and fit; else as many as fit, leaving at least two to count
    // (one file is as quickly told as counted).
    if (lines.size() <= kShownFiles && Place(lines.size(), size, width, top) <= bottom) return;
    // With 5 lines at most 3 are shown, leaving 2 to count; with 1 or 2 lines that do not fit,
    // files is 0 and only the count is placed.
    size_t files = std::min(kShownFiles - 1, lines.size() - std::min<size_t>(lines.size(), 2));
    // Place is called before files is tested, so the rows match the final number. Testing files
    // first would end the loop at 0 with the rows still laid out for one file. At 0 the count row
    // stays even if it does not fit.
    while (Place(files, size, width, top) > bottom && files > 0)
        --files;
}

void LoadNotice::Draw(sf::RenderTarget& target)
{
    for (Torvane::UIText& row : rows)
        row.Draw(target);
}

// The rectangle round all rows, empty when there are none. The shadow adds a tenth of the text
// size on the right and below only: 2 pixels at size 20.
sf::FloatRect LoadNotice::Bounds() const
{
    if (rows.empty()) return {};
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Torvane::UIText& row : rows)
    {
        const sf::FloatRect r = row.text.getGlobalBounds();
        const float shadow = row.size / 10.0f;
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.left + r.width + shadow);
        bottom = std::max(bottom, r.top + r.height + shadow);
    }
    return {left, top, right - left, bottom - top};
}
} // namespace sandbox
