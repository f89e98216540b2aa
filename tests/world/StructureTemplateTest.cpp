// Structure template files: the byte layout, reading back what was written, refusing damaged
// files whole, where a template lands in the world and how a stamped chest's slots are decided.
#include "world/StructureTemplate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using testsupport::CaptureOutput;

namespace
{
// Little-endian field writers for hand-made files.
struct Bytes
{
    std::string s;
    // Appends the low n bytes of v, lowest first, so U(0x0102, 2) gives 02 01. n may be at most 8,
    // since a shift by 64 bits or more is undefined. It returns the object itself so that a record
    // can be written as one chain in file order.
    Bytes& U(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // A negative value goes out in two's complement: -1 becomes four bytes of FF.
    Bytes& I32(int32_t v) { return U(static_cast<uint32_t>(v), 4); }
    Bytes& U32(uint32_t v) { return U(v, 4); }
    Bytes& F32(float v)
    {
        // The bit pattern is copied, not the number converted: 50.0f is 0x42480000 and is written
        // as 00 00 48 42.
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        return U(raw, 4);
    }
    Bytes& Str(const std::string& v)
    {
        // A string is an 8-byte length followed by its characters, with no terminator, so "Gel"
        // takes 11 bytes and an empty string 8.
        U(v.size(), 8);
        s += v;
        return *this;
    }
    // Version, anchor and size of a small valid template.
    static Bytes Header(const std::string& version = "1.2")
    {
        // With the version "1.2" this is 27 bytes: 8 + 3 for the string and 4 x 4 for anchor and
        // size. The first block count therefore starts at byte 27, an offset the damaged-file
        // cases rely on.
        Bytes b;
        b.Str(version).I32(1).I32(2).I32(3).I32(4);
        return b;
    }
    // Three empty layers and no stations.
    Bytes& EmptyBody(int sectionsLeft = 8)
    {
        // The eight sections each start with a 4-byte count, in the order layers 0 to 2, chests,
        // warps, xp droppers, item droppers, spawners. A smaller argument writes only that many
        // zero counts: 3 before a hand-made chest section, 4 after it for the remaining ones.
        for (int i = 0; i < sectionsLeft; ++i)
            U32(0);
        return *this;
    }
};

// One of everything, with values whose bytes are easy to tell apart.
StructureTemplate Sample()
{
    StructureTemplate t;
    t.anchorX = 3;
    t.anchorY = -2;
    t.sizeX = 7;
    t.sizeY = 5;
    // Includes a negative cell and the largest id and data, 65535 and 255, so a field read with
    // the wrong sign or width shows up.
    t.layers[0] = {{0, 0, 3, 0}, {6, 4, 131, 7}, {-1, 9, 65535, 255}};
    t.layers[1] = {{2, 1, 58, 2}};
    t.layers[2] = {{3, 3, 87, 0}, {4, 3, 79, 11}};
    // Entries with no name, a negative quantity or a zero chance must survive the file unchanged.
    // What they mean for a slot is decided later, in PlanChest. The second chest covers an entry
    // count of zero.
    t.chests = {{1, 4, {{"Raw_Iron", 5, 100.0f}, {"", 0, 12.5f}, {"Potion", -3, 0.0f}}}, {5, 4, {}}};
    t.warps = {{2, 2, "Surface gate"}, {4, 2, ""}};
    t.xpDroppers = {{0, 1, 150}};
    t.itemDroppers = {{6, 0, "Shell", 2}};
    t.spawners = {{3, 4, "Slime"}, {4, 4, "Crow"}};
    return t;
}

// Parses while holding back the printed text, so a test can check the result and the message
// together. With a null out the text is dropped; otherwise the previous content of out is
// replaced.
std::optional<StructureTemplate> ParseQuiet(std::string_view bytes, std::string* out = nullptr)
{
    CaptureOutput capture;
    auto t = StructureTemplate::Parse(bytes, "Test");
    if (out) *out = capture.Out();
    return t;
}
} // namespace

TEST(StructureTemplateFormat, BytesAreLaidOutFieldByField)
{
    StructureTemplate t;
    t.anchorX = 1;
    t.anchorY = 2;
    t.sizeX = 3;
    t.sizeY = 4;
    t.layers[1] = {{-1, 5, 0x0102, 9}};
    t.chests = {{7, 8, {{"Gel", 2, 50.0f}}}};
    t.warps = {{1, 1, "W"}};
    t.xpDroppers = {{2, 2, 30}};
    t.itemDroppers = {{3, 3, "Stick", 4}};
    t.spawners = {{5, 5, "Crow"}};

    // The expected bytes are built by hand, without Serialize. A round trip alone would miss a
    // mistake made the same way in writing and reading.
    Bytes expected = Bytes::Header();
    expected.U32(0);                                     // layer 0
    // A block record is x, y, a 2-byte id and 1 byte of data, 11 bytes in all.
    expected.U32(1).I32(-1).I32(5).U(0x0102, 2).U(9, 1); // layer 1
    expected.U32(0);                                     // layer 2
    // A chest is its cell and an entry count, then for each entry the name, quantity and chance.
    expected.U32(1).I32(7).I32(8).U32(1).Str("Gel").I32(2).F32(50.0f);
    expected.U32(1).I32(1).I32(1).Str("W");
    expected.U32(1).I32(2).I32(2).I32(30);
    expected.U32(1).I32(3).I32(3).Str("Stick").I32(4);
    expected.U32(1).I32(5).I32(5).Str("Crow");

    const auto bytes = t.Serialize();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, expected.s);
}

TEST(StructureTemplateFormat, WrittenFileReadsBackFieldByField)
{
    testsupport::TempWorkDir dir(false);
    const StructureTemplate t = Sample();
    ASSERT_TRUE(t.Write("Sample.bin"));
    CaptureOutput capture;
    const auto back = StructureTemplate::Read("Sample.bin", "Sample");
    ASSERT_TRUE(back);
    EXPECT_EQ(capture.Out(), "");
    // Sample() sets no version, so the expected one is spelled out here.
    EXPECT_EQ(back->version, "1.2");
    EXPECT_EQ(back->anchorX, 3);
    EXPECT_EQ(back->anchorY, -2);
    EXPECT_EQ(back->sizeX, 7);
    EXPECT_EQ(back->sizeY, 5);
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ(back->layers[layer], t.layers[layer]) << "layer " << layer;
    EXPECT_EQ(back->chests, t.chests);
    EXPECT_EQ(back->warps, t.warps);
    EXPECT_EQ(back->xpDroppers, t.xpDroppers);
    EXPECT_EQ(back->itemDroppers, t.itemDroppers);
    EXPECT_EQ(back->spawners, t.spawners);
    EXPECT_FALSE(std::filesystem::exists("Sample.bin.tmp"));
}

TEST(StructureTemplateFormat, LoadReadsFromTheStructuresFolderByName)
{
    testsupport::TempWorkDir dir(false);
    std::filesystem::create_directories("Assets/Structures/Creator");
    ASSERT_TRUE(Sample().Write("Assets/Structures/Creator/CreatorPortal.bin"));
    EXPECT_EQ(StructureTemplate::PathOf("Creator/CreatorPortal"),
              std::filesystem::path("Assets/Structures/Creator/CreatorPortal.bin"));
    // Load takes the name without folder or extension, the same form PathOf turns into a path.
    const auto t = StructureTemplate::Load("Creator/CreatorPortal");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, Sample());
}

TEST(StructureTemplateFormat, MissingFileIsReportedWithItsQuotedPath)
{
    testsupport::TempWorkDir dir(false);
    CaptureOutput capture;
    EXPECT_FALSE(StructureTemplate::Load("Trees/Oak_\"9\\x"));
    // Inside the quotes of the message, a quote or backslash in the name gets a backslash in front
    // of it.
    EXPECT_EQ(capture.Out(),
              "Failed to open Structure file at: \"Assets/Structures/Trees/Oak_\\\"9\\\\x.bin\"\n");
}

TEST(StructureTemplateFormat, OtherVersionsAreRefusedWithTheVersionMessage)
{
    // "1.20" and "1." show that the version is compared as whole text, neither as a number nor by
    // its beginning.
    for (const std::string version : {"1.3", "1.20", "1.", "", "2.2", "1,2"})
    {
        std::string out;
        // The body is complete, so the version is the only reason left to refuse the file.
        EXPECT_FALSE(ParseQuiet(Bytes::Header(version).EmptyBody().s, &out)) << version;
        EXPECT_EQ(out, "Structure: Test is on version: " + version + ", please re-export from the Editor!\n");
    }
}

TEST(StructureTemplateFormat, DamagedFilesAreRefusedWhole)
{
    // One byte over the limit and exactly at it, to pin down on which side the limit itself falls.
    const std::string longName(StructureTemplate::kMaxStringBytes + 1, 'x');
    const std::string maxName(StructureTemplate::kMaxStringBytes, 'x');
    struct Case
    {
        const char* what;
        std::string bytes;
        bool accepted;
        const char* problem; // part of the message
    };
    // Counts are checked against the bytes left before the records are read. In the "one past"
    // case two blocks need 22 bytes, but one record and 10 spare bytes make only 21.
    const std::vector<Case> cases = {
        {"empty file", "", false, "the file ends early at byte 0"},
        {"version length past 4 KiB", Bytes().U(uint64_t{1} << 62, 8).s, false, "is longer than 4096"},
        {"block count the file cannot hold", Bytes::Header().U32(0xFFFFFFFF).s, false,
         "a count of 4294967295 at byte 27 is more than the rest of the file holds"},
        {"block count one past the records present",
         Bytes::Header().U32(2).I32(0).I32(0).U(1, 2).U(0, 1).s + std::string(10, '\0'), false,
         "is more than the rest of the file holds"},
        {"chest entry count the file cannot hold",
         Bytes::Header().EmptyBody(3).U32(1).I32(0).I32(0).U32(1000).s, false,
         "is more than the rest of the file holds"},
        {"item name of 4097 bytes",
         Bytes::Header()
             .EmptyBody(3)
             .U32(1)
             .I32(0)
             .I32(0)
             .U32(1)
             .Str(longName)
             .I32(1)
             .F32(100)
             .EmptyBody(4)
             .s,
         false, "a string of 4097 bytes"},
        {"item name of exactly 4096 bytes",
         Bytes::Header().EmptyBody(3).U32(1).I32(0).I32(0).U32(1).Str(maxName).I32(1).F32(100).EmptyBody(4).s,
         true, ""},
        {"warp name longer than the rest of the file",
         Bytes::Header().EmptyBody(4).U32(1).I32(0).I32(0).U(100, 8).s + "abc", false, "the file ends early"},
        {"spawner count missing", Bytes::Header().EmptyBody(7).s, false, "the file ends early"},
    };
    for (const Case& c : cases)
    {
        std::string out;
        const auto t = ParseQuiet(c.bytes, &out);
        EXPECT_EQ(t.has_value(), c.accepted) << c.what;
        if (c.accepted)
        {
            EXPECT_EQ(out, "") << c.what;
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(out.rfind("Structure: Test is damaged (", 0), 0u) << c.what << ": " << out;
        EXPECT_NE(out.find(c.problem), std::string::npos) << c.what << ": " << out;
        EXPECT_NE(out.find("), please re-export from the Editor!\n"), std::string::npos) << c.what;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what;
    }
}

TEST(StructureTemplateFormat, AFileCutAtAnyByteIsRefused)
{
    const std::string whole = *Sample().Serialize();
    // The uncut file has to parse first; otherwise the refusals below would prove nothing about
    // the cuts.
    ASSERT_TRUE(ParseQuiet(whole));
    for (size_t length = 0; length < whole.size(); ++length)
    {
        std::string out;
        EXPECT_FALSE(ParseQuiet(std::string_view(whole).substr(0, length), &out)) << "cut at " << length;
        EXPECT_NE(out.find("is damaged"), std::string::npos) << "cut at " << length;
    }
}

TEST(StructureTemplateFormat, ChestEntriesPastTheSlotsAreReadAndDropped)
{
    Bytes b = Bytes::Header().EmptyBody(3);
    b.U32(1).I32(4).I32(5).U32(40);
    for (int i = 0; i < 40; ++i)
        b.Str("Item" + std::to_string(i)).I32(i + 1).F32(100.0f);
    // If the four surplus entries were not read through, their bytes would be taken for this warp
    // section.
    b.U32(1).I32(9).I32(9).Str("after").EmptyBody(3);

    std::string out;
    const auto t = ParseQuiet(b.s, &out);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->chests.size(), 1u);
    ASSERT_EQ(t->chests[0].entries.size(), 36u);
    EXPECT_EQ(t->chests[0].entries[35].item, "Item35");
    // The file was followed in step past the dropped entries.
    ASSERT_EQ(t->warps.size(), 1u);
    EXPECT_EQ(t->warps[0].name, "after");
    EXPECT_EQ(out, "Structure: Test has a chest at (4, 5) with 40 entries, only the first 36 are used\n");

    // A damaged file says only that it is damaged.
    EXPECT_FALSE(ParseQuiet(std::string_view(b.s).substr(0, b.s.size() - 1), &out));
    // The chest lies well before the missing last byte, so its notice has to wait until the whole
    // file has been read.
    EXPECT_EQ(out.find("only the first 36"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST(StructureTemplateFormat, TemplatesThatWouldNotReadBackAreNotWritten)
{
    testsupport::TempWorkDir dir(false);
    StructureTemplate tooMany;
    // One entry more than the 36 a chest can use; the warp name below is over the 4096-byte limit.
    // Parse would cut the first and refuse the second.
    tooMany.chests = {{0, 0, std::vector<StructureTemplate::ChestEntry>(37, {"Gel", 1, 100.0f})}};
    StructureTemplate longName;
    longName.warps = {{0, 0, std::string(5000, 'w')}};
    for (const StructureTemplate* t : {&tooMany, &longName})
    {
        CaptureOutput capture;
        EXPECT_FALSE(t->Write("Bad.bin"));
        EXPECT_NE(capture.Out().find("Structure cannot be written: "), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists("Bad.bin"));
    }
}

TEST(StructurePlacementTest, EdgesOfTheWorld)
{
    StructureTemplate t;
    t.anchorX = 2;
    t.anchorY = 3;
    t.sizeX = 10;
    t.sizeY = 6;
    const uint32_t width = 512, height = 2048;
    struct Case
    {
        int64_t x, y;
        bool fits;
    };
    // The template's corner lands at the position minus the anchor. For x = width - 8 that is 504
    // - 2 = 502, and 502 + 10 columns end exactly at 512; for y = height - 3 it is 2042, and 2042
    // + 6 rows end at 2048.
    const Case cases[] = {
        {2, 3, true},                  // top-left corner on cell (0, 0)
        {1, 3, false},                 // one column left of the world
        {2, 2, false},                 // one row above it
        {width - 8, 3, true},          // right edge exactly on the world's width
        {width - 7, 3, false},         // one more
        {100, height - 3, true},       // bottom edge exactly on the world's height
        {100, height - 2, false},      // one more
        {int64_t{1} << 40, 10, false}, // far past any edge, no wrap
        {-5, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StructurePlacement::Fit(t, c.x, c.y, width, height).has_value(), c.fits)
            << c.x << ", " << c.y;

    // Anchors far outside the 32-bit range of a cell do not wrap into the world.
    t.anchorX = std::numeric_limits<int32_t>::min();
    // 10 minus the smallest anchor is 2147483658, which would turn negative in a signed 32-bit
    // integer.
    EXPECT_FALSE(StructurePlacement::Fit(t, 10, 10, width, height));
    t.anchorX = std::numeric_limits<int32_t>::max();
    EXPECT_FALSE(StructurePlacement::Fit(t, 10, 10, width, height));
}

TEST(StructurePlacementTest, CellsOutsideTheWorldAreSkipped)
{
    StructureTemplate t;
    t.anchorX = 1;
    t.anchorY = 1;
    t.sizeX = 4;
    t.sizeY = 4;
    // Records outside the declared size: left of the world, past its right edge, past 16 bits.
    t.layers[0] = {{0, 0, 3, 0}, {-2, 1, 4, 0}, {3, 3, 5, 0}, {200, 0, 6, 0}, {70000, 0, 7, 0}};
    t.layers[2] = {{5, 1, 87, 0}};
    const auto p = StructurePlacement::Fit(t, 1, 1, 256, 2048);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->OriginX(), 0);
    EXPECT_EQ(p->OriginY(), 0);
    std::vector<std::tuple<int, int, int, uint16_t>> placed;
    p->ForEachBlock(t, [&](int layer, StructureCell cell, uint16_t id, uint8_t)
                    { placed.emplace_back(layer, cell.x, cell.y, id); });
    // Blocks arrive layer by layer and in the order of their records.
    const std::vector<std::tuple<int, int, int, uint16_t>> expected = {
        {0, 0, 0, 3}, {0, 3, 3, 5}, {0, 200, 0, 6}, {2, 5, 1, 87}};
    EXPECT_EQ(placed, expected);
    EXPECT_FALSE(p->CellOf(-1, 0));
    EXPECT_FALSE(p->CellOf(0, 2048));
    EXPECT_EQ(p->CellOf(255, 2047), (StructureCell{255, 2047}));
}

TEST(StructureChest, SlotsFollowTheirRolls)
{
    StructureTemplate::Chest chest{0,
                                   0,
                                   {{"Raw_Iron", 5, 100.0f},
                                    {"Gel", 2, 100.0f},
                                    {"Stick", 1, 100.0f},
                                    {"Potion", 1, 0.0f},
                                    {"", 3, 100.0f},
                                    {"Shell", 0, 100.0f},
                                    {"Shell", -2, 100.0f},
                                    {"Skull", 1, 40.0f}}};
    using A = ChestSlotFill::Action;
    // An entry wins when its roll is not above its chance: 40 still fills at 40.0 and 41 does not,
    // and a chance of 0 wins on a roll of 0. A losing entry leaves its slot as it is, which
    // differs from emptying it.
    struct Case
    {
        int roll;
        A potion;
        A skull;
    };
    // 99 is the highest live roll, 100 the highest roll during generation.
    for (const Case& c :
         {Case{0, A::Fill, A::Fill}, Case{40, A::Leave, A::Fill}, Case{41, A::Leave, A::Leave},
          Case{99, A::Leave, A::Leave}, Case{100, A::Leave, A::Leave}})
    {
        int rolls = 0;
        const auto plan = PlanChest(chest,
                                    [&]
                                    {
                                        ++rolls;
                                        return c.roll;
                                    });
        // Entries without an item or quantity use up a roll as well, so the number of rolls
        // depends only on the number of entries.
        EXPECT_EQ(rolls, 8) << "one roll per entry";
        for (int i : {0, 1, 2})
        {
            EXPECT_EQ(plan[i].action, A::Fill) << "roll " << c.roll << " slot " << i;
            // The plan points into the chest's own entries, so the chest must outlive it.
            EXPECT_EQ(plan[i].entry, &chest.entries[i]);
        }
        EXPECT_EQ(plan[3].action, c.potion) << "roll " << c.roll;
        for (int i : {4, 5, 6}) // no item, or no quantity: the slot is emptied
            EXPECT_EQ(plan[i].action, A::Empty) << "roll " << c.roll << " slot " << i;
        EXPECT_EQ(plan[7].action, c.skull) << "roll " << c.roll;
        // Slots beyond the last entry are emptied, not left alone.
        for (size_t i = 8; i < plan.size(); ++i)
            EXPECT_EQ(plan[i].action, A::Empty) << "slot " << i;
    }
}

TEST(StructureChest, ThreeCertainEntriesFillTheFirstThreeSlots)
{
    // Entries with the same item are not merged: each keeps the slot of its own index.
    const StructureTemplate::Chest chest{0, 0, {{"Gel", 1, 100.0f}, {"Gel", 2, 100.0f}, {"Gel", 3, 100.0f}}};
    const auto plan = PlanChest(chest, [] { return 99; });
    for (size_t i = 0; i < plan.size(); ++i)
        EXPECT_EQ(plan[i].action, i < 3 ? ChestSlotFill::Action::Fill : ChestSlotFill::Action::Empty) << i;
}
