#pragma once
// A 32x32-cell piece of the world with three layers (0 main, 1 background wall, 2 foreground).
// A chunk exists for the whole life of its world; its cells are in memory only while it is
// loaded (streamed in around the player), otherwise they live in its region file's slot.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Block;
class BlockRegistry;
class BlockHost;
struct WorldView;
namespace sf
{
class Image;
class RenderTarget;
class Sprite;
class Texture;
} // namespace sf

class Chunk
{
public:
    static constexpr int kSize = 32;
    static constexpr int kCells = kSize * kSize;
    static constexpr int kLayers = 3;
    static constexpr int kCellPixels = 64; // one cell of a tile atlas

    // What a layer draws: one list of quads per tile texture, in cell pixels (64 per cell). It is
    // the layer's picture without a 2048x2048 texture per layer: the quads are drawn straight
    // from the tile atlases each frame.
    struct Picture
    {
        struct Batch
        {
            const sf::Texture* texture = nullptr;
            std::vector<sf::Vertex> quads; // row by row, top to bottom
            // The first quad of each row (and the end), so that the rows the screen cuts off are
            // not sent to be drawn.
            std::array<uint32_t, kSize + 1> rowStart{};
            int rowsBelow = 0;       // how many rows further down its tallest quad reaches
            bool withinCells = true; // no quad reaches beyond its own cell: no two overlap
        };
        std::vector<Batch> batches;
        // The cells this picture covers with a quad of exactly the cell whose frame has no
        // see-through pixel: a wall behind one of them cannot be seen (main layer only).
        std::bitset<kCells> opaque;
    };

    // Whether a cell-sized frame of a tile texture has no see-through pixel, worked out once per
    // texture from its pixels. Textures are named by address: the cache must not outlive them.
    class OpaqueFrames
    {
    public:
        bool Opaque(const sf::Texture& texture, const sf::IntRect& frame);

    private:
        // Per texture, one entry per frame of kCellPixels square, row by row.
        std::unordered_map<const sf::Texture*, std::vector<bool>> textures;
    };

    struct Layer
    {
        std::vector<uint16_t> ids;        // kCells entries while the chunk is loaded, empty otherwise
        std::vector<uint8_t> data;        // same length and index as ids; the block kind's per-cell state
        std::unique_ptr<Picture> picture; // absent until the layer is first rebuilt
        bool dirty = false;               // the picture must be rebuilt
    };

    // Textures by path, shared by the three layer rebuilds of one chunk.
    using TextureCache = std::unordered_map<std::string, const sf::Texture*>;
    // Seconds since each block id last ran its timed updates.
    using BlockTimers = std::unordered_map<uint16_t, float>;

    // `blocks`: what the cells' ids stand for, the world's registry. Every read of a block through
    // the chunk (and every slot read, which turns unknown ids into Air) needs it; a chunk without
    // one only carries bytes (the generator's, a copy being written).
    Chunk(uint32_t cx, uint32_t cy, BlockRegistry* blocks = nullptr);

    static int Index(int lx, int ly) { return ly * kSize + lx; }

    // The block at a cell; Air when the layer holds no cells (the chunk is not loaded).
    Block& GetBlock(uint8_t lx, uint8_t ly, int layer);
    // The data byte at a cell; 0 when the layer holds no cells.
    uint8_t GetBlockData(uint8_t lx, uint8_t ly, int layer) const;

    // Rebuilds a layer's picture when it is dirty. Every visible cell's variant is recomputed and
    // written into its data byte.
    // With `opaqueFrames`, the main layer's picture also notes the cells it hides what is behind.
    void RenderToTexture(BlockHost& host, TextureCache& cache, int layer, OpaqueFrames* opaqueFrames = nullptr);
    // Computes one cell's variant (stored in its data byte) and sets the sprite's frame.
    void UpdateCellTexture(uint8_t lx, uint8_t ly, sf::Sprite& sprite, BlockHost& host, int layer);
    // Draws the three layers; nothing until every layer has been built once.
    void Draw(sf::RenderTarget& target, const WorldView& view, uint16_t& chunksDrawn) const;
    // Runs the timed updates of the cells whose block id's timer is due.
    void RunBlockUpdates(BlockHost& host, BlockTimers& timers);
    // Drops the cells (painting the visible main-layer cells red on the world map).
    void Unload(sf::Image& worldMap);

    // Reads this chunk's slot of a region file. A chunk that is not generated, or whose slot is
    // short or unreadable, stays not loaded (so it is never written back). True when loaded.
    bool Read(std::istream& in, sf::Image& worldMap);
    // Paints the loaded cells of the main layer on the world map as a read does.
    void PaintMap(sf::Image& worldMap) const;
    // Writes this chunk's slot in place. A generated chunk that is not loaded is left alone (its
    // slot is the only copy of its cells), unless `clearSlotFirst` says the file is new, where its
    // slot is written empty. False when a write failed.
    bool Write(std::ostream& out, bool clearSlotFirst) const;
    // The chunk's slot in its region file.
    int Slot() const { return static_cast<int>((cx & 7) + (cy & 7) * 8); }
    bool HasPictures() const;

    std::array<Layer, kLayers> layers;
    int32_t biome = 6;     // set by the generator; the background reads it
    int32_t depthBand = 1; // 0 sky, 1 surface, 2 caves, 3 deep caves, 4 hell
    uint32_t cx = 0;
    uint32_t cy = 0;
    bool loaded = false;     // the layers hold the cells
    bool generated = false;  // the region file holds cells for this chunk
    bool lightDirty = false; // the chunk's light must be recomputed
    // The cells in memory differ from the chunk's slot: set by every edit (and by a read that had
    // to make cells safe), cleared when the slot is written.
    bool modified = false;
    // Read at least once this play: the world map shows it, as it was when it left if it has.
    bool seen = false;
    // Counts every change of the cells (a write, a read from the file, an unload): a look at them
    // stays true for as long as the count, and the neighbours' counts, stay as they were.
    uint32_t cellChanges = 0;
    // What the liquid pass last found of the chunk's liquids after a pass that moved nothing: whether
    // none of them could ever move whatever the dice say, with the change counts of the chunk and of
    // the four chunks beside it (left, right, above, below) at that time. It holds while they do.
    struct LiquidRest
    {
        bool known = false;
        bool resting = false;
        std::array<uint32_t, 5> changes{};
    } liquidRest;

private:
    Block& BlockOf(uint16_t id) const;

    BlockRegistry* blocks = nullptr;
};

// Sets a pixel of the world map; pixels outside the image are ignored.
void PaintMapPixel(sf::Image& worldMap, uint32_t x, uint32_t y, sf::Color colour);
