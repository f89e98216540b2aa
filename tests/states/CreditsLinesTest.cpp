/*
 * Checks how credits text becomes display lines: which lines count as headings, how raw text is
 * split and trimmed, and which file a language number selects. The last test reads both language
 * files through the same path choice.
 */
#include "states/CreditsLines.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(CreditsLines, HeadingsAreFramedByDashesOnBothEnds)
{
    // Inner dashes do not matter, but "--" and "- -" fail because no text stands between the
    // dashes.
    const struct
    {
        const char* line;
        bool heading;
    } cases[] = {
        {"-- Team --", true}, {"- Art -", true},     {"-- Team", false}, {"Team --", false},
        {"- Art", false},     {"--", false},         {"- -", false},     {"Name", false},
        {"", false},          {"-- A - B --", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(credits::IsHeading(c.line), c.heading) << c.line;
}

TEST(CreditsLines, LinesAreTrimmedAndEmptyLinesKept)
{
    // CRLF, LF and a lone CR each end one line, so this text gives five.
    const auto lines = credits::Parse("  -- Team --\t\r\n  Ana \t\n\r\n\tBo\rCé");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "-- Team --");
    EXPECT_TRUE(lines[0].heading);
    EXPECT_EQ(lines[1].text, "Ana");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "Bo");
    EXPECT_EQ(lines[4].text, "Cé");
    EXPECT_TRUE(credits::Parse("").empty());
}

TEST(CreditsLines, TheFileFollowsTheLanguageAndBothExist)
{
    EXPECT_EQ(credits::FileFor(1), "Assets/Lang/Credits-FR_FR.lang");
    EXPECT_EQ(credits::FileFor(0), "Assets/Lang/Credits-EN_US.lang");
    // A number with no file of its own, such as 7, falls back to English.
    EXPECT_EQ(credits::FileFor(7), "Assets/Lang/Credits-EN_US.lang");
    testsupport::TempWorkDir dir;
    for (unsigned language : {0u, 1u})
    {
        const auto lines = credits::Read(credits::FileFor(language));
        ASSERT_TRUE(lines) << language;
        EXPECT_FALSE(lines->empty());
    }
    EXPECT_FALSE(credits::Read("Assets/Lang/Credits-XX_XX.lang"));
}
