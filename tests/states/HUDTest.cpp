// What the HUD computes without drawing: the ring segments, the danger pulse and the respawn
// button's click.
#include "states/HUD.h"
#include "player/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The count is two points for each whole hundredth of the fraction, plus the first pair: 0.5 gives
// 2 * (50 + 1) = 102, while 0.005 truncates to no step and leaves 2. Negative and NaN fractions
// give an empty arc, and huge ones stop at 1000 steps, 2002 points.
TEST(HudArc, VertexCountFollowsTheFraction)
{
    struct Case
    {
        float fraction;
        size_t vertices;
    };
    const Case cases[] = {
        {-0.5f, 0},
        {0.0f, 2},
        {0.005f, 2},
        {0.5f, 102},
        {1.0f, 202},
        {1.5f, 302},
        // 0 / 0 experience of a level read below 1, and absurd values, stay bounded.
        {std::nanf(""), 0},
        {1e30f, 2002},
        {std::numeric_limits<float>::infinity(), 2002},
    };
    // One array serves every case, so BuildArc must replace what it held: after 302 points, the
    // NaN case has to come back to 0.
    sf::VertexArray arc;
    for (const Case& c : cases)
    {
        HUD::BuildArc(arc, 42.0f, 20.0f, c.fraction, sf::Color::Red, 99.0f, 432.0f);
        EXPECT_EQ(arc.getVertexCount(), c.vertices) << c.fraction;
        EXPECT_EQ(arc.getPrimitiveType(), sf::TriangleStrip);
    }
}

TEST(HudArc, PairsOfOuterAndInnerPointsFromStartToEnd)
{
    sf::VertexArray arc;
    HUD::BuildArc(arc, 40.0f, 10.0f, 1.0f, sf::Color::Cyan, 0.0f, 90.0f);
    // Step i puts its outer point at 2 * i and its inner one at 2 * i + 1, so step 100 is 200 and
    // 201. The inner radius is 40 - 10 = 30.
    ASSERT_EQ(arc.getVertexCount(), 202u);
    EXPECT_NEAR(arc[0].position.x, 40.0f, 1e-4f);
    EXPECT_NEAR(arc[1].position.x, 30.0f, 1e-4f);
    EXPECT_NEAR(arc[200].position.y, 40.0f, 1e-3f) << "the last pair sits at the end angle";
    EXPECT_NEAR(arc[201].position.y, 30.0f, 1e-3f);
    EXPECT_EQ(arc[5].color, sf::Color::Cyan);
}

namespace
{
// Sets the HUD's player pointer directly instead of going through Load. The player is declared
// before the HUD, so it is destroyed after it.
struct HudWithPlayer
{
    HudWithPlayer() { hud.player = &player; }
    // One update with the player's values, away from the button.
    void Update(float dt) { hud.Update(dt, sf::Vector2i(-100, -100)); }
    Player player;
    HUD hud;
};

// Leaves `left` seconds of the hurt flash (0: never hurt; below 0: the flash is over).
void FlashLeft(PlayerVitals& vitals, float left)
{
    if (left == 0.0f) return;
    // The hit of 0 starts the flash, then the tick runs it down to `left`. For -0.01 the tick
    // outlasts the flash by 0.01 s, which differs from never hurt: only then may the danger
    // overlay show.
    vitals.HazardHit(0.0f, false);
    vitals.TickHurt(PlayerVitals::kHurtFlash - left);
}
} // namespace

TEST(HudDanger, PulsesOnlyBelowAFifthOnceTheFlashIsOver)
{
    struct Case
    {
        const char* what;
        float health, hurtTimer;
        bool shown;
        bool pulses;
    };
    const Case cases[] = {
        {"low health, never hurt since loading", 10.0f, 0.0f, false, false},
        {"low health, still flashing", 10.0f, 0.1f, false, false},
        {"low health after the flash", 10.0f, -0.01f, true, true},
        {"exactly a fifth: shown, opaque", 20.0f, -0.01f, true, false},
        {"healthy", 80.0f, -0.01f, false, false},
    };
    for (const Case& c : cases)
    {
        HudWithPlayer h;
        h.player.Vitals().SetHealth(c.health);
        FlashLeft(h.player.Vitals(), c.hurtTimer);
        h.Update(0.1f);
        EXPECT_EQ(h.hud.DangerShown(), c.shown) << c.what;
        // Alpha stays at 255 when nothing pulses, also while the overlay is hidden.
        EXPECT_EQ(h.hud.dangerAlpha < 255.0f, c.pulses) << c.what << ", alpha " << h.hud.dangerAlpha;
    }
}

TEST(HudDanger, AlphaRisesToFullThenFallsToZeroAndBack)
{
    HudWithPlayer h;
    h.player.Vitals().SetHealth(5.0f);
    FlashLeft(h.player.Vitals(), -0.01f);
    // Alpha moves by 500 a second: 0.2 s gives 100. The next 0.4 s would reach 300, so it stops at
    // 255 and turns; the excess is dropped, not carried into the fall.
    h.Update(0.2f);
    EXPECT_FLOAT_EQ(h.hud.dangerAlpha, 100.0f);
    h.Update(0.4f);
    EXPECT_FLOAT_EQ(h.hud.dangerAlpha, 255.0f);
    EXPECT_FALSE(h.hud.dangerRising);
    h.Update(0.2f);
    EXPECT_FLOAT_EQ(h.hud.dangerAlpha, 155.0f);
    h.Update(1.0f);
    EXPECT_FLOAT_EQ(h.hud.dangerAlpha, 0.0f);
    EXPECT_TRUE(h.hud.dangerRising);
}

TEST(HudCopies, TheValuesItShowsFromThePlayer)
{
    HudWithPlayer h;
    h.player.Vitals().SetHealth(42.7f);
    h.player.SetMana(13.2f);
    h.player.Vitals().SetExperience(3);
    h.player.SetLevel(2);
    h.Update(0.016f);
    // Health and mana are cut to whole numbers, not rounded: 42.7 shows as 42.
    EXPECT_EQ(h.hud.healthText.getString().toAnsiString(), "42");
    EXPECT_EQ(h.hud.manaText.getString().toAnsiString(), "13");
    EXPECT_EQ(h.hud.xpText.getString().toAnsiString(), "3/13");
    EXPECT_EQ(h.hud.levelText.getString().toAnsiString(), "2");
}

TEST(HudRespawn, TheButtonShowsFromTheDeathThePlayerTellsUntilItsReturn)
{
    HudWithPlayer h;
    EventQueue told;
    h.player.Vitals().TellTo(&told);
    // Empties the queue into the HUD, as it learns of death and return from these events, and
    // hands them back for checking.
    const auto hear = [&]
    {
        std::vector<GameEvent> events = told.Take();
        for (const GameEvent& event : events)
            h.hud.On(event);
        return events;
    };
    h.Update(0.016f);
    EXPECT_FALSE(h.hud.RespawnShown());

    // Half a point of health already counts as dead.
    h.player.Vitals().SetHealth(0.5f);
    std::vector<GameEvent> events = hear();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<events::PlayerDied>(events[0]));
    h.Update(0.016f);
    EXPECT_TRUE(h.hud.RespawnShown());
    h.player.Vitals().SetHealth(0.0f);
    EXPECT_TRUE(told.Empty()) << "still dead: nothing more to tell";

    h.player.Vitals().Respawn(100.0f);
    events = hear();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<events::PlayerRespawned>(events[0]));
    h.Update(0.016f);
    EXPECT_FALSE(h.hud.RespawnShown());
}
