// The player's body in a small world: standing, walking, jumping, dashing, landing and dying.
#include "PlayerTestKit.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "level/World.h"
#include "support/TestServices.h"
#include "world/blocks/BlockId.h"

#include <algorithm>
#include <functional>
#include <random>

#include <gtest/gtest.h>

using namespace playertest;

namespace
{
class PlayerMovement : public ::testing::Test, public PlayerWorld
{
};

PlayerInput Space()
{
    PlayerInput in;
    in.space = true;
    return in;
}

// Highest rise of the body above where it stood, holding the jump key for `holdFrames` frames.
float JumpRise(PlayerWorld& w, int holdFrames)
{
    const float start = w.Position().y;
    float peak = start;
    for (int i = 0; i < 120; ++i)
    {
        w.Frame(i < holdFrames ? Space() : PlayerInput{});
        peak = std::max(peak, w.Position().y);
    }
    return peak - start;
}
} // namespace

TEST_F(PlayerMovement, TheFirstUpdatePlacesEveryBodyAtTheSavedPositionAndKeepsTheLoadedHealth)
{
    player.Vitals().SetHealth(37.5f);
    world.SetRespawnPoint(sf::Vector2f(70.0f, -95.0f));
    player.PlaceAtStart(b2Vec2(40.0f, -90.0f));
    EXPECT_EQ(player.rightFoot->GetPosition(), player.spawnPoint + b2Vec2(0.2f, -0.65f))
        << "only the main body moves at first";

    player.Update(kDt, camera.View(), {});
    for (b2Body* b : {player.body, player.leftFoot, player.rightFoot, player.meleeBody})
    {
        EXPECT_FLOAT_EQ(b->GetPosition().x, 40.0f);
        EXPECT_FLOAT_EQ(b->GetPosition().y, -90.0f);
    }
    EXPECT_TRUE(player.spawned);
    EXPECT_GT(player.Health(), 37.4f);
    EXPECT_LT(player.Health(), 37.6f) << "the first placement is not a respawn";
    EXPECT_EQ(player.respawnPoint, b2Vec2(70.0f, -95.0f)) << "later respawns go to the world's respawn point";
}

TEST_F(PlayerMovement, APortalRequestIsCarriedOutByTheNextUpdate)
{
    Start(40.0f);
    Settle();
    world.SetPlayer(&player);
    player.RequestTeleport(120.0f, 90.0f); // a cell: y down
    EXPECT_NE(Position(), b2Vec2(120.0f, -90.0f)) << "never inside the physics step";
    player.Update(kDt, camera.View(), {});
    EXPECT_FALSE(player.portalPending);
    for (b2Body* b : {player.body, player.leftFoot, player.rightFoot, player.meleeBody})
        EXPECT_EQ(b->GetPosition(), b2Vec2(120.0f, -90.0f));
    EXPECT_EQ(Velocity(), b2Vec2(0.0f, 0.0f));
}

TEST_F(PlayerMovement, ALaterRespawnRestoresFullHealthAndLeavesTheWeaponWithoutGravity)
{
    Start(40.0f);
    ChangeSkills(player, [&](PlayerSkills& s) { s.hpBonus = 25; });
    player.Vitals().SetHealth(10.0f);
    player.Vitals().SetOnFire();
    player.SetRespawnPoint(60.0f, -95.0f);
    player.Respawn();

    EXPECT_FLOAT_EQ(player.Health(), 125.0f);
    EXPECT_FALSE(player.Vitals().Burning());
    EXPECT_EQ(player.State(), PlayerState::Idle);
    EXPECT_EQ(player.meleeBody->GetGravityScale(), 0.0f);
    for (b2Body* b : {player.body, player.leftFoot, player.rightFoot})
        EXPECT_EQ(b->GetGravityScale(), 1.0f);
    EXPECT_EQ(player.body->GetPosition(), b2Vec2(60.0f, -95.0f));
    EXPECT_TRUE(player.body->IsFixedRotation());
    EXPECT_FALSE(player.leftFoot->IsFixedRotation());
}

TEST_F(PlayerMovement, StandsOnTheGroundOnItsFeet)
{
    Start(40.0f);
    Settle();
    EXPECT_TRUE(player.onGround);
    EXPECT_NEAR(Position().y, kGroundTop + 0.8f, 0.1f) << "the feet carry the body";
    EXPECT_NEAR(Velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(player.State(), PlayerState::Idle);
}

TEST_F(PlayerMovement, WalksAtItsSpeedAndTurns)
{
    Start(40.0f);
    Settle();
    Frames(60, Holding(true));
    EXPECT_NEAR(Velocity().x, 8.0f, 0.05f);
    EXPECT_EQ(player.Facing(), 1);
    EXPECT_EQ(player.State(), PlayerState::Run);

    ChangeSkills(player, [&](PlayerSkills& s) { s.speedBonus = 0.25f; });
    Frames(120, Holding(false, true));
    EXPECT_NEAR(Velocity().x, -10.0f, 0.05f);
    EXPECT_EQ(player.Facing(), -1);
    EXPECT_EQ(player.moveDirection, -1);
}

TEST_F(PlayerMovement, TheSpeedChangesByAtMostTwentyUnitsPerSecondSquared)
{
    Start(40.0f);
    Settle();
    Frame(Holding(true));
    EXPECT_GT(Velocity().x, 0.0f);
    EXPECT_LE(Velocity().x, 20.0f * kDt + 1e-4f);
}

TEST_F(PlayerMovement, AnOpenPanelLocksWalkingAndJumping)
{
    Start(40.0f);
    Settle();
    const b2Vec2 before = Position();
    PlayerInput in = Holding(true, false, true, true);
    in.panelOpen = true;
    ChangeSkills(player, [&](PlayerSkills& s) { s.canDash = true; });
    Frames(30, in);
    EXPECT_NEAR(Position().x, before.x, 0.01f);
    EXPECT_NEAR(Position().y, before.y, 0.05f);
    EXPECT_FALSE(player.dashLatched);
}

TEST_F(PlayerMovement, AJumpRisesSeveralCellsAndAShortPressRisesLess)
{
    Start(40.0f);
    Settle();
    const float full = JumpRise(*this, 60);
    Settle();
    const float tap = JumpRise(*this, 2);
    EXPECT_GT(full, 3.5f);
    EXPECT_LT(full, 7.0f);
    EXPECT_LT(tap, full * 0.75f) << "letting go early cuts the rise";
    EXPECT_GT(tap, 1.0f);
}

TEST_F(PlayerMovement, EachExtraJumpIsOneMoreJumpInTheAir)
{
    Start(40.0f);
    Settle();
    Frame(Space());
    Frames(20); // released, rising
    const float vy = Velocity().y;
    Frame(Space());
    EXPECT_LE(Velocity().y, vy) << "a second press in the air does nothing";

    Frames(120);
    ChangeSkills(player, [&](PlayerSkills& s) { s.extraJumps = 1; });
    Frame(Space());
    Frames(20);
    const float before = Velocity().y;
    Frame(Space());
    EXPECT_GT(Velocity().y, before + 5.0f) << "one air jump after the jump from the ground";
    EXPECT_EQ(player.jumpCount, 1);
    Frames(5);
    const float after = Velocity().y;
    Frame(Space());
    EXPECT_LE(Velocity().y, after) << "and no more";
}

TEST_F(PlayerMovement, DashNeedsTheSkillAndThenWaitsForItsCooldown)
{
    Start(40.0f);
    Settle();
    PlayerInput shift;
    shift.shift = true;
    Frame(shift);
    EXPECT_FALSE(player.dashLatched);
    EXPECT_LT(Velocity().x, 1.0f);

    Frames(5);
    ChangeSkills(player, [&](PlayerSkills& s) { s.canDash = true; });
    Frame(shift);
    EXPECT_TRUE(player.dashLatched);
    EXPECT_FLOAT_EQ(player.DashCooldown(), 1.0f);
    EXPECT_GT(Velocity().x, 15.0f) << "the dash goes the way the player faces";
    EXPECT_EQ(player.State(), PlayerState::Dash);

    // Held through the cooldown: no second dash until the key is released.
    Frames(90, shift);
    EXPECT_TRUE(player.dashLatched);
    Frame();
    EXPECT_FALSE(player.dashLatched);
}

TEST_F(PlayerMovement, FallDamageStartsAboveTheHardLandingSpeed)
{
    struct Case
    {
        float height; // cells above standing height
        bool hurts;
    };
    // The hard landing speed of 16.8 is reached after a fall of about 5.6 cells.
    for (const Case c : {Case{3.0f, false}, Case{5.0f, false}, Case{8.0f, true}, Case{20.0f, true}})
    {
        PlayerWorld w;
        w.Start(40.0f, c.height);
        w.Frames(150);
        EXPECT_EQ(w.player.Health() < 99.0f, c.hurts)
            << "fall of " << c.height << " cells, health " << w.player.Health();
        EXPECT_EQ(w.player.landed, c.hurts);
    }
}

TEST_F(PlayerMovement, ALongerFallHurtsMoreAndTheSkillAndNecklaceSoftenIt)
{
    const auto healthAfterFall = [](float height, float reduction, bool necklace)
    {
        Inventory inventory{testsupport::Items()};
        PlayerWorld w;
        ChangeSkills(w.player, [&](PlayerSkills& s) { s.fallDamageReduction = reduction; });
        // The necklace that takes away fall damage, worn.
        if (necklace)
        {
            EXPECT_TRUE(inventory.armorSlots[0].Add(testsupport::Items(), "Tourmaline_Silver_Necklace", 1));
        }
        w.player.SetInventory(&inventory);
        w.Start(40.0f, height);
        w.Frames(150);
        return 100.0f - w.player.Health();
    };
    const float lost12 = healthAfterFall(12.0f, 0.0f, false);
    const float lost20 = healthAfterFall(20.0f, 0.0f, false);
    EXPECT_GT(lost12, 10.0f);
    EXPECT_GT(lost20, lost12);
    EXPECT_NEAR(healthAfterFall(20.0f, 0.5f, false), lost20 / 2.0f, 2.0f);
    EXPECT_LT(healthAfterFall(20.0f, 0.0f, true), 0.5f);
}

TEST_F(PlayerMovement, AFallHurtsTheSameWhateverTheFramesTake)
{
    // Health lost by a fall of `height` cells when every frame takes `frame()` seconds. The frame
    // runs as the world runs it: the player's update, then the physics for the frame's time, cut
    // short after a stall.
    const auto lostInFall = [](float height, const std::function<float()>& frame)
    {
        PlayerWorld w;
        w.Start(40.0f, height);
        for (float t = 0.0f; t < 4.0f;)
        {
            const float dt = frame();
            w.player.Update(dt, w.camera.View(), {});
            const float step = std::min(dt, World::kMaxPhysicsStep);
            w.world.StepPhysics(step);
            t += step;
        }
        return 100.0f - w.player.Health();
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> uneven(1.0f / 60.0f, 0.4f);
    struct Frames
    {
        const char* what;
        std::function<float()> frame;
        float physics; // the longest physics time of one frame
    };
    const Frames patterns[] = {
        {"20 frames a second", [] { return 0.05f; }, 0.05f},
        {"14 frames a second", [] { return 0.07f; }, 0.07f},
        {"10 frames a second", [] { return 0.1f; }, 0.1f},
        {"2 frames a second", [] { return 0.5f; }, 0.1f},
        {"uneven frames", [&] { return uneven(rng); }, 0.1f},
    };
    for (const float height : {5.0f, 12.0f, 20.0f})
    {
        const float smooth = lostInFall(height, [] { return kDt; });
        for (const Frames& p : patterns)
        {
            const float lost = lostInFall(height, p.frame);
            if (height < 6.0f)
            {
                EXPECT_EQ(lost, 0.0f) << p.what << ", fall of " << height;
                continue;
            }
            // The landing reads the speed the body had at the start of its last frame in the air:
            // what gravity (25) added during that frame's physics is not counted.
            const float unseen = 25.0f * p.physics / 18.2f * 100.0f;
            EXPECT_GE(lost, smooth - unseen - 1.0f) << p.what << ", fall of " << height;
            EXPECT_LE(lost, smooth + 2.0f) << p.what << ", fall of " << height;
        }
    }
}

TEST_F(PlayerMovement, JumpsAndGlidesMoveAlikeWhateverTheFramesTake)
{
    // Jumps, and a flight with the glide after it, played at 60 frames a second and at the slow
    // rates of a busy machine, each frame as the world runs it (the update, then the frame's
    // physics in steps of at most 1/50 s): the peaks, and the glide's descent, agree within a
    // quarter of a cell.
    // The key is seen down from the first frame that starts while it is down to the first that
    // starts after it is up. These presses begin and end where frames begin at every rate below,
    // but for the tap, seen 1/60 s longer at 15 and 30 frames a second.
    struct Press
    {
        const char* what;
        float jumpFor;   // seconds the jump key is held from the ground
        float glideFrom; // when it is pressed again, in the air, and held to the end; < 0: never
    };
    const Press presses[] = {
        {"a tap", 0.05f, -1.0f},
        {"a 0.4 s hold", 0.4f, -1.0f},
        {"a 1 s hold", 1.0f, -1.0f},
        {"a glide", 0.2f, 0.6f}, // the flight's 1.5 s, then the glide down
    };
    struct Motion
    {
        float peak;    // highest rise above where the player stood
        float descent; // height lost from 3 s to 4 s
    };
    const auto move = [](const Press& press, int fps)
    {
        PlayerWorld w;
        w.Start(40.0f);
        w.Settle();
        if (press.glideFrom >= 0.0f) ChangeSkills(w.player, [](PlayerSkills& s) { s.canGlide = true; });
        const float dt = 1.0f / static_cast<float>(fps);
        const float start = w.Position().y;
        Motion m{0.0f, 0.0f};
        float atThree = 0.0f;
        for (int frame = 0; frame < 4 * fps; ++frame)
        {
            // When the frame starts; the margin keeps a frame starting at 0.4 s on the right side
            // of 0.4 whichever way the floats round.
            const float t = static_cast<float>(frame) * dt;
            PlayerInput in;
            in.space = t < press.jumpFor - 1e-4f || (press.glideFrom >= 0.0f && t > press.glideFrom - 1e-4f);
            w.Frame(dt, in);
            m.peak = std::max(m.peak, w.Position().y - start);
            if (frame + 1 == 3 * fps) atThree = w.Position().y;
        }
        m.descent = atThree - w.Position().y;
        return m;
    };
    for (const Press& press : presses)
    {
        const Motion smooth = move(press, 60);
        if (press.glideFrom >= 0.0f)
        {
            ASSERT_GT(smooth.peak, 10.0f) << "the flight lifts the player";
            ASSERT_GT(smooth.descent, 1.0f) << "still gliding down at 4 s";
        }
        for (const int fps : {30, 20, 15})
        {
            const Motion m = move(press, fps);
            EXPECT_NEAR(m.peak, smooth.peak, 0.25f) << press.what << " at " << fps << " frames a second";
            if (press.glideFrom >= 0.0f)
            {
                EXPECT_NEAR(m.descent, smooth.descent, 0.25f)
                    << press.what << " at " << fps << " frames a second";
            }
        }
    }
}

TEST_F(PlayerMovement, AFatalFallKillsAndDeathKeepsTheLevelButNotTheExperience)
{
    player.SetLevel(7);
    player.SetSkillPoints(3);
    player.Vitals().SetExperience(40);
    player.Vitals().SetHealth(5.0f);
    Start(40.0f, 20.0f);
    Frames(150);
    EXPECT_EQ(player.State(), PlayerState::Dead);
    EXPECT_EQ(player.Health(), 0.0f);
    EXPECT_EQ(player.Experience(), 0);
    EXPECT_EQ(player.Level(), 7);
    EXPECT_EQ(player.SkillPoints(), 3);

    // The dead take no input.
    const b2Vec2 at = Position();
    Frames(30, Holding(true, false, true));
    EXPECT_NEAR(Position().x, at.x, 0.05f);
}

TEST_F(PlayerMovement, FeetCaughtOutOfPlaceAreGatheredAfterTenFrames)
{
    Start(40.0f);
    Settle();
    player.leftFoot->SetTransform(Position() + b2Vec2(3.0f, 0.0f), 0.0f);
    player.leftFoot->SetType(b2_staticBody); // stuck
    for (int i = 0; i < 9; ++i)
        player.Update(kDt, camera.View(), {});
    EXPECT_EQ(player.footCheckCount, 9);
    player.leftFoot->SetType(b2_dynamicBody);
    player.Update(kDt, camera.View(), {});
    EXPECT_EQ(player.footCheckCount, 0);
    EXPECT_EQ(player.leftFoot->GetPosition(), Position());
    EXPECT_EQ(player.meleeBody->GetPosition(), Position());
    Settle();
    EXPECT_NEAR(std::fabs(player.leftFoot->GetPosition().x - Position().x), 0.15f, 0.1f)
        << "the spring pulls the foot back under the body";
}

// Two caves closed in stone, carved with SetBlock: the player stands in one and is moved, all its
// bodies at once as the developer overlay moves it, onto the floor of the other.
TEST_F(PlayerMovement, MovedIntoAClosedCaveItStandsOnTheCavesFloor)
{
    for (uint16_t cx = 8; cx < 12; ++cx)
        for (uint16_t cy = 5; cy < 8; ++cy)
            small.Load(cx, cy);
    for (uint16_t y = 160; y < 256; ++y)
        for (uint16_t x = 256; x < 384; ++x)
            small.Set(x, y, 0, BlockId::Stone);
    auto carve = [&](uint16_t left, uint16_t right, uint16_t floor)
    {
        for (uint16_t y = floor - 5; y < floor; ++y)
            for (uint16_t x = left; x <= right; ++x)
                ASSERT_TRUE(world.SetBlock(BlockId::Air, x, y, 0, 0));
    };
    constexpr float kFloorA = 195.0f, kFloorB = 235.0f;
    carve(270, 280, 195);
    carve(350, 360, 235);
    world.SetPlayer(&player);
    auto frames = [&](int n)
    {
        for (int i = 0; i < n; ++i)
        {
            player.Update(kDt, camera.View(), {});
            world.UpdatePlayerColliders();
            world.GetB2World().Step(kDt, 50, 50);
        }
    };

    player.PlaceAtStart(b2Vec2(275.5f, -kFloorA + 1.0f));
    frames(90);
    const float standing = Position().y + kFloorA;
    ASSERT_NEAR(standing, 0.8f, 0.1f) << "the player does not stand in the first cave";

    player.StopAndMove(b2Vec2(355.5f, -kFloorB + 1.0f));
    frames(120);
    EXPECT_NEAR(Position().y + kFloorB, standing, 0.05f)
        << "the player does not stand on the second cave's floor";
    EXPECT_NEAR(Velocity().y, 0.0f, 0.05f);
}
