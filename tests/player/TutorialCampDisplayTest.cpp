// The tutorial camp played with the real player and a real slime (a slime's sprite needs a
// display): walking into the left wall and jumping with the walk key held takes the player up into
// the passage at the top of that wall and out of the camp, while a slime called with the bell stays
// on its side of the walls, inside or out, whatever the player does.
#include "entities/EntityList.h"
#include "entities/MobSpawning.h"
#include "entities/Slime.h"
#include "level/World.h"
#include "player/Player.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "world/PlayerInput.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
constexpr float kDt = 1.0f / 60.0f;

// A copy of the tutorial world played from its start, with the player's bodies and no window.
class CampPlay
{
public:
    CampPlay()
    {
        std::filesystem::create_directories("Saves/Worlds");
        std::filesystem::copy("Assets/TutorialWorld", "Saves/Worlds/Tutorial",
                              std::filesystem::copy_options::recursive);
        loaded = world.Init(&player, nullptr, "Tutorial", 0, 0, 0);
        if (!loaded) return;
        player.CreateBodies(world);
        player.BuildAnimations();
        player.PlaceAtStart(b2Vec2(world.PlayerPosition().x, world.PlayerPosition().y));
        Frames(90, {});

        // The camp from where the player stands: the floor under it, the left wall's inner and
        // outer faces on the row above the floor.
        const int x = static_cast<int>(Body().x);
        floor = static_cast<int>(-Body().y);
        while (Open(x, floor))
            ++floor;
        wallInside = x;
        while (Open(wallInside - 1, floor - 1))
            --wallInside;
        wallOutside = wallInside - 1;
        while (!Open(wallOutside - 1, floor - 1))
            --wallOutside;
    }

    bool Open(int x, int y)
    {
        return !world.GetBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0).solid;
    }
    b2Vec2 Body() const { return player.body->GetPosition(); }
    void Frames(int n, const PlayerInput& input)
    {
        for (int i = 0; i < n; ++i)
            world.Update(kDt, WorldView{}, input);
    }

    testsupport::TempWorkDir dir;
    World world{testsupport::Services()};
    Player player;
    bool loaded = false;
    int floor = 0;       // the row of the camp's floor
    int wallInside = 0;  // the first open column right of the left wall
    int wallOutside = 0; // the left wall's leftmost column
};

PlayerInput Walk(bool jump)
{
    PlayerInput in;
    in.left = true;
    in.space = jump;
    return in;
}

enum class Place
{
    Inside,
    Wall,
    Passage,
    Outside,
};

enum class Stop
{
    OnTheStep,    // right at the top of the inner face, over the camp's floor
    InThePassage, // halfway through the wall
    Outside,      // on the ground outside the camp
};

struct Case
{
    const char* what;
    Stop stop;
    int walkFrames;  // walking left after the jump
    int slimeColumn; // where the bell calls the slime, from the wall's inner face
    bool slimeInside;
};

const Case kCases[] = {
    {"the player leaves, the slime was called by the wall", Stop::Outside, 240, 0, true},
    {"the player waits in the passage, the slime in the middle of the camp", Stop::InThePassage, 15, 6, true},
    {"the player stands on the step right above the slime", Stop::OnTheStep, 0, 0, true},
    {"a wild slime below the passage's mouth, the player in it", Stop::InThePassage, 15, -7, false},
};
} // namespace

TEST(TutorialCamp, APlayerJumpsOutThroughThePassageAndSlimesStayOnTheirSide)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        CampPlay camp;
        ASSERT_TRUE(camp.loaded);
        World& world = camp.world;
        const int floor = camp.floor, wallInside = camp.wallInside, wallOutside = camp.wallOutside;
        const auto Body = [&camp] { return camp.Body(); };
        const auto Frames = [&camp](int n, const PlayerInput& input) { camp.Frames(n, input); };
        Frames(150, Walk(false));
        ASSERT_NEAR(Body().x, wallInside + 0.35f, 0.1f) << "the player walks into the left wall";
        Frames(30, Walk(true));
        Frames(c.walkFrames, Walk(false));
        Frames(60, {});

        const float x = Body().x;
        const float feet = -Body().y + 0.81f;
        switch (c.stop)
        {
        case Stop::OnTheStep:
            EXPECT_GT(x, wallInside - 1.0f);
            EXPECT_NEAR(feet, floor - 3.0f, 0.1f) << "up on the step";
            break;
        case Stop::InThePassage:
            EXPECT_LT(x, wallInside - 1.0f);
            EXPECT_GT(x, wallOutside + 1.0f);
            EXPECT_NEAR(feet, floor - 3.0f, 0.1f) << "in the passage";
            break;
        case Stop::Outside:
            EXPECT_LT(x, wallOutside - 1.0f) << "out of the camp";
            break;
        }

        SummonSlime(world, wallInside + c.slimeColumn, floor - 2);
        ASSERT_FALSE(world.GetEntities().Entities().empty());
        const auto* slime = dynamic_cast<const Slime*>(world.GetEntities().Entities().back().get());
        ASSERT_NE(slime, nullptr);
        // Where the slime's centre is. A leap passes through terrain while it rises, so it may be
        // seen in the wall for a moment: what matters is that it never reaches the other side,
        // nor the passage, and ends on its own side.
        const auto side = [&](b2Vec2 at)
        {
            if (-at.y < floor - 3.0f && at.x < wallInside + 1.0f && at.x > wallOutside - 1.0f)
                return Place::Passage;
            if (at.x > wallInside) return Place::Inside;
            return at.x < wallOutside ? Place::Outside : Place::Wall;
        };
        const Place own = c.slimeInside ? Place::Inside : Place::Outside;
        const Place other = c.slimeInside ? Place::Outside : Place::Inside;
        for (int frame = 0; frame < 20 * 60; ++frame)
        {
            Frames(1, {});
            ASSERT_TRUE(slime->alive && slime->body) << "the slime is lost at frame " << frame;
            const b2Vec2 at = slime->body->GetPosition();
            ASSERT_NE(side(at), Place::Passage) << "the slime is in the passage at " << at.x << ", " << -at.y;
            ASSERT_NE(side(at), other) << "the slime crossed the wall to " << at.x << ", " << -at.y;
        }
        EXPECT_EQ(side(slime->body->GetPosition()), own);
    }
}
