#pragma once
// What keeps the player alive: health, breath, the hazards that wear them down (drowning, fire,
// lava, poison), the hurt flash and the experience carried toward the next level. It owns the one
// rule of death: below one point of health the player is dead, their fire and poison end and the
// experience they carried is lost. Death and the way back are told once each, as
// events::PlayerDied and events::PlayerRespawned on the queue it is given (the world's): the HUD,
// the sandbox and whoever else cares learn of them there, or ask Dead().
#include "events/GameEvents.h"

#include <algorithm>
#include <cstdint>

// Where the player stands this frame, for the hazards.
struct HazardExposure
{
    bool inLava = false;
    bool canBurn = true;       // no necklace against fire
    bool canBePoisoned = true; // no necklace against poison
    bool invincible = false;   // hazards never take the last point
};

// What the hazards did during one frame, for their sounds and particles: a drowning tick, the
// ticks that hurt, and how many ticks cost health.
struct HazardTicks
{
    bool drowned = false;
    int hurt = 0;
    bool burned = false;
    bool lava = false;
    bool poisoned = false;
};

class PlayerVitals
{
public:
    static constexpr float kMaxBreath = 30.0f;
    static constexpr float kHurtFlash = 0.25f; // seconds of hurt flash after a hit

    // Where death and respawn are told; null: nowhere (a player in no world).
    void TellTo(EventQueue* queue) { events = queue; }

    float Health() const { return health; }
    bool Dead() const { return dead; }
    int32_t Experience() const { return xp; }
    // Seconds of hurt flash left; it ends a little below zero after the first hit and stays there.
    float HurtTimer() const { return hurtTimer; }
    float Breath() const { return breath; }
    bool OutOfBreath() const { return outOfBreath; }
    bool Burning() const { return burning; }
    bool Poisoned() const { return poisoned; }

    // Whether a health means the player cannot go on living (below one point, or no number).
    static bool IsDeadHealth(float health);
    // The health left after a hit of `damage` through the armour's `factor`: at least one point
    // lost, and never the last one while invincible.
    static float HealthAfterHit(float health, float damage, float factor, bool invincible);

    // Health as given (a tool, a test): below one point is death.
    void SetHealth(float value);
    // The health read from the save file, taken as it stands: a player saved dead is not told
    // dead again, the first placement heals them (see Respawn).
    void LoadHealth(float value) { health = value; }
    // A hit that was not dodged; false (nothing lost, no flash) for a body already past hurting.
    bool Hit(float damage, float factor, bool invincible);
    // One tick of a hazard: no armour and no minimum. False for the dead.
    bool HazardHit(float damage, bool invincible);
    // Health back at `percentPerSecond` of `maxHealth` while alive, never above the maximum.
    void Regenerate(float dt, float maxHealth, float percentPerSecond);
    // Runs the hurt flash down.
    void TickHurt(float dt);

    // Breath runs out under water and comes back four times as fast.
    void Breathe(float dt, bool headInWater);
    // Breath as given (a test), within 0 and the full breath.
    void SetBreath(float seconds);
    void SetOnFire() { burning = true; }
    void Poison() { poisoned = true; }
    void PutOutFire() { burning = false; }
    // Health eaten: added as it is (the regeneration brings it back to the maximum).
    void Heal(float points) { health += points; }
    // Advances drowning, burning, lava and poison by dt and deals their ticks.
    HazardTicks UpdateHazards(float dt, const HazardExposure& exposure);

    // Never past the largest count a save can hold, nor below nothing.
    void GainExperience(int32_t points)
    {
        xp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{xp} + points, 0, INT32_MAX));
    }
    // Takes `points` of the experience carried for a level; false when there is not enough.
    bool SpendExperience(int32_t points);
    // The experience as read from the save file (or given by a test).
    void SetExperience(int32_t points) { xp = points; }

    // Alive again with `newHealth`, fire and poison out; told as PlayerRespawned when the player was
    // dead.
    void Respawn(float newHealth);

private:
    // The death rule, after anything that lowers the health.
    void CheckDeath();

    EventQueue* events = nullptr;
    float health = 100.0f;
    bool dead = false;
    int32_t xp = 0;
    float hurtTimer = 0.0f;

    float breath = kMaxBreath;
    bool outOfBreath = false;
    float drownTimer = 0.0f;
    bool burning = false;
    float burnTime = 0.0f;
    float burnTick = 0.0f;
    float lavaTick = 0.0f;
    bool poisoned = false;
    float poisonTime = 0.0f;
    float poisonTick = 0.0f;
};
