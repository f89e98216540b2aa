// The world header "settings.bin": its byte layout and the headers that are refused.
#include "world/WorldHeader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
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

int32_t I32At(const std::string& bytes, size_t at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

std::string Flipped(std::string bytes, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
}

float F32At(const std::string& bytes, size_t at)
{
    return std::bit_cast<float>(static_cast<uint32_t>(I32At(bytes, at)));
}
} // namespace

TEST(WorldHeader, FieldsSitAtTheirOffsetsLittleEndianAndRoundTrip)
{
    const WorldHeader h = Sample();
    const std::string bytes = h.Encode();
    ASSERT_EQ(bytes.size(), 53u);
    EXPECT_EQ(I32At(bytes, 0), 16384);
    EXPECT_EQ(I32At(bytes, 4), 2048);
    EXPECT_EQ(I32At(bytes, 8), -123456);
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
    EXPECT_EQ(back->Encode(), bytes);
}

TEST(WorldHeader, RefusesEverythingButExactly53BytesOfAKnownSizeWithItsPlacesInTheWorld)
{
    const std::string good = Sample().Encode();
    auto withI32 = [&](size_t at, int32_t v)
    {
        std::string b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    auto withF32 = [&](size_t at, float v) { return withI32(at, static_cast<int32_t>(std::bit_cast<uint32_t>(v))); };
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "0 bytes long"},
        {"one byte short", good.substr(0, 52), "52 bytes long"},
        {"one byte long", good + '\0', "54 bytes long"},
        {"width of no size class", withI32(0, 5000), "5000 x 2048"},
        {"width 0", withI32(0, 0), "0 x 2048"},
        {"another height", withI32(4, 1024), "16384 x 1024"},
        // Every place the header names must lie in the world (a little above its top is allowed).
        {"spawn beyond the right edge", withF32(12, 16384.0f + 257.0f), "spawn point"},
        {"spawn below the bottom", withF32(16, -2048.0f - 257.0f), "spawn point"},
        {"respawn not a number", withF32(20, std::nanf("")), "respawn point"},
        {"respawn far above the top", withF32(24, 1e30f), "respawn point"},
        {"player left of the world", withF32(28, -300.0f), "player position"},
        {"player at infinity", withF32(32, -INFINITY), "player position"},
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

TEST(WorldHeader, PlacesOnTheWorldsEdgesAreAccepted)
{
    WorldHeader h = Sample();
    h.spawnPoint = {0.0f, 0.0f};
    h.respawnPoint = {16384.0f, -2048.0f};
    h.playerPosition = {16384.0f + 256.0f, 256.0f}; // above the top, as a jump may leave it
    h.castleCell = {0, 0};
    h.creatorPoint = {16383, 2047};
    std::string error;
    EXPECT_TRUE(WorldHeader::Decode(h.Encode(), error)) << error;
}

TEST(WorldHeader, SizeClassesByWidth)
{
    const std::pair<int32_t, int32_t> cases[] = {{4096, 0},  {8192, 1},  {16384, 2},
                                                 {32768, 3}, {5000, -1}, {0, -1}};
    for (auto [width, sizeClass] : cases)
        EXPECT_EQ(WorldHeader::SizeClassOfWidth(width), sizeClass) << width;
}
