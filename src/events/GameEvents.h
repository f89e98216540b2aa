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
};
// The player placed a block from the hotbar.
struct BlockPlaced
{
    uint16_t id;
    int32_t x, y;
    uint8_t layer;
};
// One food item of the hotbar was eaten.
struct ItemEaten
{
    std::string item;
};
// A dropped stack went into the inventory.
struct ItemPickedUp
{
    std::string item;
    int32_t count;
};
// A station that shows the inventory beside its panel was opened at a cell.
struct StationOpened
{
    int32_t x, y;
};
// The player's health fell below one point: they lie dead until they respawn.
struct PlayerDied
{
};
} // namespace events

using GameEvent = std::variant<events::BlockBroken, events::BlockPlaced, events::ItemEaten,
                               events::ItemPickedUp, events::StationOpened, events::PlayerDied>;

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
