#include "world/WorldHeader.h"

#include "world/WorldSettings.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
class Writer
{
public:
    void I32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(u >> (8 * i)));
    }
    void F32(float v) { I32(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }
    void U8(uint8_t v) { bytes.push_back(static_cast<char>(v)); }

    std::string bytes;
};

class Reader
{
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    int32_t I32()
    {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += 4;
        return static_cast<int32_t>(u);
    }
    float F32() { return std::bit_cast<float>(static_cast<uint32_t>(I32())); }
    uint8_t U8() { return static_cast<uint8_t>(bytes[at++]); }

private:
    std::string_view bytes;
    size_t at = 0;
};
} // namespace

std::string WorldHeader::Encode() const
{
    Writer w;
    w.bytes.reserve(kBytes);
    w.I32(width);
    w.I32(height);
    w.I32(seed);
    w.F32(spawnPoint.x);
    w.F32(spawnPoint.y);
    w.F32(respawnPoint.x);
    w.F32(respawnPoint.y);
    w.F32(playerPosition.x);
    w.F32(playerPosition.y);
    w.I32(castleCell.x);
    w.I32(castleCell.y);
    w.I32(creatorPoint.x);
    w.I32(creatorPoint.y);
    w.U8(hadesDefeated);
    return std::move(w.bytes);
}

std::optional<WorldHeader> WorldHeader::Decode(std::string_view bytes, std::string& error)
{
    if (bytes.size() != kBytes)
    {
        error = "it is " + std::to_string(bytes.size()) + " bytes long instead of " + std::to_string(kBytes);
        return std::nullopt;
    }
    Reader r(bytes);
    WorldHeader h;
    h.width = r.I32();
    h.height = r.I32();
    h.seed = r.I32();
    h.spawnPoint.x = r.F32();
    h.spawnPoint.y = r.F32();
    h.respawnPoint.x = r.F32();
    h.respawnPoint.y = r.F32();
    h.playerPosition.x = r.F32();
    h.playerPosition.y = r.F32();
    h.castleCell.x = r.I32();
    h.castleCell.y = r.I32();
    h.creatorPoint.x = r.I32();
    h.creatorPoint.y = r.I32();
    h.hadesDefeated = r.U8();
    int32_t classWidth = 0, classHeight = 0;
    const int32_t sizeClass = SizeClassOfWidth(h.width);
    if (sizeClass < 0 || !WorldSettings::SizeOfClass(sizeClass, classWidth, classHeight) ||
        h.height != classHeight)
    {
        error = "its size " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                " is not one the game makes";
        return std::nullopt;
    }

    // The castle and the Creator's arena were placed by the generator, and nothing else says
    // where they are: a cell outside the world means the header is not what the game wrote.
    const auto cellInWorld = [&h](sf::Vector2i cell)
    { return cell.x >= 0 && cell.x < h.width && cell.y >= 0 && cell.y < h.height; };
    for (const auto& [name, cell] :
         {std::pair{"castle door", h.castleCell}, std::pair{"Creator point", h.creatorPoint}})
        if (!cellInWorld(cell))
        {
            error = std::string("its ") + name + " lies outside the world";
            return std::nullopt;
        }

    // A point outside the world (a body thrown out by the physics, say) would put the player
    // there and be saved again. Each takes the place of a good one instead: the spawn point the
    // respawn point's or the player's, the respawn point the spawn point, the player the respawn
    // point. Only a header with none of the three inside is refused.
    const bool spawnIn = PointInWorld(h.spawnPoint, h.width, h.height);
    const bool respawnIn = PointInWorld(h.respawnPoint, h.width, h.height);
    const bool playerIn = PointInWorld(h.playerPosition, h.width, h.height);
    if (!spawnIn && !respawnIn && !playerIn)
    {
        error = "its spawn point lies outside the world";
        return std::nullopt;
    }
    if (!spawnIn)
    {
        h.spawnPoint = respawnIn ? h.respawnPoint : h.playerPosition;
        h.repaired.push_back(kSpawnField);
    }
    if (!respawnIn)
    {
        h.respawnPoint = h.spawnPoint;
        h.repaired.push_back(kRespawnField);
    }
    if (!playerIn)
    {
        h.playerPosition = h.respawnPoint;
        h.repaired.push_back(kPlayerField);
    }
    // A flag: anything but 0 has always read as defeated.
    if (h.hadesDefeated > 1)
    {
        h.hadesDefeated = 1;
        h.repaired.push_back(kHadesField);
    }
    return h;
}

bool WorldHeader::PointInWorld(sf::Vector2f point, int32_t width, int32_t height)
{
    const float margin = static_cast<float>(kPointMargin);
    return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= -margin &&
           point.x <= static_cast<float>(width) + margin && point.y <= margin &&
           point.y >= -static_cast<float>(height) - margin;
}

int32_t WorldHeader::SizeClassOfWidth(int32_t width)
{
    for (int32_t sizeClass = 0; sizeClass <= 3; ++sizeClass)
    {
        int32_t w = 0, h = 0;
        if (WorldSettings::SizeOfClass(sizeClass, w, h) && w == width) return sizeClass;
    }
    return -1;
}
