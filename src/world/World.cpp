#include "world/World.h"

#include "engine/SafeFile.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "stations/InteractableStore.h"
#include "world/B2DContactListener.h"
#include "world/RegionJournal.h"
#include "world/WorldPlayer.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

World::World()
    : interactables(std::make_unique<InteractableStore>(&events)),
      particles(std::make_unique<ParticleEmitter>()), entities(std::make_unique<EntityList>(*this))
{
    MakePhysics();
}

World::~World()
{
    // A world that never finished Init holds nothing of the player's: saving it would write
    // defaults over a real world.
    if (ready) Save();

    // No contact records while the world is taken apart: destroying bodies ends their contacts,
    // and nothing would be left to resolve them against.
    if (physics) physics->SetContactListener(nullptr);
    ClearEntitiesAndStations();
    DestroyPlayerColliders();
    physics.reset();
    contactListener.reset();
    if (madeRegistry) BlockRegistry::Destroy();
}

void World::ClearEntitiesAndStations()
{
    // The entities own bodies in the Box2D world, so they go while it still exists.
    entities = std::make_unique<EntityList>(*this);
    particles = std::make_unique<ParticleEmitter>();
    interactables = std::make_unique<InteractableStore>(&events);
}

void World::DestroyPlayerColliders()
{
    if (physics)
        for (auto& [cell, body] : playerColliders)
            physics->DestroyBody(body);
    playerColliders.clear();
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
}

void World::SetSize(uint32_t newWidth, uint32_t newHeight)
{
    width = newWidth;
    height = newHeight;
}

void World::MakeRegions()
{
    regions.clear();
    unreadableChunks.clear();
    const uint32_t perRow = width / kRegionCells;
    const uint32_t rows = height / kRegionCells;
    regions.reserve(static_cast<size_t>(perRow) * rows);
    for (uint32_t ry = 0; ry < rows; ++ry)
        for (uint32_t rx = 0; rx < perRow; ++rx)
            regions.emplace_back(rx, ry);
}

Chunk* World::GetChunk(uint16_t cx, uint16_t cy)
{
    // The world is 8 regions tall, so a row holds a eighth of them.
    const size_t regionCount = regions.size();
    const size_t perRow = regionCount / 8;
    const size_t rx = cx >> 3;
    if (rx >= perRow) return nullptr;
    const size_t index = static_cast<size_t>(cy >> 3) * perRow + rx;
    if (index >= regionCount) return nullptr;
    Region& region = regions[index];
    const size_t slot = static_cast<size_t>((cx & 7) + (cy & 7) * 8);
    return slot < region.chunks.size() ? &region.chunks[slot] : nullptr;
}

Block& World::GetBlock(uint16_t x, uint16_t y, int layer)
{
    if (Chunk* chunk = GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5)))
        return chunk->GetBlock(static_cast<uint8_t>(x & 31), static_cast<uint8_t>(y & 31), layer);
    return BlockRegistry::Get()->GetBlock(BlockId::Grass);
}

uint8_t World::GetBlockData(uint16_t x, uint16_t y, int layer)
{
    if (Chunk* chunk = GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5)))
        return chunk->GetBlockData(static_cast<uint8_t>(x & 31), static_cast<uint8_t>(y & 31), layer);
    return 0;
}

std::filesystem::path World::RegionPath(const std::filesystem::path& folder, uint32_t rx, uint32_t ry)
{
    return std::filesystem::path(folder.string() + "/" + Region::FileName(rx, ry));
}

void World::LoadRegion(Region& region, const std::filesystem::path& folder)
{
    const std::filesystem::path path = RegionPath(folder, region.rx, region.ry);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return; // a region never saved: its chunks are not generated
    // A save cut short is finished before anything is read.
    RegionJournal::Recover(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cout << "Failed to open Region: " << region.rx << "/" << region.ry << std::endl;
        return;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size < static_cast<uintmax_t>(Region::kFileBytes))
    {
        region.shortFile = true;
        std::cout << "Region file is short: " << path.string() << " (" << (ec ? 0 : size) << " of "
                  << Region::kFileBytes << " bytes); the chunks it lacks are left as they are" << std::endl;
    }
    for (Chunk& chunk : region.chunks)
    {
        in.clear();
        in.seekg(static_cast<std::streamoff>(chunk.Slot()) * Region::kSlotBytes);
        char generated = 0;
        // A slot past the end of a short file holds nothing.
        chunk.generated = in.get(generated) && generated != 0;
        if (in.bad())
        {
            // The file cannot be read: none of its chunks is loaded, so none is ever written over it.
            std::cout << "Failed to open Region: " << region.rx << "/" << region.ry << std::endl;
            for (Chunk& c : region.chunks)
                c.generated = false;
            return;
        }
    }
}

std::vector<RegionJournal::Slot> World::SlotsOf(const std::vector<const Chunk*>& chunks, bool clearSlotFirst)
{
    // Chunk::Write puts a slot where it lies in the file; it writes into an image of the file here.
    std::stringstream image(std::string(static_cast<size_t>(Region::kFileBytes), '\0'),
                            std::ios::in | std::ios::out | std::ios::binary);
    for (const Chunk* chunk : chunks)
        if (!chunk->Write(image, clearSlotFirst)) return {};
    const std::string bytes = image.str();
    std::vector<RegionJournal::Slot> slots;
    slots.reserve(chunks.size());
    for (const Chunk* chunk : chunks)
        slots.emplace_back(
            chunk->Slot(),
            bytes.substr(static_cast<size_t>(chunk->Slot()) * Region::kSlotBytes, Region::kSlotBytes));
    return slots;
}

bool World::SaveRegion(Region& region, const std::filesystem::path& folder)
{
    const std::filesystem::path path = RegionPath(folder, region.rx, region.ry);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        std::cout << "Failed to write Region: " << path.string() << " (" << ec.message() << ")" << std::endl;
        return false;
    }
    const bool existed = std::filesystem::exists(path, ec);
    if (ec)
    {
        std::cout << "Failed to write Region: " << path.string() << " (" << ec.message() << ")" << std::endl;
        return false;
    }

    if (!existed)
    {
        // A new file gets all 64 slots, and appears whole or not at all.
        std::vector<const Chunk*> all;
        for (const Chunk& chunk : region.chunks)
            all.push_back(&chunk);
        std::string image;
        for (const auto& [slot, bytes] : SlotsOf(all, true))
            image += bytes;
        if (image.size() != static_cast<size_t>(Region::kFileBytes) || !Torvane::WriteFileAtomic(path, image))
        {
            std::cout << "Failed to write Region: " << path.string() << std::endl;
            return false;
        }
        region.shortFile = false;
        return true;
    }

    // An existing file is rewritten slot by slot in place and never truncated. A chunk whose cells
    // are only on disk is left alone, and so is every slot a short file lacks or holds in part.
    std::vector<const Chunk*> chunks;
    for (const Chunk& chunk : region.chunks)
    {
        const bool hasCells = chunk.layers[0].ids.size() == static_cast<size_t>(Chunk::kCells);
        if ((chunk.generated && !hasCells) || (region.shortFile && !chunk.loaded)) continue;
        chunks.push_back(&chunk);
    }
    const std::vector<RegionJournal::Slot> slots = SlotsOf(chunks, false);
    if (slots.size() != chunks.size() || !RegionJournal::WriteSlots(path, slots))
    {
        std::cout << "Failed to write Region: " << path.string() << std::endl;
        return false;
    }
    return true;
}

void World::AdvanceBlockTimers(float dt)
{
    for (auto& [id, timer] : blockTimers)
        timer += dt;
}

void World::ResetDueBlockTimers()
{
    BlockRegistry* registry = BlockRegistry::Get();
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
        const sf::Vector2u size = worldMap.getSize();
        if (size.x > 0 && size.y > 0) worldMapTexture->loadFromImage(worldMap);
    }
    return *worldMapTexture;
}
