#include "player/WorldLink.h"

#include "world/FixtureTag.h"
#include "world/SandboxAccess.h"
#include "world/World.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockRegistry.h"

namespace worldlink
{
namespace
{
bool IsPair(b2Contact* contact, const FixtureTag& a, const FixtureTag& b)
{
    const FixtureTag* ta = FixtureTag::Of(contact->GetFixtureA());
    const FixtureTag* tb = FixtureTag::Of(contact->GetFixtureB());
    if (!ta || !tb) return false;
    return (*ta == a && *tb == b) || (*ta == b && *tb == a);
}

b2Contact* LatestGroundContact(const World& world)
{
    b2Contact* latest = nullptr;
    for (b2Contact* c = const_cast<World&>(world).GetB2World().GetContactList(); c; c = c->GetNext())
        if (c->IsTouching() && IsPair(c, FixtureTag::Player, FixtureTag::Ground))
        {
            latest = c; // the list is newest first
            break;
        }
    return latest;
}
} // namespace

bool PlayerOnGround(const World& world)
{
    return LatestGroundContact(world) != nullptr;
}

b2Vec2 GroundNormal(const World& world)
{
    b2Contact* c = LatestGroundContact(world);
    if (!c) return b2Vec2(0.0f, 0.0f);
    b2WorldManifold manifold;
    c->GetWorldManifold(&manifold);
    return manifold.normal;
}

b2Vec2 RespawnPoint(const World&)
{
    return b2Vec2(100.0f, -445.0f);
}

sf::Vector2i CreatorPoint(const World&)
{
    return sf::Vector2i(0, 0);
}

bool CreatorAlive(World&)
{
    return true;
}

void SpawnCreator(World&, float, float) {}

void EmitRunParticles(World&, int, sf::Vector2f, const std::string&, int) {}
void EmitJumpParticles(World&, int, sf::Vector2f) {}
void EmitBreakParticles(World&, sf::Vector2f, const std::string&) {}

bool SetBlock(World& world, uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
    if (!chunk || !chunk->loaded) return false;
    const int index = Chunk::Index(x & 31, y & 31);
    Chunk::Layer& l = chunk->layers[layer];
    if (index >= static_cast<int>(l.ids.size())) return false;
    l.ids[index] = id;
    l.data[index] = data;
    l.dirty = true;
    BlockRegistry::Get()->GetBlock(id).OnPlace(world, x, y, layer, data);
    return true;
}

bool SetBlockData(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
    if (!chunk || !chunk->loaded) return false;
    const int index = Chunk::Index(x & 31, y & 31);
    Chunk::Layer& l = chunk->layers[layer];
    if (index >= static_cast<int>(l.data.size())) return false;
    l.data[index] = data;
    l.dirty = true;
    return true;
}

void BreakBlock(World& world, uint16_t x, uint16_t y, int layer)
{
    Block& block = world.GetBlock(x, y, layer);
    if (block.id == 0) return;
    block.OnBreak(world, x, y, layer, world.GetBlockData(x, y, layer));
    if (!SetBlock(world, 0, x, y, layer, 0)) return;
    block.OnDestroy(world, x, y, layer, 0);
}

bool EntityContains(World&, sf::Vector2f)
{
    return false;
}

bool EntityBodyInCell(World&, int, int)
{
    return false;
}

Inventory* WorldInventory(World&)
{
    auto sandbox = CurrentSandbox();
    return sandbox ? sandbox->GetInventory() : nullptr;
}
} // namespace worldlink
