// The HUD's full-screen effects: their pictures are read when first shown, not when play starts,
// and then show as before (the flash's first frame, the danger overlay centred on the screen). The
// respawn button with its font: which presses it takes.
#include "engine/ResourceManager.h"
#include "player/Player.h"
#include "states/HUD.h"
#include "support/TestSupport.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

TEST(HudEffects, ThePicturesAreReadWhenFirstShown)
{
    testsupport::TempWorkDir dir;
    Torvane::ResourceManager::Destroy();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    Player player;
    HUD hud;
    testsupport::CaptureOutput capture;
    hud.Load(&player, Torvane::ResourceManager::Instance(), {1280, 720});
    const auto frame = [&]
    {
        hud.Update(1.0f / 60.0f, sf::Vector2i(-100, -100));
        hud.Draw(target, WorldView());
    };
    frame();
    EXPECT_EQ(capture.Out().find("Fx_"), std::string::npos) << "read before anything showed them";

    struct Case
    {
        const char* what;
        float health, hurtTimer;
        const char* read;
    };
    const Case cases[] = {
        {"healthy and unhurt: nothing to show", 100.0f, 0.0f, nullptr},
        {"hurt: the flash", 100.0f, 0.3f, "Loaded Texture: \"UI/HUD/Fx_Damage.png\""},
        {"low health after the flash: the danger overlay", 10.0f, -0.01f,
         "Loaded Texture: \"UI/HUD/Fx_DangerZone.png\""},
    };
    for (const Case& c : cases)
    {
        player.Vitals().SetHealth(c.health);
        // The flash: `hurtTimer` seconds of it left after a tick that costs nothing.
        if (c.hurtTimer != 0.0f)
        {
            player.Vitals().HazardHit(0.0f, false);
            player.Vitals().TickHurt(PlayerVitals::kHurtFlash - c.hurtTimer);
        }
        frame();
        if (c.read)
        {
            EXPECT_NE(capture.Out().find(c.read), std::string::npos) << c.what;
        }
    }
    // Kept as strips: the sprites name the sheets, whose sizes are the files'.
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    EXPECT_EQ(hud.damageSprite.getTexture(), &resources.GetStripSheet(HUD::kDamageFlash, HUD::kEffectStripRows));
    EXPECT_EQ(resources.TextureSize(HUD::kDamageFlash), sf::Vector2u(5 * 1920, 1080));
    EXPECT_EQ(hud.damageSprite.getTextureRect().width, 1920) << "one frame of the flash, not the sheet";
    EXPECT_GT(resources.StripsRead(HUD::kDamageFlash), 0u) << "the flash was drawn";
    EXPECT_EQ(hud.dangerSprite.getTexture(), &resources.GetStripSheet(HUD::kDangerOverlay, HUD::kEffectStripRows));
    EXPECT_EQ(hud.dangerSprite.getTextureRect(), sf::IntRect(0, 0, 1920, 1080));
    EXPECT_EQ(hud.dangerSprite.getOrigin(), sf::Vector2f(960.0f, 540.0f));
    Torvane::ResourceManager::Destroy();
}

TEST(HudRespawn, OnlyAPressOnTheButtonShownForADeadPlayerRespawns)
{
    testsupport::TempWorkDir dir;
    Torvane::ResourceManager::Destroy();
    Player player;
    HUD hud;
    testsupport::CaptureOutput capture;
    hud.Load(&player, Torvane::ResourceManager::Instance(), {1280, 720});
    const sf::FloatRect button = hud.respawnButton.label.text.getGlobalBounds();
    ASSERT_GT(button.width, 20.0f);
    ASSERT_TRUE(button.contains(640.0f, 360.0f)) << "the button sits at the window's centre";
    const sf::Vector2i centre(640, 360);
    // The button grows by a quarter while hovered: this is past its end even then.
    const sf::Vector2i pastItsEnd(static_cast<int>(button.left + button.width * 1.15f) + 2, 360);

    struct Case
    {
        const char* what;
        const GameEvent* told; // what the HUD hears first
        sf::Vector2i at;
        bool respawns;
    };
    const GameEvent died = events::PlayerDied{};
    const GameEvent back = events::PlayerRespawned{};
    const Case cases[] = {
        {"alive, on the button's place", nullptr, centre, false},
        {"dead, on the button", &died, centre, true},
        {"dead, in the window's corner", &died, {10, 10}, false},
        {"dead, just past the button's end", &died, pastItsEnd, false},
        {"back again, on the button's place", &back, centre, false},
    };
    for (const Case& c : cases)
    {
        if (c.told) hud.On(*c.told);
        // The pointer over the button all along: only the press's own place counts.
        hud.Update(1.0f / 60.0f, centre);
        EXPECT_EQ(hud.RespawnPressed(c.at), c.respawns) << c.what;
    }
    Torvane::ResourceManager::Destroy();
}
