#pragma once
// What an entity may do to the level it lives in. The level implements it and hands itself to its
// entity list, which gives it to every entity it adds (Entity::world); the summoning functions,
// the fire spell's blast and the laser are handed it by their callers. Entities reach the level
// only through these operations, never through the level's own class, so a test can run them on
// a small stand-in host made of a map and a Box2D world.
//
// What the host promises: every reference it returns stays valid for the host's whole life (the
// map, the Box2D world, the entity list, the particle emitter, the event queue, the settings),
// and the services are the model's own (see ModelServices). Cells are addressed as the map does:
// 16-bit x (right) and y (down), layer 0 in front, 1 behind.
//
// What an entity may do, and nothing more:
// - read and write cells: the map itself, a chunk, a block and its data byte written, a block
//   broken as the player breaks it (its hooks, its drop, its sound and its particles);
// - make and destroy bodies in the level's Box2D world, and keep static colliders on the solid
//   cells around the entities (the list's own set);
// - add entities to the level's list, start particles in its emitter, tell the player (experience,
//   a hit) and report what happened as events;
// - read the level's settings (where the castle stands), and as the Hades boss: open or shut the
//   castle and remember that Hades fell.
#include "items/ModelServices.h"

#include <cstdint>
#include <vector>

class b2World;
class CellColliders;
class Chunk;
class EntityList;
class EventQueue;
class ParticleEmitter;
class WorldMap;
class WorldPlayer;
class WorldSettings;
struct ColliderSource;

class EntityHost
{
public:
    virtual ~EntityHost() = default;

    // What the level and everything in it work with: resources, sounds, blocks, items, randomness.
    virtual const ModelServices& Services() const = 0;

    // The cells.
    virtual WorldMap& Map() = 0;
    virtual const WorldMap& Map() const = 0;
    // The chunk at chunk coordinates, loaded or not; null outside the level.
    virtual Chunk* GetChunk(uint16_t cx, uint16_t cy) = 0;
    // Writes a block and its data byte; false when the cell's chunk is missing or not loaded.
    virtual bool SetBlock(uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data) = 0;
    // Breaks a block as the player does: its hooks, the drop, the sound and the particles.
    virtual void BreakBlock(uint16_t x, uint16_t y, int layer) = 0;

    // The Box2D world every body of the level lives in (one unit per cell, y up).
    virtual b2World& GetB2World() = 0;
    // Brings `colliders` in line with `sources` over the level's cells, making and destroying their
    // static bodies in the level's Box2D world (see CellColliders::Keep).
    virtual void KeepColliders(CellColliders& colliders, const std::vector<ColliderSource>& sources) = 0;

    // The entities of the level (an entity adds its loot and summons here).
    virtual EntityList& GetEntities() = 0;
    // The level's particle emitter.
    virtual ParticleEmitter& GetParticles() = 0;
    // The player the level follows; null while there is none.
    virtual WorldPlayer* GetPlayer() const = 0;
    // Where what happened goes (a mob killed), for the sandbox to drain.
    virtual EventQueue& Events() = 0;

    // The level's seed, size and layers, with where the castle and the Creator's island stand.
    virtual const WorldSettings& Settings() const = 0;
    // The lord of the underworld fell: kept with the level, it opens the way to the Creator.
    virtual void MarkHadesDefeated() = 0;
    // Stamps the open castle door (and the way to the Creator beside it once Hades fell), or the
    // closed one; nothing in a level whose castle was never placed.
    virtual void OpenCastle() = 0;
    virtual void CloseCastle() = 0;
};
