#pragma once
// A stack of one item lying in the world: what a broken block, a dead mob, a destroyed station or
// the player drops. It falls and rests on terrain, bobs, shows "<name> : <count>" while the mouse
// is over it, flies to the player once the player's pickup range touches it, and merges with a
// nearby drop of the same item while the two fit in one stack.
//
// The drop names its item (a registry name) and holds a count; it points at the item's prototype
// and owns no Item. The pickup itself is the contact listener's: it offers the name and count to
// the inventory and clears `alive`.
#include "entities/Entity.h"
#include "engine/Tween.h"
#include "engine/UIText.h"
#include "items/ItemStack.h"

#include <cstdint>
#include <optional>
#include <string>

class CollectItem : public Entity
{
public:
    // A drop of `count` items named `itemName` in `items` at a cell position (y down). A name the
    // registry does not hold, or a count below 1, makes a drop of nothing: it starts dead and the
    // entity list does not add it.
    CollectItem(sf::Vector2f position, const ItemRegistry& items, const std::string& itemName, int count);
    // A drop of a whole stack value: what it carries (a staff's spells) comes back when picked up.
    CollectItem(sf::Vector2f position, const ItemStack& stack);

    void Init() override;
    sf::Sprite LoadSprite() override;
    void Update(float dt, const WorldView& view, sf::Sprite* sharedSprite) override;
    void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* sharedSprite) override;

    // The item's maximum stack (0 for a drop of nothing).
    int32_t MaxStack() const;

    std::string itemName;
    uint32_t count = 0;
    // What the dropped stack carries of its own (a staff's spells); a drop that carries something
    // joins no other drop and is picked up whole.
    std::optional<SpellSet> spells;
    // The stack this drop gives back when picked up.
    ItemStack Stack() const;
    bool attracted = false;          // the player's pickup range touches it: it flies to the player
    bool merging = false;            // a merge sensor touched another drop: it looks for one to join
    Torvane::Tween bobTween;            // the up-and-down offset of the drawn icon
    std::optional<Torvane::UIText> label; // made on first draw: "<name> : <count>" on hover

    // How fast an attracted or merging drop closes the distance (times the offset, per second).
    static constexpr float kPullFactor = 5.0f;

private:
    CollectItem(sf::Vector2f position, const Item* prototype, int count);

    // The dropped item's prototype (null for a drop of nothing); its registry outlives the world.
    const Item* kind = nullptr;

    void Bob(float dt);
    // Joins a compatible drop within reach; true when this drop merged away.
    bool TryMerge();
};
