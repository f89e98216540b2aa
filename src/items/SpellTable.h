#pragma once
// The four spells a magic staff can be given: their cost at the magic altar (charged against the
// staff's capacity, not the player's mana), name and description, by spell id 1-4. A staff keeps
// the spell in use as the id minus one (0 fire ball, 1 gravity, 2 laser, 3 full power).
#include <map>
#include <string>

struct SpellInfo
{
    int cost = 0;
    std::string name;
    std::string description;
};

namespace SpellId
{
enum : int
{
    FireBall = 1,
    Gravity = 2,
    Lazer = 3,
    FullPower = 4,
};
}

// Holds the four spells from the start; entering a world writes them again (the loading task).
extern std::map<int, SpellInfo> SpellTable;

// Writes the four spells into the table; running it again leaves the same four entries.
void InitializeSpells();
