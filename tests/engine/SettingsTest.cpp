/*
 * Checks how the settings record is read from and written to Settings.cfg. The fixture rebuilds
 * the singleton before each test and gives it the window values the expected text assumes, so
 * tests start from the same record. A test then either writes a file, calls Load() and looks at
 * the fields, or sets fields, calls Save() and compares the text. kFirstStart serves both as the
 * expected default output and as the template for edited files, so the line indexes used in the
 * tests count its lines from 0, blank lines and section headers included.
 */
#include "engine/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <utility>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using Torvane::Settings;

namespace
{
// What the first start writes: the defaults with the window main configures before loading.
const char* const kFirstStart = "Well well well... What do we have here?\n"
                                "\n"
                                "[General]\n"
                                "Language=EN_US\n"
                                "GraphicsPreset=1\n"
                                "SimulationDistance=2\n"
                                "CameraZoom=1\n"
                                "UIScale=1\n"
                                "ShowTutorialHints=1\n"
                                "\n"
                                "[Display]\n"
                                "Fullscreen=0\n"
                                "VSync=0\n"
                                "FPSLimit=60\n"
                                "WindowWidth=1280\n"
                                "WindowHeight=720\n"
                                "\n"
                                "[Sound]\n"
                                "MasterVolume=70\n"
                                "MusicVolume=100\n"
                                "UIVolume=100\n"
                                "SFXVolume=100\n"
                                "\n"
                                "[Input]\n"
                                "ControllerDeadZone=50\n";

// Blank lines are kept as empty strings, which the line indexes depend on. The final newline adds
// no extra entry, so Join(Lines(kFirstStart)) gives back exactly kFirstStart.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Settings::Destroy(); }

    void Reset()
    {
        // Destroying first makes Instance() start a new record; otherwise values from an earlier
        // load would survive in the fields not set below.
        Settings::Destroy();
        Settings& s = Settings::Instance();
        // As main leaves the record before the file is read.
        s.FPSLimit = 60;
        s.Fullscreen = false;
        s.VSync = false;
        s.WindowWidth = 1280;
        s.WindowHeight = 720;
    }

    // Asks for the instance on every call, so it still reaches the current record after Reset()
    // has replaced it.
    Settings& S() { return Settings::Instance(); }

    // Loads the first-start file with line `index` (0-based) replaced.
    void LoadWithLine(size_t index, const std::string& line)
    {
        auto lines = Lines(kFirstStart);
        // at() throws on an index past the end, so a wrong line number fails the test instead of
        // writing out of bounds.
        lines.at(index) = line;
        WriteFile("Settings.cfg", Join(lines));
        CaptureOutput quiet;
        S().Load();
    }

    // Built before SetUp() and torn down after TearDown(), so the directory outlives the record
    // that works in it.
    TempWorkDir dir{false};
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultsByteForByte)
{
    CaptureOutput capture;
    S().ControllerIndex = 3; // never saved
    // With no file to read, Load() writes one from the current record, which is why the message
    // below is the one for saving.
    S().Load();
    EXPECT_EQ(ReadFile("Settings.cfg"), kFirstStart);
    EXPECT_EQ(capture.Out(), "Saved Settings.\n");
    EXPECT_EQ(capture.Err(), "");
}

TEST_F(SettingsFile, RoundTripKeepsEveryValue)
{
    Settings& s = S();
    s.Language = 1;
    s.GraphicsPreset = 2;
    s.SimulationDistance = 3.5f;
    s.CameraZoom = 1.25f;
    s.UIScale = 0.75f;
    s.ShowTutorialHints = false;
    s.Fullscreen = true;
    s.VSync = true;
    s.FPSLimit = 144;
    s.WindowWidth = 1600;
    s.WindowHeight = 900;
    s.MasterVolume = 35;
    s.MusicVolume = 0;
    s.UIVolume = 55;
    s.SFXVolume = 100;
    s.ControllerDeadZone = 12.5f;
    {
        // The inner scope ends this capture before the next one starts, so the later check sees
        // only the message from loading.
        CaptureOutput quiet;
        s.Save();
    }
    const std::string text = ReadFile("Settings.cfg");
    // The newlines on both sides make the search match a whole line. Language is held as a number
    // but saved as a code: 1 becomes FR_FR.
    EXPECT_NE(text.find("\nLanguage=FR_FR\n"), std::string::npos);
    EXPECT_NE(text.find("\nUIScale=0.75\n"), std::string::npos);

    // Dropping the record means the values checked below come from the file and not from the
    // assignments above. The reference s must not be used from here on.
    Settings::Destroy();
    CaptureOutput capture;
    Settings& r = Settings::Instance();
    r.Load();
    EXPECT_EQ(capture.Out(), "Loaded Settings.\n");
    EXPECT_EQ(r.Language, 1u);
    EXPECT_EQ(r.GraphicsPreset, 2u);
    EXPECT_FLOAT_EQ(r.SimulationDistance, 3.5f);
    EXPECT_FLOAT_EQ(r.CameraZoom, 1.25f);
    EXPECT_FLOAT_EQ(r.UIScale, 0.75f);
    EXPECT_FALSE(r.ShowTutorialHints);
    EXPECT_TRUE(r.Fullscreen);
    EXPECT_TRUE(r.VSync);
    EXPECT_EQ(r.FPSLimit, 144u);
    EXPECT_EQ(r.WindowWidth, 1600u);
    EXPECT_EQ(r.WindowHeight, 900u);
    EXPECT_EQ(r.MasterVolume, 35u);
    EXPECT_EQ(r.MusicVolume, 0u);
    EXPECT_EQ(r.UIVolume, 55u);
    EXPECT_EQ(r.SFXVolume, 100u);
    EXPECT_FLOAT_EQ(r.ControllerDeadZone, 12.5f);
    // Saving what was read gives the same bytes.
    EXPECT_EQ(r.ToText(), text);
}

TEST_F(SettingsFile, ValuesAreReadByLinePositionWhateverTheKeySays)
{
    // Because position alone decides, adding, removing or moving a line in the format shifts which
    // field each later line fills, and files already saved would be misread.
    auto lines = Lines(kFirstStart);
    lines[18] = "SFXVolume=10";    // the MasterVolume line
    lines[21] = "MasterVolume=40"; // the SFXVolume line
    lines[14] = "Width=1024";      // the WindowWidth line
    WriteFile("Settings.cfg", Join(lines));
    CaptureOutput quiet;
    S().Load();
    EXPECT_EQ(S().MasterVolume, 10u);
    EXPECT_EQ(S().SFXVolume, 40u);
    EXPECT_EQ(S().WindowWidth, 1024u);
}

TEST_F(SettingsFile, AShortFileLeavesTheRestAsItWas)
{
    auto lines = Lines(kFirstStart);
    lines[3] = "Language=FR_FR";
    lines.resize(8); // ends after UIScale
    WriteFile("Settings.cfg", Join(lines));
    // Both values differ from the defaults (1 and 70), so the test can tell a field that was left
    // alone from one that was set back to its default.
    S().ShowTutorialHints = false;
    S().MasterVolume = 12;
    CaptureOutput quiet;
    S().Load();
    EXPECT_EQ(S().Language, 1u);
    EXPECT_FALSE(S().ShowTutorialHints);
    EXPECT_EQ(S().MasterVolume, 12u);
    EXPECT_EQ(S().WindowWidth, 1280u);
}

// One value line at a time, edited by hand: what the field holds afterwards.
struct ValueCase
{
    size_t line;
    std::string text;
    // Returns double so that flags, whole numbers and floats fit one table. The fractions used,
    // such as 0.75 and 25.5, are exact in binary, so widening from float does not upset the
    // comparison.
    std::function<double(const Settings&)> field;
    double expected;
};

TEST_F(SettingsFile, HandEditedValuesParseOrKeepThePreviousValue)
{
    auto preset = [](const Settings& s) { return double(s.GraphicsPreset); };
    auto language = [](const Settings& s) { return double(s.Language); };
    auto fps = [](const Settings& s) { return double(s.FPSLimit); };
    auto width = [](const Settings& s) { return double(s.WindowWidth); };
    auto master = [](const Settings& s) { return double(s.MasterVolume); };
    auto uiScale = [](const Settings& s) { return double(s.UIScale); };
    auto zoom = [](const Settings& s) { return double(s.CameraZoom); };
    auto hints = [](const Settings& s) { return double(s.ShowTutorialHints); };
    auto deadZone = [](const Settings& s) { return double(s.ControllerDeadZone); };

    // Parsing takes the leading number and ignores what follows, then checks the range: "2abc"
    // gives 2, but "3abc" gives 3, which is refused, so the preset stays 1. For a refused line the
    // expected value is therefore the one in kFirstStart. Pairs such as 799 and 800 pin the exact
    // limits.
    const std::vector<ValueCase> cases = {
        {3, "Language=FR_FR", language, 1},
        {3, "Language= FR_FR trailing", language, 1},
        {3, "Language=fr_fr", language, 0}, // exact and case-sensitive
        {4, "GraphicsPreset=2abc", preset, 2},
        {4, "GraphicsPreset=0", preset, 0},
        {4, "GraphicsPreset=3abc", preset, 1}, // 3 is no preset
        {4, "GraphicsPreset=abc", preset, 1},
        {4, "GraphicsPreset=-1", preset, 1},
        {4, "GraphicsPreset=+2", preset, 2},
        {4, "GraphicsPreset=-0", preset, 0},
        {13, "FPSLimit=3abc", fps, 3},
        {13, "FPSLimit=", fps, 60},
        {13, "FPSLimit 144", fps, 60}, // no "=": the field keeps its value
        {14, "WindowWidth=-1", width, 1280},
        {14, "WindowWidth=0", width, 1280},
        {14, "WindowWidth=abc", width, 1280},
        {14, "WindowWidth=99999999999", width, 1280},
        {14, "WindowWidth=800", width, 800},
        {14, "WindowWidth=799", width, 1280}, // smaller than the screens are laid out for
        {14, "WindowWidth=1", width, 1280},
        {15, "WindowHeight=599", [](const Settings& s) { return double(s.WindowHeight); }, 720},
        {15, "WindowHeight=600", [](const Settings& s) { return double(s.WindowHeight); }, 600},
        {18, "MasterVolume=101", master, 70},
        {18, "MasterVolume=30abc", master, 30},
        {18, "MasterVolume=0", master, 0},
        {7, "UIScale==1.5", uiScale, 1}, // the value text starts with the second "="
        {7, "UIScale=0", uiScale, 1},
        {7, "UIScale=nan", uiScale, 1},
        {7, "UIScale=0.75", uiScale, 0.75},
        {6, "CameraZoom=-2", zoom, 1},
        {6, "CameraZoom=2.5", zoom, 2.5}, // more than the screens offer, still a zoom
        {5, "SimulationDistance=127", [](const Settings& s) { return double(s.SimulationDistance); }, 127},
        {8, "ShowTutorialHints=0", hints, 0},
        {8, "ShowTutorialHints=2", hints, 1},
        {24, "ControllerDeadZone=150", deadZone, 50},
        {24, "ControllerDeadZone=25.5", deadZone, 25.5},
    };
    for (const auto& c : cases)
    {
        // Needed for each case, since a refused value is judged by what was there before. Without
        // it, width 799 would find the 800 accepted just above it, not 1280.
        Reset();
        LoadWithLine(c.line, c.text);
        EXPECT_DOUBLE_EQ(c.field(S()), c.expected) << c.text;
    }
}

// Numbers too large for their field, or for what the game does with them, are refused like any
// other bad value: the previous value stays and is what the next save writes.
TEST_F(SettingsFile, NumbersOutOfRangeKeepThePreviousValueAndAreNotWrittenBack)
{
    // The range has to be checked before narrowing: 4294967296 is 2^32 and would turn into 0, a
    // valid preset, if cut to 32 bits. 1e40 does not fit a float at all, while 1e30 does and is
    // refused by the field's own limit. For SimulationDistance that limit lies between 127,
    // accepted in the table above, and 128.
    const std::vector<std::pair<size_t, std::string>> cases = {
        {4, "GraphicsPreset=4294967298"}, // would wrap to 2 through a 32-bit int
        {4, "GraphicsPreset=4294967296"},
        {4, "GraphicsPreset=99999999999999999999999"},
        {4, "GraphicsPreset=-4294967295"},
        {5, "SimulationDistance=1e30"},
        {5, "SimulationDistance=128"},
        {5, "SimulationDistance=inf"},
        {6, "CameraZoom=1e30"},
        {7, "UIScale=3.4e38"},
        {13, "FPSLimit=4294967296"},
        {15, "WindowHeight=18446744073709551617"},
        {19, "MusicVolume=4294967396"},
        {24, "ControllerDeadZone=1e40"},
    };
    for (const auto& [line, text] : cases)
    {
        Reset();
        LoadWithLine(line, text);
        CaptureOutput quiet;
        S().Save();
        // Comparing the whole file shows two things at once: the bad text is replaced by the
        // previous value, so SimulationDistance=128 is saved as 2 again, and no other line was
        // disturbed.
        EXPECT_EQ(ReadFile("Settings.cfg"), kFirstStart) << text;
    }
}

TEST_F(SettingsFile, AnUnreadableFileIsSetAsideNotOverwritten)
{
    // A folder where the file should be: it cannot be read as settings.
    std::filesystem::create_directory("Settings.cfg");
    // The file inside gives the test something to find again, proving that the folder was moved
    // and not deleted.
    WriteFile("Settings.cfg/inside", "keep me");
    CaptureOutput capture;
    S().Load();
    EXPECT_NE(capture.Out().find("Failed to read Settings file: Settings.cfg"), std::string::npos);
    // Moving the folder to the .bad name frees Settings.cfg, so the same Load() can go on to write
    // the defaults there.
    EXPECT_EQ(ReadFile("Settings.cfg.bad/inside"), "keep me");
    EXPECT_EQ(ReadFile("Settings.cfg"), kFirstStart);
}

TEST_F(SettingsFile, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    WriteFile("Settings.cfg", "old");
    // Save() writes to the .tmp name first and replaces the real file only once that has worked. A
    // folder already holding that name makes the first step fail, so the old content is never
    // touched.
    std::filesystem::create_directory("Settings.cfg.tmp"); // the write aside cannot happen
    CaptureOutput capture;
    S().Save();
    // A failed save is reported on the error stream, whereas the failed read in the test above is
    // reported on standard output.
    EXPECT_EQ(capture.Err(), "Failed to save to Settings file.\n");
    EXPECT_EQ(capture.Out().find("Saved Settings."), std::string::npos);
    EXPECT_EQ(ReadFile("Settings.cfg"), "old");
}
} // namespace
