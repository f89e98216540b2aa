// The mobs as drawn: their sheet's frame at their body, flipped by facing, and found under the
// mouse by their sprite's bounds.
#include "MobTestKit.h"

#include "engine/ResourceManager.h"
#include "entities/Crow.h"
#include "entities/Slime.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace
{
class MobDrawing : public mobtest::MobWorld
{
protected:
    // Members are built before this body runs, so `dir` and `target` already exist when the
    // resource manager is first asked for here.
    MobDrawing()
    {
        EXPECT_TRUE(target.create(320, 240));
        Torvane::ResourceManager::Instance();
        view.corner = sf::Vector2f(5.0f, 15.0f);
        view.zoom = 32.0f;
        view.viewport = sf::Vector2u(320, 240);
    }

    // Clearing to transparent first means that a pixel with non-zero alpha was drawn by this mob.
    // The draw also places and flips the mob's sprite, so the tests read its position, scale and
    // bounds only after calling this.
    size_t DrawnPixels(Entity& mob)
    {
        target.clear(sf::Color::Transparent);
        mob.Draw(target, view, nullptr);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        size_t n = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x)
                if (image.getPixel(x, y).a != 0) ++n;
        return n;
    }

    testsupport::TempWorkDir dir;
    sf::RenderTexture target;
};

TEST_F(MobDrawing, EachMobDrawsTheFirstFrameOfItsSheetAtItsBody)
{
    Slime* slime = list.Add<Slime>(10.0f, 20.0f);
    Crow* crow = list.Add<Crow>(12.0f, 20.0f);
    for (Mob* mob : {static_cast<Mob*>(slime), static_cast<Mob*>(crow)})
    {
        EXPECT_EQ(mob->sprite.getTextureRect(), sf::IntRect(0, 0, 256, 256));
        EXPECT_GT(DrawnPixels(*mob), 50u);
        // Read from the body rather than the spawn point, with y negated because Box2D is y-up: a
        // body at y = -20 is in row 20.
        const b2Vec2 b = mob->body->GetPosition();
        EXPECT_EQ(mob->sprite.getPosition(), view.CellToScreen(sf::Vector2f(b.x, -b.y)));
        // Its sprite's bounds answer for it under the mouse.
        EXPECT_TRUE(mob->Contains(mob->sprite.getPosition() - sf::Vector2f(0.0f, 5.0f)));
        EXPECT_FALSE(mob->Contains(sf::Vector2f(-50.0f, -50.0f)));
    }
    // Facing flips the sprite.
    slime->facing = 1;
    DrawnPixels(*slime);
    EXPECT_GT(slime->sprite.getScale().x, 0.0f);
    slime->facing = -1;
    DrawnPixels(*slime);
    EXPECT_LT(slime->sprite.getScale().x, 0.0f);
}

TEST_F(MobDrawing, TheHealthLabelShowsOnlyUnderTheMouse)
{
    Slime* slime = list.Add<Slime>(10.0f, 20.0f);
    // Off the target, so the first count has no label in it; that draw also places the sprite
    // `over` is taken from.
    list.pointer = sf::Vector2i(-50, -50);
    const size_t plain = DrawnPixels(*slime);
    const sf::Vector2f over = slime->sprite.getPosition() - sf::Vector2f(0.0f, 5.0f);
    list.pointer = sf::Vector2i(static_cast<int>(over.x), static_cast<int>(over.y));
    // No update runs between the two draws, so the extra pixels are label pixels outside the
    // sprite's own; those covering it add nothing.
    EXPECT_GT(DrawnPixels(*slime), plain);
}
} // namespace
