#include "world/blocks/BlockDoor.h"

#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

namespace
{
// A door's two halves live on the front layer, whichever layer the lower half was placed on.
constexpr int kPairLayer = 0;
} // namespace

bool BlockDoor::IsDoor(uint16_t blockId)
{
    return blockId == BlockId::Door_Open || blockId == BlockId::Door_Close;
}

bool BlockDoor::Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    const uint16_t swapped = id == BlockId::Door_Open ? BlockId::Door_Close : BlockId::Door_Open;
    const auto otherY = static_cast<uint16_t>((data & 1) ? y - 1 : y + 1);
    // The other half first, each keeping its own data. A lone half (from an old world) turns alone.
    if (IsDoor(host.GetBlock(x, otherY, layer).id))
        host.SetBlock(swapped, x, otherY, layer, host.GetBlockData(x, otherY, layer));
    host.SetBlock(swapped, x, y, layer, data);
    return true;
}

bool BlockDoor::TryPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t data)
{
    // A door is always placed open, as its lower half, with room for its upper half above.
    if (data != 0 || id != BlockId::Door_Open || y <= 1) return false;
    if (IsDoor(host.GetBlock(x, static_cast<uint16_t>(y + 1), kPairLayer).id)) return false;
    const auto up = static_cast<uint16_t>(y - 1);
    if (host.GetBlock(x, up, kPairLayer).id != BlockId::Air) return false;
    // The panel goes on the side facing the player.
    uint8_t facing = 0;
    if (const std::optional<sf::Vector2f> player = host.PlayerBodyPosition())
        facing = static_cast<float>(x) > player->x ? 0 : 2;
    // Without its upper half the door is not placed at all.
    return host.SetBlock(BlockId::Door_Open, x, up, kPairLayer, facing);
}

void BlockDoor::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t)
{
    // The other half is looked for in front; the data goes to the cell just written.
    const auto down = static_cast<uint16_t>(y + 1);
    const auto up = static_cast<uint16_t>(y - 1);
    const int l = kPairLayer;
    if (IsDoor(host.GetBlock(x, down, l).id))
        host.SetBlockData(x, y, layer, static_cast<uint8_t>(host.GetBlockData(x, down, l) & ~1));
    else if (IsDoor(host.GetBlock(x, up, l).id))
        host.SetBlockData(x, y, layer, static_cast<uint8_t>(host.GetBlockData(x, up, l) | 1));
}

void BlockDoor::OnBreak(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t data)
{
    // Only the other half of this door goes: whatever else stands there is not ours to clear.
    const auto otherY = static_cast<uint16_t>((data & 1) ? y - 1 : y + 1);
    if (IsDoor(host.GetBlock(x, otherY, kPairLayer).id))
        host.SetBlock(BlockId::Air, x, otherY, kPairLayer, 0);
}

std::optional<CellCollider> BlockDoor::Collider(uint8_t data) const
{
    // A thin panel on the door's hinge side.
    return CellCollider::Box(b2Vec2((data & 2) ? 0.42f : -0.42f, 0.0f), 0.08f, 0.5f);
}
