#include "world/blocks/BlockBed.h"

#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

namespace
{
// A bed's two halves live on the front layer, whichever layer its left half was placed on.
constexpr int kPairLayer = 0;

sf::Vector2f BedPoint(uint16_t x, uint16_t y)
{
    return {static_cast<float>(x), -static_cast<float>(y)};
}
} // namespace

bool BlockBed::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    host.MoveRespawnPoint(BedPoint(x, y));
    return true;
}

bool BlockBed::TryPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    const uint32_t right = static_cast<uint32_t>(x) + 1;
    if (right >= host.GetWidth()) return false;
    if (host.GetBlock(static_cast<uint16_t>(right), y, kPairLayer).id != BlockId::Air) return false;
    return host.SetBlock(id, static_cast<uint16_t>(right), y, kPairLayer, 1);
}

void BlockBed::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t data)
{
    // The left half is written last: the respawn point ends on it.
    if (data == 0) host.MoveRespawnPoint(BedPoint(x, y));
}

void BlockBed::OnBreak(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t data)
{
    const auto other = static_cast<uint16_t>(data == 1 ? x - 1 : x + 1);
    if (host.GetBlock(other, y, kPairLayer).id == id) host.SetBlock(BlockId::Air, other, y, kPairLayer, 0);
    if (host.RespawnPoint() == BedPoint(x, y) || host.RespawnPoint() == BedPoint(other, y))
        host.MoveRespawnPoint(host.SpawnPoint());
}
