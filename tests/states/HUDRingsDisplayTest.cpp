// The HUD's rings as drawn: each gauge spans its arc and fills the share of its value that the
// player has (health of the maximum with its bonus, mana of the maximum with its bonus,
// experience of the next level, the dash cooldown of its reduced length, breath of 30).
#include "engine/Game.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/UIScale.h"
#include "player/PlayerTestKit.h"
#include "states/HUD.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The angle in degrees, in [0, 360), of an outer point of a ring built around (0, 0).
float AngleOf(const sf::Vertex& v)
{
    float a = std::atan2(v.position.y, v.position.x) * 180.0f / 3.14159265f;
    return a < 0.0f ? a + 360.0f : a;
}

// Steps of a hundredth of the span, plus the first, as pairs of outer and inner points.
size_t VerticesFor(float fraction) { return 2 * (static_cast<size_t>(fraction * 100.0f) + 1); }
} // namespace

TEST(HudRings, SpansAndFillsFollowThePlayersValues)
{
    testsupport::TempWorkDir dir;
    Torvane::Settings::Destroy();
    if (Torvane::Game::Exists()) Torvane::Game::Instance().Shutdown();
    Torvane::Settings::Instance().UIScale = 1.0f;
    sf::RenderWindow& window = Torvane::Game::Instance().GetWindow();
    window.create(sf::VideoMode(1920, 1080), "hud", sf::Style::Titlebar);
    const float s = Torvane::UIScale(1.0f);
    ASSERT_GT(s, 0.0f);
    {
        playertest::PlayerWorld w; // a player with a body, for the rings beside it
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(640, 360));
        HUD hud;
        {
            testsupport::CaptureOutput quiet;
            hud.Load(&w.player, Torvane::ResourceManager::Instance(), {1920, 1080});
        }
        Player& p = w.player;
        struct Case
        {
            const char* what;
            int32_t hpBonus;
            float health, manaBonus, mana;
            int32_t xp, level; // level 4 needs 32
            float reduction, dashCooldown, breath;
            float healthShare, manaShare, xpShare, dashShare, breathShare; // negative: not drawn
        };
        const Case cases[] = {
            {"all full", 0, 100.0f, 0.0f, 100.0f, 32, 4, 0.0f, 0.0f, 30.0f, 1.0f, 1.0f, 1.0f, 0.0f, -1.0f},
            {"halves", 0, 50.0f, 0.0f, 50.0f, 16, 4, 0.0f, 0.5f, 15.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
            {"bonuses widen the maximum", 100, 50.0f, 0.5f, 30.0f, 8, 4, 0.25f, 0.375f, 3.0f, 0.25f, 0.2f, 0.25f,
             0.5f, 0.1f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            PlayerSkills skills = p.Skills();
            skills.hpBonus = c.hpBonus;
            skills.manaBonus = c.manaBonus;
            skills.dashCooldownReduction = c.reduction;
            p.SetSkills(skills);
            p.Vitals().SetHealth(c.health);
            p.SetMana(c.mana);
            p.Vitals().SetExperience(c.xp);
            p.SetLevel(c.level);
            p.SetDashCooldown(c.dashCooldown);
            p.Vitals().SetBreath(c.breath);
            hud.breathRing.clear();
            hud.Update(1.0f / 60.0f, sf::Vector2i(-100, -100));
            hud.Draw(target, w.camera.View());

            const std::pair<const sf::VertexArray*, float> gauges[] = {
                {&hud.healthRing, c.healthShare}, {&hud.manaRing, c.manaShare}, {&hud.xpRing, c.xpShare}};
            for (const auto& [ring, share] : gauges)
            {
                ASSERT_EQ(ring->getVertexCount(), VerticesFor(share));
                // The big gauges start at 99 degrees and a full one ends at 432 (72).
                EXPECT_NEAR(AngleOf((*ring)[0]), 99.0f, 0.01f);
                EXPECT_NEAR(std::hypot((*ring)[0].position.x, (*ring)[0].position.y), 42.0f * s, 0.01f);
                EXPECT_NEAR(std::hypot((*ring)[1].position.x, (*ring)[1].position.y), 22.0f * s, 0.01f);
                const float end = 99.0f + share * 333.0f;
                EXPECT_NEAR(AngleOf((*ring)[ring->getVertexCount() - 2]), std::fmod(end, 360.0f), 0.5f);
            }
            // The dash ring runs from -90 to 270 degrees, a full turn.
            ASSERT_EQ(hud.dashRing.getVertexCount(), VerticesFor(c.dashShare));
            EXPECT_NEAR(AngleOf(hud.dashRing[0]), 270.0f, 0.01f);
            EXPECT_NEAR(std::hypot(hud.dashRing[0].position.x, hud.dashRing[0].position.y), 10.0f * s, 0.01f);
            if (c.breathShare < 0.0f)
            {
                EXPECT_EQ(hud.breathRing.getVertexCount(), 0u) << "full breath draws no ring";
            }
            else
            {
                EXPECT_EQ(hud.breathRing.getVertexCount(), VerticesFor(c.breathShare));
            }
        }
    }
    window.close();
    Torvane::ResourceManager::Destroy();
    Torvane::Game::Instance().Shutdown();
}
