/*
 * Fires beams paid for with mana, stops them at solid ground, animates them and hurts the
 * creatures they touch. Each beam is a Box2D sensor body plus an animation state. Update ages
 * beams and damage sensors, casts again while firing is set, then works through the hits that
 * Touched has queued. A damage sensor also serves as its creature's cooldown. Physics has y
 * growing upwards while the map and the screen have it growing downwards, so y is negated wherever
 * the two meet.
 */
#include "entities/Laser.h"

#include "engine/ResourceManager.h"
#include "entities/Entity.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/FixtureTag.h"
#include "world/WorldMap.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSheetFrame = 500; // pixels per frame, twelve frames to a row
constexpr int kFramesPerRow = 12;

// Box2D makes no contacts between two bodies that are both non-dynamic, so the sensor is dynamic,
// with gravity off to keep it from falling. CreateBody may not be called while the world is
// stepping, so neither may this. The fixture copies the shape, which lets callers pass one from
// their stack.
b2Body* MakeSensor(EntityHost& world, b2Vec2 at, float angle, const b2Shape& shape, const FixtureTag& tag)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.angle = angle;
    def.allowSleep = true;
    def.awake = true;
    b2Body* body = world.GetB2World().CreateBody(&def);
    body->SetGravityScale(0.0f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0.2f;
    fixture.restitution = 0.0f;
    fixture.restitutionThreshold = 1.0f;
    fixture.density = 0.0f;
    fixture.isSensor = true;
    // Meets only fixtures of categories 0x0002 and 0x0004 whose own mask accepts 0x0008. Since
    // 0x0008 is not in this mask, these sensors never touch one another.
    fixture.filter.categoryBits = 0x0008;
    fixture.filter.maskBits = 0x0006;
    // The tag has to be on the definition before CreateFixture, which copies it into the fixture.
    tag.AttachTo(fixture);
    body->CreateFixture(&fixture);
    body->SetAwake(true);
    return body;
}

bool SolidAt(const WorldMap& map, b2Vec2 p)
{
    const int x = static_cast<int>(p.x);
    // The cast drops the fraction before the sign is flipped: a point at (5.9, -12.7) reads cell
    // (5, 12).
    const int y = -static_cast<int>(p.y);
    const CellRead cell = map.Read(x, y, 0);
    // Beyond what is loaded the beam stops, as it does at solid ground.
    if (!cell.Loaded()) return true;
    return cell.block && cell.block->solid;
}
} // namespace

b2Vec2 Laser::BeamEnd(const WorldMap& map, b2Vec2 start, b2Vec2 dir)
{
    // Sampling begins one step out, so the start itself is not tested. The returned point is the
    // first sample inside solid ground, which can lie up to a step past its surface.
    for (int i = 1; i <= kSteps; ++i)
    {
        const b2Vec2 p = start + (static_cast<float>(i) * kStep) * dir;
        if (SolidAt(map, p)) return p;
    }
    return start + kReach * dir;
}

// Every successful call takes manaCost and adds a beam, and Update calls this each time while
// firing is set. Too little mana also clears firing, so casting does not resume by itself when
// mana comes back.
bool Laser::Cast(EntityHost& world, b2Vec2 origin, b2Vec2 aim, float& mana)
{
    resources = &world.Services().resources;
    if (mana < manaCost)
    {
        firing = false;
        return false;
    }
    mana -= manaCost;

    b2Vec2 d = aim - origin;
    // With the aim on the origin there is no direction to normalise; d stays practically zero and
    // the beam ends up with almost no length.
    if (d.Length() >= b2_epsilon) d.Normalize();
    const b2Vec2 start = origin + 0.5f * d;
    const b2Vec2 end = BeamEnd(world.Map(), start, d);
    beamLength = (end - start).Length();
    const float angle = std::atan2(d.y, d.x);

    b2PolygonShape box;
    // A beam that ends right at its start still gets a sliver of a body.
    box.SetAsBox(std::max(beamLength / 2.0f, 0.01f), beamWidth / 2.0f);
    LaserBeam beam;
    // SetAsBox takes half sizes around the body's centre, so the body sits halfway along the beam.
    // A length of 10 gives a half size of 5 placed 5 from the start, which covers exactly start to
    // end.
    beam.body = MakeSensor(world, start + (beamLength / 2.0f) * d, angle, box, FixtureTag::Laser);
    beam.start = start;
    beam.dir = d;
    beam.length = beamLength;
    beams.push_back(beam);
    return true;
}

// Phase 0 plays the opening, 1 loops, 2 plays the ending and 3 is finished. At most one frame
// passes per call and the timer restarts from zero, so long updates slow the animation down.
void Laser::Advance(LaserBeam& beam, float dt) const
{
    if (beam.alive)
    {
        beam.elapsed += dt;
        beam.frameTimer += dt;
        switch (beam.phase)
        {
        case 0:
            if (beam.frameTimer >= frameDuration)
            {
                beam.frameTimer = 0.0f;
                ++beam.frame;
            }
            if (beam.frame >= startFrames)
            {
                beam.phase = 1;
                beam.frame = 0;
            }
            break;
        case 1:
            if (beam.frameTimer >= frameDuration)
            {
                beam.frameTimer = 0.0f;
                beam.frame = (beam.frame + 1) % loopFrames;
                // The end plays out within the beam's lifetime.
                if (beam.elapsed >= beam.lifetime - static_cast<float>(endFrames) * frameDuration)
                {
                    beam.phase = 2;
                    beam.frame = 0;
                }
            }
            break;
        case 2:
            if (beam.frameTimer >= frameDuration)
            {
                beam.frameTimer = 0.0f;
                ++beam.frame;
            }
            if (beam.frame >= endFrames)
            {
                beam.phase = 3;
                beam.alive = false;
            }
            break;
        default:
            beam.alive = false;
            break;
        }
    }
    // Catches a beam that outlives its lifetime while still opening or looping, for example when
    // the opening is longer than the lifetime. Phase 2 is left out because resetting it on every
    // call would keep the ending from finishing.
    if (beam.elapsed > beam.lifetime && beam.phase != 2 && beam.phase != 3)
    {
        beam.phase = 2;
        beam.frame = 0;
        beam.frameTimer = 0.0f;
    }
}

void Laser::Update(float dt, EntityHost& world, b2Vec2 origin, b2Vec2 aim, float& mana)
{
    resources = &world.Services().resources;
    b2World& physics = world.GetB2World();
    for (size_t i = 0; i < beams.size();)
    {
        Advance(beams[i], dt);
        if (beams[i].alive)
        {
            ++i;
            continue;
        }
        // The beam holds the pointer to its body, so the body is destroyed before the entry is
        // erased. The index stays put afterwards because the next beam moves into this slot.
        if (beams[i].body) physics.DestroyBody(beams[i].body);
        beams.erase(beams.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // A damage sensor lasts its lifetime, as a beam does; while it stands, its creature is not
    // hurt again.
    for (size_t i = 0; i < damageSensors.size();)
    {
        LaserBeam& sensor = damageSensors[i];
        sensor.elapsed += dt;
        if (sensor.elapsed < sensor.lifetime)
        {
            ++i;
            continue;
        }
        if (sensor.body) physics.DestroyBody(sensor.body);
        damageSensors.erase(damageSensors.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Casting after the aging loop lets a new beam start at elapsed zero. Expired sensors are
    // already gone by now, so a creature whose cooldown has just ended can be hurt again in this
    // same update.
    if (firing) Cast(world, origin, aim, mana);
    UpdateDamageSensor(world);
}

// Only queues the hit, which needs no change to the physics world. The same creature may be queued
// several times before the next update.
void Laser::Touched(EntityId entity, b2Vec2 position)
{
    hitPoints.push_back({entity, position});
}

void Laser::UpdateDamageSensor(EntityHost& world)
{
    for (const Hit& hit : hitPoints)
    {
        Entity* entity = world.GetEntities().Find(hit.entity);
        if (!entity || !entity->alive) continue;
        // A sensor is added inside this loop, so a second queued hit on the same creature already
        // finds it marked and does no damage.
        const bool marked = std::any_of(damageSensors.begin(), damageSensors.end(),
                                        [&hit](const LaserBeam& s) { return s.target == hit.entity; });
        if (marked) continue;
        entity->TakeHit(damage);

        b2CircleShape circle;
        circle.m_radius = 1.0f;
        LaserBeam sensor;
        sensor.body = MakeSensor(world, hit.position, 0.0f, circle, FixtureTag::LaserDamage);
        sensor.start = hit.position;
        sensor.lifetime = kHitInterval;
        sensor.target = hit.entity;
        damageSensors.push_back(sensor);
    }
    // Hits on marked creatures are dropped, not postponed; a new touch must be reported once the
    // sensor is gone.
    hitPoints.clear();
}

// The three animations follow one another on the sheet: with 3 start and 4 loop frames, frame 2 of
// the ending is 3 + 4 + 2 = 9. A finished beam gives -1, which Draw skips.
int Laser::SheetFrame(const LaserBeam& beam) const
{
    switch (beam.phase)
    {
    case 0:
        return beam.frame;
    case 1:
        return startFrames + beam.frame;
    case 2:
        return startFrames + loopFrames + beam.frame;
    default:
        return -1;
    }
}

void Laser::Draw(sf::RenderTarget& target, const WorldView& view, const LaserBeam& beam) const
{
    // The pointer is set by Cast and Update, so nothing is drawn before one of them has run.
    if (resources) Draw(target, view, beam, *resources);
}

void Laser::Draw(sf::RenderTarget& target, const WorldView& view, const LaserBeam& beam,
                 Torvane::ResourceManager& resources) const
{
    const int f = SheetFrame(beam);
    if (f < 0) return;
    // On screen y grows downwards.
    const sf::Vector2f v(beam.dir.x, -beam.dir.y);
    const float n = std::sqrt(v.x * v.x + v.y * v.y);
    if (n == 0.0f) return;
    const float degrees = std::atan2(v.y / n, v.x / n) * 180.0f / 3.141592653589793f;

    // A frame shows the beam running down its middle: it is turned onto the beam's direction and
    // stretched over the beam's length, twice the beam's width across.
    sf::Sprite sprite(resources.GetTexture("Sprites/Hades/Laser.png"));
    // Frame 14, for example, is column 2 of row 1, at pixel (1000, 500).
    sprite.setTextureRect(sf::IntRect((f % kFramesPerRow) * kSheetFrame, (f / kFramesPerRow) * kSheetFrame,
                                      kSheetFrame, kSheetFrame));
    sprite.setOrigin(kSheetFrame / 2.0f, 0.0f);
    sprite.setScale(2.0f * beamWidth * view.zoom / kSheetFrame, beam.length * view.zoom / kSheetFrame);
    // The origin is the middle of the frame's top edge, so the picture hangs down from the beam's
    // start. Down is 90 degrees on screen, hence the subtraction: a beam to the right has 0
    // degrees and is turned by -90.
    sprite.setRotation(degrees - 90.0f);
    sprite.setPosition(view.CellToScreen(sf::Vector2f(beam.start.x, -beam.start.y)));
    target.draw(sprite);
}
