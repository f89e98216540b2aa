#include "world/blocks/BlockBed.h"

#include "world/World.h"
#include "world/WorldPlayer.h"
#include "world/blocks/BlockId.h"

namespace
{
void SetRespawn(World& world, sf::Vector2f point)
{
    world.SetRespawnPoint(point);
    if (WorldPlayer* player = world.GetPlayer()) player->SetRespawnPoint(point.x, point.y);
}

// A bed's two halves live on the front layer, whichever layer its left half was placed on.
constexpr int kPairLayer = 0;

sf::Vector2f BedPoint(uint16_t x, uint16_t y)
{
    return {static_cast<float>(x), -static_cast<float>(y)};
}
} // namespace

bool BlockBed::Interact(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    SetRespawn(world, BedPoint(x, y));
    return true;
}

bool BlockBed::TryPlace(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    const uint32_t right = static_cast<uint32_t>(x) + 1;
    if (right >= world.GetWidth()) return false;
    if (world.GetBlock(static_cast<uint16_t>(right), y, kPairLayer).id != BlockId::Air) return false;
    return world.SetBlock(id, static_cast<uint16_t>(right), y, kPairLayer, 1);
}

void BlockBed::OnPlace(World& world, uint16_t x, uint16_t y, int, uint8_t data)
{
    // The left half is written last: the respawn point ends on it.
    if (data == 0) SetRespawn(world, BedPoint(x, y));
}

void BlockBed::OnBreak(World& world, uint16_t x, uint16_t y, int, uint8_t data)
{
    const auto other = static_cast<uint16_t>(data == 1 ? x - 1 : x + 1);
    if (world.GetBlock(other, y, kPairLayer).id == id) world.SetBlock(BlockId::Air, other, y, kPairLayer, 0);
    if (world.RespawnPoint() == BedPoint(x, y) || world.RespawnPoint() == BedPoint(other, y))
        SetRespawn(world, world.SpawnPoint());
}
