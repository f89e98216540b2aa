// Every skill, bought through the tree with its parents bought first, changes exactly one value of
// the player by exactly its amount, and nothing else.
#include "player/Player.h"
#include "player/SkillTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The player values a skill may change, read off a live player.
struct Values
{
    // Values::Of fills these by position, so the order here and there must match. With so many
    // floats in a row, the compiler would not notice two that had changed places.
    float maxHealth, regen, speed, maxMana, manaRegen, fallReduction, glide, dashCooldown, mining,
        damage, attackSpeed, dodge, crit;
    int32_t jumps, reach;
    bool canGlide, canDash;

    static Values Of(const Player& p)
    {
        // The two maximums are read through the player, so they include the base value; the rest
        // are the bare skill bonuses. Only differences are compared, so the mix does no harm.
        return {p.MaxHealth(),      p.Skills().regenBonus,          p.Skills().speedBonus,       p.MaxMana(),
                p.Skills().manaRegen,        p.Skills().fallDamageReduction, p.Skills().glideTimeBonus,   p.Skills().dashCooldownReduction,
                p.Skills().miningSpeedBonus, p.Skills().damageBonus,         p.Skills().attackSpeedBonus, p.Skills().dodgeChance,
                p.Skills().critChance,       p.Skills().extraJumps,          p.Skills().reachBonus,       p.Skills().canGlide,
                p.Skills().canDash};
    }
};

// Names each value and its change between two readings; a skill must show exactly one.
std::vector<std::pair<std::string, double>> Changes(const Values& a, const Values& b)
{
    std::vector<std::pair<std::string, double>> out;
    // The comparison is exact on purpose: a value that no skill touched is read back unchanged, so
    // even the smallest side effect gets listed. Whole numbers and flags widen to double, so a
    // flag that turns on shows as a change of 1.
    auto add = [&](const char* name, double before, double after)
    {
        if (before != after) out.emplace_back(name, after - before);
    };
    add("max health", a.maxHealth, b.maxHealth);
    add("regeneration", a.regen, b.regen);
    add("speed", a.speed, b.speed);
    add("max mana", a.maxMana, b.maxMana);
    add("mana regeneration", a.manaRegen, b.manaRegen);
    add("fall damage reduction", a.fallReduction, b.fallReduction);
    add("glide time", a.glide, b.glide);
    add("dash cooldown reduction", a.dashCooldown, b.dashCooldown);
    add("mining speed", a.mining, b.mining);
    add("damage", a.damage, b.damage);
    add("attack speed", a.attackSpeed, b.attackSpeed);
    add("dodge chance", a.dodge, b.dodge);
    add("crit chance", a.crit, b.crit);
    add("extra jumps", a.jumps, b.jumps);
    add("reach", a.reach, b.reach);
    add("can glide", a.canGlide, b.canGlide);
    add("can dash", a.canDash, b.canDash);
    return out;
}
} // namespace

TEST(SkillEffects, EachSkillChangesItsOneValueByItsAmount)
{
    struct Case
    {
        int index;
        const char* value; // empty: the skill changes nothing
        double amount;
    };
    // Index 0 is left out because it is the root, which is never bought here. Skill 18 is expected
    // to change nothing, and its empty name marks that.
    const Case cases[] = {
        {1, "max health", 25},
        {2, "max health", 25},
        {3, "max health", 50},
        {4, "extra jumps", 1},
        {5, "fall damage reduction", 0.5},
        {6, "extra jumps", 1},
        {7, "regeneration", 0.2},
        {8, "regeneration", 0.3},
        {9, "regeneration", 0.4},
        {10, "can glide", 1},
        {11, "glide time", 0.5},
        {12, "glide time", 0.5},
        {13, "speed", 0.25},
        {14, "can dash", 1},
        {15, "dash cooldown reduction", 0.25},
        {16, "mining speed", 0.25},
        {17, "reach", 2},
        {18, "", 0},
        {19, "damage", 0.25},
        {20, "attack speed", 0.25},
        {21, "dodge chance", 0.1},
        {22, "max mana", 25},
        {23, "crit chance", 0.05},
        {24, "mana regeneration", 0.5},
    };
    // A node added to the tree without a row here fails at once and does not go untested.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(SkillTree::kNodeCount - 1));
    for (const Case& c : cases)
    {
        SCOPED_TRACE("skill " + std::to_string(c.index) + " " + SkillTree::Table()[c.index].name);
        Player player;
        // The 24 skills cost 36 points together (six at 3, eighteen at 1), so 100 is enough for
        // any chain.
        player.SetSkillPoints(100);
        SkillTree tree;
        tree.Build(player);
        // Its ancestors first, root side first.
        std::vector<int> chain;
        // The walk goes from the skill up to the root, so each ancestor is put in front of the
        // last one. It stops at parent 0.
        for (int i = SkillTree::Table()[c.index].parent; i > 0; i = SkillTree::Table()[i].parent)
            chain.insert(chain.begin(), i);
        for (int i : chain)
            ASSERT_TRUE(tree.Buy(i));
        // Buying takes the points, while the effects wait for this call. The ancestors' effects
        // must land before the first reading, or they would be counted as this skill's changes.
        tree.ApplyPendingEffects();

        const Values before = Values::Of(player);
        const int32_t points = player.SkillPoints();
        ASSERT_TRUE(tree.Buy(c.index));
        tree.ApplyPendingEffects();
        EXPECT_EQ(player.SkillPoints(), points - SkillTree::Table()[c.index].cost);
        const auto changes = Changes(before, Values::Of(player));
        // A skill without an effect still has to charge its price, so the points are checked
        // before this branch.
        if (c.value[0] == '\0')
        {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        // This has to be an ASSERT, since the lines below read the first entry. The message also
        // runs when the list is empty, so it checks for that itself.
        ASSERT_EQ(changes.size(), 1u) << "first change: " << (changes.empty() ? "none" : changes[0].first);
        EXPECT_EQ(changes[0].first, c.value);
        // The bonuses are floats, so an amount such as 0.1 is not exact once widened to double.
        EXPECT_NEAR(changes[0].second, c.amount, 1e-6);
    }
}

TEST(SkillEffects, CostsFollowTheBranches)
{
    // Jump and regeneration skills cost three points; every other skill one.
    for (int i = 1; i < SkillTree::kNodeCount; ++i)
    {
        const int expected = (i >= 4 && i <= 9) ? 3 : 1;
        Player player;
        player.SetSkillPoints(expected - 1);
        SkillTree tree;
        tree.Build(player);
        std::vector<int> chain;
        for (int p = SkillTree::Table()[i].parent; p > 0; p = SkillTree::Table()[p].parent)
            chain.insert(chain.begin(), p);
        // Adds up the price of the ancestors, so that after buying them the player is exactly one
        // point short. With one three-point ancestor and a three-point skill that is 3 + 3 - 1 = 5
        // points, of which 2 remain.
        int needed = 0;
        for (int p : chain)
            needed += (p >= 4 && p <= 9) ? 3 : 1;
        player.SetSkillPoints(needed + expected - 1);
        // The points were changed on the player after the tree was built, so the tree has to be
        // told before it is asked to sell.
        tree.RefreshPoints();
        for (int p : chain)
            ASSERT_TRUE(tree.Buy(p)) << i;
        // The refused purchase must take nothing: one more point then has to be just enough, and
        // the count has to end at zero.
        EXPECT_FALSE(tree.Buy(i)) << "skill " << i << " bought with one point too few";
        player.SetSkillPoints(player.SkillPoints() + 1);
        tree.RefreshPoints();
        EXPECT_TRUE(tree.Buy(i)) << "skill " << i;
        EXPECT_EQ(player.SkillPoints(), 0) << "skill " << i;
    }
}
