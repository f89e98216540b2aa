// Experience and levels, regeneration of health and mana, breath.
#include "PlayerTestKit.h"

#include <gtest/gtest.h>

#include <climits>

using namespace playertest;

// Levels of zero or below need no experience, and INT_MAX answers INT_MAX, so the result must stop
// at the top of the range and not wrap to a negative number.
TEST(PlayerLevels, ExperienceNeededPerLevel)
{
    const std::pair<int32_t, int32_t> table[] = {
        {1, 5},     {2, 13},    {10, 130}, {16, 284}, {17, 303},          {31, 1157},
        {32, 1396}, {40, 2500}, {0, 0},    {-3, 0},   {INT_MAX, INT_MAX},
    };
    for (const auto& [level, need] : table)
        EXPECT_EQ(Player::XpToNext(level), need) << "level " << level;
}

namespace
{
// Inheriting the world means each test gets its own player, ground and physics, since gtest builds
// a new fixture for every test.
class PlayerProgress : public ::testing::Test, public PlayerWorld
{
protected:
    void SetUp() override
    {
        // The player starts 0.2 cells up, so 90 frames (1.5 s) pass for the landing before a test
        // changes anything.
        Start(40.0f);
        Settle();
    }
};
} // namespace

TEST_F(PlayerProgress, ALargeGainRisesOneLevelPerFrame)
{
    player.SetLevel(1);
    // The 38 points pay for one level per frame: 38 - 5 leaves 33 at level 2, then 33 - 13 leaves
    // 20 at level 3.
    player.Vitals().SetExperience(5 + 13 + 20); // enough for two levels and some
    Frame();
    EXPECT_EQ(player.Level(), 2);
    EXPECT_EQ(player.Experience(), 33);
    Frame();
    EXPECT_EQ(player.Level(), 3);
    EXPECT_EQ(player.Experience(), 20);
    EXPECT_EQ(player.SkillPoints(), 2);
    Frame();
    EXPECT_EQ(player.Level(), 3) << "20 is short of the 22 level 3 needs";
    EXPECT_EQ(player.ExperienceToNext(), 22);
}

TEST_F(PlayerProgress, ALoadedLevelZeroRisesToOneOnTheNextFrame)
{
    // Level 0 needs 0 experience, so even an empty count is enough to rise, and that rise earns a
    // skill point like the others.
    player.SetLevel(0);
    player.Vitals().SetExperience(0);
    Frame();
    EXPECT_EQ(player.Level(), 1);
    EXPECT_EQ(player.SkillPoints(), 1);
}

TEST_F(PlayerProgress, HealthAndManaRegenerateUpToTheirMaximums)
{
    struct Case
    {
        const char* what;
        float health;
        int32_t hpBonus;
        float regenBonus;
        float mana;
        float manaBonus;
        float expectHealth; // after one frame
        float expectMana;
    };
    const float dt = kDt;
    // Health gains (0.2 + regenBonus) percent of its maximum a second: with 0.4 and a maximum of
    // 200 that is 1.2 a second. Mana gains a flat 1 a second, whatever its maximum.
    const Case cases[] = {
        {"base regeneration", 50.0f, 0, 0.0f, 50.0f, 0.0f, 50.0f + 0.2f * dt, 50.0f + dt},
        {"skill regeneration of a larger maximum", 50.0f, 100, 0.4f, 50.0f, 0.0f,
         50.0f + 0.6f * 200.0f * dt / 100.0f, 50.0f + dt},
        {"stops at the maximum", 99.999f, 0, 0.0f, 99.9999f, 0.0f, 100.0f, 100.0f},
        {"the bonus raises the maximums", 100.0f, 25, 0.0f, 100.0f, 0.25f,
         100.0f + 0.2f * 125.0f * dt / 100.0f, 100.0f + dt},
        {"above the maximum is cut back", 180.0f, 25, 0.0f, 300.0f, 0.25f, 125.0f, 125.0f},
    };
    for (const Case& c : cases)
    {
        // One player goes through all the cases, so each case sets every bonus again, zeros
        // included; otherwise the 0.4 of the second would leak into the third.
        player.Vitals().SetHealth(c.health);
        ChangeSkills(player, [&](PlayerSkills& s) { s.hpBonus = c.hpBonus; });
        ChangeSkills(player, [&](PlayerSkills& s) { s.regenBonus = c.regenBonus; });
        player.SetMana(c.mana);
        ChangeSkills(player, [&](PlayerSkills& s) { s.manaBonus = c.manaBonus; });
        Frame();
        EXPECT_NEAR(player.Health(), c.expectHealth, 1e-4f) << c.what;
        EXPECT_NEAR(player.Mana(), c.expectMana, 1e-4f) << c.what;
    }
}

TEST_F(PlayerProgress, TheDeadRegenerateNothing)
{
    // Half a point of health is above zero yet counts as dead, and the health then reads exactly
    // 0.
    player.Vitals().SetHealth(0.5f);
    player.SetMana(10.0f);
    Frames(60);
    EXPECT_EQ(player.State(), PlayerState::Dead);
    EXPECT_EQ(player.Health(), 0.0f);
    EXPECT_FLOAT_EQ(player.Mana(), 10.0f) << "death comes with the blow, before any regeneration";
}

TEST_F(PlayerProgress, BreathRunsOutUnderWaterAndComesBackFourTimesAsFast)
{
    // Water around the player's head: chunk rows 0-31 of the column the player stands in.
    const b2Vec2 p = Position();
    // Cells count downwards while Box2D's y points up, hence the minus. At rest near y -99.2 the
    // head, 0.8 higher, falls in row 98, and a shift by 5 turns that into chunk row 3.
    const int cx = static_cast<int>(p.x);
    const int head = static_cast<int>(-(p.y + 0.8f));
    small.Load(static_cast<uint16_t>(cx >> 5), static_cast<uint16_t>(head >> 5));
    small.Set(static_cast<uint16_t>(cx), static_cast<uint16_t>(head), 0, 11, 15);
    player.Vitals().SetBreath(1.0f);
    Frames(30);
    EXPECT_TRUE(player.headInWater);
    EXPECT_NEAR(player.Vitals().Breath(), 0.5f, 0.01f);
    // Half a second is left and 40 frames take two thirds, so this also shows that breath stops at
    // zero.
    Frames(40);
    EXPECT_EQ(player.Vitals().Breath(), 0.0f);
    EXPECT_TRUE(player.Vitals().OutOfBreath());

    small.Set(static_cast<uint16_t>(cx), static_cast<uint16_t>(head), 0, 0, 0);
    Frames(30);
    EXPECT_FALSE(player.Vitals().OutOfBreath());
    // Half a second at 4 a second gives 2.0. The tolerance is smaller than one frame's gain of
    // about 0.067, so a refill that starts a frame late fails.
    EXPECT_NEAR(player.Vitals().Breath(), 2.0f, 0.05f);
}
