/*
 * Loads small language files through the shared Localization instance and reads the texts back by
 * key. The cases cover how lines are split and trimmed, what stays in use after a failed load, and
 * how UTF-8 text is decoded. The instance outlives each test, so every test loads its own file
 * before it looks anything up. Console output is captured because the messages are part of what is
 * checked.
 */
#include "engine/Localization.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using Torvane::Localization;

namespace
{
TEST(Localization, ParsesKeyValueLines)
{
    TempWorkDir dir(false);
    // The first "=" splits the line and blanks around both halves go, so this gives the key
    // "menu.title" and a value that keeps its own "=".
    WriteFile("test.lang", "  menu.title \t=  Cindrake = the game  \n"
                           " \t \n"
                           "\n"
                           "no separator here\n"
                           "dup=first\n"
                           "dup=second\n"
                           "crlf=windows line\r\n"
                           "empty=\n"
                           "=nameless\n");
    CaptureOutput capture;
    ASSERT_TRUE(Localization::Instance().LoadFile("test.lang", "TEST"));

    const struct
    {
        const char* key;
        const char* value;
    } cases[] = {
        {"menu.title", "Cindrake = the game"},
        {"dup", "first"},
        {"crlf", "windows line"},
        {"empty", ""},
        {"", "nameless"},
    };
    for (const auto& c : cases)
    {
        // Get answers a missing key with the key itself, so Has is what proves that the entry was
        // really stored.
        EXPECT_TRUE(Localization::Instance().Has(c.key)) << c.key;
        EXPECT_EQ(Localization::Get(c.key).toAnsiString(), c.value) << c.key;
    }
    // Only the line without "=" is reported; the blank ones are skipped silently.
    EXPECT_EQ(capture.Out(), "Found invalid line in \"test.lang\": no separator here\n"
                             "Set language to: TEST\n");
}

TEST(Localization, AFailedReloadKeepsTheTextsInUse)
{
    TempWorkDir dir(false);
    WriteFile("good.lang", "mainmenu.play=Jouer\n");
    CaptureOutput capture;
    ASSERT_TRUE(Localization::Instance().LoadFile("good.lang", "FR_FR"));
    EXPECT_FALSE(Localization::Instance().LoadFile("missing.lang", "EN_US"));
    EXPECT_EQ(capture.Err(), "Failed to open file: \"missing.lang\"\n");
    // The language must not be announced when its file could not be opened.
    EXPECT_EQ(capture.Out().find("Set language to: EN_US"), std::string::npos);
    EXPECT_EQ(Localization::Get("mainmenu.play").toAnsiString(), "Jouer");
}

TEST(Localization, AMissingKeyShowsTheKey)
{
    TempWorkDir dir(false);
    WriteFile("a.lang", "a=b\n");
    CaptureOutput capture;
    Localization::Instance().LoadFile("a.lang", "A");
    EXPECT_EQ(Localization::Get("settings.nothing").toAnsiString(), "settings.nothing");
}

TEST(Localization, TwoByteLettersComeBackAsOneCharacter)
{
    TempWorkDir dir(false);
    WriteFile("fr.lang", "settings.title=Paramètres\n");
    CaptureOutput capture;
    Localization::Instance().LoadFile("fr.lang", "FR_FR");
    const sf::String text = Localization::Get("settings.title");
    // The word has 10 letters but takes 11 bytes in UTF-8, so a byte-wise conversion would give 11
    // here.
    EXPECT_EQ(text.getSize(), 10u);
    // Index 5 is the accented letter, code point U+00E8, stored in the file as two bytes.
    EXPECT_EQ(text[5], sf::Uint32(0xE8));
}

TEST(Localization, LoadsTheLanguageFileOfTheGame)
{
    TempWorkDir dir;
    CaptureOutput capture;
    Localization::Instance().Load(1);
    EXPECT_NE(capture.Out().find("Set language to: FR_FR"), std::string::npos);
    EXPECT_EQ(Localization::Get("mainmenu.play").toAnsiString(), "Jouer");
    // Any value but 1 is English.
    Localization::Instance().Load(7);
    EXPECT_NE(capture.Out().find("Set language to: EN_US"), std::string::npos);
    // The second load replaces the French text, although a repeated key within one file keeps its
    // first value.
    EXPECT_EQ(Localization::Get("mainmenu.play").toAnsiString(), "Play");
    EXPECT_EQ(capture.Err(), "");
}
} // namespace
