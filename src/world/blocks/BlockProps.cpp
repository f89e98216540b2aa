/*
 * Breaks foreground props that have lost their support and lets kelp grow. An update tests support
 * first and returns after a break, so GrowKelp works on a plant that still stands. A tall plant is
 * a stack of separate cells, each testing its own support, so cutting it low down brings the rest
 * down cell by cell.
 */
#include "world/blocks/BlockProps.h"

#include "engine/Random.h"
#include "items/ItemStack.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Sprite.hpp>

namespace
{
constexpr int kFront = 2;
constexpr uint8_t kKelpFirst = 11; // Props_Ocean frames from here on are kelp

// The frame decides within these three ids: Props_Cave hangs from 4 on, Props_DeepCave from 6,
// Props_Hell from 5. Other props stand.
bool Hangs(uint16_t id, uint8_t data)
{
    return (id == BlockId::Props_Cave && data > 3) || (id == BlockId::Props_DeepCave && data > 5) ||
           (id == BlockId::Props_Hell && data > 4);
}
} // namespace

void BlockProps::Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells&)
{
    const auto up = static_cast<uint16_t>(y - 1);
    if (Hangs(id, data))
    {
        // Another prop overhead is support as well, so hanging props can form chains.
        if (!host.GetBlock(x, up, 0).solid && host.GetBlock(x, up, kFront).id == BlockId::Air)
        {
            host.BreakBlock(x, y, kFront);
            return;
        }
    }
    else
    {
        // Ground that is not in memory is not known to be gone.
        const CellRead ground = host.Map().Read(x, static_cast<int32_t>(y) + 1, 0);
        const CellRead stack = host.Map().Read(x, static_cast<int32_t>(y) + 1, kFront);
        const bool supported = !ground.Loaded() || (ground.block && ground.block->solid) ||
                               (stack.Loaded() && stack.id != BlockId::Air);
        // A solid block filling the prop's own cell on layer 0 breaks it too, even with good
        // ground below.
        if (!supported || host.GetBlock(x, y, 0).solid)
        {
            host.BreakBlock(x, y, kFront);
            return;
        }
    }
    if (id == BlockId::Props_Ocean && data >= kKelpFirst) GrowKelp(host, x, y, data);
}

void BlockProps::GrowKelp(BlockHost& host, uint16_t x, uint16_t y, uint8_t data)
{
    const auto up = static_cast<uint16_t>(y - 1);
    if (host.GetBlock(x, up, 0).id != BlockId::Water || host.GetBlock(x, up, kFront).id != BlockId::Air)
        return;
    if (host.Services().random.Below(500) != 0) return;
    if (data == 11 || data == 12)
    {
        // A young plant becomes three cells high, which needs water two cells up as well.
        const auto up2 = static_cast<uint16_t>(y - 2);
        if (host.GetBlock(x, up2, 0).id != BlockId::Water || host.GetBlock(x, up2, kFront).id != BlockId::Air)
            return;
        // Frame 11 becomes 13, 14, 15 from the bottom up, and frame 12 becomes 16, 17, 18.
        const uint8_t bottom = data == 11 ? 13 : 16;
        host.SetBlock(id, x, y, kFront, bottom);
        host.SetBlock(id, x, up, kFront, static_cast<uint8_t>(bottom + 1));
        host.SetBlock(id, x, up2, kFront, static_cast<uint8_t>(bottom + 2));
        return;
    }
    // Only a plant's top grows: the cells under it already have a prop above them.
    host.SetBlock(id, x, y, kFront, static_cast<uint8_t>(data - 1));
    // A top at 15 leaves 14 here and puts 15 above, so the plant still ends in its top frame.
    host.SetBlock(id, x, up, kFront, data);
}

void BlockProps::OnBreak(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t data)
{
    // Each broken kelp cell drops its own item; other props drop nothing here.
    if (id == BlockId::Props_Ocean && data >= kKelpFirst)
        host.DropStack({static_cast<float>(x), static_cast<float>(y)},
                       ItemStack::Of(host.Services().items, "Block_Kelp", 1));
}

float BlockProps::GetUpdateInterval() const
{
    return 0.2f;
}

sf::IntRect BlockProps::Frame(uint8_t variant)
{
    // Frame 13 is column 1 of row 2, at (64, 128).
    return {(variant % kFramesPerRow) * 64, (variant / kFramesPerRow) * 64, 64, 64};
}

void BlockProps::ApplyTextureRect(BlockHost&, Chunk&, sf::Sprite& sprite, sf::Vector2i, sf::Vector2i, int,
                                  uint8_t variant)
{
    sprite.setTextureRect(Frame(variant));
}
