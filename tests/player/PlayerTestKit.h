#pragma once
// A player in a small world for tests: the block registry, a world a few regions wide, a long
// static ground slab tagged "Ground", and the player's bodies and animations (no textures).
#include "entities/FixtureTag.h"
#include "player/Camera.h"
#include "player/Player.h"
#include "support/TestSupport.h"
#include "world/WorldTestKit.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace playertest
{
constexpr float kDt = 1.0f / 60.0f;
constexpr float kGroundTop = -100.0f; // Box2D y of the ground's surface

class PlayerWorld
{
public:
    PlayerWorld()
    {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2Vec2(128.0f, kGroundTop - 1.0f);
        ground = world.GetB2World().CreateBody(&def);
        b2PolygonShape slab;
        slab.SetAsBox(128.0f, 1.0f);
        b2FixtureDef fixture;
        fixture.shape = &slab;
        fixture.friction = 0.6f;
        FixtureTag::Ground.AttachTo(fixture);
        ground->CreateFixture(&fixture);

        player.CreateBodies(world);
        player.BuildAnimations();
        // As in play: the world steps the player's body through its physics steps.
        world.SetPlayer(&player);
        camera.zoom = camera.targetZoom = 64.0f;
    }

    // One frame as the sandbox runs it: the player's update, then the physics for the frame's
    // time (cut short after a stall).
    void Frame(float dt, const PlayerInput& input)
    {
        player.Update(dt, camera.View(), input);
        world.StepPhysics(std::min(dt, World::kMaxPhysicsStep));
    }
    void Frame(const PlayerInput& input = {}) { Frame(kDt, input); }
    void Frames(int n, const PlayerInput& input = {})
    {
        for (int i = 0; i < n; ++i)
            Frame(input);
    }

    // Puts the player standing above the ground at column x, `height` cells up, and runs the first
    // update there.
    void Start(float x, float height = 0.2f)
    {
        player.PlaceAtStart(b2Vec2(x, kGroundTop + 0.8f + height));
        Frame();
    }
    // Lets the player come to rest on the ground.
    void Settle() { Frames(90); }

    b2Vec2 Position() const { return player.body->GetPosition(); }
    b2Vec2 Velocity() const { return player.body->GetLinearVelocity(); }

    testsupport::TempWorkDir dir;
    worldtest::RegistryScope registry;
    worldtest::SmallWorld small;
    World& world = small.world;
    b2Body* ground = nullptr;
    Player player;
    Camera camera;
};

// Changes the player's skills as the skill tree does: a copy changed, then handed back whole.
template <class Change>
void ChangeSkills(Player& player, Change change)
{
    PlayerSkills skills = player.Skills();
    change(skills);
    player.SetSkills(skills);
}

inline PlayerInput Holding(bool right, bool left = false, bool space = false, bool shift = false)
{
    PlayerInput in;
    in.right = right;
    in.left = left;
    in.space = space;
    in.shift = shift;
    return in;
}
} // namespace playertest
