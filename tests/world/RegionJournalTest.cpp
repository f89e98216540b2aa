// Rewriting slots of a region file through its journal, and finishing a rewrite that was cut.
#include "world/RegionJournal.h"
#include "support/TestSupport.h"
#include "world/Region.h"

#include <gtest/gtest.h>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
const std::filesystem::path kFile = "0_0.bin";

std::string SlotOf(char fill)
{
    return std::string(Region::kSlotBytes, fill);
}

std::string FileOf(char fill)
{
    return std::string(static_cast<size_t>(Region::kFileBytes), fill);
}

std::string Record(int slot, char fill)
{
    return std::string(1, static_cast<char>(slot)) + SlotOf(fill);
}
} // namespace

TEST(RegionJournal, WritesTheSlotsInPlaceAndLeavesNoJournal)
{
    TempWorkDir dir(false);
    WriteFile(kFile, FileOf('a'));
    ASSERT_TRUE(RegionJournal::WriteSlots(kFile, {{3, SlotOf('b')}, {63, SlotOf('c')}}));
    std::string expected = FileOf('a');
    expected.replace(3 * Region::kSlotBytes, Region::kSlotBytes, SlotOf('b'));
    expected.replace(63 * Region::kSlotBytes, Region::kSlotBytes, SlotOf('c'));
    EXPECT_EQ(ReadFile(kFile), expected);
    EXPECT_FALSE(std::filesystem::exists(RegionJournal::JournalPath(kFile)));

    // Slots that cannot be right are refused before anything is written.
    EXPECT_FALSE(RegionJournal::WriteSlots(kFile, {{64, SlotOf('d')}}));
    EXPECT_FALSE(RegionJournal::WriteSlots(kFile, {{1, "short"}}));
    EXPECT_EQ(ReadFile(kFile), expected);
}

TEST(RegionJournal, OpeningTheRegionFinishesACutWriteOrSetsADamagedJournalAside)
{
    struct Case
    {
        const char* what;
        std::string journal;    // left beside the file ("" for none)
        std::string unfinished; // a journal cut while written ("" for none)
        bool applied;
        const char* said;
    };
    const Case cases[] = {
        {"cut after the journal", Record(5, 'n') + Record(9, 'm'), "", true, "Finished an interrupted save"},
        {"cut while the journal was written", "", Record(5, 'n').substr(0, 100), false, ""},
        {"a damaged journal", Record(5, 'n').substr(0, 4000), "", false, "Found a damaged save journal"},
        {"a journal naming no slot", Record(70, 'n'), "", false, "Found a damaged save journal"},
    };
    for (const Case& c : cases)
    {
        TempWorkDir dir(false);
        WriteFile(kFile, FileOf('o'));
        const auto journal = RegionJournal::JournalPath(kFile);
        if (!c.journal.empty()) WriteFile(journal, c.journal);
        if (!c.unfinished.empty()) WriteFile(journal.string() + ".tmp", c.unfinished);
        CaptureOutput out;
        EXPECT_TRUE(RegionJournal::Recover(kFile)) << c.what;
        std::string expected = FileOf('o');
        if (c.applied)
        {
            expected.replace(5 * Region::kSlotBytes, Region::kSlotBytes, SlotOf('n'));
            expected.replace(9 * Region::kSlotBytes, Region::kSlotBytes, SlotOf('m'));
        }
        EXPECT_EQ(ReadFile(kFile), expected) << c.what;
        EXPECT_FALSE(std::filesystem::exists(journal)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(journal.string() + ".tmp")) << c.what;
        // A damaged journal is kept beside the region as it was.
        const bool damaged = !c.applied && !c.journal.empty();
        EXPECT_EQ(std::filesystem::exists(journal.string() + ".bad"), damaged) << c.what;
        if (damaged)
        {
            EXPECT_EQ(ReadFile(journal.string() + ".bad"), c.journal) << c.what;
        }
        EXPECT_NE(out.Out().find(c.said), std::string::npos) << c.what << ": " << out.Out();
    }
}

TEST(RegionJournal, NoSlotIsWrittenThroughALink)
{
    // A region file or a journal that is a link to a file outside: the journal's slots are never
    // copied through it, and what was there is kept aside.
    const std::filesystem::path outside = "Outside/target.bin";
    const struct
    {
        const char* what;
        std::filesystem::path link; // made a link to `outside`
        std::string target;         // what `outside` holds
    } cases[] = {
        {"a region file that is a link", kFile, FileOf('x')},
        {"a journal that is a link", RegionJournal::JournalPath(kFile), Record(5, 'n')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        WriteFile(outside, c.target);
        if (c.link != kFile) WriteFile(kFile, FileOf('o'));
        if (c.link == kFile) WriteFile(RegionJournal::JournalPath(kFile), Record(5, 'n'));
        std::filesystem::create_symlink(std::filesystem::absolute(outside), c.link);
        CaptureOutput out;
        EXPECT_TRUE(RegionJournal::Recover(kFile));
        EXPECT_EQ(ReadFile(outside), c.target);
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(RegionJournal::JournalPath(kFile))));
        // The journal (or the link in its place) is kept aside as it was.
        const std::filesystem::path aside = RegionJournal::JournalPath(kFile).string() + ".bad";
        if (c.link == kFile)
        {
            EXPECT_EQ(ReadFile(aside), Record(5, 'n'));
        }
        else
        {
            EXPECT_TRUE(std::filesystem::is_symlink(aside));
            EXPECT_EQ(ReadFile(kFile), FileOf('o')) << "the region keeps its bytes";
        }
        // Nor does a new write go through the link.
        if (c.link == kFile)
        {
            EXPECT_FALSE(RegionJournal::WriteSlots(kFile, {{3, SlotOf('b')}}));
            EXPECT_EQ(ReadFile(outside), c.target);
        }
    }
}
