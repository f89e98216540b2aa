#pragma once
// What the model tells the screen above it. The world, the inventory, the player and the contact
// listener never reach up to the sandbox: they append one of these values to a queue they own,
// and the sandbox drains the queues after its update and hands each event to whoever listens
// (the tutorial, the HUD, the panels). Only the listeners know what an event means to them: the
// model knows no tutorial step and no panel.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace events
{
// A block was broken by the player (its drop, sound and particles are already made).
struct BlockBroken
{
    uint16_t id;
    int32_t x, y;
    uint8_t layer; // 0 front, 1 back
    bool operator==(const BlockBroken&) const = default;
};
// The player placed a block from the hotbar.
struct BlockPlaced
{
    uint16_t id;
    int32_t x, y;
    uint8_t layer;
    bool operator==(const BlockPlaced&) const = default;
};
// One food item of the hotbar was eaten.
struct ItemEaten
{
    std::string item;
    bool operator==(const ItemEaten&) const = default;
};
// A dropped stack went into the inventory.
struct ItemPickedUp
{
    std::string item;
    int32_t count;
    bool operator==(const ItemPickedUp&) const = default;
};
// A station that shows the inventory beside its panel was opened at a cell.
struct StationOpened
{
    int32_t x, y;
    bool operator==(const StationOpened&) const = default;
};
// The crafting panel made an item.
struct ItemCrafted
{
    std::string item;
    int32_t count;
    bool operator==(const ItemCrafted&) const = default;
};
// One of the inventory panel's three buttons (arrange, take from a chest, send to a chest) was used.
struct InventoryArranged
{
    bool operator==(const InventoryArranged&) const = default;
};
// A result was taken from the mold maker.
struct ItemMoulded
{
    std::string item;
    bool operator==(const ItemMoulded&) const = default;
};
// A furnace finished smelting an item.
struct ItemSmelted
{
    std::string item;
    bool operator==(const ItemSmelted&) const = default;
};
// A mob died by the player's hand and dropped its loot; `type` is its entity type.
struct MobKilled
{
    uint32_t type;
    bool operator==(const MobKilled&) const = default;
};
// The skill tree panel was shown.
struct SkillTreeOpened
{
    bool operator==(const SkillTreeOpened&) const = default;
};
// The player's health fell below one point: they lie dead until they respawn. Told once per death.
struct PlayerDied
{
    bool operator==(const PlayerDied&) const = default;
};
// The dead player came back at the respawn point with full health.
struct PlayerRespawned
{
    bool operator==(const PlayerRespawned&) const = default;
};
// The player chose a warp to travel to: they go to two cells above the warp's cell.
struct WarpTravel
{
    int32_t x, y; // the warp's cell
    bool operator==(const WarpTravel&) const = default;
};
} // namespace events

using GameEvent =
    std::variant<events::BlockBroken, events::BlockPlaced, events::ItemEaten, events::ItemPickedUp,
                 events::StationOpened, events::ItemCrafted, events::InventoryArranged, events::ItemMoulded,
                 events::ItemSmelted, events::MobKilled, events::SkillTreeOpened, events::PlayerDied,
                 events::PlayerRespawned, events::WarpTravel>;

// The pending events of one model object, in the order they happened.
class EventQueue
{
public:
    void Emit(GameEvent event) { pending.push_back(std::move(event)); }
    // Builds the event in place: no variant is moved (which also spares GCC 12 a false
    // "may be used uninitialized" on the string alternatives).
    template <class Event, class = std::enable_if_t<!std::is_same_v<std::decay_t<Event>, GameEvent>>>
    void Emit(Event&& event)
    {
        pending.emplace_back(std::in_place_type<std::decay_t<Event>>, std::forward<Event>(event));
    }
    // Hands over everything pending and starts again empty.
    std::vector<GameEvent> Take() { return std::exchange(pending, {}); }
    bool Empty() const { return pending.empty(); }

private:
    std::vector<GameEvent> pending;
};
