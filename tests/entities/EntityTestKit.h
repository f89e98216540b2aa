#pragma once
// A small world with its Box2D world and an entity list, a probe entity that counts what the list
// does to it, and a stand-in sandbox that knows where the player is.
#include "../world/WorldTestKit.h"

#include "engine/Game.h"
#include "engine/GameState.h"
#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "items/ItemRegistry.h"
#include "world/SandboxAccess.h"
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
    EntityWorld()
    {
        testsupport::CaptureOutput quiet;
        RegisterItems();
    }

    b2World& Physics() { return small.world.GetB2World(); }

    worldtest::RegistryScope registry;
    worldtest::SmallWorld small;
    EntityList list{small.world};
    WorldView view;
};

// The sandbox as far as drops care: where the player's body is.
class FakeSandbox : public Torvane::GameState, public SandboxAccess
{
public:
    World* GetWorld() override { return nullptr; }
    Player* GetPlayer() override { return nullptr; }
    Inventory* GetInventory() override { return nullptr; }
    Camera* GetCamera() override { return nullptr; }
    void CompleteTutorialStep(int) override {}
    bool IsInventoryOpen() const override { return inventoryOpen; }
    void SetInventoryOpen(bool open) override { inventoryOpen = open; }
    std::optional<b2Vec2> GetPlayerPosition() override { return player; }

    std::optional<b2Vec2> player;
    bool inventoryOpen = false;
};

// Makes a FakeSandbox the current state for the life of the object.
class SandboxScope
{
public:
    SandboxScope()
    {
        Torvane::Game::Instance().SetState<FakeSandbox>();
        sandbox = Torvane::Game::Instance().GetState<FakeSandbox>();
    }
    ~SandboxScope() { Torvane::Game::Instance().SetState<Torvane::GameState>(); }
    SandboxScope(const SandboxScope&) = delete;
    SandboxScope& operator=(const SandboxScope&) = delete;

    std::shared_ptr<FakeSandbox> sandbox;
};
} // namespace entitytest
