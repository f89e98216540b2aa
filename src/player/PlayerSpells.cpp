// The player's spells: casting the one chosen on the held staff, choosing it on the wheel, and
// drawing the wheel.
#include "player/Player.h"

#include "entities/EntityList.h"
#include "entities/FireSpell.h"
#include "items/Inventory.h"
#include "items/Weapon.h"
#include "level/World.h"

namespace
{
SpellWheel::Flags FlagsOf(const ItemStack& stack)
{
    SpellWheel::Flags flags{};
    if (stack.spells)
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = stack.spells->flags[i + 1];
    return flags;
}
} // namespace

ItemStack* Player::HeldStack() const
{
    if (!inventory || inventory->selectedHotbar < 0 ||
        inventory->selectedHotbar >= static_cast<int>(inventory->hotbarSlots.size()))
        return nullptr;
    return &inventory->hotbarSlots[static_cast<size_t>(inventory->selectedHotbar)];
}

void Player::CastSpell()
{
    ItemStack* stack = HeldStack();
    const Magie* staff = stack ? stack->As<Magie>() : nullptr;
    if (!staff || !stack->spells) return;

    switch (stack->spells->selected)
    {
    case 0:
    {
        // A fire ball is paid in full or not cast at all.
        if (!world || !body || mana < FireSpell::kManaCost) return;
        mana -= FireSpell::kManaCost;
        const b2Vec2 p = body->GetPosition();
        world->GetEntities().Add<FireSpell>(p.x, -p.y, facing);
        PlaySound("Sounds/Effects/Player/Spell_Fireball.ogg");
        break;
    }
    case 1:
        // Levitation asks no mana up front: it stops by itself once mana is down to the floor.
        gravitySpell = !gravitySpell;
        PlaySound("Sounds/Effects/Player/Spell_Gravity.ogg");
        break;
    case 2:
        laser.firing = !laser.firing;
        if (laser.firing) laser.damage = static_cast<float>(staff->GetDamage());
        break;
    case 3:
        // The power-up is never refused for want of mana: it may leave mana below zero, and
        // regeneration brings it back.
        if (poweredUp) return;
        mana -= kPowerUpCost;
        poweredUp = true;
        powerUpTime = 0.0f;
        PlaySound("Sounds/Effects/Player/Spell_Powerup.ogg");
        break;
    default:
        break;
    }
}

void Player::UpdateSpellWheel(const PlayerInput& input)
{
    ItemStack* stack = HeldStack();
    wheelShown = input.wheel && stack && stack->As<Magie>();
    if (!wheelShown) return;
    wheelFlags = FlagsOf(*stack);
    const sf::Vector2u screen(static_cast<unsigned>(input.viewportWidth), static_cast<unsigned>(input.viewportHeight));
    spellWheel.Build(wheelFlags, screen);
    const int chosen = spellWheel.Select(
        wheelFlags, sf::Vector2i(static_cast<int>(input.pointerX), static_cast<int>(input.pointerY)), screen);
    if (stack->spells) stack->spells->selected = chosen;
}

void Player::DrawSpellWheel(sf::RenderTarget& target) const
{
    if (wheelShown && world) spellWheel.Draw(target, wheelFlags, Services().resources);
}
