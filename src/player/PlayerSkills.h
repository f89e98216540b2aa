#pragma once
// What the skill tree raises: the player's bonuses and abilities. A value: the skill tree changes a
// copy and hands it back to the player whole (Player::SetSkills).
#include <cstdint>

struct PlayerSkills
{
    int32_t hpBonus = 0;
    float regenBonus = 0.0f;
    float speedBonus = 0.0f;
    float manaBonus = 0.0f;
    float manaRegen = 1.0f; // mana per second
    int32_t extraJumps = 0;
    float fallDamageReduction = 0.0f;
    float glideTimeBonus = 0.0f;
    float dashCooldownReduction = 0.0f;
    float miningSpeedBonus = 0.0f;
    int32_t baseReach = 5;  // cells the block cursor reaches
    int32_t reachBonus = 0; // added to the reach
    float damageBonus = 0.0f;
    float attackSpeedBonus = 0.0f;
    float dodgeChance = 0.0f;
    float critChance = 0.0f;
    bool canGlide = false;
    bool canDash = false;
};
