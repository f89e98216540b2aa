#include "player/PlayerVitals.h"

#include <algorithm>
#include <cmath>

namespace
{
// Advances a timed affliction (fire, poison) by dt and tells whether one of its ticks is due (one
// every `period` seconds); once it has lasted `lasts` seconds it ends.
bool Afflict(bool& on, float& time, float& tick, float dt, float period, float lasts)
{
    time += dt;
    tick += dt;
    const bool due = tick >= period;
    if (due) tick = 0.0f;
    if (time >= lasts)
    {
        on = false;
        time = 0.0f;
    }
    return due;
}
} // namespace

bool PlayerVitals::IsDeadHealth(float value)
{
    return !std::isfinite(value) || value < 1.0f;
}

float PlayerVitals::HealthAfterHit(float value, float damage, float factor, bool invincible)
{
    const float d = damage * factor;
    // Every hit that lands costs at least one point, even through the best armour.
    return invincible ? std::max(1.0f, value - d) : value - std::max(1.0f, d);
}

void PlayerVitals::CheckDeath()
{
    if (dead || !(health < 1.0f || std::isnan(health))) return;
    dead = true;
    health = 0.0f;
    burning = false;
    poisoned = false;
    xp = 0; // the experience carried toward the next level is lost
    if (events) events->Emit(events::PlayerDied{});
}

void PlayerVitals::SetHealth(float value)
{
    health = value;
    CheckDeath();
}

bool PlayerVitals::Hit(float damage, float factor, bool invincible)
{
    // A body on the ground is past hurting until it respawns: no health lost, no cry.
    if (dead || IsDeadHealth(health)) return false;
    health = HealthAfterHit(health, damage, factor, invincible);
    hurtTimer = kHurtFlash;
    CheckDeath();
    return true;
}

bool PlayerVitals::HazardHit(float damage, bool invincible)
{
    // Hazards are steady and predictable: no dodge, no armour and no minimum. The dead feel none.
    if (dead) return false;
    health = invincible ? std::max(1.0f, health - damage) : health - damage;
    hurtTimer = kHurtFlash;
    CheckDeath();
    return true;
}

void PlayerVitals::Regenerate(float dt, float maxHealth, float percentPerSecond)
{
    if (maxHealth > health && health > 0.0f) health += percentPerSecond * maxHealth * dt / 100.0f;
    health = std::min(maxHealth, health);
}

void PlayerVitals::TickHurt(float dt)
{
    if (hurtTimer > 0.0f) hurtTimer -= dt;
}

void PlayerVitals::Breathe(float dt, bool headInWater)
{
    if (headInWater)
        breath = std::max(0.0f, breath - dt);
    else
        breath = std::min(kMaxBreath, breath + 4.0f * dt);
    outOfBreath = breath == 0.0f;
}

void PlayerVitals::SetBreath(float seconds)
{
    breath = std::clamp(seconds, 0.0f, kMaxBreath);
    outOfBreath = breath == 0.0f;
}

HazardTicks PlayerVitals::UpdateHazards(float dt, const HazardExposure& exposure)
{
    HazardTicks ticks;
    if (outOfBreath)
    {
        drownTimer += dt;
        if (drownTimer >= 1.0f)
        {
            ticks.drowned = true;
            ticks.hurt += HazardHit(10.0f, exposure.invincible) ? 1 : 0;
            drownTimer = 0.0f;
        }
    }

    if (burning && exposure.canBurn && Afflict(burning, burnTime, burnTick, dt, 0.3f, 5.0f))
    {
        ticks.burned = HazardHit(2.0f, exposure.invincible);
        ticks.hurt += ticks.burned ? 1 : 0;
    }

    // No necklace protects from standing in lava.
    if (exposure.inLava)
    {
        lavaTick += dt;
        if (lavaTick >= 0.3f)
        {
            ticks.lava = HazardHit(15.0f, exposure.invincible);
            ticks.hurt += ticks.lava ? 1 : 0;
            lavaTick = 0.0f;
        }
    }

    if (poisoned && exposure.canBePoisoned && Afflict(poisoned, poisonTime, poisonTick, dt, 3.0f, 20.0f))
    {
        ticks.poisoned = HazardHit(15.0f, exposure.invincible);
        ticks.hurt += ticks.poisoned ? 1 : 0;
    }
    return ticks;
}

bool PlayerVitals::SpendExperience(int32_t points)
{
    if (xp < points) return false;
    xp -= points;
    return true;
}

void PlayerVitals::Respawn(float newHealth)
{
    const bool wasDead = dead;
    dead = false;
    health = newHealth;
    burning = false;
    poisoned = false;
    if (wasDead && events) events->Emit(events::PlayerRespawned{});
}
