// The player's sheets and drawing: every sheet loads, the doll is drawn where the camera puts the
// body and mirrored when facing left, the dead hold nothing, and a dash leaves a fading trail.
#include "PlayerTestKit.h"
#include "engine/ResourceManager.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <SFML/System/Clock.hpp>

#include <cstring>

using namespace playertest;

namespace
{
constexpr unsigned kSize = 400;

struct Box
{
    int left = kSize, top = kSize, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

Box DrawnArea(const sf::Image& image)
{
    Box box;
    for (unsigned y = 0; y < kSize; ++y)
        for (unsigned x = 0; x < kSize; ++x)
            if (image.getPixel(x, y).a > 0)
            {
                box.left = std::min<int>(box.left, x);
                box.right = std::max<int>(box.right, x);
                box.top = std::min<int>(box.top, y);
                box.bottom = std::max<int>(box.bottom, y);
            }
    return box;
}

class PlayerDrawing : public ::testing::Test, public PlayerWorld
{
protected:
    void SetUp() override
    {
        player.LoadTextures();
        player.BuildAnimations();
        player.body->SetTransform(b2Vec2(50.0f, -80.0f), 0.0f);
        // 64 pixels per cell with the body at the middle of the picture.
        camera.zoom = 64.0f;
        camera.x = 50.0f - kSize / 2.0f / camera.zoom;
        camera.y = -80.0f + kSize / 2.0f / camera.zoom;
        ASSERT_TRUE(target.create(kSize, kSize));
    }

    sf::Image Draw()
    {
        target.clear(sf::Color::Transparent);
        player.Render(target, camera.View());
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::RenderTexture target;
};
} // namespace

TEST_F(PlayerDrawing, ArmourSheetsLoadOnlyOnceWorn)
{
    for (size_t i = 1; i < player.Look().helmetSprites.size(); ++i)
    {
        EXPECT_EQ(player.Look().helmetSprites[i].getTexture(), nullptr) << "helmet " << i;
        EXPECT_EQ(player.Look().chestplateSprites[i].getTexture(), nullptr) << "chestplate " << i;
    }
    player.WearArmour(3, 5);
    Draw();
    EXPECT_NE(player.Look().helmetSprites[3].getTexture(), nullptr);
    EXPECT_NE(player.Look().chestplateSprites[5].getTexture(), nullptr);
    EXPECT_EQ(player.Look().helmetSprites[5].getTexture(), nullptr) << "only what is worn";
    EXPECT_EQ(player.Look().chestplateSprites[3].getTexture(), nullptr) << "only what is worn";
    // Loaded in the middle of the draw, the sheet keeps the frame and the place it was given.
    EXPECT_EQ(player.Look().helmetSprites[3].getOrigin(), sf::Vector2f(128.0f, 148.0f));
    EXPECT_EQ(player.Look().helmetSprites[3].getTextureRect().width, 256);
    EXPECT_EQ(player.Look().helmetSprites[3].getPosition(), player.Look().headSprite.getPosition());
    EXPECT_EQ(player.Look().helmetSprites[3].getScale(), player.Look().headSprite.getScale());
}

TEST_F(PlayerDrawing, EverySheetLoads)
{
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    for (uint32_t i = 1; i < player.Look().helmetSprites.size(); ++i)
    {
        player.WearArmour(i, i);
        player.LoadWornArmourSheets();
    }
    std::vector<const sf::Sprite*> sprites = {
        &player.Look().headSprite,     &player.Look().torsoSprite,   &player.Look().rightArmSprite, &player.Look().leftArmSprite,
        &player.Look().rightLegSprite, &player.Look().leftLegSprite, &player.Look().gliderSprite};
    for (size_t i = 1; i < player.Look().helmetSprites.size(); ++i)
        sprites.push_back(&player.Look().helmetSprites[i]);
    for (size_t i = 1; i < player.Look().chestplateSprites.size(); ++i)
        sprites.push_back(&player.Look().chestplateSprites[i]);
    ASSERT_EQ(sprites.size(), 7u + 14u);
    for (const sf::Sprite* s : sprites)
    {
        ASSERT_NE(s->getTexture(), nullptr);
        // The sheets are kept as strips of one row of frames.
        sf::IntRect inStrip;
        const sf::Texture* strip = resources.StripOf(*s, inStrip);
        ASSERT_NE(strip, nullptr);
        EXPECT_NE(strip, &resources.GetFallbackTexture());
        EXPECT_EQ(strip->getSize().x % 256, 0u);
        EXPECT_EQ(strip->getSize().y, 256u);
        EXPECT_EQ(s->getTextureRect(), sf::IntRect(0, 0, 256, 256));
        EXPECT_EQ(s->getOrigin(), sf::Vector2f(128.0f, 148.0f));
    }
    EXPECT_EQ(player.Look().helmetSprites[0].getTexture(), nullptr) << "index 0 is no helmet";
}

TEST_F(PlayerDrawing, TheDollStandsAtTheBodyAndIsMirroredWhenFacingLeft)
{
    const Box right = DrawnArea(Draw());
    ASSERT_FALSE(right.Empty());
    // The body is at (200, 200); a 256-pixel frame at half scale spans 128 pixels.
    EXPECT_LT(right.top, 200);
    EXPECT_GT(right.bottom, 200);
    EXPECT_GE(right.left, 200 - 64 - 1);
    EXPECT_LE(right.right, 200 + 64 + 1);

    player.Face(-1);
    const Box left = DrawnArea(Draw());
    EXPECT_EQ(left.top, right.top);
    EXPECT_EQ(left.bottom, right.bottom);
    EXPECT_NEAR(200 - left.left, right.right - 200, 1.5);
    EXPECT_NEAR(left.right - 200, 200 - right.left, 1.5);
}

TEST_F(PlayerDrawing, TheDeadHoldNothingButTheLivingDo)
{
    const sf::Texture& sword = Torvane::ResourceManager::Instance().GetTexture("Item/Weapons/Wood_Sword.png");
    const auto drawHolding = [&](bool holding)
    {
        player.HoldPicture(holding ? &sword : nullptr);
        return Draw();
    };

    const sf::Image aliveEmpty = drawHolding(false);
    const sf::Image aliveHolding = drawHolding(true);
    EXPECT_NE(std::memcmp(aliveEmpty.getPixelsPtr(), aliveHolding.getPixelsPtr(), kSize * kSize * 4), 0);

    player.Vitals().SetHealth(0.0f);
    player.UpdateAnimationState(PlayerInput{}); // the body lies down
    ASSERT_EQ(player.State(), PlayerState::Dead);
    const sf::Image deadEmpty = drawHolding(false);
    const sf::Image deadHolding = drawHolding(true);
    EXPECT_EQ(std::memcmp(deadEmpty.getPixelsPtr(), deadHolding.getPixelsPtr(), kSize * kSize * 4), 0);
}

TEST_F(PlayerDrawing, ADashLeavesAGhostThatFadesAndGoes)
{
    // The trail's clock is the test's: time moves only when it says.
    int64_t nowUs = 0;
    player.SetTrailClock([&nowUs] { return nowUs; });
    // A dash as the game makes one: the skill, then Left Shift for a frame.
    ChangeSkills(player, [](PlayerSkills& s) { s.canDash = true; });
    PlayerInput shift;
    shift.shift = true;
    Frame(shift);
    ASSERT_EQ(player.State(), PlayerState::Dash);
    nowUs = 60'000;
    Draw();
    ASSERT_EQ(player.Look().afterimages.size(), 1u);
    // One snapshot per 50 ms: draws within 50 ms of the last snapshot add nothing, the next one
    // past it adds one.
    nowUs = 90'000;
    Draw();
    nowUs = 110'000;
    Draw();
    EXPECT_EQ(player.Look().afterimages.size(), 1u) << "one snapshot per 50 ms";
    nowUs = 111'000;
    Draw();
    EXPECT_EQ(player.Look().afterimages.size(), 2u);

    player.Respawn(); // standing still: the dash is over
    ASSERT_EQ(player.State(), PlayerState::Idle);
    // A ghost lasts 200 ms, then goes.
    nowUs = 260'000;
    Draw();
    EXPECT_EQ(player.Look().afterimages.size(), 2u);
    nowUs = 312'000;
    Draw();
    EXPECT_TRUE(player.Look().afterimages.empty());
}

// The wheel is part of the player's own drawing, right after the body, so the world's particles,
// entities and light come after it as they do after the player.
TEST_F(PlayerDrawing, TheSpellWheelIsDrawnWithThePlayer)
{
    Inventory inventory{testsupport::Items()};
    player.SetInventory(&inventory);
    ItemStack staff = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    ASSERT_FALSE(staff.Empty());
    SpellSet spells;
    spells.flags = {true, true, false, true, false}; // fire ball and the laser
    staff.spells = spells;
    inventory.hotbarSlots[0] = staff;
    inventory.selectedHotbar = 0;

    const sf::Image without = Draw();
    // J held with the staff in hand, as the game reads it.
    PlayerInput wheel;
    wheel.wheel = true;
    wheel.viewportWidth = static_cast<float>(kSize);
    wheel.viewportHeight = static_cast<float>(kSize);
    player.UpdateSpellWheel(wheel);
    ASSERT_TRUE(player.WheelShown());
    const sf::Image with = Draw();
    EXPECT_NE(std::memcmp(without.getPixelsPtr(), with.getPixelsPtr(), kSize * kSize * 4), 0);
    player.UpdateSpellWheel(PlayerInput{}); // J let go
    ASSERT_FALSE(player.WheelShown());
    const sf::Image hidden = Draw();
    EXPECT_EQ(std::memcmp(without.getPixelsPtr(), hidden.getPixelsPtr(), kSize * kSize * 4), 0);
}
