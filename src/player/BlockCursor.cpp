/*
 * Turns the mouse position into a target cell and mines it, uses an item on it or places a block
 * in it. Both the per-frame update and the one-off block interaction aim first, which sets the
 * target, the reach flag and the outline; nothing acts on the world unless aiming succeeds. In the
 * update a held left button wins over a held right one. The previous target is kept between frames
 * so that mining progress restarts when the mouse moves to another cell.
 */
#include "player/BlockCursor.h"

#include "engine/Random.h"
#include "engine/SoundPlayer.h"
#include "items/Inventory.h"
#include "items/ItemInteract.h"
#include "items/MaterialItems.h"
#include "items/Weapon.h"
#include "level/World.h"
#include "player/ItemUse.h"
#include "player/Player.h"
#include "player/WorldLink.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace
{

struct Cell
{
    // Not null: it is filled from a registry reference, so callers read it unchecked.
    Block* block;
    uint8_t data;
};

Cell CellAt(World& world, int x, int y, int layer)
{
    // The registry is dereferenced unchecked; callers get here only after Aim has refused a world
    // without one.
    BlockRegistry& registry = *world.Services().blocks;
    // A cell not in memory, or outside the world, reads as the missing-cell block.
    const CellRead cell = world.Map().Read(x, y, static_cast<uint8_t>(layer));
    if (!cell.Loaded()) return {&registry.GetBlock(WorldMap::kMissingCell), 0};
    return {&registry.GetBlock(cell.id), cell.data};
}

bool IsLiquid(const Block& block)
{
    return std::find(LiquidBlocks.begin(), LiquidBlocks.end(), block.id) != LiquidBlocks.end();
}

// A window coordinate turned into a cell coordinate, or false when it is not a usable number.
bool ToCell(double value, int& cell)
{
    const double t = std::trunc(value);
    if (!std::isfinite(t) || t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
        return false;
    // Converting a double outside the int range is undefined, so the range test has to come first.
    cell = static_cast<int>(t);
    return true;
}
} // namespace

bool BlockCursor::Aim(const WorldView& view, World& world, sf::Vector2i mouse, const CursorContext& context,
                      sf::Vector2i& playerCell)
{
    // Written as a negated comparison, the zoom test also turns away NaN, and it keeps zero out of
    // the divisions below.
    if (!context.player || !context.player->body || !world.Services().blocks || !(view.zoom > 0.0f)) return false;

    int x = 0, y = 0;
    // In double: far into the world a float no longer holds the mouse's fraction of a cell.
    if (!ToCell(static_cast<double>(mouse.x) / view.zoom + view.corner.x, x) ||
        !ToCell(static_cast<double>(mouse.y) / view.zoom + view.corner.y, y))
        return false;
    target = sf::Vector2i(x, y);

    const b2Vec2 body = context.player->body->GetPosition();
    // Physics has y pointing up and cells count rows downwards, so a body at (100.6, -50.2) stands
    // in cell (100, 50).
    playerCell = sf::Vector2i(static_cast<int>(body.x), -static_cast<int>(body.y));
    const int64_t dx = playerCell.x - x;
    const int64_t dy = playerCell.y - y;
    const int64_t reach = static_cast<int64_t>(context.player->Skills().baseReach) + context.player->Skills().reachBonus;
    // Squared distances, compared strictly: with a reach of 5, a cell 4 across and 2 down (20 <
    // 25) is in reach, one 3 across and 4 down (25) is not.
    inReach = static_cast<float>(dx * dx + dy * dy) < static_cast<float>(reach * reach);
    if (!inReach) return false;

    outline.setPosition(view.CellToScreen(sf::Vector2f(static_cast<float>(x), static_cast<float>(y))));
    outline.setOutlineColor(sf::Color::Red);
    outline.setSize(sf::Vector2f(view.zoom, view.zoom));
    // Three 64ths of a cell, so the border grows with the zoom: 1.5 pixels at a zoom of 32.
    outline.setOutlineThickness(view.zoom * 0.015625f * 3.0f);

    // Callers narrow the target to 16-bit coordinates, where a negative cell would wrap round to a
    // large one.
    if (x < 0 || y < 0 || x >= static_cast<int>(world.GetWidth()) || y >= static_cast<int>(world.GetHeight()))
        return false;
    if (context.panelOpen || context.player->IsDead())
    {
        // The outline still follows the mouse here, but in grey, and the cell can't be acted on.
        outline.setOutlineColor(sf::Color(0x90, 0x90, 0x90, 0xFF));
        return false;
    }
    return true;
}

void BlockCursor::Update(float dt, const WorldView& view, World& world, const CursorInput& input,
                         const CursorContext& context)
{
    // Counted before aiming, so the cooldown runs on while the mouse is out of reach or a panel is
    // open.
    useTimer += dt;
    // A press ends when its button is seen up or another press has begun.
    if (!input.right || input.rightPress != pressNumber) pressUsed = false;
    pressNumber = input.rightPress;
    sf::Vector2i playerCell;
    if (!Aim(view, world, input.mouse, context, playerCell)) return;
    if (target != previousTarget) miningProgress = 0.0f;

    if (input.left)
        Mine(dt, world, context);
    else if (input.right)
        UseOrPlace(world, input, context, playerCell);
    else
        previousTarget = target;
}

// Offers the click to the main-layer block only. When the block takes it, the use timer restarts,
// so a held item can't also be used until the cooldown has passed.
bool BlockCursor::UseBlock(const WorldView& view, World& world, sf::Vector2i mouse, const CursorContext& context)
{
    sf::Vector2i playerCell;
    if (!Aim(view, world, mouse, context, playerCell)) return false;
    const Cell ground = CellAt(world, target.x, target.y, 0);
    if (!ground.block->Interact(world, static_cast<uint16_t>(target.x), static_cast<uint16_t>(target.y), 0,
                                ground.data))
        return false;
    useTimer = 0.0f;
    previousTarget = target;
    return true;
}

void BlockCursor::Mine(float dt, World& world, const CursorContext& context)
{
    const int x = target.x, y = target.y;
    const Cell ground = CellAt(world, x, y, 0);
    const Cell front = CellAt(world, x, y, 2);
    // Liquid with nothing growing in it: there is nothing to mine.
    if (IsLiquid(*ground.block) && front.block->id == BlockId::Air) return;

    const Item* held = nullptr;
    if (context.inventory && context.inventory->selectedHotbar >= 0 &&
        context.inventory->selectedHotbar < static_cast<int>(context.inventory->hotbarSlots.size()))
        held = context.inventory->hotbarSlots[context.inventory->selectedHotbar].As<Item>();

    // What stands in front goes first. The wall is chosen only with a hammer in hand and an empty
    // main cell; otherwise the main layer is mined.
    int layer = 0;
    if (front.block->id != BlockId::Air)
        layer = 2;
    else if (dynamic_cast<const ItemHammer*>(held) && ground.block->id == BlockId::Air)
        layer = 1;

    const auto* tool = dynamic_cast<const Equipment*>(held);
    const float power = tool ? tool->miningPower : 1.0f;
    // The main layer's hardness rules whatever layer breaks: a wall or a prop over an empty or
    // liquid cell breaks at once.
    const float hardness = ground.block->hardness;
    // A tool weaker than the hardness makes no progress at all, however long the button is held.
    // With hardness 2 and power 4 the threshold is 0.5, reached once the frame times add up to
    // 0.125.
    if (power >= hardness)
    {
        miningProgress += power * dt;
        if (miningProgress >= hardness * 0.25f)
        {
            world.BreakBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), layer);
            miningProgress = 0.0f;
        }
    }
    previousTarget = target;
}

// A usable item is handled first and ends the call; other items go on to placement, which changes
// the world before it charges the stack.
void BlockCursor::UseOrPlace(World& world, const CursorInput& input, const CursorContext& context,
                             sf::Vector2i playerCell)
{
    const int x = target.x, y = target.y;
    const uint16_t ux = static_cast<uint16_t>(x), uy = static_cast<uint16_t>(y);

    const int layer = input.control ? 1 : 0;
    const Cell there = CellAt(world, x, y, layer);

    const Item* held = nullptr;
    Inventory* inventory = context.inventory;
    if (inventory && inventory->selectedHotbar >= 0 &&
        inventory->selectedHotbar < static_cast<int>(inventory->hotbarSlots.size()))
        held = inventory->hotbarSlots[inventory->selectedHotbar].As<Item>();

    // Blocks and ores may replace liquid, a torch held as equipment may not.
    bool placeable = false;
    if (dynamic_cast<const BlockItem*>(held) || dynamic_cast<const Ore*>(held))
        placeable = true;
    else if (dynamic_cast<const Equipment*>(held) && held->name == "Block_Torch" && !IsLiquid(*there.block))
        placeable = true;

    // Nothing is placed into a creature or into the player's own two cells.
    if (placeable && worldlink::EntityContains(world, sf::Vector2f(input.mouse))) placeable = false;
    if (placeable && worldlink::EntityBodyInCell(world, x, y + 1)) placeable = false;
    // Rows grow downwards, so a player in cell (10, 20) blocks (10, 20) and (10, 19).
    if (x == playerCell.x && (y == playerCell.y || y == playerCell.y - 1)) placeable = false;

    if (const auto* usable = dynamic_cast<const ItemInteract*>(held))
    {
        // An item that doesn't repeat works once per press: pressUsed blocks it even after the
        // cooldown, until Update sees the button up or a new press number.
        const bool once = !usable->RepeatsWhileHeld();
        if (useTimer >= kItemUseCooldown && !(once && pressUsed))
        {
            // The item may use up its stack: the slot is not touched afterwards.
            UseItem(*usable, x, y, world, input.control ? 1 : 0);
            useTimer = 0.0f;
            previousTarget = target;
            pressUsed = once;
        }
        // Returns even when the cooldown refused the use, so a usable item never falls through to
        // placement.
        return;
    }

    previousTarget = target;
    if (!placeable || !held || !(there.block->id == BlockId::Air || IsLiquid(*there.block))) return;

    BlockRegistry& registry = *world.Services().blocks;
    const Block* named = registry.GetBlockForItem(held->name);
    const uint16_t id = named ? named->id : 0;
    if (id == BlockId::Air) return;
    Block& block = registry.GetBlock(id);
    // Both the block and the world can refuse. Each refusal returns before the sound, the event
    // and the stack, so it costs no item.
    if (!block.TryPlace(world, ux, uy, layer, 0)) return;
    if (!world.SetBlock(id, ux, uy, layer, 0)) return;

    const std::string sound = block.GetPlaceSoundPath();
    // With an error code the lookup doesn't throw; a failed one only leaves the placement silent.
    std::error_code ec;
    if (std::filesystem::exists("Assets/" + sound, ec))
        world.Services().sounds.Play(sound, Torvane::SFX,
                                     0.8f + static_cast<float>(world.Services().random.Below(4)) / 10.0f);

    world.Events().Emit(events::BlockPlaced{id, x, y, static_cast<uint8_t>(layer)});

    // The inventory and the slot index were checked when held was read, and held is not null here.
    inventory->hotbarSlots[inventory->selectedHotbar].Take(1);
}
