#pragma once
// Darkness over the world where no light reaches. For every loaded chunk it keeps a 32x32 table of
// cell states and light levels and a 32x32 picture, one pixel per cell, opaque black where the
// cell is dark and transparent where it is lit; the picture is drawn scaled up without smoothing
// over the terrain.
//
// Light comes from the sky above the surface (level 15), a level-6 glow deep underground, blocks
// that give off light and the player's own cell while the player carries a torch or a lantern. It
// spreads breadth first: a clear cell (air, water) costs one level, a solid one two, and a cell
// keeps the level of the first wave that reaches it.
//
// The flood runs in memory. An edit relights only the cells it can change: light travels at most
// 15 cells, so a change at a cell can only alter cells within 15 steps of it, and those depend on
// nothing farther than 15 steps beyond. Each picture is uploaded once per change, when drawn.
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class Chunk;
class Inventory;
class WorldMap;
class WorldSettings;
struct WorldView;
namespace sf
{
class RenderTarget;
}

enum class LightCellState : uint8_t
{
    Solid = 0,   // a block without light of its own: light loses 2 levels entering it
    Clear = 1,   // air or water without light of its own: light loses 1 level entering it
    Reached = 2, // a source, or a cell the flood has reached; never entered again
};

// What a cell gives the flood before it runs.
struct LightSeed
{
    LightCellState state = LightCellState::Solid;
    uint8_t source = 0; // the source's level; 0 when the cell is no source
};

// The player's light: whether they carry one and the cell they stand in, and whether that cell is
// under water (the player keeps a faint glow there, or deep water would hide them entirely).
struct LightCarrier
{
    bool carries = false;
    int32_t x = 0;
    int32_t y = 0;
    bool underwater = false;

    bool operator==(const LightCarrier&) const = default;
};

class LightMap
{
public:
    static constexpr uint8_t kSkyLevel = 15;
    static constexpr uint8_t kDeepGlowLevel = 6;
    static constexpr uint8_t kCarriedLevel = 15;
    // The player's own glow under water: a few cells around them stay visible.
    static constexpr uint8_t kUnderwaterLevel = 8;
    // Cells below the surface that still see the sky when no wall is behind them.
    static constexpr uint32_t kSkyDepth = 120;
    // How far light travels, in steps.
    static constexpr int kReach = 15;

    // True when the player holds a torch or a lantern in the selected hotbar slot, or has a
    // lantern in the lantern slot.
    static bool CarriesLight(const Inventory& inventory);
    // The level of the light at the player's cell: a carried torch or lantern, else the glow under
    // water, else none (0).
    static uint8_t CarrierLevel(const LightCarrier& carrier);
    // What a cell is before the flood (air or water id, the wall behind, the block's own light,
    // the player's light in this cell or 0).
    static LightSeed Classify(const WorldSettings& settings, uint32_t x, uint32_t y, uint16_t id,
                              uint16_t wall, uint8_t blockLight, uint8_t carriedLevel);
    // The picture's alpha for a cell the flood reached at `level` from a source of `sourceLevel`:
    // transparent from half the source's level up, then darker down to 254 at level 0.
    static uint8_t Alpha(uint8_t level, uint8_t sourceLevel);

    // Forgets every chunk and every waiting relight (the world's chunks were made anew).
    void Clear();
    // Makes the chunk's entry (dark) and lights it with the cells around it.
    void RebuildChunk(const Chunk& chunk);
    // Relights every chunk that has an entry.
    void RebuildAll();
    // A cell's block or wall changed: relights what it can reach.
    void CellChanged(int32_t x, int32_t y);
    // Drops a chunk that left memory and relights what its light reached.
    void RemoveChunk(const Chunk& chunk);
    // Moves the player's light; relights around the old and the new cell when either carries.
    void SetCarrier(const LightCarrier& carrier);
    const LightCarrier& Carrier() const { return carrier; }

    // Advances the clock, then runs the waiting relights against the world's cells.
    void Update(float dt, const WorldMap& map, const WorldSettings& settings);
    // Draws the pictures of the chunks in view, uploading those that changed.
    void Render(const WorldView& view, sf::RenderTarget& target);

    bool HasChunk(uint32_t cx, uint32_t cy) const { return chunks.count({cy, cx}) != 0; }
    size_t ChunkCount() const { return chunks.size(); }
    bool HasPendingWork() const { return fullRebuild || !pending.empty(); }
    // A cell's light level (a source's own level for a source) and its picture's alpha; 255 for a
    // cell without an entry.
    uint8_t LevelAt(uint32_t x, uint32_t y) const;
    uint8_t AlphaAt(uint32_t x, uint32_t y) const;
    LightCellState StateAt(uint32_t x, uint32_t y) const;

    // The clock: seconds of clock time per second of frame time (0 stops it).
    float clockSpeed = 0.0f;
    float clockTime = 21600.0f; // day 0, 6 h
    int32_t days = 0;
    float hours = 6.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;

private:
    struct ChunkLight
    {
        ChunkLight();
        std::array<LightCellState, 1024> state;
        std::array<uint8_t, 1024> level;
        std::array<uint8_t, 1024> alpha;
        std::unique_ptr<sf::Texture> texture; // made on first draw
        bool uploaded = false;                // the texture shows the alpha table
    };
    // A rectangle of cells, both ends included.
    struct Area
    {
        int32_t x0, y0, x1, y1;
    };
    using Key = std::pair<uint32_t, uint32_t>; // (cy, cx): chunks in row order

    void Request(const Area& changed);
    // Joins the areas waiting for a relight wherever one relight would read no more cells than two.
    static void MergeNearAreas(std::vector<Area>& areas);
    // Floods the cells of `changed` grown by the reach, from the cells grown by twice the reach,
    // and writes the result into the entries.
    void Relight(const Area& changed, const WorldMap& map, const WorldSettings& settings);
    ChunkLight* Entry(uint32_t x, uint32_t y);
    const ChunkLight* Entry(uint32_t x, uint32_t y) const;

    std::map<Key, ChunkLight> chunks;
    std::vector<Area> pending;
    bool fullRebuild = false;
    LightCarrier carrier;
    sf::Sprite sprite;
};
