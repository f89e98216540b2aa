#pragma once
// The notice shown over the first seconds of play when the loaders of the world just entered
// refused, left out, repaired or made again any of its files: one line per note, naming the file
// and what was done, in the player's language.
//
// It is laid out from its top down, inside the window and below what is shown at the window's top
// (the boss bars, the hint pop-up), each line broken to the window's width. It tells a few files
// and then how many more there are; every line is written to the log as well.
#include "engine/FileNotes.h"
#include "engine/UIText.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/String.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sandbox
{
// The display text of a language key (the key itself when the table lacks it).
using TextOf = std::function<sf::String(const std::string& key)>;

// The lines of the notice, one per note, none when there is nothing to tell. At most kListed of a
// note's entries are named, then how many more there are.
inline constexpr size_t kListed = 4;
std::vector<sf::String> LoadNoticeLines(const Torvane::FileNotes& notes, const TextOf& text);
// The same lines, one text.
sf::String LoadNoticeText(const Torvane::FileNotes& notes, const TextOf& text);

class LoadNotice
{
public:
    // At most this many files are told; past them, one fewer and how many more there are.
    static constexpr size_t kShownFiles = 5;
    // Room kept between the notice and the window's edges or what it keeps below, in pixels.
    static constexpr float kMargin = 17.0f;
    static constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";

    // The lines to tell; "notice.more" is read for the count of the files not shown. No font is
    // measured here: the world is entered on the loading task, while the loading screen draws.
    void Set(std::vector<sf::String> told, const TextOf& text);
    bool Empty() const { return lines.empty(); }
    const std::vector<sf::String>& Lines() const { return lines; }

    // Lays the notice out for a window of `window` pixels at interface size `uiScale`, its top
    // below `below` (the lowest edge of what is shown at the window's top; 0 for nothing). The
    // files are told while they fit in the window, the first at the top; where they do not, fewer
    // of them and the count of the rest. Laid out again only when one of these changes.
    void Layout(sf::Vector2u window, float uiScale, float below);
    void Draw(sf::RenderTarget& target);
    // What the rows cover, their shadows included; empty before the first layout.
    sf::FloatRect Bounds() const;
    // How many of the lines the rows tell (the count of the others follows them).
    size_t FilesShown() const { return filesShown; }

    std::vector<Torvane::UIText> rows;

private:
    // The rows of the first `files` lines and, when some are left, of the count of the others,
    // from `top`; returns the lowest edge they reach.
    float Place(size_t files, unsigned size, float width, float top);
    // A line broken at spaces (within a word too long for a row of its own) into rows no wider
    // than `width`.
    std::vector<sf::String> Break(const sf::String& line, unsigned size, float width) const;

    std::vector<sf::String> lines;
    sf::String more;
    size_t filesShown = 0;
    sf::Vector2u laidWindow;
    float laidScale = 0.0f, laidBelow = -1.0f;
};
} // namespace sandbox
