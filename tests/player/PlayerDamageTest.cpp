// How the player loses health: the rule of a hit, the hazards ticking over time, the worn armour
// and necklace, and a player who was saved dead.
#include "PlayerTestKit.h"
#include "support/TestServices.h"

#include "items/Armor.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace playertest;

// Checks how health is lost at three levels: the plain hit and dodge arithmetic, a bare
// PlayerVitals stepped by a fake clock, and a whole player in a small physics world. Most tests
// walk a table of cases and print the row on failure. Worn items act only once UpdateArmorDefense
// or UpdateNecklace has read the slots, so the armour tests call these after each change. The
// event queue is emptied by Take, so a count covers just what was told since the previous Take.
TEST(PlayerDamageRule, DodgeRoll)
{
    struct Case
    {
        float chance;
        int roll;
        bool dodged;
    };
    // The chance is compared in percent and the bound is inclusive: 0.1 becomes 10, so a roll of
    // 10 dodges and 11 does not. Zero needs its own rule, since 0 <= 0 would otherwise dodge.
    const Case cases[] = {
        {0.0f, 0, false}, // no dodge skill never dodges, even on the lowest roll
        {0.1f, 0, true},  {0.1f, 10, true}, {0.1f, 11, false}, {1.0f, 99, true}, {0.05f, 6, false},
        {0.5f, 50, true}, // a roll exactly at the chance dodges
        {0.5f, 51, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Player::Dodges(c.chance, c.roll), c.dodged) << c.chance << " roll " << c.roll;
}

TEST(PlayerDamageRule, HealthAfterAHit)
{
    struct Case
    {
        const char* what;
        float health, damage, factor;
        bool invincible;
        float expect;
    };
    // The loss is damage times factor, raised to at least one point for a normal player. So 0.4 *
    // 0.9 = 0.36 costs 1 point, while an invincible player loses just the 0.36 and stops at 1. The
    // rule itself does not clamp at zero; death is settled by the caller.
    const Case cases[] = {
        {"plain hit", 100.0f, 10.0f, 1.0f, false, 90.0f},
        {"armour lowers it", 100.0f, 10.0f, 0.8f, false, 92.0f},
        {"at least one point", 100.0f, 0.4f, 0.9f, false, 99.0f},
        {"armour of 300 or more still costs one point", 100.0f, 50.0f, 0.0f, false, 99.0f},
        {"a negative factor heals nobody", 100.0f, 50.0f, -0.5f, false, 99.0f},
        {"invincible takes the scaled hit", 100.0f, 0.4f, 0.9f, true, 99.64f},
        {"invincible keeps the last point", 5.0f, 40.0f, 1.0f, true, 1.0f},
        {"a hit may take health below zero", 3.0f, 40.0f, 1.0f, false, -37.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerVitals::HealthAfterHit(c.health, c.damage, c.factor, c.invincible), c.expect, 1e-4f)
            << c.what;
}

namespace
{
class PlayerHurt : public ::testing::Test, public PlayerWorld
{
protected:
    // The player stands on the ground before each test begins, so no landing mixes with the damage
    // being measured.
    void SetUp() override
    {
        player.SetInventory(&inventory);
        Start(40.0f);
        Settle();
    }

    // Puts one item into an armour slot; an empty name leaves the slot bare. A failed ASSERT here
    // returns from this helper only, and the calling test runs on.
    void Wear(int slot, const std::string& name)
    {
        // Cleared first so that a table row does not inherit what the row before it wore.
        inventory.armorSlots[slot].Clear();
        if (!name.empty())
        {
            ASSERT_TRUE(inventory.armorSlots[slot].Add(testsupport::Items(), name, 1)) << name;
        }
    }

    Inventory inventory{testsupport::Items()};
};
} // namespace

TEST_F(PlayerHurt, AHitSetsTheHurtTimerUnlessDodged)
{
    player.Vitals().SetHealth(100.0f);
    player.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(player.Health(), 90.0f);
    EXPECT_FLOAT_EQ(player.Vitals().HurtTimer(), 0.25f);

    // Runs out the first flash; otherwise the timer could not show whether the dodged hit started
    // a new one.
    player.Vitals().TickHurt(PlayerVitals::kHurtFlash);
    ChangeSkills(player, [&](PlayerSkills& s) { s.dodgeChance = 1.0f; }); // every roll dodges
    player.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(player.Health(), 90.0f);
    EXPECT_FLOAT_EQ(player.Vitals().HurtTimer(), 0.0f);
}

namespace
{
// Runs the hazards of `vitals` for `seconds` in frames of 0.05 s (a fake clock), and one frame
// more: the timers add up in floats, so a tick due exactly at the end may come one frame late.
void TickHazards(PlayerVitals& vitals, const HazardExposure& exposure, float seconds)
{
    // Rounded, not truncated, because a float quotient may fall just under the whole number. For
    // 0.9 s this gives 18 + 1 = 19 frames; the extra 0.05 s is too short to bring in another tick.
    const int frames = static_cast<int>(std::lround(seconds / 0.05f)) + 1;
    for (int i = 0; i < frames; ++i)
        vitals.UpdateHazards(0.05f, exposure);
}
} // namespace

TEST(PlayerVitalsHazards, TickAtTheirPace)
{
    struct Case
    {
        const char* what;
        void (*set)(PlayerVitals&, HazardExposure&);
        float seconds;
        float lost; // health lost over those seconds
    };
    // Losses come in whole ticks, so the totals follow from how many fit. A 5 s burn holds 16
    // ticks of 0.3 s, which at 2 each is 32; 20 s of poison holds 6 ticks of 3 s, which at 15 each
    // is 90. Drowning is lumped too: the extra frame adds nothing to the 30.
    const Case cases[] = {
        {"drowning: 10 a second", [](PlayerVitals& v, HazardExposure&) { v.SetBreath(0.0f); }, 3.0f, 30.0f},
        {"burning: 2 every 0.3 s", [](PlayerVitals& v, HazardExposure&) { v.SetOnFire(); }, 0.9f, 6.0f},
        {"burning ends after 5 s", [](PlayerVitals& v, HazardExposure&) { v.SetOnFire(); }, 10.0f, 32.0f},
        {"lava: 15 every 0.3 s", [](PlayerVitals&, HazardExposure& e) { e.inLava = true; }, 0.6f, 30.0f},
        {"lava hurts through a fire necklace",
         [](PlayerVitals&, HazardExposure& e)
         {
             e.inLava = true;
             // canBurn guards against the burn alone, so the full lava tick of 15 still lands.
             e.canBurn = false;
         },
         0.3f, 15.0f},
        {"poison: 15 every 3 s", [](PlayerVitals& v, HazardExposure&) { v.Poison(); }, 7.0f, 30.0f},
        {"poison ends after 20 s", [](PlayerVitals& v, HazardExposure&) { v.Poison(); }, 40.0f, 90.0f},
        {"no burning without susceptibility",
         [](PlayerVitals& v, HazardExposure& e)
         {
             // The fire is really lit here; the exposure holds back its damage, not the setting of
             // the state.
             v.SetOnFire();
             e.canBurn = false;
         },
         3.0f, 0.0f},
        {"no poison without susceptibility",
         [](PlayerVitals& v, HazardExposure& e)
         {
             v.Poison();
             e.canBePoisoned = false;
         },
         6.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Fresh for each row, since running timers and effects would carry over into the next.
        PlayerVitals vitals;
        HazardExposure exposure;
        // Far above the largest loss in the table, 90, so no row ends in death, which would stop
        // the ticks.
        vitals.SetHealth(1000.0f);
        c.set(vitals, exposure);
        TickHazards(vitals, exposure, c.seconds);
        EXPECT_NEAR(1000.0f - vitals.Health(), c.lost, 1e-3f) << c.what;
    }
}

TEST(PlayerVitalsHazards, ImmunityHoldsTheBurnWithoutEndingIt)
{
    PlayerVitals vitals;
    vitals.SetOnFire();
    HazardExposure immune;
    immune.canBurn = false;
    // Longer than the 5 s a burn lasts, so a burn that kept counting under immunity would be over
    // by now.
    TickHazards(vitals, immune, 8.0f);
    EXPECT_TRUE(vitals.Burning()) << "the burn waits, it does not run out";
    // Without the immunity the burn still has its whole time to run.
    TickHazards(vitals, HazardExposure{}, 4.8f);
    // 4.8 s makes 96 + 1 frames, or 4.85 s, just short of the full 5 s. Any time used up during
    // the immunity would have ended the burn before this.
    EXPECT_TRUE(vitals.Burning());
}

TEST_F(PlayerHurt, HazardDamageHasNoMinimumButRespectsInvincibility)
{
    player.Vitals().SetHealth(20.0f);
    player.ApplyHazardDamage(15.0f);
    EXPECT_FLOAT_EQ(player.Health(), 5.0f);
    EXPECT_FLOAT_EQ(player.Vitals().HurtTimer(), 0.25f);
    player.ApplyHazardDamage(0.2f);
    EXPECT_FLOAT_EQ(player.Health(), 4.8f) << "a tick costs what it deals, less than a point too";
    player.ApplyHazardDamage(15.0f);
    EXPECT_TRUE(player.IsDead()) << "below one point is death";
    // 4.8 - 15 would be -10.2, but death sets health to exactly zero.
    EXPECT_FLOAT_EQ(player.Health(), 0.0f);

    // A dead player takes no hazard damage, so the invincible half needs a living one. Health is
    // set after this call because a respawn fills it up.
    player.Respawn();
    player.SetInvincible(true);
    player.Vitals().SetHealth(5.0f);
    player.ApplyHazardDamage(15.0f);
    EXPECT_FLOAT_EQ(player.Health(), 1.0f);
}

TEST_F(PlayerHurt, WornArmourSetsTheDamageFactor)
{
    struct Case
    {
        const char* what;
        std::string necklace, chestplate, helmet;
        bool poweredUp;
        float factor;
    };
    // The factor is 1 - armour / 300, with the armour of all worn pieces added up. A chestplate of
    // 60 gives 1 - 60 / 300 = 0.8; powered up it counts as 90 and gives 0.7.
    const Case cases[] = {
        {"nothing worn", "", "", "", false, 1.0f},
        {"a chestplate of 60", "", "Vanadium_Chestplate", "", false, 0.8f},
        {"a necklace counts like a helmet", "Jade_Gold_Necklace", "", "Gold_Helmet", false,
         1.0f - 40.0f / 300.0f},
        {"the power-up makes armour count half again", "", "Vanadium_Chestplate", "", true, 0.7f},
        {"a helmet in the chestplate slot adds nothing", "", "Gold_Helmet", "", false, 1.0f},
    };
    for (const Case& c : cases)
    {
        // Slot 0 takes the necklace, 1 the chestplate and 2 the helmet; a piece in the wrong slot
        // is not counted.
        Wear(0, c.necklace);
        Wear(1, c.chestplate);
        Wear(2, c.helmet);
        player.SetPoweredUp(c.poweredUp);
        // No frame runs in this loop, so the factor is recomputed by hand after the slots and the
        // power-up have changed.
        player.UpdateArmorDefense();
        EXPECT_NEAR(player.damageTakenFactor, c.factor, 1e-5f) << c.what;
    }
}

TEST_F(PlayerHurt, TheNecklaceDecidesTheImmunities)
{
    struct Case
    {
        std::string necklace;
        // True means the player can be hurt that way, so an immunity reads as false.
        bool burn, poison, fall;
    };
    const Case cases[] = {
        {"", true, true, true},
        {"Jade_Silver_Necklace", true, false, true},
        {"Vanadium_Gold_Necklace", false, true, true},
        {"Tourmaline_Silver_Necklace", true, true, false},
        {"Sugilite_Gold_Necklace", false, false, false},
    };
    // One player goes through all the rows, so they also show that an immunity is given back.
    // After the Jade_Silver_Necklace turns poison off, the next row expects it on again.
    for (const Case& c : cases)
    {
        Wear(0, c.necklace);
        player.UpdateNecklace();
        EXPECT_EQ(player.canBurn, c.burn) << c.necklace;
        EXPECT_EQ(player.canBePoisoned, c.poison) << c.necklace;
        EXPECT_EQ(player.FallDamageEnabled(), c.fall) << c.necklace;
    }

    // A necklace of another name keeps what the last listed one gave.
    Wear(0, "Jade_Gold_Necklace");
    // This one turns poison off, which gives the unlisted necklace below a state to keep that
    // differs from the default.
    player.UpdateNecklace();
    const Necklace unlisted("Amber_Necklace", "", 1, 9999, 0, 0, 0, 0);
    inventory.armorSlots[0] = ItemStack{&unlisted, 1, std::nullopt};
    player.UpdateNecklace();
    EXPECT_FALSE(player.canBePoisoned);
    // The slot points at a local object while the inventory belongs to the fixture and outlives
    // it, so the pointer must go before the test returns.
    inventory.armorSlots[0].Clear();
}

namespace
{
// How many of the told events are of one kind.
template <class Event>
long CountOf(const std::vector<GameEvent>& told)
{
    // Events of other kinds may stand in the same list; they are passed over and do not disturb
    // the count.
    return std::count_if(told.begin(), told.end(), [](const GameEvent& e) { return std::holds_alternative<Event>(e); });
}
} // namespace

TEST_F(PlayerHurt, DeathAndRespawnAreToldOnceEachAndDeathEndsTheEffectsAndTheExperience)
{
    player.Vitals().SetOnFire();
    player.Vitals().Poison();
    player.Vitals().SetExperience(12);
    player.Vitals().SetHealth(5.0f);
    // Drops whatever was told during set-up, so the counts below start from the deadly hit.
    world.Events().Take();
    player.TakeDamage(10.0f);
    EXPECT_TRUE(player.IsDead()) << "the hit decides, not the next frame's animation";
    // A second blow changes nothing.
    player.TakeDamage(10.0f);
    // IsDead is already true from the hit; the state used for drawing follows once frames have
    // run.
    Frames(3);
    EXPECT_EQ(player.State(), PlayerState::Dead) << "the body lies down";
    std::vector<GameEvent> told = world.Events().Take();
    EXPECT_EQ(CountOf<events::PlayerDied>(told), 1) << "the screen hears of a death once";
    EXPECT_EQ(CountOf<events::PlayerRespawned>(told), 0);
    EXPECT_FLOAT_EQ(player.Health(), 0.0f);
    EXPECT_FALSE(player.Vitals().Burning());
    EXPECT_FALSE(player.Vitals().Poisoned());
    EXPECT_EQ(player.Experience(), 0);

    // Dead players take no hazard ticks, and no hit hurts them or makes them cry out.
    EXPECT_FALSE(player.Vitals().HazardHit(15.0f, false));
    Frames(30);
    EXPECT_FLOAT_EQ(player.Health(), 0.0f);
    // The deadly hit left its own flash running. It is run out here so that a timer above zero
    // afterwards could come only from the blows that follow.
    player.Vitals().TickHurt(PlayerVitals::kHurtFlash);
    for (int i = 0; i < 60; ++i)
        player.TakeDamage(25.0f);
    EXPECT_FLOAT_EQ(player.Health(), 0.0f);
    EXPECT_LE(player.Vitals().HurtTimer(), 0.0f) << "no hurt flash or sound for a dead player";
    EXPECT_TRUE(world.Events().Empty()) << "the dead do not die again";

    player.Respawn();
    EXPECT_FALSE(player.IsDead());
    EXPECT_FLOAT_EQ(player.Health(), player.MaxHealth());
    Frames(3);
    EXPECT_NE(player.State(), PlayerState::Dead);
    told = world.Events().Take();
    EXPECT_EQ(CountOf<events::PlayerRespawned>(told), 1);
    EXPECT_EQ(CountOf<events::PlayerDied>(told), 0);
    player.Respawn(); // a respawn of the living (a fresh placement) is no return from death
    EXPECT_TRUE(world.Events().Empty());
}

namespace
{
// The parameter is the health as read from a save.
class PlayerSavedDead : public ::testing::TestWithParam<float>, public PlayerWorld
{
};
} // namespace

TEST_P(PlayerSavedDead, ComesBackAtTheRespawnPointWithFullHealth)
{
    // The respawn point lies 20 cells from the start at 40, so the final x tells which of the two
    // was used.
    world.SetRespawnPoint(sf::Vector2f(60.0f, kGroundTop + 1.0f));
    // With the bonus the maximum is 125, which tells a refill to the player's own maximum from one
    // to the plain 100.
    ChangeSkills(player, [&](PlayerSkills& s) { s.hpBonus = 25; });
    player.Vitals().LoadHealth(GetParam());
    Start(40.0f);
    EXPECT_FALSE(player.IsDead());
    EXPECT_FLOAT_EQ(player.Health(), 125.0f);
    EXPECT_NEAR(player.body->GetPosition().x, 60.0f, 0.5f);
}

// 0.5 counts as dead because the living have at least one point. NaN is false in every ordered
// comparison and infinity passes any lower bound, so a bare "below one" test would let both
// through as alive.
INSTANTIATE_TEST_SUITE_P(DeadOrNoNumber, PlayerSavedDead,
                         ::testing::Values(0.0f, -12.0f, 0.5f, std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

// The counterpart to the saved dead: the respawn point is set just the same, but a player with
// health left must ignore it and keep x = 40.
TEST(PlayerSavedAlive, KeepsItsHealthAndPlace)
{
    PlayerWorld w;
    w.world.SetRespawnPoint(sf::Vector2f(60.0f, kGroundTop + 1.0f));
    w.player.Vitals().SetHealth(37.5f);
    w.Start(40.0f);
    EXPECT_NEAR(w.player.Health(), 37.5f, 0.1f);
    EXPECT_NEAR(w.player.body->GetPosition().x, 40.0f, 0.5f);
}

TEST(PlayerFall, AFatalFallKillsWhateverTheFrameRate)
{
    for (const float dt : {1.0f / 144.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 20.0f})
    {
        // Each frame rate needs a new world, as the player of the previous one has died.
        PlayerWorld w;
        w.Start(40.0f, 60.0f);
        // Six seconds is an upper limit that ends the loop if the player survives. Under a gravity
        // of 25, falling 60 cells takes about 2.2 s.
        for (int i = 0; i < static_cast<int>(6.0f / dt) && !w.player.IsDead(); ++i)
        {
            // The update comes before the physics, with the same dt for both, so a landing is
            // noticed by the update of a later frame.
            w.player.Update(dt, w.camera.View(), PlayerInput{});
            w.world.StepPhysics(dt);
        }
        EXPECT_TRUE(w.player.IsDead()) << "frames of " << dt << " s, health " << w.player.Health();
    }
}
