// The world header "settings.bin": its byte layout and the headers that are refused.
#include "world/WorldHeader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Pins the 53-byte world header from both sides: where Encode puts each field, and what Decode
// makes of good, damaged and borderline bytes. Decode has three outcomes: no header and a reason
// in error, a header whose repaired list names the fields it replaced, or a header taken as it
// stands. Most tests start from the good header made here and spoil either its fields or its
// encoded bytes. Its places all differ, so two swapped fields would show. The small readers below
// take values straight from the bytes, so the layout is not checked by the decoder itself.
WorldHeader Sample()
{
    WorldHeader h;
    h.width = 16384;
    h.height = 2048;
    h.seed = -123456;
    h.spawnPoint = {10.5f, -400.0f};
    h.respawnPoint = {11.5f, -401.0f};
    h.playerPosition = {12.25f, -402.75f};
    h.castleCell = {3000, 1950};
    h.creatorPoint = {8000, 200};
    h.hadesDefeated = 1;
    return h;
}

// Reads four bytes, lowest first: 00 40 00 00 gives 0x4000, which is 16384. The caller makes sure
// that at + 4 stays within the string.
int32_t I32At(const std::string& bytes, size_t at)
{
    uint32_t u = 0;
    // Each char goes through uint8_t first; a negative char would otherwise be sign-extended and
    // fill the higher bytes with ones.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

// Inverts the bytes from "from" up to but not including "to", in its own copy, so the caller's
// good header stays intact.
std::string Flipped(std::string bytes, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
}

// Keeps the 32 bits and only changes their type: 0x41280000 reads as 10.5, where a numeric
// conversion would give a huge number.
float F32At(const std::string& bytes, size_t at)
{
    return std::bit_cast<float>(static_cast<uint32_t>(I32At(bytes, at)));
}
} // namespace

TEST(WorldHeader, FieldsSitAtTheirOffsetsLittleEndianAndRoundTrip)
{
    const WorldHeader h = Sample();
    const std::string bytes = h.Encode();
    // Thirteen four-byte fields at offsets 0 to 48, then the one-byte flag at 52. Asserted first
    // because the reads below index without a check.
    ASSERT_EQ(bytes.size(), 53u);
    EXPECT_EQ(I32At(bytes, 0), 16384);
    EXPECT_EQ(I32At(bytes, 4), 2048);
    EXPECT_EQ(I32At(bytes, 8), -123456);
    // -123456 is 0xFFFE1DC0 in two's complement.
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]), 0xC0); // low byte first
    EXPECT_EQ(F32At(bytes, 12), 10.5f);
    EXPECT_EQ(F32At(bytes, 16), -400.0f);
    EXPECT_EQ(F32At(bytes, 20), 11.5f);
    EXPECT_EQ(F32At(bytes, 24), -401.0f);
    EXPECT_EQ(F32At(bytes, 28), 12.25f);
    EXPECT_EQ(F32At(bytes, 32), -402.75f);
    EXPECT_EQ(I32At(bytes, 36), 3000);
    EXPECT_EQ(I32At(bytes, 40), 1950);
    EXPECT_EQ(I32At(bytes, 44), 8000);
    EXPECT_EQ(I32At(bytes, 48), 200);
    EXPECT_EQ(static_cast<uint8_t>(bytes[52]), 1);

    std::string error;
    const auto back = WorldHeader::Decode(bytes, error);
    ASSERT_TRUE(back) << error;
    // Encoding again compares all stored fields at once.
    EXPECT_EQ(back->Encode(), bytes);
}

TEST(WorldHeader, RefusesEverythingButExactly53BytesOfAKnownSizeWithItsPlacesInTheWorld)
{
    const std::string good = Sample().Encode();
    // Overwrites one little-endian field in a copy of the good header, so each case that uses it
    // has a single fault.
    auto withI32 = [&](size_t at, int32_t v)
    {
        std::string b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    // All three points have to be bad, since one good point would be used to repair the others.
    // They fail in different ways: not a number, far too large, and more than 256 cells left of
    // the world.
    WorldHeader lost = Sample();
    lost.spawnPoint.x = std::nanf("");
    lost.respawnPoint.y = 1e30f;
    lost.playerPosition.x = -300.0f;
    const std::string nowhere = lost.Encode();
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Cells are counted from 0, downwards for y, so column 16384 and row 2048 are the first ones
    // outside. The reason is matched as a part of the message, which leaves the rest of its
    // wording free.
    const Case cases[] = {
        {"empty", "", "0 bytes long"},
        {"one byte short", good.substr(0, 52), "52 bytes long"},
        {"one byte long", good + '\0', "54 bytes long"},
        {"width of no size class", withI32(0, 5000), "5000 x 2048"},
        {"width 0", withI32(0, 0), "0 x 2048"},
        {"another height", withI32(4, 1024), "16384 x 1024"},
        // The castle and the Creator's arena must lie in the world, and one of its three points.
        {"no point in the world", nowhere, "spawn point lies outside the world"},
        {"castle door left of the world", withI32(36, -1), "castle door"},
        {"castle door below the world", withI32(40, 2048), "castle door"},
        {"Creator point beyond the width", withI32(44, 16384), "Creator point"},
        {"Creator point above the world", withI32(48, -5), "Creator point"},
        // What a damaged copy of a real save had: bytes 8 to 48 flipped.
        {"fields flipped", Flipped(good, 8, 48), "outside the world"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(WorldHeader::Decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// A bad spawn takes the respawn point, a bad respawn the spawn, and a bad player position the
// respawn. When that substitute is bad too, the remaining good point is used for both.
TEST(WorldHeader, APointOutsideTheWorldTakesAGoodOnesPlaceAndAFlagAbove1Reads1)
{
    const WorldHeader good = Sample();
    struct Case
    {
        const char* what;
        std::function<void(WorldHeader&)> spoil;
        std::function<void(WorldHeader&)> expected; // from the good header
        // Compared in order: spawn, respawn, player. The case with the player at infinity spoils
        // the player first, yet respawn is listed first.
        std::vector<std::string> repaired;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"spawn beyond the right edge",
         [](WorldHeader& h) { h.spawnPoint.x = 16384.0f + 257.0f; },
         [&](WorldHeader& h) { h.spawnPoint = good.respawnPoint; },
         {WorldHeader::kSpawnField}},
        {"spawn below the bottom, respawn not a number",
         [&](WorldHeader& h)
         {
             // 257 is one cell more than the 256 a point may lie outside the world.
             h.spawnPoint.y = -2048.0f - 257.0f;
             h.respawnPoint.x = nan;
         },
         [&](WorldHeader& h) { h.spawnPoint = h.respawnPoint = good.playerPosition; },
         {WorldHeader::kSpawnField, WorldHeader::kRespawnField}},
        {"respawn far above the top",
         [](WorldHeader& h) { h.respawnPoint.y = 1e30f; },
         [&](WorldHeader& h) { h.respawnPoint = good.spawnPoint; },
         {WorldHeader::kRespawnField}},
        {"player left of the world",
         [](WorldHeader& h) { h.playerPosition.x = -300.0f; },
         [&](WorldHeader& h) { h.playerPosition = good.respawnPoint; },
         {WorldHeader::kPlayerField}},
        {"player at infinity, respawn not a number",
         [&](WorldHeader& h)
         {
             // Infinity has to fail the range check just as NaN does, though NaN compares false
             // with every bound.
             h.playerPosition.y = -INFINITY;
             h.respawnPoint.y = nan;
         },
         [&](WorldHeader& h) { h.respawnPoint = h.playerPosition = good.spawnPoint; },
         {WorldHeader::kRespawnField, WorldHeader::kPlayerField}},
        {"a Hades flag of 255",
         [](WorldHeader& h) { h.hadesDefeated = 255; },
         [](WorldHeader& h) { h.hadesDefeated = 1; },
         {WorldHeader::kHadesField}},
    };
    for (const Case& c : cases)
    {
        WorldHeader spoilt = good;
        c.spoil(spoilt);
        // The expected header is built from the untouched one, so comparing the encodings also
        // shows that no other field was changed by the repair.
        WorldHeader expected = good;
        c.expected(expected);
        std::string error;
        const auto read = WorldHeader::Decode(spoilt.Encode(), error);
        ASSERT_TRUE(read) << c.what << ": " << error;
        EXPECT_EQ(read->repaired, c.repaired) << c.what;
        EXPECT_EQ(read->Encode(), expected.Encode()) << c.what;
    }
    // A flag of 0 or 1 and points in the world are what the game writes: nothing is repaired.
    std::string error;
    EXPECT_TRUE(WorldHeader::Decode(good.Encode(), error)->repaired.empty());
}

TEST(WorldHeader, PlacesOnTheWorldsEdgesAreAccepted)
{
    WorldHeader h = Sample();
    h.spawnPoint = {0.0f, 0.0f};
    // Points have y pointing up, so the bottom edge is -2048. A point may lie on the edge itself,
    // while the last cell accepted below is (16383, 2047).
    h.respawnPoint = {16384.0f, -2048.0f};
    h.playerPosition = {16384.0f + 256.0f, 256.0f}; // above the top, as a jump may leave it
    h.castleCell = {0, 0};
    h.creatorPoint = {16383, 2047};
    std::string error;
    const auto read = WorldHeader::Decode(h.Encode(), error);
    ASSERT_TRUE(read) << error;
    // Decoding alone would prove little, since a header with one good point is also accepted; the
    // empty list shows that these were kept as they are.
    EXPECT_TRUE(read->repaired.empty());
}

// Each class doubles the width, from 4096 for class 0 to 32768 for class 3; any other width tried
// here gives -1.
TEST(WorldHeader, SizeClassesByWidth)
{
    const std::pair<int32_t, int32_t> cases[] = {{4096, 0},  {8192, 1},  {16384, 2},
                                                 {32768, 3}, {5000, -1}, {0, -1}};
    for (auto [width, sizeClass] : cases)
        EXPECT_EQ(WorldHeader::SizeClassOfWidth(width), sizeClass) << width;
}
