#include "level/World.h"

#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "entities/WorldPlayer.h"
#include "level/B2DContactListener.h"
#include "stations/InteractableStore.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

namespace
{
std::unique_ptr<ParticleEmitter> MakeWorldParticles(const ModelServices& services)
{
    auto emitter = std::make_unique<ParticleEmitter>(services);
    emitter->SetFrameBudget(World::kParticleFrameBudget);
    return emitter;
}
} // namespace

World::World(const ModelServices& services)
    : services(services), interactables(std::make_unique<InteractableStore>(this->services, &events)),
      particles(MakeWorldParticles(this->services)), entities(std::make_unique<EntityList>(*this))
{
    MakePhysics();
}

World::~World()
{
    // Nothing is saved here: the owner saves explicitly (with the player's files, as one save)
    // and checks the result. A world going away only lets go of what it holds.
    // No contact records while the world is taken apart: destroying bodies ends their contacts,
    // and nothing would be left to resolve them against.
    if (physics) physics->SetContactListener(nullptr);
    ClearEntitiesAndStations();
    DestroyPlayerColliders();
    physics.reset();
    contactListener.reset();
}

void World::ClearEntitiesAndStations()
{
    // The entities own bodies in the Box2D world, so they go while it still exists.
    entities = std::make_unique<EntityList>(*this);
    particles = MakeWorldParticles(services);
    interactables = std::make_unique<InteractableStore>(services, &events);
    interactables->SetWorldSize(map.GetWidth(), map.GetHeight());
}

void World::DestroyPlayerColliders()
{
    if (physics)
        playerColliders.Clear(*physics);
    else
        playerColliders.Forget();
}

void World::MakePhysics()
{
    // Everything made in the old Box2D world goes with it.
    if (physics) physics->SetContactListener(nullptr);
    entities = std::make_unique<EntityList>(*this);
    DestroyPlayerColliders();
    physics = std::make_unique<b2World>(b2Vec2(0.0f, -25.0f));
    contactListener = std::make_unique<B2DContactListener>(this);
    physics->SetContactListener(contactListener.get());
    debugRenderer.SetFlags(b2Draw::e_shapeBit | b2Draw::e_centerOfMassBit);
    physics->SetDebugDraw(&debugRenderer);
}

void World::SetName(const std::string& worldName)
{
    name = worldName;
    worldFolder = std::filesystem::path("Saves/Worlds/" + name);
    regionsFolder = std::filesystem::path(worldFolder.string() + "/Regions");
    store.SetFolder(regionsFolder);
}

void World::SetSize(uint32_t width, uint32_t height)
{
    map.SetSize(width, height);
    // A station the stations file puts outside the world is left out when it is read.
    interactables->SetWorldSize(width, height);
}

Torvane::FileNotes World::LoadNotes() const
{
    Torvane::FileNotes notes = loadNotes;
    const Torvane::FileNotes& stations = interactables->LoadNotes();
    notes.insert(notes.end(), stations.begin(), stations.end());
    return notes;
}

void World::MakeRegions()
{
    map.MakeRegions();
    ForgetNearChunks();
    store.ForgetUnreadable();
    store.ForgetHeld();
    // The chunks are new and not loaded: no light is left from the ones before.
    lightMap.Clear();
}

Block& World::GetBlock(uint16_t x, uint16_t y, int layer)
{
    BlockRegistry& registry = *services.blocks;
    // A layer that does not exist holds nothing, inside the world as outside it.
    const bool realLayer = layer >= 0 && layer < Chunk::kLayers;
    const CellRead cell = map.Read(x, y, static_cast<uint8_t>(realLayer ? layer : 0));
    if (!realLayer && cell.state != CellState::Outside) return registry.GetBlock(BlockId::Air);
    switch (cell.state)
    {
    case CellState::Loaded:
        return registry.GetBlock(cell.id);
    case CellState::NotLoaded:
        return registry.GetBlock(BlockId::Air);
    case CellState::Outside:
        break;
    }
    // Solid ground walls the world in, whatever the layer.
    return registry.GetBlock(WorldMap::kMissingCell);
}

uint8_t World::GetBlockData(uint16_t x, uint16_t y, int layer)
{
    if (layer < 0 || layer >= Chunk::kLayers) return 0;
    return map.Read(x, y, static_cast<uint8_t>(layer)).data;
}

void World::AdvanceBlockTimers(float dt)
{
    for (auto& [id, timer] : blockTimers)
        timer += dt;
}

void World::RunTimedUpdates(float dt, const std::vector<Chunk*>& chunks)
{
    AdvanceBlockTimers(dt);
    for (Chunk* chunk : chunks)
        chunk->RunBlockUpdates(*this, blockTimers);
    ResetDueBlockTimers();
}

void World::ResetDueBlockTimers()
{
    BlockRegistry* registry = services.blocks;
    if (!registry) return;
    for (auto& [id, timer] : blockTimers)
        if (timer >= registry->GetBlock(id).GetUpdateInterval()) timer = 0.0f;
}

sf::Vector2f World::FocusPosition() const
{
    if (player)
        if (const b2Body* body = player->GetBody()) return {body->GetPosition().x, body->GetPosition().y};
    return playerPosition;
}

const sf::Texture& World::GetWorldMapTexture()
{
    if (!worldMapTexture) worldMapTexture = std::make_unique<sf::Texture>();
    if (worldMapTextureStale)
    {
        // Tried once per change: a map too large for the graphics card is not retried every frame.
        worldMapTextureStale = false;
        const sf::Image& picture = MapPicture();
        const sf::Vector2u size = picture.getSize();
        if (size.x > 0 && size.y > 0) worldMapTexture->loadFromImage(picture);
    }
    return *worldMapTexture;
}
