#pragma once
// The player's laser. While it fires, every frame casts one beam from the caster towards the
// aim, ending at the first solid cell of the main layer or after 80 cells. Each beam is a short
// Box2D sensor ("laser") that plays a start, loop and end animation from a sheet and is gone after
// about a quarter of a second. Creatures that a beam touches are hurt by the spell's damage, at
// most once per damage interval each; every hit leaves a small "laser_damage" sensor at the
// creature for that interval. Each cast costs a little mana; firing stops when it runs out.
//
// The laser belongs to the player and is run by the player's update; it owns the bodies of its
// beams and sensors in the world's Box2D world.
#include "entities/EntityId.h"

#include <box2d/b2_math.h>

#include <vector>

class EntityHost;
class WorldMap;
namespace Torvane
{
class ResourceManager;
}
class b2Body;
struct WorldView;
namespace sf
{
class RenderTarget;
class Texture;
}

struct LaserBeam
{
    b2Body* body = nullptr;
    b2Vec2 start{0.0f, 0.0f}; // Box2D
    b2Vec2 dir{0.0f, 0.0f};   // unit direction, y up
    float lifetime = 0.1f;
    float elapsed = 0.0f;
    bool alive = true;
    int phase = 0; // 0 start, 1 loop, 2 end, 3 done
    float frameTimer = 0.0f;
    int frame = 0; // within the phase
    float length = 0.0f;
    EntityId target{}; // the creature a damage sensor marks
};

class Laser
{
public:
    static constexpr float kReach = 80.0f;    // cells
    static constexpr float kStep = 0.1f;      // the march towards the first solid cell
    static constexpr int kSteps = 800;
    static constexpr float kHitInterval = 0.1f; // a creature is hurt at most this often

    int startFrames = 2;
    int loopFrames = 12;
    int endFrames = 3;
    float frameDuration = 0.05f;
    float manaCost = 0.01f; // per cast, that is per frame while firing
    std::vector<LaserBeam> beams;
    std::vector<LaserBeam> damageSensors;
    float beamLength = 0.0f; // of the last beam cast
    float beamWidth = 0.5f;
    bool firing = false;
    // Health a touched creature loses per hit: the damage of the staff that cast the laser.
    float damage = 0.0f;

    // One frame: advances and prunes the beams and the damage sensors, casts a beam while firing
    // (from `origin` towards `aim`, Box2D points; paid from `mana`), then deals the hits the
    // beams made since the last frame.
    void Update(float dt, EntityHost& world, b2Vec2 origin, b2Vec2 aim, float& mana);
    // One beam; false (and firing stops) when the mana does not pay for it.
    bool Cast(EntityHost& world, b2Vec2 origin, b2Vec2 aim, float& mana);
    // Hurts each creature the beams touched, unless a damage sensor still marks it.
    void UpdateDamageSensor(EntityHost& world);
    // A beam touched a creature (from the world's contact listener, after the physics step).
    void Touched(EntityId entity, b2Vec2 position);

    // Where a beam from `start` along the unit direction `dir` ends: 0.1 past each step until a
    // solid cell of the main layer (a cell outside the loaded world counts as solid), or 80 cells
    // on.
    static b2Vec2 BeamEnd(const WorldMap& map, b2Vec2 start, b2Vec2 dir);

    // Draws one beam from its start along its direction with the frame of its phase, with the
    // sheet from the resources of the world the laser last cast or ran in (nothing before that).
    void Draw(sf::RenderTarget& target, const WorldView& view, const LaserBeam& beam) const;
    // The same with the sheet from these resources.
    void Draw(sf::RenderTarget& target, const WorldView& view, const LaserBeam& beam,
              Torvane::ResourceManager& resources) const;
    // The sheet frame a beam shows, -1 once it is done.
    int SheetFrame(const LaserBeam& beam) const;

private:
    struct Hit
    {
        EntityId entity;
        b2Vec2 position;
    };
    void Advance(LaserBeam& beam, float dt) const;

    std::vector<Hit> hitPoints;
    Torvane::ResourceManager* resources = nullptr; // the world's, from the last cast or update
};
