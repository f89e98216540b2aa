// The spells without the player: the spell table, the wheel's sectors, the fire ball's flight and
// burst, and the laser's beam.
#include "EntityTestKit.h"

#include "entities/CollectItem.h"
#include "entities/FireSpell.h"
#include "entities/Laser.h"
#include "items/SpellTable.h"
#include "entities/SpellWheel.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace entitytest;

TEST(SpellTable, HoldsTheFourSpellsInIdOrderAndRefillsTheSame)
{
    // Filling runs twice on purpose: if the second call added to the table instead of refilling
    // it, the size or the rows below would differ.
    InitializeSpells();
    InitializeSpells();
    ASSERT_EQ(SpellTable.size(), 4u);
    struct Row
    {
        int id, cost;
        const char* name;
        const char* description;
    };
    const Row rows[] = {{1, 5, "FireBall", "Launches a fiery projectile"},
                        {2, 10, "Gravity", "Flips gravity upside down"},
                        {3, 25, "Lazer", "Unleashes a powerful laser"},
                        {4, 50, "FullPower", "Unleashes full magical power"}};
    // The rows are compared in the table's own iteration order, so a wrong order fails as well as
    // a wrong value. The end check comes before each dereference because ASSERT leaves the test
    // there.
    auto it = SpellTable.begin();
    for (const Row& row : rows)
    {
        ASSERT_NE(it, SpellTable.end());
        EXPECT_EQ(it->first, row.id);
        EXPECT_EQ(it->second.cost, row.cost) << row.name;
        EXPECT_EQ(it->second.name, row.name);
        EXPECT_EQ(it->second.description, row.description);
        ++it;
    }
}

TEST(SpellWheel, PointerToSpell)
{
    // A flag's position is the spell's number from 0, and Select answers with that number, not
    // with the place among the carried spells. With gravityPower the first carried spell is
    // therefore 1 and the second is 3.
    const SpellWheel::Flags none{}, fire{true, false, false, false}, gravityPower{false, true, false, true},
        three{true, true, true, false}, all{true, true, true, true};
    const sf::Vector2u screen(1280, 720);
    const sf::Vector2i middle(640, 360);
    struct Case
    {
        const char* what;
        SpellWheel::Flags flags;
        sf::Vector2i offset; // from the middle, y down
        int spell;
    };
    // Offsets have y pointing down, so the four quarters run clockwise from the right: (0, 80)
    // opens the second, (-80, -10) lies in the third and (80, -1) is still in the fourth. The
    // limit of the middle is a true distance of 50: (-34, -35) is about 48.8 pixels out and
    // chooses nothing, while (50, 0) chooses.
    const Case cases[] = {
        {"no spell carried", none, {200, 0}, -1},
        {"one spell, anywhere out of the middle", fire, {-100, 80}, 0},
        {"49 pixels out is still the middle", all, {49, 0}, -1},
        {"49 pixels out, diagonally", all, {-34, -35}, -1},
        {"50 pixels out chooses", all, {50, 0}, 0},
        {"two spells: left is the first", gravityPower, {-60, 0}, 1},
        {"two spells: right is the second", gravityPower, {60, 0}, 3},
        {"two spells: straight up counts as right", gravityPower, {0, -60}, 3},
        {"three spells: below is the first", three, {0, 80}, 0},
        {"three spells: upper left", three, {-60, -40}, 1},
        {"three spells: upper right", three, {60, -40}, 2},
        {"four spells: right is fire", all, {80, 0}, 0},
        {"four spells: straight down is gravity", all, {0, 80}, 1},
        {"four spells: lower left is gravity", all, {-80, 10}, 1},
        {"four spells: upper left is the laser", all, {-80, -10}, 2},
        {"four spells: upper right is full power", all, {60, -60}, 3},
        {"four spells: just above the right is full power", all, {80, -1}, 3},
    };
    for (const Case& c : cases)
    {
        // A new wheel for each case keeps an earlier choice from leaking in. Build and Select get
        // the same flags and screen size, since the sector under the pointer depends on both how
        // many spells are carried and where the middle is.
        SpellWheel wheel;
        wheel.Build(c.flags, screen);
        EXPECT_EQ(wheel.Select(c.flags, middle + c.offset, screen), c.spell) << c.what;
    }
}

TEST(SpellWheel, ShowsTheWheelOfTheCarriedSpellsAndLightsTheChosenSector)
{
    SpellWheel wheel;
    // Gravity is left out, so the carried spells are 0, 2 and 3, and a sector's place on the wheel
    // differs from the number of its spell.
    const SpellWheel::Flags three{true, false, true, true};
    wheel.Build(three, {1280, 720});
    EXPECT_EQ(wheel.WheelTexture(), "UI/Magie/Wheel_3.png");
    EXPECT_EQ(wheel.IconNames(), (std::vector<std::string>{"UI/Magie/Etheria_Fire.png", "UI/Magie/Etheria_Lazer.png",
                                                          "UI/Magie/Etheria_Power.png"}));
    // The pointer is at (-60, -60) from the middle, about 85 pixels out. It lies in the second
    // sector, which holds spell 2.
    EXPECT_EQ(wheel.Select(three, {580, 300}, {1280, 720}), 2); // upper left: the second icon, the laser
    // The number at the end of the picture's name is the sector counted from 1, after the number
    // of carried spells.
    EXPECT_EQ(wheel.WheelTexture(), "UI/Magie/Wheel_3_2.png");
    // Five pixels right of the middle is below the 50 pixel limit, so there is no choice.
    EXPECT_EQ(wheel.Select(three, {645, 360}, {1280, 720}), -1);
    EXPECT_EQ(wheel.WheelTexture(), "UI/Magie/Wheel_3_2.png") << "the middle leaves the picture as it was";

    // A staff without spells leaves the last picture and shows no icon.
    wheel.Build({}, {1280, 720});
    EXPECT_EQ(wheel.WheelTexture(), "UI/Magie/Wheel_3_2.png");
    EXPECT_TRUE(wheel.IconNames().empty());
}

TEST(SpellWheel, EachIconLiesInItsOwnSector)
{
    for (int n = 1; n <= 4; ++n)
    {
        const std::vector<sf::Vector2f> offsets = SpellWheel::IconOffsets(n);
        ASSERT_EQ(offsets.size(), static_cast<size_t>(n));
        // Doubling an offset keeps its angle, so the question is only whether the icon's direction
        // falls in sector k. This ties the two static functions together: changing where the
        // sectors start in one without the other fails here.
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(SpellWheel::Sector(n, offsets[static_cast<size_t>(k)] * 2.0f), k) << n << " spells, icon " << k;
    }
}

namespace
{
// A world with loaded chunks of air, a stand-in caster and the world's own entity list.
class SpellWorld : public EntityWorld
{
protected:
    // Both ends of each range are included. A chunk is 32 cells wide, so columns 1 to 3 cover
    // cells 32 to 127.
    void LoadChunks(int firstX, int lastX, int firstY, int lastY)
    {
        for (int cy = firstY; cy <= lastY; ++cy)
            for (int cx = firstX; cx <= lastX; ++cx)
                small.Load(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
    }
    World& world() { return small.world; }
    // This is the list inside the world, so entities added here are the ones a blast hurts and the
    // place where drops appear.
    EntityList& entities() { return small.world.GetEntities(); }

    // The sum is over the counts of the drops, not over the entities, so one drop holding several
    // items counts in full. Dead drops that are still in the list are skipped.
    int CountDrops(const std::string& name)
    {
        int n = 0;
        for (const auto& e : entities().Entities())
            if (auto* drop = dynamic_cast<CollectItem*>(e.get()); drop && drop->alive && drop->itemName == name)
                n += static_cast<int>(drop->count);
        return n;
    }
};
} // namespace

TEST_F(SpellWorld, FireBallFliesTenCellsASecondAtItsHeight)
{
    LoadChunks(2, 7, 1, 1);
    // Body positions have y pointing up while entities are added with y pointing down, so -48 here
    // and 48 in the next statement are the same height.
    StandInPlayer caster(world(), b2Vec2(80.0f, -48.0f));
    FireSpell* ball = entities().Add<FireSpell>(80.0f, 48.0f, 1);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->body, nullptr);
    EXPECT_FLOAT_EQ(ball->body->GetPosition().x, 83.0f) << "made at the hand, three cells ahead";

    const float dt = 1.0f / 60.0f;
    int frames = 0;
    // The loop leaves right after the update that launches the ball and before another physics
    // step, so the ball has not yet moved when its position is checked. The limit of 200 frames,
    // about 3.3 seconds, keeps a ball that never launches from hanging the test.
    for (;;)
    {
        entities().Update(dt, view);
        ++frames;
        if (ball->launched || frames > 200) break;
        world().StepPhysics(dt);
    }
    ASSERT_TRUE(ball->launched);
    EXPECT_NEAR(frames * dt, FireSpell::kChargeTime, 2 * dt) << "it charges for two seconds";
    EXPECT_NEAR(ball->body->GetPosition().x, 83.0f, 1e-3f) << "it waits at the hand while charging";

    const b2Vec2 start = ball->body->GetPosition();
    // 600 steps of 1/60 second are ten seconds, so ten cells a second give 100 cells. The flight
    // ends near column 183, inside the loaded chunks, which reach to column 255.
    for (int i = 0; i < 600; ++i)
    {
        world().StepPhysics(dt);
        entities().Update(dt, view);
    }
    ASSERT_TRUE(ball->alive);
    EXPECT_NEAR(ball->body->GetPosition().x - start.x, 100.0f, 0.05f);
    // The height must stay the same over the whole flight, so gravity may not pull the ball down.
    EXPECT_NEAR(ball->body->GetPosition().y, start.y, 1e-4f);
}

TEST_F(SpellWorld, FireBallFacingLeftFliesLeft)
{
    LoadChunks(0, 3, 1, 1);
    StandInPlayer caster(world(), b2Vec2(80.0f, -48.0f));
    FireSpell* ball = entities().Add<FireSpell>(80.0f, 48.0f, -1);
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->body->GetPosition().x, 77.0f);
    // 180 frames are three seconds: two of charging and about one of flight. That is roughly ten
    // cells, so asking for more than five leaves room for the exact launch frame.
    for (int i = 0; i < 180; ++i)
    {
        entities().Update(1.0f / 60.0f, view);
        world().StepPhysics(1.0f / 60.0f);
    }
    EXPECT_LT(ball->body->GetPosition().x, 77.0f - 5.0f);
}

TEST_F(SpellWorld, BlastBreaksThePlainTerrainOfItsDiscOnBothLayers)
{
    LoadChunks(0, 3, 0, 3);
    const int cx = 48, cy = 48;
    // The stone square reaches seven cells each way, two more than the blast, so a blast that is
    // too large breaks stone that is counted below.
    for (int y = cy - 7; y <= cy + 7; ++y)
        for (int x = cx - 7; x <= cx + 7; ++x)
            for (int layer = 0; layer < 2; ++layer)
                small.Set(static_cast<uint16_t>(x), static_cast<uint16_t>(y), layer, BlockId::Stone);
    struct Cell
    {
        const char* what;
        int dx, dy, layer;
        uint16_t id;
        bool broken;
    };
    // A cell belongs to the disc when dx*dx + dy*dy is at most 25: (3, 4) gives exactly 25 and
    // breaks, (-5, -1) gives 26 and stays. The later rows replace stone inside the disc to show
    // which blocks break there; water, lava, ores and clouds do not.
    const Cell cells[] = {
        {"the centre", 0, 0, 0, BlockId::Stone, true},
        {"the wall behind the centre", 0, 0, 1, BlockId::Stone, true},
        {"five cells right", 5, 0, 0, BlockId::Stone, true},
        {"five cells up, behind", 0, -5, 1, BlockId::Stone, true},
        {"(3, 4) lies on the circle", 3, 4, 0, BlockId::Stone, true},
        {"(4, 4) lies outside", 4, 4, 0, BlockId::Stone, false},
        {"(-5, -1) lies outside", -5, -1, 0, BlockId::Stone, false},
        {"six cells left", -6, 0, 0, BlockId::Stone, false},
        {"dirt", 1, 1, 0, BlockId::Dirt, true},
        {"grass", -1, 1, 0, BlockId::Grass, true},
        {"sand", 2, 0, 1, BlockId::Sand, true},
        {"obsidian", -2, 2, 0, BlockId::Obsidian, true},
        {"water", 1, 0, 0, BlockId::Water, false},
        {"lava", -1, 0, 0, BlockId::Lava, false},
        {"an ore", 0, 2, 0, BlockId::Iron_Ore, false},
        {"an ore on the wall", 0, 2, 1, BlockId::Coal_Ore, false},
        {"a cloud", 2, 2, 0, BlockId::Cloud, false},
    };
    for (const Cell& c : cells)
        small.Set(static_cast<uint16_t>(cx + c.dx), static_cast<uint16_t>(cy + c.dy), c.layer, c.id);

    // The half cell puts the blast in the middle of cell (48, 48), and the sign turns the row into
    // a height with y pointing up.
    FireSpell::Blast(world(), b2Vec2(cx + 0.5f, -(cy + 0.5f)));

    for (const Cell& c : cells)
    {
        const CellRead read = world().Map().Read(cx + c.dx, cy + c.dy, static_cast<uint8_t>(c.layer));
        EXPECT_EQ(read.id, c.broken ? uint16_t{BlockId::Air} : c.id) << c.what;
    }
    // Every cell of the disc went, each with its drop: 81 cells of the disc of radius 5 on each
    // layer, less the five cells above that survive inside it.
    int broken = 0;
    // The whole square is scanned, not just the disc, so a cell broken outside it raises the count
    // too. The survivors inside are water, lava, two ores and a cloud, which leaves 162 - 5 = 157
    // broken cells.
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx)
            for (uint8_t layer = 0; layer < 2; ++layer)
                if (world().Map().Read(cx + dx, cy + dy, layer).id == BlockId::Air) ++broken;
    EXPECT_EQ(broken, 2 * 81 - 5);
    int drops = 0;
    for (const auto& e : entities().Entities())
        if (auto* drop = dynamic_cast<CollectItem*>(e.get()); drop && drop->alive) drops += static_cast<int>(drop->count);
    EXPECT_EQ(drops, broken) << "every broken cell drops its item";
    // The item's name is taken from the block itself, because a drop carries the name of an item
    // and not of a block.
    EXPECT_GT(CountDrops(testsupport::Blocks().GetBlock(BlockId::Stone).GetItemName()), 0);
}

TEST_F(SpellWorld, BlastLeavesCellsOutsideTheWorldAndUnloadedChunksAlone)
{
    // Only cells 0 to 31 are loaded. The first blast, around column 30 and row 1, reaches past
    // column 31 and above row 0; the second, around the corner cell, reaches to negative columns
    // and rows.
    LoadChunks(0, 0, 0, 0);
    small.Set(0, 0, 0, BlockId::Stone);
    small.Set(2, 1, 1, BlockId::Dirt);
    // Near the corner of the world, beside chunks that are not in memory.
    FireSpell::Blast(world(), b2Vec2(30.5f, -1.5f));
    FireSpell::Blast(world(), b2Vec2(0.5f, -0.5f));
    EXPECT_EQ(world().Map().Read(0, 0, 0).id, BlockId::Air);
    // Cell (2, 1) is well within five cells of the second blast, so the part of a disc that lies
    // in the world still breaks.
    EXPECT_EQ(world().Map().Read(2, 1, 1).id, BlockId::Air);
    // Column 33 is three cells from the first blast, and it must still be unloaded: a blast may
    // not bring a chunk into memory.
    EXPECT_FALSE(world().Map().Read(33, 1, 0).Loaded());
}

TEST_F(SpellWorld, BlastHurtsEveryEntityWithinItsRadiusDownToZero)
{
    LoadChunks(0, 3, 0, 3);
    Probe* near = entities().Add<Probe>(52.0f, 48.0f);      // 4 cells away
    Probe* tough = entities().Add<Probe>(48.0f, 44.0f);     // 4 cells up
    Probe* far = entities().Add<Probe>(54.0f, 48.0f);       // 6 cells away
    ASSERT_TRUE(near && tough && far);
    // The healths sit on both sides of the damage of 1000: 300 stops at zero instead of going to
    // -700, and 5000 drops to 4000.
    near->health = 300.0f;
    tough->health = 5000.0f;
    far->health = 300.0f;
    FireSpell::Blast(world(), b2Vec2(48.0f, -48.0f));
    EXPECT_EQ(near->health, 0.0f);
    EXPECT_EQ(tough->health, 4000.0f);
    EXPECT_EQ(far->health, 300.0f);
    EXPECT_GT(near->hurtFlash, 0.0f);
}

TEST_F(SpellWorld, FireBallBurstsWhereItTouchesGroundAndGoes)
{
    LoadChunks(0, 3, 0, 3);
    // A wall of stone four cells ahead of the hand.
    for (int y = 40; y <= 56; ++y)
        for (int x = 60; x <= 62; ++x)
            small.Set(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, BlockId::Stone);
    StandInPlayer caster(world(), b2Vec2(50.0f, -48.0f));
    FireSpell* ball = entities().Add<FireSpell>(50.0f, 48.0f, 1);
    ASSERT_NE(ball, nullptr);
    // The id is kept because the pointer may no longer be used once the list has let the ball go.
    // Looking it up by id after each frame tells whether it is still there.
    const EntityId id = ball->Id();
    bool gone = false;
    for (int i = 0; i < 400 && !gone; ++i)
    {
        entities().Update(1.0f / 60.0f, view);
        world().StepPhysics(1.0f / 60.0f);
        gone = entities().Find(id) == nullptr;
    }
    ASSERT_TRUE(gone) << "the ball bursts at the wall and leaves the list";
    EXPECT_EQ(world().Map().Read(60, 48, 0).id, BlockId::Air) << "the wall it hit is broken";
    // Row 40 is seven or more cells above the ball's height of 48, so it is out of reach of a
    // blast with a radius of five.
    EXPECT_EQ(world().Map().Read(62, 40, 0).id, BlockId::Stone) << "the wall beyond the blast stands";
}

namespace
{
class LaserWorld : public SpellWorld
{
protected:
    // Each beam has a body in the physics world, so comparing this count before and after shows
    // whether beams leave bodies behind.
    int Bodies() { return world().GetB2World().GetBodyCount(); }
    // As a member of the derived fixture, the laser is destroyed before the world held by the
    // base, so beams left at the end of a test never outlive the world of their bodies.
    Laser laser;
};
} // namespace

TEST_F(LaserWorld, BeamEndsAtTheFirstSolidCellOrAfterEightyCells)
{
    LoadChunks(1, 3, 1, 1);
    struct Case
    {
        const char* what;
        b2Vec2 aim;
        int solidX; // a stone on row 40 at this column, or -1
        float length;
    };
    // The beam starts half a cell ahead, at 41.05 to the right or 40.05 to the left, and its
    // length comes in steps of 0.1. The odd .55 keeps those steps off the cell borders, where
    // rounding could change the cell that is hit.
    const b2Vec2 origin(40.55f, -40.5f);
    // With a stone at 51, the step at 9.9 is at 50.95 and still free, and the step at 10.0 is at
    // 51.05 and hits. Leftwards, 8.0 is at 32.05 and 8.1 is at 31.95, the first point in a chunk
    // that is not loaded.
    const Case cases[] = {
        {"open ground to the right", {300.0f, -40.5f}, -1, 80.0f},
        {"a stone at the first step", {300.0f, -40.5f}, 41, 0.1f},
        {"a stone ten cells on", {300.0f, -40.5f}, 51, 10.0f},
        {"leftwards into chunks that are not loaded", {0.0f, -40.5f}, -1, 8.1f},
    };
    for (const Case& c : cases)
    {
        // The whole row is rewritten, so the stone of the case before is gone.
        for (int x = 32; x < 128; ++x)
            small.Set(static_cast<uint16_t>(x), 40, 0, x == c.solidX ? BlockId::Stone : BlockId::Air);
        float mana = 100.0f;
        laser.beams.clear();
        ASSERT_TRUE(laser.Cast(world(), origin, c.aim, mana)) << c.what;
        ASSERT_EQ(laser.beams.size(), 1u);
        EXPECT_NEAR(laser.beamLength, c.length, 1e-3f) << c.what;
        const LaserBeam& beam = laser.beams.back();
        const float towards = c.aim.x > origin.x ? 1.0f : -1.0f;
        EXPECT_NEAR(beam.start.x, origin.x + 0.5f * towards, 1e-5f);
        // The body is centred on the beam: with length 10 and a start at 41.05 it lies at 46.05.
        EXPECT_NEAR(beam.body->GetPosition().x, beam.start.x + towards * c.length / 2.0f, 1e-3f) << c.what;
    }
    // The longest beam: its body's centre 40.5 cells from the caster.
    for (int x = 32; x < 128; ++x)
        small.Set(static_cast<uint16_t>(x), 40, 0, BlockId::Air);
    float mana = 100.0f;
    // A far aim sets the direction only. The beam is still 80 long, so its centre is the half cell
    // plus 40.
    laser.Cast(world(), origin, b2Vec2(1000.0f, -40.5f), mana);
    EXPECT_NEAR(laser.beams.back().body->GetPosition().x - origin.x, 40.5f, 1e-3f);
    EXPECT_NEAR(laser.beams.back().body->GetPosition().y, origin.y, 1e-5f);
}

TEST_F(LaserWorld, FiringCostsManaEveryFrameAndStopsWhenItRunsOut)
{
    LoadChunks(1, 3, 1, 1);
    const int bodiesBefore = Bodies();
    laser.firing = true;
    float mana = 10.0f;
    const b2Vec2 origin(40.5f, -40.5f), aim(100.0f, -40.5f);
    for (int i = 0; i < 60; ++i)
        laser.Update(1.0f / 60.0f, world(), origin, aim, mana);
    EXPECT_NEAR(mana, 10.0f - 0.6f, 1e-4f) << "0.01 a frame: 0.6 a second at 60 frames";
    EXPECT_TRUE(laser.firing);

    // This pays for exactly one more beam at 0.01. The first update leaves 0.005, and the second
    // finds too little, so it stops the firing and takes nothing.
    mana = 0.015f;
    laser.Update(1.0f / 60.0f, world(), origin, aim, mana);
    EXPECT_TRUE(laser.firing);
    const size_t beamsBefore = laser.beams.size();
    laser.Update(1.0f / 60.0f, world(), origin, aim, mana);
    EXPECT_FALSE(laser.firing) << "too little for another beam";
    EXPECT_NEAR(mana, 0.005f, 1e-6f) << "nothing is taken for the beam not cast";
    // Older beams may end during the same update, so the number may fall, but it may not grow.
    EXPECT_LE(laser.beams.size(), beamsBefore);

    // The beams already cast play out and take their bodies with them.
    for (int i = 0; i < 30; ++i)
        laser.Update(1.0f / 60.0f, world(), origin, aim, mana);
    EXPECT_TRUE(laser.beams.empty());
    EXPECT_EQ(Bodies(), bodiesBefore);
}

TEST_F(LaserWorld, BeamPlaysStartThenEndAndIsGoneInAQuarterSecond)
{
    LoadChunks(1, 3, 1, 1);
    float mana = 1.0f;
    // Firing is never switched on, so the updates below only age this one beam, and the zero
    // origin and aim passed to them do not matter.
    laser.Cast(world(), b2Vec2(40.5f, -40.5f), b2Vec2(100.0f, -40.5f), mana);
    std::vector<int> frames;
    float t = 0.0f;
    // The frame is read before each update, so the very first one is seen too. The limit of one
    // second ends the loop if the beam never goes.
    while (!laser.beams.empty() && t < 1.0f)
    {
        frames.push_back(laser.SheetFrame(laser.beams.front()));
        laser.Update(0.01f, world(), b2Vec2(0, 0), b2Vec2(0, 0), mana);
        t += 0.01f;
    }
    EXPECT_TRUE(laser.beams.empty());
    EXPECT_NEAR(t, 0.25f, 0.05f);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 0);
    // The two start frames, then the three end frames (a beam this short has no loop), each
    // shown in turn; nothing after the last.
    std::vector<int> shown;
    // Runs of the same frame become one entry, so 0, 0, 1, 1 is kept as 0, 1. A frame that came
    // back later would be listed again and fail the comparison.
    for (int f : frames)
        if (shown.empty() || shown.back() != f) shown.push_back(f);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 14, 15, 16}));
}
