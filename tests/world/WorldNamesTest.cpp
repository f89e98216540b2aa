// World folder names and typed seeds: which names may become a world's folder, when a name is
// already taken in the worlds folder, and how a seed text becomes a 32-bit seed.
#include "world/WorldNames.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

// Each rejected name has to report one particular problem, so the order of the checks matters
// where several apply: "../x" is a Separator problem although it also starts with a dot, and "..."
// is an Edge problem because only one or two dots count as DotName.
TEST(WorldNames, OnlyPlainSingleComponentNamesAreAccepted)
{
    const struct
    {
        std::string name;
        WorldNameProblem problem;
    } cases[] = {
        {"My World", WorldNameProblem::None},
        {"a.b", WorldNameProblem::None},
        {"Nouveau monde é", WorldNameProblem::None},
        {"-", WorldNameProblem::None},
        {"", WorldNameProblem::Empty},
        {".", WorldNameProblem::DotName},
        {"..", WorldNameProblem::DotName},
        {"...", WorldNameProblem::Edge},
        {"a/b", WorldNameProblem::Separator},
        {"/", WorldNameProblem::Separator},
        {"a\\b", WorldNameProblem::Separator},
        {"../x", WorldNameProblem::Separator},
        {std::string("a\tb"), WorldNameProblem::Control},
        {std::string("a\nb"), WorldNameProblem::Control},
        {std::string("a\x7f"), WorldNameProblem::Control},
        {"a\xc2\x85", WorldNameProblem::Control}, // U+0085, a C1 control
        {" a", WorldNameProblem::Edge},
        {"a ", WorldNameProblem::Edge},
        {".hidden", WorldNameProblem::Edge},
        {"name.", WorldNameProblem::Edge},
        {"\xff", WorldNameProblem::BadEncoding},
        {"a\xc3", WorldNameProblem::BadEncoding},        // cut in the middle of a character
        {"\xc0\xaf", WorldNameProblem::BadEncoding},     // an over-long "/"
        {"\xed\xa0\x80", WorldNameProblem::BadEncoding}, // a surrogate half
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CheckWorldName(c.name), c.problem) << "\"" << c.name << "\"";
        // The yes-or-no check has to agree with the detailed one for every row, so a caller may
        // use either.
        EXPECT_EQ(IsValidWorldName(c.name), c.problem == WorldNameProblem::None) << "\"" << c.name << "\"";
    }
}

class WorldsFolder : public ::testing::Test
{
protected:
    testsupport::TempWorkDir dir{false};
    // A relative path, resolved against the working directory at each call, so the temporary
    // directory has to be set up before anything is created here.
    const fs::path worlds = "Saves/Worlds";

    void SetUp() override
    {
        // A complete world, a half-written folder, a plain file and a dangling link.
        fs::create_directories(worlds / "Complete/Regions");
        testsupport::WriteFile(worlds / "Complete/settings.bin", "x");
        fs::create_directories(worlds / "Unfinished");
        testsupport::WriteFile(worlds / "notes", "not a world");
        // The target does not exist, so a check that follows links would call this name free,
        // although the entry still occupies it.
        fs::create_symlink("nowhere", worlds / "Link");
    }
};

// Whole names are compared with letter case ignored: "Complete-" stays free although "Complete" is
// a prefix of it. Folders without settings, plain files and dangling links count as much as
// complete worlds.
TEST_F(WorldsFolder, AnEntryOfAnyKindTakesItsNameInAnyLetterCase)
{
    const struct
    {
        std::string name;
        bool taken;
    } cases[] = {
        {"Complete", true}, {"COMPLETE", true}, {"complete", true}, {"Unfinished", true}, {"notes", true},
        {"Notes", true},    {"Link", true},     {"Fresh", false},   {"Complete-", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWorldNameTaken(worlds, c.name), c.taken) << c.name;
}

// The third argument names the world being renamed, whose own entry is skipped, even for a change
// of case only. Other entries still block the name, as "notes" does.
TEST_F(WorldsFolder, TheWorldBeingRenamedDoesNotTakeItsOwnName)
{
    EXPECT_FALSE(IsWorldNameTaken(worlds, "complete", "Complete"));
    EXPECT_FALSE(IsWorldNameTaken(worlds, "Complete", "Complete"));
    EXPECT_TRUE(IsWorldNameTaken(worlds, "notes", "Complete"));
}

TEST_F(WorldsFolder, FreeNamesGetDashesUntilNothingHasThem)
{
    // Lower case on purpose: "Complete" is taken, "Complete-" collides with this folder once case
    // is ignored, and so the first free name is "Complete--".
    fs::create_directories(worlds / "complete-");
    EXPECT_EQ(FreeWorldName(worlds, "Fresh"), "Fresh");
    EXPECT_EQ(FreeWorldName(worlds, "Complete"), "Complete--");
    EXPECT_EQ(FreeWorldName(worlds, "NOTES"), "NOTES-");
    // Renaming a world to a case variant of itself is no collision.
    EXPECT_EQ(FreeWorldName(worlds, "COMPLETE", "Complete"), "COMPLETE");
}

// A folder that does not exist yet is an ordinary state, not a listing failure, so the wanted name
// comes back without a dash.
TEST(WorldNames, AMissingWorldsFolderHoldsNothing)
{
    testsupport::TempWorkDir dir{false};
    EXPECT_FALSE(IsWorldNameTaken("Saves/Worlds", "Anything"));
    EXPECT_EQ(FreeWorldName("Saves/Worlds", "Anything"), "Anything");
}

// When the entries cannot be read, the answer is "taken", so an unknown collision is never
// reported as a free name.
TEST(WorldNames, AFolderThatCannotBeListedTakesEveryName)
{
    testsupport::TempWorkDir dir{false};
    // A plain file where the worlds folder should be cannot be listed.
    testsupport::WriteFile("Worlds", "");
    EXPECT_TRUE(IsWorldNameTaken("Worlds", "Anything"));
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is not a
// digit; with no digits the seed is 0.
TEST(WorldSeeds, SeedTextIsReadLikeAtoiWithinThe32BitRange)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct
    {
        std::string text;
        int32_t seed;
        // True only when the number lies outside the range: 2147483647 fits and leaves it false,
        // while 2147483648 gives the same seed with it true. Length alone does not decide, as the
        // zero-padded 42 shows.
        bool clamped;
    } cases[] = {
        {"", 0, false},
        {"12345", 12345, false},
        {"  42", 42, false},
        {"\t-17", -17, false},
        {"+8", 8, false},
        {"123abc", 123, false},
        {"abc123", 0, false},
        {"-", 0, false},
        {"- 5", 0, false},
        {"2147483647", kMax, false},
        {"-2147483648", kMin, false},
        {"2147483648", kMax, true},
        {"-2147483649", kMin, true},
        {"9999999999999999", kMax, true},
        {"-9999999999999999", kMin, true},
        {"00000000000000000042", 42, false},
    };
    for (const auto& c : cases)
    {
        // Starts as the opposite of the expected value, so the test fails if ParseSeed leaves the
        // flag unwritten.
        bool clamped = !c.clamped;
        EXPECT_EQ(ParseSeed(c.text, &clamped), c.seed) << "\"" << c.text << "\"";
        EXPECT_EQ(clamped, c.clamped) << "\"" << c.text << "\"";
    }
}
