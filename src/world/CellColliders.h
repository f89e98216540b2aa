#pragma once
// Static bodies on the solid cells around the things that move through the world: the world keeps
// one set for the player, the entity list one for its entities. Each frame the owner lists its
// sources; cells that came within reach get a body (the block's own shape), cells no source wants
// any more lose theirs, and the others keep the body they have.
#include <cstdint>
#include <map>
#include <vector>

class BlockHost;
class b2Body;
class b2World;

// A cell key of the collider map: world cells, y down; ordered by x, then y.
struct ColliderCell
{
    uint32_t x = 0;
    uint32_t y = 0;

    bool operator<(const ColliderCell& other) const { return x != other.x ? x < other.x : y < other.y; }
    bool operator==(const ColliderCell& other) const { return x == other.x && y == other.y; }
};

// One thing wanting colliders: the cells within `radius` of a centre cell (dx^2 + dy^2 <= r^2).
// A solid cell gets a body when one of its four neighbours is open (not solid); a cell outside the
// world counts as solid ground, one in a chunk that is not loaded as open.
struct ColliderSource
{
    int64_t x = 0; // centre cell, y down
    int64_t y = 0;
    int64_t radius = 0;
    bool innerCells = false;   // closed-in solid cells get bodies too
    bool wallEdges = false;    // the world's left, right and bottom edge cells get bodies whatever they hold
    bool partialOpens = false; // a solid neighbour that is not a full block counts as open
};

class CellColliders
{
public:
    using Bodies = std::map<ColliderCell, b2Body*>;

    CellColliders() = default;
    CellColliders(const CellColliders&) = delete;
    CellColliders& operator=(const CellColliders&) = delete;

    // Brings the bodies in line with the sources over the world's cells (only loaded chunks get
    // bodies), made and destroyed through the host.
    void Keep(BlockHost& host, const std::vector<ColliderSource>& sources);
    // Destroys every body. The owner calls it before the Box2D world goes.
    void Clear(b2World& physics);
    // Forgets the bodies without destroying them (their Box2D world is gone with them).
    void Forget()
    {
        bodies.clear();
        madeFor.clear();
    }

    const Bodies& GetBodies() const { return bodies; }

private:
    void Want(BlockHost& host, const ColliderSource& source);

    Bodies bodies;
    // What each body was made for: the block id, and the data byte where the shape follows it. A
    // cell that changed since (a slab turned by the hammer, stone stamped into a slab) gets a new
    // body.
    std::map<ColliderCell, uint32_t> madeFor;
    std::vector<ColliderCell> wanted; // reused by every upkeep
};
