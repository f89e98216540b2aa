/*
 * Edits a UTF-8 string from typed code points and mirrors it in a label. A click sets the focus,
 * OnTextEntered changes value only while focused, and RefreshLabel copies value or the placeholder
 * into the label. Draw repeats that copy when value was changed from outside.
 */
#include "TextInputBox.h"

#include "Localization.h"
#include "ResourceManager.h"
#include "UIScale.h"

namespace Torvane
{
namespace
{
// Expects a code point that passed Accepts. For example 0xE9 takes the two-byte branch: 0xC0 | 3
// gives 0xC3 and 0x80 | 0x29 gives 0xA9.
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsContinuation(char b)
{
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}
} // namespace

TextInputBox::TextInputBox(const std::string& fontPath, const std::string& key, sf::Vector2f position,
                           bool showBackground, unsigned characterSize)
    : placeholder(Localization::Get(key)), showBackground(showBackground)
{
    label = UIText(fontPath, placeholder, position, characterSize);
    background.setTexture(ResourceManager::Instance().GetTexture("UI/SelectCreateWorld/Input_Background.png"),
                          true);
    // The background is at its natural size for 25-point text; a size of 50 doubles it.
    background.setScale(characterSize / 25.0f, characterSize / 25.0f);
}

void TextInputBox::SetPosition(sf::Vector2f p)
{
    label.SetPosition(p);
    background.setPosition(p.x - InUnit(10.0f, unit), p.y - InUnit(7.0f, unit));
}

void TextInputBox::OnMousePressed(const sf::Event::MouseButtonEvent& event)
{
    active = background.getGlobalBounds().contains(static_cast<float>(event.x), static_cast<float>(event.y));
}

bool TextInputBox::Accepts(uint32_t c)
{
    if (c < 32 || (c >= 127 && c <= 159)) return false;
    if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F)) return false;
    if ((c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFFF0 && c <= 0xFFFF)) return false;
    // Surrogate halves and values past the last code point are not characters at all.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    return c != '\\' && c != '/';
}

size_t TextInputBox::CharacterCount(const std::string& utf8)
{
    size_t count = 0;
    for (char b : utf8)
        if (!IsContinuation(b)) ++count;
    return count;
}

void TextInputBox::OnTextEntered(uint32_t unicode)
{
    if (!active) return;
    if (unicode == 8)
    {
        // Leaving on empty text keeps size() - 1 below from wrapping round.
        if (value.empty()) return;
        // Remove the whole last character, not just its last byte.
        size_t cut = value.size() - 1;
        // For the bytes C3 A9, cut starts at 1, steps back over A9 and stops at 0, so both bytes
        // go.
        while (cut > 0 && IsContinuation(value[cut]))
            --cut;
        value.erase(cut);
        RefreshLabel();
        return;
    }
    if (!Accepts(unicode)) return;
    // The limit counts characters, not bytes, so accented letters use up no more room than plain
    // ones.
    if (CharacterCount(value) + 1 > maxLength) return;
    AppendUtf8(value, unicode);
    RefreshLabel();
}

void TextInputBox::RefreshLabel()
{
    // Holds value even when the placeholder is displayed; otherwise Draw would see a difference on
    // every frame of an empty box.
    shown = value;
    if (value.empty())
        label.text.setString(placeholder);
    else
        label.text.setString(sf::String::fromUtf8(value.begin(), value.end()));
    if (label.centred) label.CenterOrigin();
}

void TextInputBox::Draw(sf::RenderTarget& target)
{
    if (showBackground) target.draw(background);
    // The owner may have changed or cleared value since the last edit.
    if (value != shown) RefreshLabel();
    const bool typedText = keepTextColour && !value.empty();
    // Focus brightens the placeholder too, since active alone is enough to choose activeColour.
    label.colour = active || typedText ? activeColour : kPlaceholderColour;
    label.Draw(target);
}
} // namespace Torvane
