// The HUD's full-screen effects: their pictures are read when first shown, not when play starts,
// and then show as before (the flash's first frame, the danger overlay centred on the screen).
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
        hud.Update(1.0f / 60.0f, sf::Vector2i(-100, -100), false);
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
    ASSERT_NE(hud.damageSprite.getTexture(), nullptr);
    EXPECT_EQ(hud.damageSprite.getTexture()->getSize(), sf::Vector2u(5 * 1920, 1080));
    EXPECT_EQ(hud.damageSprite.getTextureRect().width, 1920) << "one frame of the flash, not the sheet";
    ASSERT_NE(hud.dangerSprite.getTexture(), nullptr);
    EXPECT_EQ(hud.dangerSprite.getOrigin(), sf::Vector2f(960.0f, 540.0f));
    Torvane::ResourceManager::Destroy();
}
