// Every mob keeps the pace and the leap it has at 60 frames a second whatever a frame takes: the
// settings offer 30 to 360 frames a second or no limit, a busy machine drops to 20, and one frame
// may take half a second. The mobs run in a world opened from its files, through the world's own
// update, in frames of a fixed length.
#include "../world/DiskWorld.h"

#include "entities/CrabBoss.h"
#include "entities/Crow.h"
#include "entities/EntityList.h"
#include "entities/Fenrir.h"
#include "entities/Slime.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using worldtest::DiskWorld;

namespace
{
constexpr float kStandRow = DiskWorld::kGroundRow - 1; // the row above the ground
// The frame rates a player meets: a busy machine, the lowest the settings offer, the default, and
// two fast screens.
const float kRates[] = {20.0f, 30.0f, 60.0f, 144.0f, 240.0f};

enum class Kind
{
    Slime,
    Fenrir,
    Crow,
    Crab,
};

const char* NameOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Slime:
        return "slime";
    case Kind::Fenrir:
        return "fenrir";
    case Kind::Crow:
        return "crow";
    default:
        return "crab";
    }
}

// How the mob moves while it is measured.
enum class Move
{
    Chase,  // after the player, who keeps ahead of it within its reach
    Wander, // on its own, the player out of its reach
};

// One mob in the world opened from its files; the player is a body the test moves about.
struct Field
{
    explicit Field(Kind kind)
    {
        EXPECT_TRUE(world.Init(&player, nullptr, DiskWorld::kName, 0, 0, 0));
        player.Place(world, kX - 40.0f, kStandRow);
        world.Update(1.0f / 60.0f, WorldView());
        EntityList& list = world.GetEntities();
        // The flyer starts in the air, the others just above the ground.
        switch (kind)
        {
        case Kind::Slime:
            mob = list.Add<Slime>(kX, kStandRow - 1.0f);
            break;
        case Kind::Fenrir:
            mob = list.Add<Fenrir>(kX, kStandRow - 1.0f);
            break;
        case Kind::Crow:
            mob = list.Add<Crow>(kX, kStandRow - 10.0f);
            break;
        case Kind::Crab:
            mob = list.Add<CrabBoss>(kX, kStandRow);
            break;
        }
    }
    void Frame(float dt) { world.Update(dt, WorldView()); }
    b2Vec2 At() const { return mob->body->GetPosition(); }
    // Puts the player level with the mob, `dx` cells to its side.
    void PlayerBeside(float dx) { player.MoveTo(At().x + dx, -At().y); }

    static constexpr float kX = 300.0f;
    worldtest::PlayerBody player; // outlives the world, which follows it
    World world{testsupport::Services(5)};
    Mob* mob = nullptr;
};

bool Grounded(const Mob& mob)
{
    return mob.onGround || mob.groundGraceTimer >= 0.0f;
}

// Whether the mob moves at its own pace in this frame: walking or flying, as the move asks.
bool AtItsPace(Kind kind, Move move, const Mob& mob)
{
    switch (kind)
    {
    case Kind::Crow:
    {
        const auto& crow = static_cast<const Crow&>(mob);
        return crow.AnimationState() == Crow::Flying && (move == Move::Chase || crow.wanderDirection != 0);
    }
    case Kind::Crab:
        return mob.AnimationState() == CrabBoss::Walk && Grounded(mob);
    default:
    {
        const auto& slime = static_cast<const Slime&>(mob);
        return slime.AnimationState() == Slime::Walk && Grounded(mob) &&
               (move == Move::Chase || slime.wanderDirection != 0);
    }
    }
}

// Where the player stands from the mob (cells to its side): ahead of it within its reach while it
// chases, beyond its reach while it wanders. The crab, which attacks within 40 cells, is followed
// from 60 with its attacks cooling down.
float PlayerOffset(Kind kind, Move move)
{
    if (move == Move::Wander) return 30.0f;
    switch (kind)
    {
    case Kind::Crow:
        return -15.0f;
    case Kind::Crab:
        return -60.0f;
    default:
        return -7.0f;
    }
}

struct Pace
{
    float cellsPerSecond = 0.0f;
    float longFrame = 0.0f; // cells covered in one half-second frame
};

// Runs the mob at a frame rate for a few seconds, measured over the frames it spends moving at its
// pace (not while it settles, stands or turns to another state), then gives it one frame of half
// a second.
Pace Measure(Kind kind, Move move, float rate)
{
    Field field(kind);
    if (kind == Kind::Crab)
    {
        auto& crab = static_cast<CrabBoss&>(*field.mob);
        crab.clawCooldown = crab.bubbleCooldown = crab.jumpCooldown = 1.0e9f;
    }
    const float dt = 1.0f / rate;
    const float offset = PlayerOffset(kind, move);
    float covered = 0.0f, spent = 0.0f;
    // A crow dives once its cool-down of 4 s has run out: it is measured in flight before that.
    const int frames = static_cast<int>(std::lround(3.5f * rate));
    const int settle = static_cast<int>(std::lround(0.5f * rate));
    for (int frame = 0; frame < frames; ++frame)
    {
        field.PlayerBeside(offset);
        const bool moving = AtItsPace(kind, move, *field.mob);
        const float x = field.At().x;
        field.Frame(dt);
        if (frame < settle || !moving || !AtItsPace(kind, move, *field.mob)) continue;
        covered += std::fabs(field.At().x - x);
        spent += dt;
    }
    Pace pace;
    EXPECT_GT(spent, 1.0f) << "it hardly moved at its pace";
    pace.cellsPerSecond = spent > 0.0f ? covered / spent : 0.0f;

    field.PlayerBeside(offset);
    EXPECT_TRUE(AtItsPace(kind, move, *field.mob)) << "moving when the long frame comes";
    const float x = field.At().x;
    field.Frame(0.5f);
    pace.longFrame = std::fabs(field.At().x - x);
    return pace;
}

class MobPace : public ::testing::Test
{
protected:
    testsupport::CaptureOutput capture;
    testsupport::TempWorkDir dir;
    DiskWorld disk;
};

TEST_F(MobPace, EveryMobKeepsItsPaceWhateverTheFrameTakes)
{
    struct Case
    {
        Kind kind;
        Move move;
        float pace;      // cells a second, as at 60 frames a second
        float tolerance; // cells a second
    };
    // The slimes walk 100 and the crab 400 units a 1/60 s frame; the crow flies 500. The crow's
    // air drag and the crab's friction on the ground take a little of that within each frame (a
    // little more in a longer frame).
    constexpr float kSlimePace = 100.0f / 60.0f;
    constexpr float kCrowPace = 500.0f / 60.0f / 1.02f;
    constexpr float kCrabPace = 6.5f;
    const Case cases[] = {
        {Kind::Slime, Move::Chase, kSlimePace, 0.03f},  {Kind::Slime, Move::Wander, kSlimePace, 0.03f},
        {Kind::Fenrir, Move::Chase, kSlimePace, 0.03f}, {Kind::Fenrir, Move::Wander, kSlimePace, 0.03f},
        {Kind::Crow, Move::Chase, kCrowPace, 0.2f},     {Kind::Crow, Move::Wander, kCrowPace, 0.2f},
        {Kind::Crab, Move::Chase, kCrabPace, 0.2f},
    };
    for (const Case& c : cases)
        for (const float rate : kRates)
        {
            const std::string what = std::string(NameOf(c.kind)) +
                                     (c.move == Move::Chase ? " chasing" : " wandering") + " at " +
                                     std::to_string(static_cast<int>(rate)) + " fps";
            SCOPED_TRACE(what);
            const Pace pace = Measure(c.kind, c.move, rate);
            RecordProperty(what, std::to_string(pace.cellsPerSecond) + " cells/s, " +
                                     std::to_string(pace.longFrame) + " cells in a 0.5 s frame");
            EXPECT_NEAR(pace.cellsPerSecond, c.pace, c.tolerance) << "cells a second";
            // However long a frame, it carries the mob no further than its pace allows.
            EXPECT_LE(pace.longFrame, c.pace * 0.5f) << "cells in one frame of half a second";
        }
}

struct Leap
{
    float speed = 0.0f; // cells a second sideways, as it leaves the ground
    float reach = 0.0f; // cells from where it leapt to where it came down
};

// A slime (or a fenrir) walks after a player who keeps ahead of it, 2.5 cells ahead once it is on
// its way (within its leap's reach, its leap cooling down until it has walked a second), then
// leaps at the player and comes down on the flat ground. The leap adds to the walk it comes from.
Leap LeapAt(Kind kind, float rate)
{
    Field field(kind);
    auto& slime = static_cast<Slime&>(*field.mob);
    slime.jumpCooldown = 1.0f;
    const float dt = 1.0f / rate;
    const int frames = static_cast<int>(6.0f * rate);
    Leap leap;
    float from = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < frames && !landed; ++frame)
    {
        // Far enough at first for it to turn towards the player; left where it is once leapt at.
        if (!slime.hasJumped) field.PlayerBeside(static_cast<float>(frame) * dt < 0.5f ? -5.0f : -2.5f);
        const bool leapt = slime.hasJumped;
        const float x = field.At().x;
        field.Frame(dt);
        if (!leapt && slime.hasJumped)
        {
            EXPECT_FALSE(Grounded(slime)) << "it left the ground";
            // Nothing pushes it sideways in the air.
            leap.speed = slime.body->GetLinearVelocity().x;
            from = x;
        }
        if (leapt && slime.AnimationState() == Slime::Landing)
        {
            leap.reach = from - field.At().x;
            landed = true;
        }
    }
    EXPECT_TRUE(landed) << "it never leapt and came down";
    return leap;
}

TEST_F(MobPace, ASlimesLeapReachesAsFarAsAtSixtyFramesASecond)
{
    for (const Kind kind : {Kind::Slime, Kind::Fenrir})
    {
        SCOPED_TRACE(NameOf(kind));
        const Leap atSixty = LeapAt(kind, 60.0f);
        EXPECT_LT(atSixty.speed, -10.0f) << "it leaps at the player on its left";
        EXPECT_GT(atSixty.reach, 5.0f) << "past the player";
        for (const float rate : kRates)
        {
            SCOPED_TRACE(testing::Message() << rate << " fps");
            const Leap leap = LeapAt(kind, rate);
            RecordProperty(std::string(NameOf(kind)) + " leap at " + std::to_string(static_cast<int>(rate)) +
                               " fps",
                           std::to_string(leap.speed) + " cells/s, " + std::to_string(leap.reach) + " cells");
            EXPECT_NEAR(leap.speed, atSixty.speed, 0.05f)
                << "cells a second sideways, against " << atSixty.speed << " at 60";
            EXPECT_NEAR(leap.reach, atSixty.reach, 0.05f) << "cells, against " << atSixty.reach << " at 60";
        }
    }
}
} // namespace
