#pragma once
// A small world with its Box2D world and an entity list, a probe entity that counts what the list
// does to it, and a stand-in player that the world follows.
#include "../world/WorldTestKit.h"

#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/WorldPlayer.h"
#include "items/ItemRegistry.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTarget.hpp>
#include <box2d/box2d.h>

#include <functional>
#include <optional>

namespace entitytest
{
// An entity whose body sits exactly at (x, -y), and that counts its updates and draws.
class Probe : public Entity
{
public:
    explicit Probe(sf::Vector2f position, uint32_t entityType = EntityType::Slime, int32_t radius = 0,
                   bool inner = false)
        : Entity(position)
    {
        type = entityType;
        colliderRadius = radius;
        innerColliders = inner;
    }

    void Init() override
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(spawnPosition.x, -spawnPosition.y);
        body = world->GetB2World().CreateBody(&def);
    }
    void Update(float, const WorldView&, sf::Sprite*) override
    {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void Draw(sf::RenderTarget&, const WorldView&, sf::Sprite*) override { ++draws; }

    int updates = 0;
    int draws = 0;
    std::function<void(Probe&)> onUpdate;
};

// A render target that draws nothing, for counting draw calls without a window.
class NullTarget : public sf::RenderTarget
{
public:
    sf::Vector2u getSize() const override { return {1280, 720}; }
    bool setActive(bool = true) override { return true; }
};

// The world of every entity test: 512 x 2048 cells, no chunk loaded, the block registry open and
// the item catalogue registered.
class EntityWorld : public ::testing::Test
{
protected:
    b2World& Physics() { return small.world.GetB2World(); }

    worldtest::RegistryScope registry;
    worldtest::SmallWorld small;
    EntityList list{small.world};
    WorldView view;
};

// The world's player as far as drops care: a body where the player stands. The world follows it
// for the life of the object.
class StandInPlayer : public WorldPlayer
{
public:
    StandInPlayer(World& world, b2Vec2 at) : world(world)
    {
        b2BodyDef def;
        def.position = at;
        body = world.GetB2World().CreateBody(&def);
        world.SetPlayer(this);
    }
    ~StandInPlayer() override
    {
        world.SetPlayer(nullptr);
        world.GetB2World().DestroyBody(body);
    }
    StandInPlayer(const StandInPlayer&) = delete;
    StandInPlayer& operator=(const StandInPlayer&) = delete;

    b2Body* GetBody() const override { return body; }
    void Update(float, const WorldView&, const PlayerInput&) override {}
    void Render(sf::RenderTarget&, const WorldView&) override {}
    void RequestTeleport(float, float) override {}
    void AddMeleeContact(EntityId) override {}
    void RemoveMeleeContacts(EntityId) override {}

private:
    World& world;
    b2Body* body = nullptr;
};
} // namespace entitytest
