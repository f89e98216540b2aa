#pragma once
// The world header "settings.bin": 53 bytes, little-endian, packed, no magic and no version.
//
//   0 i32 width        4 i32 height      8 i32 seed
//  12 f32 spawn x     16 f32 spawn y    20 f32 respawn x   24 f32 respawn y
//  28 f32 player x    32 f32 player y   (Box2D units: y = -cell row)
//  36 i32 castle door x   40 i32 castle door y
//  44 i32 Creator point x 48 i32 Creator point y
//  52 u8  hades defeated
//
// Nothing in the file says what it is, so a header is only accepted when it has exactly that
// length, a width the game makes worlds of, the one height every world has, and the castle and
// Creator cells inside the world. Anything else is refused whole: running a world on guessed
// values would save them over the real header. A point outside the world (points may lie a little
// beyond its edges: a player can stand above the top) takes the place of one of the others that
// is inside, and a Hades flag above 1 reads as 1; Decode names what it so repaired.
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WorldHeader
{
    static constexpr size_t kBytes = 53;
    static constexpr const char* kFileName = "settings.bin";
    // How far beyond the world's edges (in cells) a point of the header may lie.
    static constexpr int32_t kPointMargin = 256;

    int32_t width = 0;
    int32_t height = 0;
    int32_t seed = 0;
    sf::Vector2f spawnPoint;
    sf::Vector2f respawnPoint;
    sf::Vector2f playerPosition;
    sf::Vector2i castleCell;
    sf::Vector2i creatorPoint;
    uint8_t hadesDefeated = 0;
    // What Decode brought back into range, by the language keys of the fields' names.
    std::vector<std::string> repaired;

    static constexpr const char* kSpawnField = "notice.header.spawn";
    static constexpr const char* kRespawnField = "notice.header.respawn";
    static constexpr const char* kPlayerField = "notice.header.player";
    static constexpr const char* kHadesField = "notice.header.hades";

    // The 53 bytes of the header.
    std::string Encode() const;
    // The header held by `bytes`, or nothing with `error` saying why it was refused.
    static std::optional<WorldHeader> Decode(std::string_view bytes, std::string& error);
    // The size class of a width the game makes worlds of (4096 -> 0 ... 32768 -> 3), else -1.
    static int32_t SizeClassOfWidth(int32_t width);
    // Whether a point in physics units (y = -cell row) lies in a world of that size, or no
    // further than kPointMargin cells beyond its edges. Not a number is outside.
    static bool PointInWorld(sf::Vector2f point, int32_t width, int32_t height);
};
