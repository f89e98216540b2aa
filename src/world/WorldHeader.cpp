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

    // Every place it names must lie in the world: a damaged header would otherwise put the player
    // far outside it, and be saved over the real one.
    const auto pointInWorld = [&h](sf::Vector2f point)
    {
        const float margin = static_cast<float>(kPointMargin);
        return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= -margin &&
               point.x <= static_cast<float>(h.width) + margin && point.y <= margin &&
               point.y >= -static_cast<float>(h.height) - margin;
    };
    const auto cellInWorld = [&h](sf::Vector2i cell)
    { return cell.x >= 0 && cell.x < h.width && cell.y >= 0 && cell.y < h.height; };
    const std::pair<const char*, bool> fields[] = {
        {"spawn point", pointInWorld(h.spawnPoint)},
        {"respawn point", pointInWorld(h.respawnPoint)},
        {"player position", pointInWorld(h.playerPosition)},
        {"castle door", cellInWorld(h.castleCell)},
        {"Creator point", cellInWorld(h.creatorPoint)},
    };
    for (const auto& [name, inside] : fields)
        if (!inside)
        {
            error = std::string("its ") + name + " lies outside the world";
            return std::nullopt;
        }
    return h;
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
