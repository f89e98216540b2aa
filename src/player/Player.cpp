#include "player/Player.h"

#include "engine/Random.h"
#include "engine/SoundPlayer.h"
#include "entities/FixtureTag.h"
#include "level/World.h"
#include "player/WorldLink.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979323846f;

b2FixtureDef Fixture(const b2Shape& shape, float friction, float density, bool sensor, uint16_t category,
                     uint16_t mask, const FixtureTag* tag)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction;
    def.density = density;
    def.isSensor = sensor;
    def.restitution = 0.0f;
    def.restitutionThreshold = 1.0f;
    def.filter.categoryBits = category;
    def.filter.maskBits = mask;
    def.filter.groupIndex = 0;
    if (tag) tag->AttachTo(def);
    return def;
}

b2Body* MakeDynamicBody(b2World& physics, b2Vec2 position, bool bullet)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.angle = 0.0f;
    def.angularDamping = 0.0f;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1.0f;
    def.bullet = bullet;
    return physics.CreateBody(&def);
}

b2CircleShape Circle(float radius, b2Vec2 centre)
{
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = centre;
    return circle;
}

void SetHeadSensor(b2Body* body, bool sensor)
{
    if (b2Fixture* head = body->GetFixtureList()) head->SetSensor(sensor);
}

// Full stop for a moving body; a static one keeps its (zero) velocity.
void Stop(b2Body* body)
{
    if (body->GetType() == b2_staticBody) return;
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
}

void Wake(b2Body* body)
{
    body->SetAwake(true); // also restarts the sleep time
}
} // namespace

const ModelServices& Player::Services() const
{
    return world->Services();
}

void Player::PlaySound(const std::string& path) const
{
    const ModelServices& services = Services();
    services.sounds.Play(path, Torvane::SFX, 0.8f + static_cast<float>(services.random.Below(4)) / 10.0f);
}

void Player::Init(World& worldRef)
{
    CreateBodies(worldRef);
    LoadTextures();
    BuildAnimations();
    Load("Saves/Player.json");
}

void Player::CreateBodies(World& worldRef)
{
    world = &worldRef;
    vitals.TellTo(&worldRef.Events());
    b2World& physics = worldRef.GetB2World();

    // Main body: the torso box, the head and two heels, then the pickup sensors. Box2D keeps the
    // newest fixture at the head of the list, so the head of the list is the pickup box.
    body = MakeDynamicBody(physics, spawnPoint, true);
    {
        b2PolygonShape torso;
        torso.SetAsBox(0.29f, 0.5f);
        const b2CircleShape head = Circle(0.35f, b2Vec2(0.0f, 0.5f));
        const b2CircleShape rightHeel = Circle(0.15f, b2Vec2(0.2f, -0.5f));
        const b2CircleShape leftHeel = Circle(0.15f, b2Vec2(-0.2f, -0.5f));
        const b2CircleShape range = Circle(3.0f, b2Vec2(0.0f, 0.5f));
        b2PolygonShape pickup;
        pickup.SetAsBox(0.5f, 1.0f);

        b2FixtureDef def = Fixture(torso, 0.0f, 1.0f, false, 1, 0xFFFF, nullptr);
        body->CreateFixture(&def);
        def = Fixture(head, 0.0f, 1.0f, false, 1, 0xFFFF, nullptr);
        body->CreateFixture(&def);
        def = Fixture(rightHeel, 0.0f, 1.0f, false, 1, 0xFFFF, nullptr);
        body->CreateFixture(&def);
        def = Fixture(leftHeel, 0.0f, 1.0f, false, 1, 0xFFFF, nullptr);
        body->CreateFixture(&def);
        def = Fixture(range, 0.2f, 0.0f, true, 6, 6, &FixtureTag::PlayerPickupRange);
        body->CreateFixture(&def);
        def = Fixture(pickup, 0.2f, 0.0f, false, 6, 6, &FixtureTag::PlayerPickup);
        pickupFixture = body->CreateFixture(&def);
    }

    // The feet carry the "Player" tag: they are what stands on the ground.
    const b2CircleShape foot = Circle(0.15f, b2Vec2(0.0f, 0.0f));
    const b2FixtureDef footDef = Fixture(foot, 2.0f, 1.0f, false, 1, 0xFFFF, &FixtureTag::Player);
    rightFoot = MakeDynamicBody(physics, spawnPoint + b2Vec2(0.2f, -0.65f), true);
    rightFoot->CreateFixture(&footDef);
    leftFoot = MakeDynamicBody(physics, spawnPoint + b2Vec2(-0.2f, -0.65f), true);
    leftFoot->CreateFixture(&footDef);

    // The feet hang on springs; their anchors sit a little inside the feet, so the springs
    // settle them during the first steps.
    for (int side = 0; side < 2; ++side)
    {
        b2WheelJointDef wheel;
        wheel.bodyA = body;
        wheel.bodyB = side == 0 ? rightFoot : leftFoot;
        wheel.collideConnected = false;
        wheel.localAnchorA = b2Vec2(side == 0 ? 0.15f : -0.15f, -0.65f);
        wheel.localAnchorB = b2Vec2(0.0f, 0.0f);
        wheel.localAxisA = b2Vec2(0.0f, 1.0f);
        wheel.enableLimit = false;
        wheel.lowerTranslation = 0.0f;
        wheel.upperTranslation = 0.0f;
        wheel.enableMotor = false;
        wheel.maxMotorTorque = 0.0f;
        wheel.motorSpeed = 0.0f;
        wheel.stiffness = 160.0f;
        wheel.damping = 8.0f;
        physics.CreateJoint(&wheel);
    }
    body->SetFixedRotation(true);
    rightFoot->SetFixedRotation(false);
    leftFoot->SetFixedRotation(false);
    body->SetLinearDamping(0.5f);

    // The melee weapon: a thin blade hinged to the body, swung by the joint's motor.
    meleeBody = MakeDynamicBody(physics, spawnPoint + b2Vec2(0.0f, -0.4f), false);
    {
        b2PolygonShape blade;
        blade.SetAsBox(0.8f, 0.1f);
        const b2FixtureDef def = Fixture(blade, 0.3f, 0.01f, false, 8, 6, &FixtureTag::MeleeWeapon);
        meleeBody->CreateFixture(&def);
    }
    b2RevoluteJointDef hinge;
    hinge.bodyA = body;
    hinge.bodyB = meleeBody;
    hinge.collideConnected = false;
    hinge.localAnchorA = b2Vec2(0.0f, 0.0f);
    hinge.localAnchorB = b2Vec2(-1.0f, 0.0f);
    hinge.referenceAngle = 0.0f;
    hinge.enableLimit = true;
    // The swing sets its own range for the side the player faces; until then these stand.
    hinge.lowerAngle = kPi / 2.0f;
    hinge.upperAngle = 0.0f;
    hinge.enableMotor = true;
    hinge.motorSpeed = 0.0f;
    hinge.maxMotorTorque = 100.0f;
    meleeJoint = static_cast<b2RevoluteJoint*>(physics.CreateJoint(&hinge));
    SetHeadSensor(meleeBody, true);
}

void Player::PlaceAtStart(b2Vec2 position)
{
    if (body) body->SetTransform(position, body->GetAngle());
    respawnPoint = position;
}

void Player::StopAndMove(b2Vec2 point)
{
    if (!body) return;
    b2Body* const standing[3] = {body, rightFoot, leftFoot};
    // While the bodies jump across the world their shapes must not push anything on the way.
    for (b2Body* b : standing)
        SetHeadSensor(b, true);
    for (b2Body* b : {body, rightFoot, leftFoot, meleeBody})
    {
        Stop(b);
        b->SetFixedRotation(true);
        b->SetGravityScale(0.0f);
    }
    for (b2Body* b : {body, leftFoot, rightFoot, meleeBody})
        b->SetTransform(point, 0.0f);
    for (b2Body* b : standing)
        Wake(b);
    for (b2Body* b : standing)
        SetHeadSensor(b, false);
    for (b2Body* b : standing)
        b->SetGravityScale(1.0f);
    // The weapon keeps no gravity: it hangs on its hinge.
    rightFoot->SetFixedRotation(false);
    leftFoot->SetFixedRotation(false);
    meleeBody->SetFixedRotation(false);
}

void Player::Respawn()
{
    StopAndMove(respawnPoint);
    wasInLava = false;
    // The first placement keeps the health read from the save file.
    vitals.Respawn(spawned ? MaxHealth() : vitals.Health());
    state = legState = armState = PlayerState::Idle;
}

void Player::RequestTeleport(float cellX, float cellY)
{
    portalPending = true;
    portalTarget = b2Vec2(cellX, cellY);
}

void Player::AddMeleeContact(EntityId entity)
{
    meleeContacts.push_back({entity, false});
}

void Player::RemoveMeleeContacts(EntityId entity)
{
    std::erase_if(meleeContacts, [entity](const MeleeContact& c) { return c.entity == entity; });
}

void Player::Teleport(b2Vec2 cell)
{
    StopAndMove(b2Vec2(cell.x, -cell.y));
    state = legState = armState = PlayerState::Idle;
    if (!world) return;

    // Arriving at the Creator's arena (two cells above its point) calls the Creator, once.
    const sf::Vector2i arena = world->Settings().creatorIslandCell;
    if (cell.x == static_cast<float>(arena.x) && cell.y == static_cast<float>(arena.y) - 2.0f &&
        !worldlink::CreatorAlive(*world))
        worldlink::SpawnCreator(*world, cell.x, cell.y);
}
