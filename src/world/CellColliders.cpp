/*
 * Reconciles the collider bodies with the cells wanted in one upkeep. Keep runs Want for each
 * source, which lists the wanted keys and makes or remakes bodies along the way; then it sorts the
 * keys and sweeps out bodies whose key is missing. Every body has a madeFor entry under the same
 * key, which tells whether the body still fits its cell.
 */
#include "world/CellColliders.h"

#include "world/WorldMap.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace
{
// Whether a neighbour leaves a cell exposed. Outside the world is solid ground (it walls the world
// in); a chunk that is not loaded holds nothing yet.
bool IsOpen(const WorldMap& map, BlockRegistry& registry, int32_t x, int32_t y, bool partialOpens)
{
    const CellRead cell = map.Read(x, y, 0);
    const Block& block = cell.state == CellState::Loaded    ? registry.GetBlock(cell.id)
                         : cell.state == CellState::Outside ? registry.GetBlock(WorldMap::kMissingCell)
                                                            : registry.GetBlock(BlockId::Air);
    // A solid block that is not full, such as a slab, opens its neighbour only with partialOpens;
    // a non-solid one always does.
    return !block.solid || (partialOpens && !block.fullBlock);
}
} // namespace

void CellColliders::Want(BlockHost& host, const ColliderSource& source)
{
    // Relies on Keep having checked that the registry is there.
    BlockRegistry& registry = *host.Services().blocks;
    const WorldMap& map = host.Map();
    const int64_t r = std::max<int64_t>(0, source.radius);
    const int64_t width = map.GetWidth();
    const int64_t height = map.GetHeight();
    for (int64_t dy = -r; dy <= r; ++dy)
        for (int64_t dx = -r; dx <= r; ++dx)
        {
            const int64_t x = source.x + dx;
            const int64_t y = source.y + dy;
            // Bounds come first, since the casts below would wrap. With r = 2, offset (1, 1) gives
            // 2 <= 4 and stays; (2, 1) gives 5 and is skipped.
            if (x < 0 || y < 0 || x > UINT16_MAX || y > UINT16_MAX || dx * dx + dy * dy > r * r) continue;
            const CellRead cell = map.Read(static_cast<int32_t>(x), static_cast<int32_t>(y), 0);
            if (cell.state != CellState::Loaded) continue;
            Block& block = registry.GetBlock(cell.id);
            const bool edge = source.wallEdges && (x == 0 || x == width - 1 || y == height - 1);
            if (!edge)
            {
                if (!block.solid) continue;
                // The cell lies within 16 bits, so its neighbours fit the read's coordinates.
                const auto cx = static_cast<int32_t>(x);
                const auto cy = static_cast<int32_t>(y);
                const bool exposed = IsOpen(map, registry, cx - 1, cy, source.partialOpens) ||
                                     IsOpen(map, registry, cx + 1, cy, source.partialOpens) ||
                                     IsOpen(map, registry, cx, cy - 1, source.partialOpens) ||
                                     IsOpen(map, registry, cx, cy + 1, source.partialOpens);
                if (!exposed && !source.innerCells) continue;
            }

            const ColliderCell key{static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
            // Listed even if no body results; overlapping sources add duplicates, which the binary
            // search tolerates.
            wanted.push_back(key);
            // Id 3 with data 2 gives 770; where the shape ignores data the low byte stays 0, so a
            // data change alone keeps the body.
            const uint32_t shape =
                (static_cast<uint32_t>(cell.id) << 8) | (block.ShapeFollowsData() ? cell.data : 0u);
            if (auto found = bodies.find(key); found != bodies.end())
            {
                if (madeFor[key] == shape) continue;
                host.DestroyBody(found->second);
                // The old madeFor entry may stay: it is read only while a body exists, and a new
                // body overwrites it.
                bodies.erase(found);
            }
            if (b2Body* body = block.CreateBody(host, {static_cast<int>(x), static_cast<int>(y)}, cell.data))
            {
                bodies.emplace(key, body);
                madeFor[key] = shape;
            }
        }
}

void CellColliders::Keep(BlockHost& host, const std::vector<ColliderSource>& sources)
{
    // Without blocks there is nothing to judge the cells by: the bodies stay as they are.
    if (!host.Services().blocks) return;
    wanted.clear();
    for (const ColliderSource& source : sources)
        Want(host, source);

    // The binary search below needs the keys in ColliderCell order.
    std::sort(wanted.begin(), wanted.end());
    for (auto it = bodies.begin(); it != bodies.end();)
    {
        if (std::binary_search(wanted.begin(), wanted.end(), it->first))
        {
            ++it;
            continue;
        }
        // The tags on collider fixtures are fixed objects: nothing to free but the body.
        host.DestroyBody(it->second);
        // Must precede the erase from bodies, which invalidates the iterator holding the key.
        madeFor.erase(it->first);
        it = bodies.erase(it);
    }
}

void CellColliders::Clear(b2World& physics)
{
    for (auto& [cell, body] : bodies)
        physics.DestroyBody(body);
    // The pointers dangle once the bodies are destroyed, so both maps are emptied.
    bodies.clear();
    madeFor.clear();
}
