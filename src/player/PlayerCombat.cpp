// The player's side of a fight: swinging the held item on the melee joint, the damage rule of a
// weapon hit, and eating with the right button.
#include "player/Player.h"

#include "engine/Random.h"
#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "items/Weapon.h"
#include "level/World.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979323846f;
constexpr float kLeftFarEnd = 3.926991f;    // 5/4 pi
constexpr float kRightFarEnd = -0.7853982f; // -1/4 pi
} // namespace

int32_t Player::WeaponDamage(const Item* held, const WeaponBonuses& bonuses, int critFactor, int roll)
{
    const auto* weapon = dynamic_cast<const Equipment*>(held);
    // A bare hand or anything that is not a weapon still lands a blow of one point.
    if (!weapon) return 1;
    const bool critical =
        bonuses.critChance != 0.0f && bonuses.critChance >= static_cast<float>(roll) * 0.01f;
    double damage =
        (1.0 + static_cast<double>(bonuses.damageBonus)) * static_cast<double>(weapon->GetDamage());
    if (critical) damage *= critFactor;
    if (bonuses.poweredUp) damage *= static_cast<double>(bonuses.powerUpFactor);
    // Truncated toward zero, and never beyond what an int holds (a developer sword is huge).
    if (damage >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(damage);
}

const Item* Player::HeldItem() const
{
    if (!inventory || inventory->selectedHotbar < 0 ||
        inventory->selectedHotbar >= static_cast<int>(inventory->hotbarSlots.size()))
        return nullptr;
    return inventory->hotbarSlots[inventory->selectedHotbar].As<Item>();
}

bool Player::HitEntity(EntityId id, int critFactor)
{
    if (!world) return false;
    Entity* entity = world->GetEntities().Find(id);
    if (!entity || !entity->alive) return false;
    const WeaponBonuses bonuses{skills.critChance, skills.damageBonus, poweredUp, powerUpFactor};
    entity->TakeHit(static_cast<float>(WeaponDamage(HeldItem(), bonuses, critFactor, Services().random.Below(100))));
    return true;
}

void Player::UpdateCombat(const PlayerInput& input)
{
    if (!meleeJoint || !meleeBody || !body) return;

    if (input.attack && !input.panelOpen && armState != PlayerState::Attack && !attacking)
    {
        if (const auto* weapon = dynamic_cast<const Equipment*>(HeldItem()))
            SpawnWeaponEffect(weapon->name, sf::Vector2f(input.pointerCellX, input.pointerCellY));
        armState = PlayerState::Attack;
        Restart(look.rightArmAnimations, PlayerState::Attack);
        if (onGround) state = PlayerState::Attack;
        facing = input.pointerX > input.viewportWidth / 2.0f ? 1 : -1;
        PlaySound("Sounds/Effects/Player/Attack.ogg");
        attacking = true;
    }

    // The blade sweeps down the side the player faces.
    const bool left = facing < 0;
    meleeJoint->EnableLimit(true);
    if (left)
        meleeJoint->SetLimits(kPi / 2.0f, kLeftFarEnd);
    else
        meleeJoint->SetLimits(kRightFarEnd, kPi / 2.0f);
    const float angle = meleeBody->GetAngle();
    if ((left && angle >= kLeftFarEnd) || (!left && angle <= kRightFarEnd))
    {
        meleeBody->SetTransform(body->GetPosition() + b2Vec2(left ? -0.4f : 0.4f, -0.5f), kPi / 2.0f);
        attacking = false;
        swingMotorStarted = false;
    }

    if (attacking)
    {
        if (swingMotorStarted)
        {
            // Each entity the blade touches is hit once per swing.
            for (MeleeContact& contact : meleeContacts)
            {
                if (contact.hit) continue;
                HitEntity(contact.entity, 5);
                contact.hit = true;
            }
        }
        else
        {
            const float speed = swingSpeed * (1.0f + skills.attackSpeedBonus);
            meleeJoint->SetMotorSpeed(left ? speed : -speed);
            swingMotorStarted = true;
        }
    }
    else
    {
        meleeJoint->SetMotorSpeed(0.0f);
        meleeBody->SetTransform(meleeBody->GetPosition(), kPi / 2.0f);
        for (MeleeContact& contact : meleeContacts)
            contact.hit = false;
    }

    // The right button eats the held food or casts the held staff's spell, once per press.
    if (input.use && !rightButtonLatched && !input.panelOpen)
    {
        CastSpell();
        if (inventory)
        {
            const std::vector<int> gains = inventory->ConsumeSelected();
            if (gains.size() >= 3)
            {
                mana += static_cast<float>(gains[0]);
                vitals.Heal(static_cast<float>(gains[1]));
                vitals.GainExperience(gains[2]);
            }
        }
        rightButtonLatched = true;
    }
    if (!input.use) rightButtonLatched = false;
}
