/*
 * Checks how text is cut into lines at a backslash followed by the letter n, and that splitting
 * again discards the earlier lines.
 */
#include "engine/MultilineText.h"

#include <gtest/gtest.h>

#include <vector>

using Torvane::MultilineText;

TEST(MultilineText, SplitsOnTheEscapedLineBreakOnly)
{
    const struct
    {
        const wchar_t* text;
        // A separator ends a line rather than starting one: "A\n" gives one line and "\nA" gives
        // two. In "\\nx" only the second backslash belongs to the separator, so the first stays in
        // the text.
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"", {}},
        {L"One line", {L"One line"}},
        {L"A\\nB\\n\\nC", {L"A", L"B", L"", L"C"}},
        {L"A\\n", {L"A"}},
        {L"\\nA", {L"", L"A"}},
        {L"\\n", {L""}},
        {L"Real\nnewline", {L"Real\nnewline"}}, // a newline character is not a separator
        {L"back\\slash\\\\nx", {L"back\\slash\\", L"x"}},
        {L"Caf\u00e9\\n\u00e9t\u00e9", {L"Caf\u00e9", L"\u00e9t\u00e9"}},
    };
    for (const auto& c : cases)
    {
        const auto lines = MultilineText::SplitLines(sf::String(c.text));
        // Stops here on a mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(lines.size(), c.lines.size()) << sf::String(c.text).toAnsiString();
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].toWideString(), c.lines[i])
                << sf::String(c.text).toAnsiString() << " line " << i;
    }
}

TEST(MultilineText, SplitEscapedLinesReplacesTheLines)
{
    MultilineText text;
    text.SplitEscapedLines("a\\nb");
    text.SplitEscapedLines("c");
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_EQ(text.lines[0], sf::String("c"));
}
