/*
 * Keeps light levels and a darkness picture for each chunk that has an entry, and draws those
 * pictures over the terrain. Edits, chunk arrivals and departures and moves of the carried light
 * only queue rectangles of cells. Update then joins near rectangles and relights each one: it
 * seeds a scratch window from the world's cells, floods it breadth first and copies the inner part
 * into the entries. Render uploads a chunk's alpha table only if it changed since the last upload,
 * so a change shows once Update and then Render have run.
 */
#include "world/LightMap.h"

#include "engine/TexturePixels.h"
#include "items/Inventory.h"
#include "world/Chunk.h"
#include "world/WorldMap.h"
#include "world/WorldSettings.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace
{
constexpr int32_t kSize = Chunk::kSize;
// More relights than this waiting at once (the flood paused) are replaced by one full rebuild.
constexpr size_t kMaxPending = 64;

// One queued step of the flood. The source's own level travels along with the wave because Alpha
// measures the remaining level against it.
struct Node
{
    int32_t index; // in the flood's window
    uint8_t level;
    uint8_t source;
};
} // namespace

// A new entry is fully dark: alpha 255 is opaque black, so the chunk is drawn black until a
// relight writes its cells.
LightMap::ChunkLight::ChunkLight()
{
    state.fill(LightCellState::Clear);
    level.fill(0);
    alpha.fill(255);
}

bool LightMap::CarriesLight(const Inventory& inventory)
{
    // Whatever item fills the lantern slot counts as a light; its name is not looked at.
    if (!inventory.lanternSlot.Empty()) return true;
    const int selected = inventory.selectedHotbar;
    if (selected < 0 || static_cast<size_t>(selected) >= inventory.hotbarSlots.size()) return false;
    const ItemStack& held = inventory.hotbarSlots[static_cast<size_t>(selected)];
    if (held.Empty()) return false;
    const std::string& name = held.Name();
    // The torch must match by its whole name, while a lantern is any item with "Lantern" somewhere
    // in its name.
    return name == "Block_Torch" || name.find("Lantern") != std::string::npos;
}

uint8_t LightMap::CarrierLevel(const LightCarrier& carrier)
{
    // A carried light wins over the glow under water: a diver with a torch gets 15, not 8.
    if (carrier.carries) return kCarriedLevel;
    return carrier.underwater ? kUnderwaterLevel : 0;
}

// The tests run from strongest claim to weakest: the player's light, then the block in the cell,
// then the depth of an open cell. A cell that comes out as Reached is a source, and the flood
// never changes its level afterwards.
LightSeed LightMap::Classify(const WorldSettings& settings, uint32_t x, uint32_t y, uint16_t id,
                             uint16_t wall, uint8_t blockLight, uint8_t carriedLevel)
{
    // Comes before the block test, so the player's cell is a source even when it holds water or a
    // solid block.
    if (carriedLevel > 0) return {LightCellState::Reached, carriedLevel};
    const bool see = id == BlockId::Air || id == BlockId::Water;
    if (!see)
    {
        if (blockLight == 0) return {LightCellState::Solid, 0};
        return {LightCellState::Reached, blockLight};
    }
    // Compared as unsigned cells, the surface row taken to 16 bits: a surface above the world's top
    // (negative) counts as far below, so such a column is lit only as underground.
    const uint32_t surface = static_cast<uint16_t>(settings.GetSurfaceHeight(static_cast<int>(x)));
    // The first test must stay first, as it keeps the unsigned subtraction from wrapping for cells
    // above the surface. With the surface at 100 and no wall behind, a cell at 219 (119 below)
    // still counts as open to the sky and one at 220 does not.
    if (y > surface && (y - surface >= kSkyDepth || wall != BlockId::Air))
    {
        const uint32_t demon = static_cast<uint32_t>(settings.demonLineBase + settings.demonLineAmplitude);
        const uint32_t hellFloor = static_cast<uint16_t>(settings.GetHellFloor(static_cast<int>(x)));
        // Between the demon line and the hell floor an open cell glows whether or not it has a
        // wall; below the hell floor it glows only without one. Water cells get here too and glow
        // by the same rule.
        if ((demon < y && y <= hellFloor) || (y > hellFloor && wall == BlockId::Air))
            return {LightCellState::Reached, kDeepGlowLevel};
        return {LightCellState::Clear, 0};
    }
    // Water under the sky is no source. It is lit from the air beside it and loses a level per
    // cell, so it darkens with depth.
    if (id == BlockId::Water) return {LightCellState::Clear, 0};
    return {LightCellState::Reached, kSkyLevel};
}

// For a source of 8, level 4 gives a ratio of 0.5 and alpha 0, level 3 gives 318 - 256 = 62, level
// 1 gives 446 - 256 = 190 and level 0 gives 510 - 256 = 254. A source level of 0 counts as fully
// lit, which also avoids dividing by zero.
uint8_t LightMap::Alpha(uint8_t level, uint8_t sourceLevel)
{
    const float r = sourceLevel == 0 ? 1.0f : std::clamp(static_cast<float>(level) / sourceLevel, 0.0f, 1.0f);
    if (r >= 0.5f) return 0;
    return static_cast<uint8_t>(std::clamp(static_cast<int>(255.0f * (2.0f - 2.0f * r)) - 256, 0, 255));
}

// The carrier and the clock are kept; only the chunks and the waiting work go.
void LightMap::Clear()
{
    chunks.clear();
    pending.clear();
    fullRebuild = false;
}

void LightMap::RebuildChunk(const Chunk& chunk)
{
    // The entry has to exist before the relight runs, because Relight takes seeds only from chunks
    // with an entry and writes only into entries. An entry already there is replaced, along with
    // its texture.
    chunks[{chunk.cy, chunk.cx}] = ChunkLight();
    const int32_t x = static_cast<int32_t>(chunk.cx) * kSize;
    const int32_t y = static_cast<int32_t>(chunk.cy) * kSize;
    Request({x, y, x + kSize - 1, y + kSize - 1});
}

void LightMap::RebuildAll()
{
    // The flag stands for every waiting area, so the list can be dropped, and Request ignores new
    // areas until Update has done the rebuild.
    fullRebuild = true;
    pending.clear();
}

void LightMap::CellChanged(int32_t x, int32_t y)
{
    if (chunks.empty()) return;
    Request({x, y, x, y});
}

void LightMap::RemoveChunk(const Chunk& chunk)
{
    // Once the entry is gone, Relight treats the chunk's cells as unusable, so the neighbours are
    // flooded again without its sources.
    if (chunks.erase({chunk.cy, chunk.cx}) == 0) return;
    // Its sources no longer light the cells across its borders.
    const int32_t x = static_cast<int32_t>(chunk.cx) * kSize;
    const int32_t y = static_cast<int32_t>(chunk.cy) * kSize;
    Request({x, y, x + kSize - 1, y + kSize - 1});
}

void LightMap::SetCarrier(const LightCarrier& next)
{
    if (next == carrier) return;
    const LightCarrier previous = carrier;
    // Stored even when there are no chunks yet, as later relights read the carrier from here. The
    // old cell is queued as well, so that the light left behind there goes out.
    carrier = next;
    if (chunks.empty()) return;
    if (CarrierLevel(previous) > 0) Request({previous.x, previous.y, previous.x, previous.y});
    if (CarrierLevel(next) > 0) Request({next.x, next.y, next.x, next.y});
}

void LightMap::Request(const Area& changed)
{
    if (fullRebuild) return;
    pending.push_back(changed);
    // The 65th waiting area turns the whole list into one full rebuild.
    if (pending.size() > kMaxPending) RebuildAll();
}

void LightMap::Update(float dt, const WorldMap& map, const WorldSettings& settings)
{
    if (clockSpeed < 0.0f) clockSpeed = 0.0f;
    clockTime += clockSpeed * dt;
    // The clock parts are all derived from clockTime, which is never wrapped at midnight: 90061
    // seconds gives day 1, 1 h, 1 min, 1 s.
    seconds = static_cast<float>(static_cast<int64_t>(clockTime) % 60);
    minutes = static_cast<float>(static_cast<int64_t>(clockTime / 60.0f) % 60);
    hours = static_cast<float>(static_cast<int64_t>(clockTime / 3600.0f) % 24);
    days = static_cast<int32_t>(clockTime / 86400.0f);

    if (fullRebuild)
    {
        fullRebuild = false;
        pending.clear();
        if (chunks.empty()) return;
        // Every entry at once: the rectangle around them all, nothing outside it can be reached.
        Area all{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0, 0};
        // The rectangle starts inside out, so the first entry sets all four sides. Gaps between
        // chunks fall inside it too: they cost scratch memory, but Relight skips their cells.
        for (const auto& [key, entry] : chunks)
        {
            all.x0 = std::min(all.x0, static_cast<int32_t>(key.second) * kSize);
            all.y0 = std::min(all.y0, static_cast<int32_t>(key.first) * kSize);
            all.x1 = std::max(all.x1, static_cast<int32_t>(key.second) * kSize + kSize - 1);
            all.y1 = std::max(all.y1, static_cast<int32_t>(key.first) * kSize + kSize - 1);
        }
        Relight(all, map, settings);
        return;
    }
    std::vector<Area> work = std::move(pending);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    pending.clear();
    MergeNearAreas(work);
    for (const Area& area : work)
        Relight(area, map, settings);
}

void LightMap::MergeNearAreas(std::vector<Area>& areas)
{
    // A relight reads its area grown by twice the reach: the chunks a border crossing brings in
    // (a column of them) read mostly the same cells, once for each. Two areas become one wherever
    // the one reads no more cells than the two did; a relight is exact wherever it reaches, so the
    // light comes out the same.
    const auto cellsRead = [](const Area& a)
    {
        // Relight grows an area by 31 cells on each side, so 62 are added to each dimension. A
        // 32x32 chunk reads 94 * 94 = 8836 cells; two stacked chunks read 94 * 126 = 11844 as one
        // area against 17672 apart, so they are joined. Clipping at the world's edges is not
        // counted.
        const int64_t grown = 2 * (2 * kReach + 1);
        return (static_cast<int64_t>(a.x1) - a.x0 + 1 + grown) * (static_cast<int64_t>(a.y1) - a.y0 + 1 + grown);
    };
    // The search starts over after each merge, since the larger area may now pair with one that
    // was passed over. Each merge removes an area, so the loop ends.
    for (bool merged = true; merged;)
    {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
            {
                const Area both{std::min(areas[i].x0, areas[j].x0), std::min(areas[i].y0, areas[j].y0),
                                std::max(areas[i].x1, areas[j].x1), std::max(areas[i].y1, areas[j].y1)};
                if (cellsRead(both) > cellsRead(areas[i]) + cellsRead(areas[j])) continue;
                areas[i] = both;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
}

void LightMap::Relight(const Area& changed, const WorldMap& map, const WorldSettings& settings)
{
    if (chunks.empty()) return;
    const int32_t width = static_cast<int32_t>(map.GetWidth());
    const int32_t height = static_cast<int32_t>(map.GetHeight());
    auto grow = [&](int32_t by)
    {
        return Area{std::max(0, changed.x0 - by), std::max(0, changed.y0 - by),
                    std::min(width - 1, changed.x1 + by), std::min(height - 1, changed.y1 + by)};
    };
    // The cells whose light may change, and every cell their light can depend on: a cell's light
    // comes from at most kReach steps away, and the wave that brings it met nothing farther.
    const Area zone = grow(kReach);
    // Both margins rest on kReach being at least the level of the strongest source; raising a
    // light level beyond 15 means raising kReach too.
    const Area window = grow(2 * kReach + 1);
    // An area wholly outside the world is clipped to an inverted rectangle and has nothing to
    // relight.
    if (zone.x0 > zone.x1 || zone.y0 > zone.y1) return;
    const int32_t w = window.x1 - window.x0 + 1;
    const int32_t h = window.y1 - window.y0 + 1;
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);

    // Scratch buffers kept between calls: a relight after every edit must not allocate.
    static thread_local std::vector<uint8_t> usable, state, level, alpha;
    static thread_local std::deque<Node> queue;
    // A cell stays unusable unless the seeding below finds it loaded in a chunk with an entry; the
    // flood never enters unusable cells, so light does not cross gaps between chunks.
    usable.assign(cells, 0);
    state.assign(cells, static_cast<uint8_t>(LightCellState::Clear));
    level.assign(cells, 0);
    alpha.assign(cells, 255);
    queue.clear();

    // Seeds in the order a whole rebuild gives them (chunk by chunk in rows, then row by row in the
    // chunk), so that where two waves meet the same one wins as in a whole rebuild.
    for (int32_t cy = window.y0 / kSize; cy <= window.y1 / kSize; ++cy)
        for (int32_t cx = window.x0 / kSize; cx <= window.x1 / kSize; ++cx)
        {
            if (!chunks.count({static_cast<uint32_t>(cy), static_cast<uint32_t>(cx)})) continue;
            const Chunk* chunk = map.GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
            if (!chunk || !chunk->loaded) continue;
            for (int32_t y = std::max(cy * kSize, window.y0);
                 y <= std::min(cy * kSize + kSize - 1, window.y1); ++y)
                for (int32_t x = std::max(cx * kSize, window.x0);
                     x <= std::min(cx * kSize + kSize - 1, window.x1); ++x)
                {
                    const CellRead cell = map.Read(x, y, 0);
                    if (!cell.Loaded()) continue;
                    const CellRead wall = map.Read(x, y, 1);
                    const uint8_t carried = carrier.x == x && carrier.y == y ? CarrierLevel(carrier) : 0;
                    const LightSeed seed =
                        Classify(settings, static_cast<uint32_t>(x), static_cast<uint32_t>(y), cell.id,
                                 wall.Loaded() ? wall.id : static_cast<uint16_t>(BlockId::Air),
                                 cell.block ? cell.block->light : 0, carried);
                    const int32_t i = (y - window.y0) * w + (x - window.x0);
                    usable[i] = 1;
                    state[i] = static_cast<uint8_t>(seed.state);
                    if (seed.source > 0)
                    {
                        level[i] = seed.source;
                        alpha[i] = 0;
                        queue.push_back({i, seed.source, seed.source});
                    }
                }
        }

    // Right, left, down, up.
    static constexpr int32_t kDx[4] = {1, -1, 0, 0};
    static constexpr int32_t kDy[4] = {0, 0, 1, -1};
    while (!queue.empty())
    {
        // The queue is first in, first out, so waves advance by steps, not by brightness. An air
        // cell two steps from a level-6 source and three from a level-15 one ends at 4, reached by
        // the nearer wave.
        const Node node = queue.front();
        queue.pop_front();
        if (node.level == 0) continue;
        const int32_t x = node.index % w;
        const int32_t y = node.index / w;
        for (int k = 0; k < 4; ++k)
        {
            const int32_t nx = x + kDx[k];
            const int32_t ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const int32_t n = ny * w + nx;
            if (!usable[n] || state[n] == static_cast<uint8_t>(LightCellState::Reached)) continue;
            // Level 8 entering solid blocks becomes 6, then 4. The floor at 0 is for level 1
            // entering a solid cell, where the unsigned level would otherwise wrap.
            const uint8_t next = state[n] == static_cast<uint8_t>(LightCellState::Clear)
                                     ? static_cast<uint8_t>(node.level - 1)
                                     : static_cast<uint8_t>(std::max(node.level - 2, 0));
            // Marked when queued, not when taken out, so no cell is queued twice.
            state[n] = static_cast<uint8_t>(LightCellState::Reached);
            level[n] = next;
            alpha[n] = Alpha(next, node.source);
            queue.push_back({n, next, node.source});
        }
    }

    // Only the zone is copied. Cells in the window's outer margin may miss light from sources
    // outside the window, so their entries keep what they had.
    for (int32_t y = zone.y0; y <= zone.y1; ++y)
        for (int32_t x = zone.x0; x <= zone.x1; ++x)
        {
            const int32_t i = (y - window.y0) * w + (x - window.x0);
            if (!usable[i]) continue;
            ChunkLight* entry = Entry(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            if (!entry) continue;
            const int local = Chunk::Index(x & 31, y & 31);
            entry->state[local] = static_cast<LightCellState>(state[i]);
            entry->level[local] = level[i];
            // Compared before the new alpha is stored. A relight that changes only states or
            // levels leaves the picture, and so the texture, as it is.
            if (entry->alpha[local] != alpha[i]) entry->uploaded = false;
            entry->alpha[local] = alpha[i];
        }
}

LightMap::ChunkLight* LightMap::Entry(uint32_t x, uint32_t y)
{
    // The key is (cy, cx), row first. Map nodes do not move, so the pointer stays valid until this
    // chunk's entry is erased.
    auto it = chunks.find({y / kSize, x / kSize});
    return it == chunks.end() ? nullptr : &it->second;
}

const LightMap::ChunkLight* LightMap::Entry(uint32_t x, uint32_t y) const
{
    auto it = chunks.find({y / kSize, x / kSize});
    return it == chunks.end() ? nullptr : &it->second;
}

uint8_t LightMap::LevelAt(uint32_t x, uint32_t y) const
{
    const ChunkLight* entry = Entry(x, y);
    return entry ? entry->level[Chunk::Index(x & 31, y & 31)] : 0;
}

uint8_t LightMap::AlphaAt(uint32_t x, uint32_t y) const
{
    const ChunkLight* entry = Entry(x, y);
    return entry ? entry->alpha[Chunk::Index(x & 31, y & 31)] : 255;
}

LightCellState LightMap::StateAt(uint32_t x, uint32_t y) const
{
    const ChunkLight* entry = Entry(x, y);
    return entry ? entry->state[Chunk::Index(x & 31, y & 31)] : LightCellState::Solid;
}

void LightMap::Render(const WorldView& view, sf::RenderTarget& target)
{
    // Written as a negation so that a NaN zoom is turned away along with zero and negative ones,
    // before the divisions below.
    if (!(view.zoom > 0.0f)) return;
    const float left = view.corner.x;
    const float top = view.corner.y;
    const float right = left + static_cast<float>(view.viewport.x) / view.zoom;
    const float bottom = top + static_cast<float>(view.viewport.y) / view.zoom;
    sf::RenderStates states;
    states.transform = view.CellsToScreen();
    for (auto& [key, entry] : chunks)
    {
        const float x = static_cast<float>(key.second) * kSize;
        const float y = static_cast<float>(key.first) * kSize;
        if (x + kSize <= left || x >= right || y + kSize <= top || y >= bottom) continue;
        if (!entry.texture)
        {
            entry.texture = std::make_unique<sf::Texture>();
            if (!entry.texture->create(kSize, kSize)) continue;
            entry.texture->setSmooth(false);
            entry.uploaded = false;
        }
        // Chunks out of view were skipped above, so several changes to one off screen cost a
        // single upload when it comes back into view.
        if (!entry.uploaded)
        {
            std::array<sf::Uint8, kSize * kSize * 4> pixels;
            for (int i = 0; i < kSize * kSize; ++i)
            {
                const uint8_t a = entry.alpha[i];
                // A lit cell is transparent white, a dark one black at its alpha: alpha blending
                // leaves the first alone and darkens under the second.
                const sf::Uint8 c = a == 0 ? 255 : 0;
                pixels[i * 4 + 0] = c;
                pixels[i * 4 + 1] = c;
                pixels[i * 4 + 2] = c;
                pixels[i * 4 + 3] = a;
            }
            // Drawn right below on this thread only: no flush of the driver for it.
            Torvane::ReplacePixels(*entry.texture, pixels.data());
            entry.uploaded = true;
        }
        // One sprite serves all chunks; passing true resets its rectangle to the whole texture. A
        // pixel is one cell and the position is in cells, so the view's transform does all the
        // scaling.
        sprite.setTexture(*entry.texture, true);
        sprite.setPosition(x, y);
        target.draw(sprite, states);
    }
}
