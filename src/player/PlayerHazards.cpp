// How the player gets hurt over time, and what the worn pieces change about it: the armour's
// damage factor, the necklace immunities, drowning, burning, lava and poison.
#include "player/Player.h"

#include "items/Armor.h"
#include "items/Inventory.h"
#include "player/WorldLink.h"

#include <algorithm>

namespace
{
struct NecklaceEffect
{
    const char* name;
    bool canBurn;
    bool canBePoisoned;
    bool fallDamage;
};

constexpr NecklaceEffect kNecklaces[] = {
    {"Jade_Gold_Necklace", true, false, true},       {"Jade_Silver_Necklace", true, false, true},
    {"Vanadium_Gold_Necklace", false, true, true},   {"Vanadium_Silver_Necklace", false, true, true},
    {"Tourmaline_Gold_Necklace", true, true, false}, {"Tourmaline_Silver_Necklace", true, true, false},
    {"Sugilite_Gold_Necklace", false, false, false}, {"Sugilite_Silver_Necklace", false, false, false},
};
} // namespace

void Player::ApplyHazardDamage(float damage)
{
    if (vitals.HazardHit(damage, invincible)) PlaySound("Sounds/Effects/Player/Damage.ogg");
}

void Player::UpdateHazards(float dt)
{
    const b2Vec2 p = body ? body->GetPosition() : b2Vec2(0.0f, 0.0f);
    const sf::Vector2f at(p.x - 0.25f, -p.y + 0.25f);
    const HazardTicks ticks = vitals.UpdateHazards(dt, HazardExposure{inLava, canBurn, canBePoisoned, invincible});
    if (ticks.drowned) PlaySound("Sounds/Effects/Player/Drown.ogg");
    for (int i = 0; i < ticks.hurt; ++i)
        PlaySound("Sounds/Effects/Player/Damage.ogg");
    if (!world) return;
    if (ticks.burned) worldlink::EmitBurnParticles(*world, 5, at);
    if (ticks.lava) worldlink::EmitBurnParticles(*world, 2, at);
    if (ticks.poisoned)
    {
        worldlink::EmitPoisonParticles(*world, 10, at);
        PlaySound("Sounds/Effects/Player/Poison.ogg");
    }
}

void Player::UpdateArmorDefense()
{
    // A player given no inventory (a test, a tool) keeps the factor it was given.
    if (!inventory) return;
    float sum = 0.0f;
    if (inventory->armorSlots.size() >= Inventory::kArmorSlots)
    {
        const std::vector<ItemStack>& slots = inventory->armorSlots;
        if (const Helmet* helmet = slots[2].As<Helmet>()) sum += static_cast<float>(helmet->defense);
        if (const Chestplate* chest = slots[1].As<Chestplate>()) sum += static_cast<float>(chest->defense);
        if (const Necklace* necklace = slots[0].As<Necklace>()) sum += static_cast<float>(necklace->defense);
    }
    if (poweredUp) sum *= powerUpFactor;
    damageTakenFactor = 1.0f - sum * 0.5f / 150.0f;
}

void Player::UpdateNecklace()
{
    if (!inventory) return; // as for the armour factor
    const Necklace* necklace =
        inventory->armorSlots.empty() ? nullptr : inventory->armorSlots[0].As<Necklace>();
    if (!necklace)
    {
        canBurn = canBePoisoned = fallDamageEnabled = true;
        return;
    }
    // A necklace of another name changes nothing: the last listed one seen still counts.
    for (const NecklaceEffect& effect : kNecklaces)
    {
        if (necklace->name != effect.name) continue;
        canBurn = effect.canBurn;
        canBePoisoned = effect.canBePoisoned;
        fallDamageEnabled = effect.fallDamage;
        return;
    }
}
