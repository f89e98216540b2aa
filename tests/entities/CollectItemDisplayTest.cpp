// Drops with a player to fly to, and drawing.
#include "EntityTestKit.h"
#include "engine/ResourceManager.h"
#include "entities/CollectItem.h"
#include "support/TestServices.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using entitytest::EntityWorld;
using entitytest::StandInPlayer;

namespace
{
class CollectItemInGame : public EntityWorld
{
protected:
    CollectItemInGame() { small.Load(0, 0); }

    // Members are built before the constructor body runs, so this directory exists by the time
    // small.Load is called.
    testsupport::TempWorkDir dir;
};

TEST_F(CollectItemInGame, AnAttractedDropFliesToThePlayer)
{
    StandInPlayer player(small.world, b2Vec2(10.5f, -8.0f));
    CollectItem* drop =
        list.Add<CollectItem>(5.0f, 5.0f, testsupport::Items(), "Raw_Iron", 3); // body at (5.5, -6)
    drop->attracted = true;
    // Put to sleep on purpose: Box2D does not move a sleeping body, so the update has to wake it
    // as well as set its velocity.
    drop->body->SetAwake(false);
    list.Update(0.016f, view);
    // The velocity is the offset to the player times 5: (10.5 - 5.5, -8 + 6) = (5, -2) gives (25,
    // -10).
    EXPECT_FLOAT_EQ(drop->body->GetLinearVelocity().x, 25.0f);
    EXPECT_FLOAT_EQ(drop->body->GetLinearVelocity().y, -10.0f);
    EXPECT_TRUE(drop->body->IsAwake());
    EXPECT_TRUE(drop->attracted);
}

TEST_F(CollectItemInGame, DrawPutsTheItemsIconAtTheBodyOnScreen)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(640, 360));
    view = WorldView{{2.0f, 1.0f}, 32.0f};                                // top-left corner at cell (2, 1)
    CollectItem* drop =
        list.Add<CollectItem>(5.0f, 5.0f, testsupport::Items(), "Raw_Gold", 7); // body at (5.5, -6)
    sf::Sprite* sprite = list.SharedSprite(*drop);
    ASSERT_NE(sprite, nullptr);
    drop->merging = true; // no bob offset

    list.Draw(target, view);
    EXPECT_EQ(sprite->getTexture(),
              &Torvane::ResourceManager::Instance().GetTexture("Item/Materials/Raw/Gold.png"));
    // Without this, the comparison above could also pass with a fallback texture on both sides.
    EXPECT_FALSE(Torvane::ResourceManager::Instance().IsFallback("Item/Materials/Raw/Gold.png"));
    // World y points up and screen y down, so row 1 of the view is y = -1. The body lands at (3.5
    // x 32, 5 x 32) = (112, 160) pixels.
    EXPECT_FLOAT_EQ(sprite->getPosition().x, (5.5f - 2.0f) * 32.0f);
    EXPECT_FLOAT_EQ(sprite->getPosition().y, (-1.0f + 6.0f) * 32.0f);
    EXPECT_FLOAT_EQ(sprite->getScale().x, 32.0f / 256.0f);
    ASSERT_TRUE(drop->label.has_value());
    EXPECT_EQ(drop->label->text.getString().toAnsiString(), "Raw_Gold : 7");

    // A resting drop is drawn raised by its bob.
    drop->merging = false;
    // Set by hand with no update in between, so the height is exact: a quarter cell is 8 pixels,
    // which lifts the sprite from 160 to 152.
    drop->bobTween.value = 0.25f;
    list.Draw(target, view);
    EXPECT_FLOAT_EQ(sprite->getPosition().y, (-1.0f + 6.0f) * 32.0f - 32.0f * 0.25f);
}
} // namespace
