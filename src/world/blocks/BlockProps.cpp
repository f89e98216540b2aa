#include "world/blocks/BlockProps.h"

#include "engine/Random.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "world/World.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Sprite.hpp>

namespace
{
constexpr int kFront = 2;
constexpr uint8_t kKelpFirst = 11; // Props_Ocean frames from here on are kelp

bool Hangs(uint16_t id, uint8_t data)
{
    return (id == BlockId::Props_Cave && data > 3) || (id == BlockId::Props_DeepCave && data > 5) ||
           (id == BlockId::Props_Hell && data > 4);
}
} // namespace

void BlockProps::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells&)
{
    const auto up = static_cast<uint16_t>(y - 1);
    if (Hangs(id, data))
    {
        if (!world.GetBlock(x, up, 0).solid && world.GetBlock(x, up, kFront).id == BlockId::Air)
        {
            world.BreakBlock(x, y, kFront);
            return;
        }
    }
    else
    {
        // Ground that is not in memory is not known to be gone.
        const CellRead ground = world.Map().Read(x, static_cast<int32_t>(y) + 1, 0);
        const CellRead stack = world.Map().Read(x, static_cast<int32_t>(y) + 1, kFront);
        const bool supported = !ground.Loaded() || (ground.block && ground.block->solid) ||
                               (stack.Loaded() && stack.id != BlockId::Air);
        if (!supported || world.GetBlock(x, y, 0).solid)
        {
            world.BreakBlock(x, y, kFront);
            return;
        }
    }
    if (id == BlockId::Props_Ocean && data >= kKelpFirst) GrowKelp(world, x, y, data);
}

void BlockProps::GrowKelp(World& world, uint16_t x, uint16_t y, uint8_t data)
{
    const auto up = static_cast<uint16_t>(y - 1);
    if (world.GetBlock(x, up, 0).id != BlockId::Water || world.GetBlock(x, up, kFront).id != BlockId::Air)
        return;
    if (world.Services().random.Below(500) != 0) return;
    if (data == 11 || data == 12)
    {
        // A young plant becomes three cells high, which needs water two cells up as well.
        const auto up2 = static_cast<uint16_t>(y - 2);
        if (world.GetBlock(x, up2, 0).id != BlockId::Water ||
            world.GetBlock(x, up2, kFront).id != BlockId::Air)
            return;
        const uint8_t bottom = data == 11 ? 13 : 16;
        world.SetBlock(id, x, y, kFront, bottom);
        world.SetBlock(id, x, up, kFront, static_cast<uint8_t>(bottom + 1));
        world.SetBlock(id, x, up2, kFront, static_cast<uint8_t>(bottom + 2));
        return;
    }
    // Only a plant's top grows: the cells under it already have a prop above them.
    world.SetBlock(id, x, y, kFront, static_cast<uint8_t>(data - 1));
    world.SetBlock(id, x, up, kFront, data);
}

void BlockProps::OnBreak(World& world, uint16_t x, uint16_t y, int, uint8_t data)
{
    if (id == BlockId::Props_Ocean && data >= kKelpFirst)
        world.GetEntities().Add<CollectItem>(static_cast<float>(x), static_cast<float>(y),
                                             world.Services().items, "Block_Kelp", 1);
}

float BlockProps::GetUpdateInterval() const
{
    return 0.2f;
}

sf::IntRect BlockProps::Frame(uint8_t variant)
{
    return {(variant % kFramesPerRow) * 64, (variant / kFramesPerRow) * 64, 64, 64};
}

void BlockProps::ApplyTextureRect(World&, Chunk&, sf::Sprite& sprite, sf::Vector2i, sf::Vector2i, int,
                                  uint8_t variant)
{
    sprite.setTextureRect(Frame(variant));
}
