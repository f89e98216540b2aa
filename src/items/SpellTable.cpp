#include "items/SpellTable.h"

namespace
{
std::map<int, SpellInfo> FourSpells()
{
    return {
        {SpellId::FireBall, {5, "FireBall", "Launches a fiery projectile"}},
        {SpellId::Gravity, {10, "Gravity", "Flips gravity upside down"}},
        {SpellId::Lazer, {25, "Lazer", "Unleashes a powerful laser"}},
        {SpellId::FullPower, {50, "FullPower", "Unleashes full magical power"}},
    };
}
} // namespace

// Filled from the start, so that an altar read before a world is entered (a test, a tool) finds
// its spells.
std::map<int, SpellInfo> SpellTable = FourSpells();

void InitializeSpells()
{
    SpellTable = FourSpells();
}
