#include "world/Chunk.h"

#include "world/Region.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockProps.h"
#include "world/blocks/BlockRegistry.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "engine/ResourceManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

namespace
{
// Ranges of the values a slot header may hold; anything outside is clamped on reading.
constexpr int32_t kMaxBiome = 15;    // Hell
constexpr int32_t kMaxDepthBand = 4; // hell

const sf::Color kMapVisible(255, 0, 255, 255);
const sf::Color kMapEmpty(0, 0, 0, 255);
const sf::Color kMapUnloaded(255, 0, 0, 255);
const sf::Color kWallTint(144, 144, 144, 255);

uint16_t GetU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int32_t GetI32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void PutI32(uint8_t* p, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(u >> (8 * i));
}

bool IsLiquid(uint16_t id)
{
    return id == BlockId::Water || id == BlockId::Lava;
}
} // namespace

void PaintMapPixel(sf::Image& worldMap, uint32_t x, uint32_t y, sf::Color colour)
{
    const sf::Vector2u size = worldMap.getSize();
    if (x < size.x && y < size.y) worldMap.setPixel(x, y, colour);
}

Chunk::Chunk(uint32_t cx, uint32_t cy, BlockRegistry* blocks) : cx(cx), cy(cy), blocks(blocks) {}

Block& Chunk::BlockOf(uint16_t id) const
{
    return blocks->GetBlock(id);
}

Block& Chunk::GetBlock(uint8_t lx, uint8_t ly, int layer)
{
    const size_t index = static_cast<size_t>(Index(lx, ly));
    if (layer < 0 || layer >= kLayers || index >= layers[layer].ids.size()) return BlockOf(BlockId::Air);
    return BlockOf(layers[layer].ids[index]);
}

uint8_t Chunk::GetBlockData(uint8_t lx, uint8_t ly, int layer) const
{
    const size_t index = static_cast<size_t>(Index(lx, ly));
    if (layer < 0 || layer >= kLayers || index >= layers[layer].data.size()) return 0;
    return layers[layer].data[index];
}

bool Chunk::HasPictures() const
{
    return std::all_of(layers.begin(), layers.end(), [](const Layer& l) { return l.picture != nullptr; });
}

void Chunk::UpdateCellTexture(uint8_t lx, uint8_t ly, sf::Sprite& sprite, BlockHost& host, int layer)
{
    const sf::Vector2i worldPos(static_cast<int>(cx) * kSize + lx, static_cast<int>(cy) * kSize + ly);
    const sf::Vector2i localPos(lx, ly);
    Block& block = GetBlock(lx, ly, layer);
    const uint8_t variant = block.ComputeVariant(host, *this, worldPos, localPos, layer);
    Layer& l = layers[layer];
    const size_t index = static_cast<size_t>(Index(lx, ly));
    if (index < l.data.size() && l.data[index] != variant)
    {
        l.data[index] = variant;
        modified = true;
        ++cellChanges;
    }
    block.ApplyTextureRect(host, *this, sprite, worldPos, localPos, layer, GetBlockData(lx, ly, layer));
}

bool Chunk::OpaqueFrames::Opaque(const sf::Texture& texture, const sf::IntRect& frame)
{
    if (frame.width != kCellPixels || frame.height != kCellPixels || frame.left < 0 || frame.top < 0 ||
        frame.left % kCellPixels != 0 || frame.top % kCellPixels != 0)
        return false;
    const sf::Vector2u size = texture.getSize();
    const unsigned across = size.x / kCellPixels;
    const unsigned down = size.y / kCellPixels;
    auto it = textures.find(&texture);
    if (it == textures.end())
    {
        std::vector<bool> opaque(static_cast<size_t>(across) * down, true);
        const sf::Image pixels = texture.copyToImage();
        // The alpha bytes read straight from the rows: the first frame of a play works this out
        // for every tile texture it shows.
        const uint8_t* rgba = pixels.getPixelsPtr();
        for (unsigned y = 0; rgba && y < down * kCellPixels; ++y)
        {
            const uint8_t* row = rgba + static_cast<size_t>(y) * size.x * 4;
            for (unsigned x = 0; x < across * kCellPixels; ++x)
                if (row[static_cast<size_t>(x) * 4 + 3] != 255)
                    opaque[(y / kCellPixels) * across + x / kCellPixels] = false;
        }
        it = textures.emplace(&texture, std::move(opaque)).first;
    }
    const auto column = static_cast<unsigned>(frame.left / kCellPixels);
    const auto row = static_cast<unsigned>(frame.top / kCellPixels);
    return column < across && row < down && it->second[static_cast<size_t>(row) * across + column];
}

void Chunk::RenderToTexture(BlockHost& host, TextureCache& cache, int layer, OpaqueFrames* opaqueFrames)
{
    if (layer < 0 || layer >= kLayers) return;
    Layer& l = layers[layer];
    if (!l.dirty) return;
    auto picture = std::make_unique<Picture>();
    const sf::Color colour = layer == 1 ? kWallTint : sf::Color::White;

    // Tile textures by block id for this rebuild, so the path is built once per id.
    std::array<const sf::Texture*, 256> textureOfId{};
    sf::Sprite sprite;
    const size_t cells = std::min<size_t>(l.ids.size(), kCells);
    for (size_t index = 0; index < cells; ++index)
    {
        const auto lx = static_cast<uint8_t>(index % kSize);
        const auto ly = static_cast<uint8_t>(index / kSize);
        Block& block = GetBlock(lx, ly, layer);
        if (!block.visible) continue;
        const sf::Texture* texture = block.id < textureOfId.size() ? textureOfId[block.id] : nullptr;
        if (!texture)
        {
            const std::string path = block.GetTexturePath();
            auto it = cache.find(path);
            if (it == cache.end())
                it = cache.emplace(path, &host.Services().resources.GetTexture(path)).first;
            texture = it->second;
            if (block.id < textureOfId.size()) textureOfId[block.id] = texture;
        }
        sprite.setTexture(*texture);
        // A kind that leaves the frame alone (a level past the last frame, the bottom row of the
        // world) shows the first frame rather than whatever the previous cell used.
        sprite.setTextureRect({0, 0, kCellPixels, kCellPixels});
        UpdateCellTexture(lx, ly, sprite, host, layer);

        const sf::IntRect rect = sprite.getTextureRect();
        auto batch = std::find_if(picture->batches.begin(), picture->batches.end(),
                                  [texture](const Picture::Batch& b) { return b.texture == texture; });
        if (batch == picture->batches.end())
        {
            picture->batches.push_back({texture, {}});
            batch = picture->batches.end() - 1;
        }
        if (layer == 0 && opaqueFrames && opaqueFrames->Opaque(*texture, rect)) picture->opaque.set(index);
        const float x = static_cast<float>(lx * kCellPixels);
        const float y = static_cast<float>(ly * kCellPixels);
        const float w = static_cast<float>(rect.width);
        const float h = static_cast<float>(rect.height);
        const float u = static_cast<float>(rect.left);
        const float v = static_cast<float>(rect.top);
        batch->quads.push_back(sf::Vertex({x, y}, colour, {u, v}));
        batch->quads.push_back(sf::Vertex({x + w, y}, colour, {u + w, v}));
        batch->quads.push_back(sf::Vertex({x + w, y + h}, colour, {u + w, v + h}));
        batch->quads.push_back(sf::Vertex({x, y + h}, colour, {u, v + h}));
    }
    for (Picture::Batch& batch : picture->batches)
    {
        size_t quad = 0;
        const size_t quads = batch.quads.size() / 4;
        for (int row = 0; row <= kSize; ++row)
        {
            while (quad < quads && batch.quads[quad * 4].position.y < static_cast<float>(row * kCellPixels))
                ++quad;
            batch.rowStart[static_cast<size_t>(row)] = static_cast<uint32_t>(quad);
        }
        for (size_t q = 0; q < quads; ++q)
        {
            const float height = batch.quads[q * 4 + 2].position.y - batch.quads[q * 4].position.y;
            const float width = batch.quads[q * 4 + 2].position.x - batch.quads[q * 4].position.x;
            const int below = static_cast<int>(std::ceil(height / static_cast<float>(kCellPixels))) - 1;
            batch.rowsBelow = std::max(batch.rowsBelow, below);
            if (width > static_cast<float>(kCellPixels) || height > static_cast<float>(kCellPixels))
                batch.withinCells = false;
        }
    }
    l.picture = std::move(picture);
    l.dirty = false;
}

void Chunk::Draw(sf::RenderTarget& target, const WorldView& view, uint16_t& chunksDrawn) const
{
    if (!loaded || !HasPictures()) return;
    // The pictures hold kCellPixels pixels per cell: scaled to the view's zoom at the chunk's corner.
    const sf::Vector2f at =
        view.CellToScreen(sf::Vector2f(static_cast<float>(cx * kSize), static_cast<float>(cy * kSize)));
    const float scale = view.zoom / static_cast<float>(kCellPixels);
    sf::RenderStates states;
    states.transform.translate(at).scale(scale, scale);
    // The rows the target shows (one more each side, for rounding): the rest would be clipped
    // away after costing as much to send as the rows in sight.
    const sf::View& shown = target.getView();
    const float top = shown.getCenter().y - shown.getSize().y / 2.0f;
    const float bottom = shown.getCenter().y + shown.getSize().y / 2.0f;
    const float rowPixels = view.zoom;
    const int firstRow = static_cast<int>(std::floor((top - at.y) / rowPixels)) - 1;
    const int lastRow = static_cast<int>(std::floor((bottom - at.y) / rowPixels)) + 1;
    if (lastRow < 0 || firstRow >= kSize || rowPixels <= 0.0f) return;
    // The vertices of a batch to send: from its first row shown to its last. A quad reaches down
    // from its own row: those that start above the first row shown may still reach into it.
    const auto shownQuads = [&](const Picture::Batch& batch)
    {
        const int from = std::clamp(firstRow - batch.rowsBelow, 0, kSize);
        const int to = std::clamp(lastRow + 1, 0, kSize);
        return std::pair<size_t, size_t>(batch.rowStart[static_cast<size_t>(from)] * 4u,
                                         batch.rowStart[static_cast<size_t>(to)] * 4u);
    };
    const auto cellOf = [](const sf::Vertex& corner)
    {
        return Index(static_cast<int>(corner.position.x) / kCellPixels,
                     static_cast<int>(corner.position.y) / kCellPixels);
    };

    // The walls behind opaque blocks are not sent: the software renderer spends a chunk's time on
    // the quads it must lay out, and half of those on screen are walls that nobody sees. SFML
    // moves a draw of a single quad on the processor rather than hand the transform to the
    // renderer, and the two may round a corner differently: a block drawn that way hides nothing,
    // and a wall left alone in its draw is sent with the rest of its rows, as ever.
    std::bitset<kCells> hidden = layers[0].picture->opaque;
    for (const Picture::Batch& batch : layers[0].picture->batches)
        if (const auto [first, end] = shownQuads(batch); end - first == 4)
            hidden.reset(static_cast<size_t>(cellOf(batch.quads[first])));
    // The software renderer clips a draw's triangles one by one when any of them crosses the
    // target's edge, and then every triangle of the draw costs it three or four times as much.
    // So the quads wholly inside the target are sent in a draw of their own, those across its edge
    // in another, and those wholly outside not at all (they give no pixel). Quads within their own
    // cell never overlap, so the two draws give what one draw in order gives; a batch with a quad
    // reaching beyond its cell is sent in order in one draw. A small margin, well under a pixel,
    // keeps a quad the renderer would clip by rounding out of the inside draw.
    const float left = shown.getCenter().x - shown.getSize().x / 2.0f;
    const float right = shown.getCenter().x + shown.getSize().x / 2.0f;
    const float margin = 0.125f * shown.getSize().x / static_cast<float>(std::max(1u, target.getSize().x));
    enum class Place
    {
        Outside,
        Inside,
        Across
    };
    const auto placeOf = [&](const sf::Vertex* quad)
    {
        const auto [low, high] =
            std::minmax({quad[0].position.x, quad[1].position.x, quad[2].position.x, quad[3].position.x});
        const auto [lowY, highY] =
            std::minmax({quad[0].position.y, quad[1].position.y, quad[2].position.y, quad[3].position.y});
        const float x0 = at.x + low * scale;
        const float x1 = at.x + high * scale;
        const float y0 = at.y + lowY * scale;
        const float y1 = at.y + highY * scale;
        if (x1 < left - margin || x0 > right + margin || y1 < top - margin || y0 > bottom + margin)
            return Place::Outside;
        if (x0 >= left + margin && x1 <= right - margin && y0 >= top + margin && y1 <= bottom - margin)
            return Place::Inside;
        return Place::Across;
    };

    // The quads of a batch that remain to be sent, gathered afresh for every batch: buffers for
    // every chunk, kept from frame to frame.
    static std::vector<sf::Vertex> inside;
    static std::vector<sf::Vertex> across;

    for (int layer : {1, 0, 2})
        for (const Picture::Batch& batch : layers[layer].picture->batches)
        {
            const auto [first, end] = shownQuads(batch);
            if (end <= first) continue;
            states.texture = batch.texture;
            // A batch with a single quad in view is sent as it is, as ever (see above).
            if (end - first == 4)
            {
                target.draw(batch.quads.data() + first, 4, sf::Quads, states);
                continue;
            }
            const bool leaveHidden = layer == 1 && hidden.any();
            inside.clear();
            across.clear();
            for (size_t v = first; v < end; v += 4)
            {
                const sf::Vertex* quad = batch.quads.data() + v;
                const Place place = placeOf(quad);
                if (place == Place::Outside) continue;
                if (leaveHidden)
                {
                    const sf::Vector2f size = quad[2].position - quad[0].position;
                    const bool withinCell = size.x <= kCellPixels && size.y <= kCellPixels;
                    if (withinCell && hidden.test(static_cast<size_t>(cellOf(quad[0])))) continue;
                }
                std::vector<sf::Vertex>& to = place == Place::Inside || !batch.withinCells ? inside : across;
                to.insert(to.end(), quad, quad + 4);
            }
            // Neither draw may hold a single quad (see above): it joins the other one.
            if (inside.size() == 4 || across.size() == 4)
            {
                inside.insert(inside.end(), across.begin(), across.end());
                across.clear();
            }
            if (inside.size() == 4)
            {
                // A quad left alone is sent with the rest of its rows, as ever.
                target.draw(batch.quads.data() + first, end - first, sf::Quads, states);
                continue;
            }
            if (!inside.empty()) target.draw(inside.data(), inside.size(), sf::Quads, states);
            if (!across.empty()) target.draw(across.data(), across.size(), sf::Quads, states);
        }
    ++chunksDrawn;
}

void Chunk::RunBlockUpdates(BlockHost& host, BlockTimers& timers)
{
    if (!loaded || !blocks) return;
    // What runs on this pass, by id: the kinds with timed updates whose timer is due (the timers
    // do not move during a pass). Most cells hold kinds without any (stone, dirt, air) and most
    // frames no timer is due: then no cell is looked at.
    enum : uint8_t
    {
        OnMain = 1,
        OnFront = 2 // on the foreground only props live
    };
    std::vector<uint8_t> runs;
    for (const uint16_t id : blocks->TimedIds())
    {
        // Liquids move in the world's own pass over every loaded chunk (LiquidFlow).
        if (BlockLiquid::IsLiquid(id)) continue;
        Block& block = BlockOf(id);
        if (timers.try_emplace(id, 0.0f).first->second < block.GetUpdateInterval()) continue;
        if (runs.size() <= id) runs.resize(static_cast<size_t>(id) + 1, 0);
        runs[id] = OnMain | (dynamic_cast<BlockProps*>(&block) ? OnFront : 0);
    }
    if (runs.empty()) return;
    const auto runsOn = [&runs](uint16_t id, uint8_t layer)
    { return id < runs.size() && (runs[id] & layer); };

    UpdatedCells updated;
    for (uint8_t ly = 0; ly < kSize; ++ly)
        for (uint8_t lx = 0; lx < kSize; ++lx)
        {
            const auto x = static_cast<uint16_t>(cx * kSize + lx);
            const auto y = static_cast<uint16_t>(cy * kSize + ly);
            // Cells are read afresh: an update earlier in the pass may have changed them.
            if (runsOn(layers[0].ids.empty() ? 0 : layers[0].ids[Index(lx, ly)], OnMain))
                GetBlock(lx, ly, 0).Update(host, x, y, GetBlockData(lx, ly, 0), updated);
            if (runsOn(layers[2].ids.empty() ? 0 : layers[2].ids[Index(lx, ly)], OnFront))
                GetBlock(lx, ly, 2).Update(host, x, y, GetBlockData(lx, ly, 2), updated);
        }
}

void Chunk::Unload(sf::Image& worldMap)
{
    Layer& main = layers[0];
    for (size_t index = 0; index < main.ids.size() && index < static_cast<size_t>(kCells); ++index)
        if (BlockOf(main.ids[index]).visible)
            PaintMapPixel(worldMap, cx * kSize + static_cast<uint32_t>(index % kSize),
                          cy * kSize + static_cast<uint32_t>(index / kSize), kMapUnloaded);
    for (Layer& l : layers)
    {
        std::vector<uint16_t>().swap(l.ids);
        std::vector<uint8_t>().swap(l.data);
        l.picture.reset();
    }
    loaded = false;
    modified = false;
    ++cellChanges;
}

void Chunk::PaintMap(sf::Image& worldMap) const
{
    // The map is made only when someone looks at it: until then there is nothing to paint.
    if (!loaded || worldMap.getSize().x == 0) return;
    const Layer& main = layers[0];
    for (size_t index = 0; index < main.ids.size() && index < static_cast<size_t>(kCells); ++index)
    {
        const bool visible = BlockOf(main.ids[index]).visible;
        PaintMapPixel(worldMap, cx * kSize + static_cast<uint32_t>(index % kSize),
                      cy * kSize + static_cast<uint32_t>(index / kSize), visible ? kMapVisible : kMapEmpty);
    }
}

bool Chunk::Read(std::istream& in, sf::Image& worldMap)
{
    if (!generated) return false;
    if (loaded) return true; // the cells in memory are newer than the slot

    std::array<uint8_t, Region::kSlotBytes> slot;
    in.clear();
    in.seekg(static_cast<std::streamoff>(Slot()) * Region::kSlotBytes);
    in.read(reinterpret_cast<char*>(slot.data()), slot.size());
    if (!in || in.gcount() != static_cast<std::streamsize>(slot.size()))
    {
        // A short or unreadable slot never becomes a loaded chunk, so it is never written back
        // over whatever is left of it on disk.
        std::cout << "Failed to read Chunk: " << cx << " / " << cy << std::endl;
        in.clear();
        return false;
    }

    if (slot[0] == 0)
    {
        // The slot says it holds no cells after all: the chunk stays empty.
        generated = false;
        return false;
    }
    biome = std::clamp(GetI32(&slot[1]), 0, kMaxBiome);
    depthBand = std::clamp(GetI32(&slot[5]), 0, kMaxDepthBand);
    bool repaired = biome != GetI32(&slot[1]) || depthBand != GetI32(&slot[5]);

    BlockRegistry* registry = blocks;
    for (Layer& l : layers)
    {
        l.ids.resize(kCells);
        l.data.resize(kCells);
        l.dirty = true;
    }
    int unknownCells = 0;
    uint16_t firstUnknown = 0;
    const uint8_t* record = &slot[9];
    for (int index = 0; index < kCells; ++index, record += Region::kCellBytes)
        for (int layer = 0; layer < kLayers; ++layer)
        {
            uint16_t id = GetU16(record + layer * 3);
            uint8_t data = record[layer * 3 + 2];
            if (registry && !registry->IsRegistered(id))
            {
                if (unknownCells++ == 0) firstUnknown = id;
                id = BlockId::Air;
                data = 0;
            }
            else if (IsLiquid(id) && data > BlockLiquid::kFullLevel)
            {
                data = BlockLiquid::kFullLevel;
                repaired = true;
            }
            layers[layer].ids[index] = id;
            layers[layer].data[index] = data;
        }
    ++cellChanges;
    if (unknownCells)
        std::cout << "Chunk " << cx << " / " << cy << " holds " << unknownCells
                  << " cells of unknown block IDs (first: " << firstUnknown << "); they read as Air"
                  << std::endl;

    loaded = true;
    seen = true;
    PaintMap(worldMap);
    // Cells made safe differ from the slot: they are written back at the next save.
    modified = repaired || unknownCells > 0;
    return true;
}

bool Chunk::Write(std::ostream& out, bool clearSlotFirst) const
{
    const bool hasCells = layers[0].ids.size() == static_cast<size_t>(kCells);
    std::array<uint8_t, Region::kSlotBytes> slot{};
    if (generated && !hasCells)
    {
        // Generated on disk but not in memory: the slot holds the only copy of the cells. Only a
        // brand-new file gets an empty slot here, so that the file has no hole and its full length.
        if (!clearSlotFirst) return true;
    }
    else
    {
        slot[0] = generated ? 1 : 0;
        PutI32(&slot[1], biome);
        PutI32(&slot[5], depthBand);
        if (generated)
        {
            uint8_t* record = &slot[9];
            for (int index = 0; index < kCells; ++index, record += Region::kCellBytes)
                for (int layer = 0; layer < kLayers; ++layer)
                {
                    const Layer& l = layers[layer];
                    const bool present = static_cast<size_t>(index) < l.ids.size() &&
                                         static_cast<size_t>(index) < l.data.size();
                    PutU16(record + layer * 3, present ? l.ids[index] : 0);
                    record[layer * 3 + 2] = present ? l.data[index] : 0;
                }
        }
    }
    out.seekp(static_cast<std::streamoff>(Slot()) * Region::kSlotBytes);
    out.write(reinterpret_cast<const char*>(slot.data()), slot.size());
    return static_cast<bool>(out);
}
