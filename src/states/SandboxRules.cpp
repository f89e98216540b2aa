/*
 * Small rules for the hotbar, the zoom, the inventory's slot squares and the give command, written
 * as functions whose results depend on their arguments alone. The callers keep the state, such as
 * the selected slot or the zoom target, and pass it in on each call.
 */
#include "states/SandboxRules.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sandbox
{
int HotbarSlotForKey(sf::Keyboard::Key key)
{
    // The digits run against the slot numbers: 1 gives slot 8 and 9 gives slot 0. This relies on
    // Num1 to Num9 being consecutive in SFML's enum.
    if (key >= sf::Keyboard::Num1 && key <= sf::Keyboard::Num9) return 8 - (key - sf::Keyboard::Num1);
    return -1;
}

int StepHotbar(int selected, float delta)
{
    if (delta > 0.0f) return (selected + 1) % 9;
    // Adding 8 steps back by one without a negative remainder: slot 0 goes to 8, slot 5 to 4.
    // selected must already lie in 0 to 8.
    if (delta < 0.0f) return (selected + 8) % 9;
    return selected;
}

float RoundAwayFromZero(float value)
{
    if (value > 0.0f) return std::ceil(value);
    if (value < 0.0f) return std::floor(value);
    return 0.0f;
}

float ClampZoomTarget(float target, float step, float low, float high)
{
    float next = target + step;
    if (next < low) next = low;
    if (next > high) next = high;
    return next;
}

float ZoomSetting(float target, float low, float high)
{
    if (high <= low) return 1.0f; // a window too small to tell the limits apart
    // Targets within the limits map to 0.5 to 1.5, and the middle gives 1, as in the fallback
    // above: limits 10 and 30 with target 20 give 1.
    return (target - low) / (high - low) + 0.5f;
}

int InventorySlotAt(sf::Vector2f point, sf::Vector2f display, float s, float hotbarHeight)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 9; ++column)
        {
            // Squares are laid out from the window's lower right, 100 s apart and 80 s wide, so a
            // point in a gap hits no slot. With a 1920 x 1080 display, s 1 and hotbarHeight 100,
            // the last square starts at (1785, 810), and (1790, 820) gives 3 * 9 + 8 = 35.
            const float left = display.x - 35.0f * s - static_cast<float>(9 - column) * 100.0f * s;
            const float top = display.y - hotbarHeight - 70.0f * s - static_cast<float>(4 - row) * 100.0f * s;
            if (left <= point.x && point.x < left + 80.0f * s && top <= point.y && point.y < top + 80.0f * s)
                return row * 9 + column;
        }
    }
    return -1;
}

namespace
{
// C's atoi without its undefined overflow: optional sign, leading digits, clamped to int.
int ReadQuantity(const std::string& word)
{
    errno = 0;
    // On overflow strtoll returns the nearest long long limit, which the checks below then clamp.
    // A word without leading digits gives 0, and negative numbers pass through to the command.
    const long long value = std::strtoll(word.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

std::optional<GiveCommand> ParseGive(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    // Splitting on whitespace allows extra spaces between words, but an item name containing a
    // space makes too many words and is refused.
    if (words.size() != 3 || words[0] != "/give") return std::nullopt;
    return GiveCommand{words[1], ReadQuantity(words[2])};
}

std::vector<std::string> GiveSuggestions(const std::string& text, const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    const std::string prefix = "/give ";
    // The prefix ends in a space, so "/give" alone suggests nothing while "/give " suggests every
    // name. Matching is case-sensitive.
    if (text.size() < prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return out;
    const std::string rest = text.substr(prefix.size());
    for (const std::string& name : names)
        if (name.compare(0, rest.size(), rest) == 0) out.push_back(prefix + name);
    return out;
}
} // namespace sandbox
