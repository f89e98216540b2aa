#include "items/SpellTable.h"

std::map<int, SpellInfo> SpellTable;

void InitializeSpells()
{
    SpellTable[SpellId::FireBall] = {5, "FireBall", "Launches a fiery projectile"};
    SpellTable[SpellId::Gravity] = {10, "Gravity", "Flips gravity upside down"};
    SpellTable[SpellId::Lazer] = {25, "Lazer", "Unleashes a powerful laser"};
    SpellTable[SpellId::FullPower] = {50, "FullPower", "Unleashes full magical power"};
}
