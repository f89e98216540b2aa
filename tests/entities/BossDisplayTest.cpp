// The bosses as drawn with their real pictures and shaders: each shows its body and its bar at
// the top of the window, with every kind of projectile of its busiest attacks in flight, and the
// black hole darkens the scene at its centre.
#include "MobTestKit.h"

#include "engine/ResourceManager.h"
#include "entities/CrabBoss.h"
#include "entities/Creator.h"
#include "entities/HadesBoss.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace
{
class BossDrawing : public mobtest::MobWorld
{
protected:
    BossDrawing()
    {
        EXPECT_TRUE(target.create(640, 360));
        Torvane::ResourceManager::Instance();
        view.corner = sf::Vector2f(0.0f, 0.0f);
        view.zoom = 16.0f;
        view.viewport = sf::Vector2u(640, 360);
        player.MoveTo(b2Vec2(20.0f, -12.0f));
    }

    sf::Image Draw(Entity& boss)
    {
        target.clear(sf::Color::Transparent);
        boss.Draw(target, view, nullptr);
        target.display();
        return target.getTexture().copyToImage();
    }
    static size_t Drawn(const sf::Image& image, unsigned top, unsigned bottom)
    {
        size_t n = 0;
        for (unsigned y = top; y < bottom; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x)
                if (image.getPixel(x, y).a != 0) ++n;
        return n;
    }

    testsupport::TempWorkDir dir;
    sf::RenderTexture target;
};

TEST_F(BossDrawing, EachBossShowsItselfAndItsBarWithItsProjectilesInFlight)
{
    CrabBoss* crab = list.Add<CrabBoss>(20.0f, 14.0f);
    crab->SpawnBubble();
    crab->bubbles[0].age = 1.0f;
    HadesBoss* hades = list.Add<HadesBoss>(20.0f, 12.0f);
    hades->SpawnFireballRain(hades->body);
    hades->SpawnLaser(hades->body, b2Vec2(30.0f, -12.0f));
    Creator* creator = list.Add<Creator>(20.0f, 12.0f);
    const b2Vec2 p(20.0f, -12.0f);
    creator->suns.push_back(Sun{p + b2Vec2(-6.0f, 3.0f)});
    creator->blackHoles.push_back(BlackHole{p + b2Vec2(6.0f, 3.0f)});
    creator->ShootStar(creator->handBodies[0], p);
    creator->SpawnTrailStars(creator->handBodies[1]);
    creator->FireGammaRay(creator->body);
    creator->burstRays.push_back(StarRay{p});
    list.Update(1.0f / 60.0f, view); // one frame of each, so animations and emitters have run

    for (Entity* boss : {static_cast<Entity*>(crab), static_cast<Entity*>(hades), static_cast<Entity*>(creator)})
    {
        SCOPED_TRACE(boss->type);
        const sf::Image image = Draw(*boss);
        EXPECT_GT(Drawn(image, 0, 60), 2000u);   // the bar across the top
        EXPECT_GT(Drawn(image, 60, 360), 2000u); // the boss and its attacks
    }
}

TEST_F(BossDrawing, TheBlackHoleDarkensTheSceneAtItsCentre)
{
    if (!sf::Shader::isAvailable()) GTEST_SKIP() << "no shaders on this display";
    Creator* creator = list.Add<Creator>(20.0f, 2.0f);
    const b2Vec2 hole(20.0f, -15.0f);
    creator->blackHoles.push_back(BlackHole{hole});
    target.clear(sf::Color::White);
    creator->Draw(target, view, nullptr);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    const sf::Vector2f centre = view.CellToScreen(sf::Vector2f(hole.x, -hole.y));
    const sf::Color at = image.getPixel(static_cast<unsigned>(centre.x), static_cast<unsigned>(centre.y));
    EXPECT_LT(at.r + at.g + at.b, 60);
    EXPECT_EQ(image.getPixel(5, 350), sf::Color::White); // far from it the scene is as it was
}
} // namespace
