#pragma once
// What a block hook may do to the level it lives in. The live world implements it and hands
// itself to every hook (Block::Interact, Update, TryPlace, OnPlace, OnBreak, OnDestroy,
// ComputeVariant, ApplyTextureRect, CreateBody) and to the chunk, collider and liquid passes that
// call them; a test may hand a small one of its own over a WorldMap. A hook reaches nothing else:
// not the entity list, not the particle emitter, not the player, not the Box2D world. What it needs
// of those is one operation below, so that the blocks live below the entities.
//
// Points are cell points, x right and y down, as the cells are addressed (the host turns them into
// Box2D units where it must), except MakeStaticBody's position, which is the body's in Box2D units.
//
// A hook may:
// - read and write cells: GetBlock, GetBlockData, SetBlock, SetBlockData, BreakBlock (as the player
//   breaks: hooks, drop, sound, particles), the map itself, the size, and stamp a structure;
// - drop a stack, spawn a mob by kind, start particles, make (and the collider upkeep destroy) a
//   static body, and emit an event;
// - read what the level keeps for it: the services, the settings, the stations' store, the
//   player's inventory, the spawn and respawn points, whether Hades was defeated or lives now;
// - act on the player through the narrow operations at the end (a bed's respawn point, the side a
//   door opens to, an experience dropper's gift). Each does nothing without a player.
// None of them may be called from another thread than the world's own.
#include "events/GameEvents.h"
#include "items/ModelServices.h"
#include "world/WorldMap.h"
#include "world/WorldSettings.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <string>

class Block;
class Inventory;
class InteractableStore;
class b2Body;
class b2Shape;
struct ItemStack;

class BlockHost
{
public:
    // The mobs a block may call up (the spawner's record names one of them).
    enum class Mob
    {
        Slime,
        Crow,
    };
    // The particles a block may start.
    enum class Particles
    {
        LavaBubble, // a drop of lava jumping out of the surface
    };
    // What a cell's static body is to whatever touches it.
    enum class BodyKind
    {
        Ground,        // stands, walls and ceilings
        CreatorPortal, // a sensor that takes the player to the Creator's island
    };

    virtual ~BlockHost() = default;

    // --- Cells ---
    // The cells themselves (a read that tells loaded, not loaded and outside apart).
    virtual WorldMap& Map() = 0;
    virtual const WorldMap& Map() const = 0;
    // Size in cells.
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // The block at a cell. Outside the world: the missing cell's block (solid ground); in a chunk
    // that is not loaded: Air.
    virtual Block& GetBlock(uint16_t x, uint16_t y, int layer) = 0;
    // The data byte at a cell; 0 outside the world or in a chunk that is not loaded.
    virtual uint8_t GetBlockData(uint16_t x, uint16_t y, int layer) = 0;
    // Writes a block and its data byte, then runs the new block's OnPlace; false when the cell's
    // chunk is missing or not loaded.
    virtual bool SetBlock(uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data) = 0;
    // Writes only the data byte; false when the cell's chunk is missing or not loaded.
    virtual bool SetBlockData(uint16_t x, uint16_t y, int layer, uint8_t data) = 0;
    // Breaks a block as the player does: its OnBreak, the cell cleared, its item dropped, the sound,
    // the particles, the event, its OnDestroy.
    virtual void BreakBlock(uint16_t x, uint16_t y, int layer) = 0;
    // Stamps the structure template `name` with its anchor at the cell.
    virtual void PlaceStructure(uint32_t x, uint32_t y, const std::string& name) = 0;

    // --- What the level keeps ---
    // Resources, sounds, the seeded randomness, the item catalogue and the block registry.
    virtual const ModelServices& Services() const = 0;
    // The world's seed, size and where the castle and the Creator's island stand.
    virtual const WorldSettings& Settings() const = 0;
    // The stations of the world, by cell.
    virtual InteractableStore& GetInteractables() = 0;
    // The player's inventory a new station hands its items to; null when there is none.
    virtual Inventory* GetInventory() const = 0;
    // Box2D units (y = -row): where a new player starts, and where the player comes back to life.
    virtual sf::Vector2f SpawnPoint() const = 0;
    virtual sf::Vector2f RespawnPoint() const = 0;
    // The lord of the underworld fell once in this world.
    virtual bool HadesDefeated() const = 0;
    // A Hades boss lives in the world now.
    virtual bool HadesLives() const = 0;
    // What happened, for the screens above the model.
    virtual EventQueue& Events() = 0;

    // --- What a block puts into the level ---
    // Drops the whole stack (spells included) as one item lying at the cell point; an empty stack
    // drops nothing.
    virtual void DropStack(sf::Vector2f point, const ItemStack& stack) = 0;
    // Calls up a mob of the kind at the cell point.
    virtual void SpawnMob(Mob mob, sf::Vector2f point) = 0;
    // The slimes and crows (the mobs a spawner calls up) within `radius` cells of the cell point.
    virtual int CountMobsNear(sf::Vector2f point, float radius) const = 0;
    // Starts `count` particles of the kind at the cell point.
    virtual void EmitParticles(Particles kind, sf::Vector2f point, int count) = 0;
    // A static body at `position` (Box2D units) with one fixture of `shape`, of the kind, for a
    // cell's collider; the caller keeps it and hands it back to DestroyBody.
    virtual b2Body* MakeStaticBody(sf::Vector2f position, const b2Shape& shape, bool sensor,
                                   BodyKind kind) = 0;
    virtual void DestroyBody(b2Body* body) = 0;

    // --- The player ---
    // Where the player comes back to life from now on (Box2D units): the world keeps it for its
    // save and the player for its next death.
    virtual void MoveRespawnPoint(sf::Vector2f point) = 0;
    // The player's body position (Box2D units); none without a player or before it has a body.
    virtual std::optional<sf::Vector2f> PlayerBodyPosition() const = 0;
    // Gives the player experience points.
    virtual void GivePlayerExperience(int32_t points) = 0;
};
