/*
 * Feeds code points to TextInputBox one at a time, as a text-entered event would, and checks the
 * stored UTF-8 value against the label. A code point passes the focus check, the filter and the
 * limit of 100 characters before it is appended, while code 8 removes the last character instead.
 * Since the value holds bytes, lengths and removals have to work on whole characters.
 */
#include "engine/TextInputBox.h"

#include <gtest/gtest.h>

using Torvane::TextInputBox;

namespace
{
// Sets the fields directly, which does not refresh the label: the placeholder appears there only
// after an edit that leaves the value empty.
TextInputBox FocusedBox()
{
    TextInputBox box;
    box.placeholder = "World name";
    box.active = true;
    return box;
}

// char32_t and sf::Uint32 are both 32 bits wide, so the pointer can be reinterpreted. The
// constructor reads up to the terminating zero, so a string with a zero inside would be cut short.
sf::String Str(const std::u32string& s)
{
    return sf::String(reinterpret_cast<const sf::Uint32*>(s.c_str()));
}

// SFML returns its UTF-8 as a string of unsigned bytes, so they are copied into a std::string to
// compare with the box's value.
std::string Utf8(const std::u32string& s)
{
    const sf::String text = Str(s);
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

TEST(TextInputBox, FilterOnCodePoints)
{
    // Many rows sit on the edges of refused ranges, so an off-by-one shows: 0x1FFF and 0x2010 pass
    // on either side of 0x2000 to 0x200F, and 0xD7FF passes just before the surrogates begin at
    // 0xD800.
    const struct
    {
        uint32_t c;
        bool accepted;
    } cases[] = {
        {'a', true},     {' ', true},      {'~', true},     {'.', true},     {0xE9, true},
        {0x0100, true},  {0x012F, true},   {0x015C, true},  {0x4E16, true},  {0x1F600, true},
        {0xA0, true},    {0x10FFFF, true}, {0, false},      {'\t', false},   {'\r', false},
        {'\n', false},   {31, false},      {127, false},    {128, false},    {159, false},
        {'/', false},    {'\\', false},    {0x2000, false}, {0x200B, false}, {0x200F, false},
        {0x2028, false}, {0x202E, false},  {0x202F, false}, {0xE000, false}, {0xF8FF, false},
        {0xFFF0, false}, {0xFFFF, false},  {0xD800, false}, {0xDFFF, false}, {0x110000, false},
        {0x1FFF, true},  {0x2010, true},   {0x2030, true},  {0xD7FF, true},  {0xF900, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextInputBox::Accepts(c.c), c.accepted) << std::hex << c.c;
}

TEST(TextInputBox, StoresUtf8SoNoHigherCodePointBecomesASeparator)
{
    TextInputBox box = FocusedBox();
    // Each of these would turn into "/", "\", NUL or a newline if cut to its low byte.
    for (uint32_t c : {0x012Fu, 0x015Cu, 0x0100u, 0x010Au, 0x4E16u, 0x1F600u})
        box.OnTextEntered(c);
    EXPECT_EQ(box.value, Utf8(U"\u012F\u015C\u0100\u010A\u4E16\U0001F600"));
    EXPECT_EQ(box.value.find('/'), std::string::npos);
    EXPECT_EQ(box.value.find('\\'), std::string::npos);
    EXPECT_EQ(box.value.find('\0'), std::string::npos);
    EXPECT_EQ(box.value.find('\n'), std::string::npos);
    // Six characters take 15 bytes here: four of two bytes, one of three and one of four.
    EXPECT_EQ(TextInputBox::CharacterCount(box.value), 6u);
    EXPECT_EQ(box.label.text.getString(), Str(U"\u012F\u015C\u0100\u010A\u4E16\U0001F600"));
}

TEST(TextInputBox, BackspaceRemovesAWholeCharacterAndBringsThePlaceholderBack)
{
    TextInputBox box = FocusedBox();
    box.OnTextEntered('a');
    box.OnTextEntered(0xE9);
    box.OnTextEntered(0x1F600);
    // The value is 1 + 2 + 4 = 7 bytes long. This backspace has to drop all four bytes of the last
    // character, and the next one both bytes of 0xE9, or broken UTF-8 would be left behind.
    box.OnTextEntered(8);
    EXPECT_EQ(box.value, Utf8(U"a\u00E9"));
    box.OnTextEntered(8);
    EXPECT_EQ(box.value, "a");
    box.OnTextEntered(8);
    EXPECT_EQ(box.value, "");
    EXPECT_EQ(box.label.text.getString(), sf::String("World name"));
    box.OnTextEntered(8); // nothing left to remove
    EXPECT_EQ(box.value, "");
}

TEST(TextInputBox, LengthCountsCharactersNotBytes)
{
    TextInputBox box = FocusedBox();
    for (int i = 0; i < 100; ++i)
        box.OnTextEntered(0x4E16); // three bytes each
    EXPECT_EQ(TextInputBox::CharacterCount(box.value), 100u);
    box.OnTextEntered('x'); // the 101st is dropped
    EXPECT_EQ(TextInputBox::CharacterCount(box.value), 100u);
    // The count alone would not show whether the x had replaced the last character, so the final
    // byte is compared too.
    EXPECT_EQ(box.value.back(), Utf8(U"\u4E16").back());
    box.OnTextEntered(8);
    box.OnTextEntered('x'); // room for exactly one more
    EXPECT_EQ(TextInputBox::CharacterCount(box.value), 100u);
    EXPECT_EQ(box.value.back(), 'x');
}

TEST(TextInputBox, RefusedCharactersAndUnfocusedTypingChangeNothing)
{
    TextInputBox box = FocusedBox();
    for (uint32_t c : {uint32_t('/'), uint32_t('\\'), uint32_t('\t'), uint32_t('\r'), 127u, 150u, 0x200Bu})
        box.OnTextEntered(c);
    EXPECT_EQ(box.value, "");
    // Refused input does not refresh the label either, so it is still empty rather than showing
    // the placeholder.
    EXPECT_EQ(box.label.text.getString(), sf::String(""));

    box.active = false;
    // This letter is accepted when the box has focus, so only the cleared flag can keep it out.
    box.OnTextEntered('a');
    box.OnTextEntered(8);
    EXPECT_EQ(box.value, "");
}
