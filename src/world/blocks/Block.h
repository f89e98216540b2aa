#pragma once
// Base of every block kind. A cell stores only a block id and a data byte per layer; everything
// else about a block lives in the one Block object of its id, held by the BlockRegistry. The world
// calls the virtual operations with the cell concerned, so one object serves every cell of its id
// and keeps no per-cell state (that is the cell's data byte). A hook acts on the level only through
// the BlockHost it is handed (see BlockHost.h for what it may do).
#include "world/blocks/CellCollider.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

class BlockHost;
class Chunk;
class b2Body;
namespace sf
{
class Sprite;
}

// The break, place and walk sound names of a block, set together from a sound family.
struct BlockSounds
{
    std::string breakSound;
    std::string placeSound;
    std::string walkSound;
};

// Cells that received liquid during one chunk's update pass, keyed by y * world width + x.
using UpdatedCells = std::unordered_map<uint64_t, bool>;

class Block
{
public:
    Block() = default;
    virtual ~Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // The player uses the block; true when using it did something (a station opened, a door
    // turned...). Only then is the click the block's: otherwise it goes on to the held item.
    virtual bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data);
    // Timed update of one cell (layer 0, or layer 2 for props), run when the id's timer is due.
    virtual void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated);
    // Asked before the block is placed; false refuses the placement.
    virtual bool TryPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data);
    // After the cell was written with this block.
    virtual void OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data);
    // Before a break clears the cell (the block is still there).
    virtual void OnBreak(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data);
    // Last step of a break, after the cell became Air.
    virtual void OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data);
    // The texture variant of a cell; the chunk stores it in the cell's data byte before drawing.
    virtual uint8_t ComputeVariant(BlockHost& host, Chunk& chunk, sf::Vector2i worldPos,
                                   sf::Vector2i localPos, int layer);
    // Sets the sprite's texture rectangle for a variant: frames of 64 pixels side by side.
    virtual void ApplyTextureRect(BlockHost& host, Chunk& chunk, sf::Sprite& sprite, sf::Vector2i worldPos,
                                  sf::Vector2i localPos, int layer, uint8_t variant);
    // Makes the cell's static collider through the host (BlockHost::MakeStaticBody), of the shape
    // Collider gives; the caller keeps it. Null for a block without one.
    virtual b2Body* CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data);
    // The shape of the collider of a cell holding this block, for its data byte: the whole cell
    // unless the block says otherwise. None for a block that makes no body.
    virtual std::optional<CellCollider> Collider(uint8_t data) const;
    // What keeps a body out of such a cell: the collider of a solid block, unless it is a sensor.
    std::optional<CellCollider> SolidCollider(uint8_t data) const;
    // Seconds between two timed updates of this id.
    virtual float GetUpdateInterval() const;
    // Whether Update does anything: the chunks' timed pass looks only at the cells of such kinds
    // (every kind that overrides Update says so).
    virtual bool HasTimedUpdate() const { return false; }
    // Whether the collider's shape depends on the data byte (the orientation of a slab, the side
    // of a door's panel), so that a change of data needs a new body.
    virtual bool ShapeFollowsData() const { return false; }

    // "TileSet/" + the texture override, or the name + ".png".
    std::string GetTexturePath() const;
    // The item a broken block drops: the override, or "Block_" + the name.
    std::string GetItemName() const;
    // "Sounds/Effects/Blocks/{}.ogg" with the sound's override, else the prefix + the name.
    std::string GetBreakSoundPath() const;
    std::string GetPlaceSoundPath() const;
    std::string GetWalkSoundPath() const;
    std::string GetBreakSoundName() const;
    std::string GetPlaceSoundName() const;
    std::string GetWalkSoundName() const;

    // Builder setters used while the registry is filled.
    Block& SetTexture(std::string file);
    Block& SetSolid(bool value);
    Block& SetVisible(bool value);
    Block& SetHardness(float value);
    Block& SetLight(uint8_t value);
    Block& SetSounds(BlockSounds sounds);
    Block& SetItemName(std::string item);
    Block& ClearFullBlock();

    // Written by the registry when the block is registered; read-only afterwards.
    uint16_t id = 0;
    std::string name = "unnamed_block";
    std::string texture;    // file inside "TileSet/", ".png" included; empty: the name
    bool solid = true;      // collides, and counts as solid for terrain edges and tree support
    bool visible = true;    // drawn and painted on the world map
    float hardness = 0.0f;  // mining resistance
    uint8_t light = 0;      // light level the block gives off
    std::string itemName;   // empty: "Block_" + name
    bool fullBlock = true;  // fills its cell: a partial neighbour leaves a solid cell's side open
    std::string breakSound; // empty: "Break_" + name
    std::string placeSound; // empty: "Place_" + name
    std::string walkSound;  // empty: "Walk_" + name
};
