#pragma once
// A structure template: a prepared piece of world (a tree, a mine shaft, a sea ruin, the castle
// and its door, the Creator's island and portal) kept as "Assets/Structures/{name}.bin" and
// stamped into the world with its anchor on a cell. It carries the blocks of the three layers and
// the stations that belong to them: chests with random loot, warps, XP and item droppers, and mob
// spawners.
//
// The file is little-endian and packed, read front to back:
//   string version ("1.2"); i32 anchor x, y; i32 size x, y;
//   3 x (u32 count, count x {i32 x, i32 y, u16 id, u8 data})           layers 0, 1, 2
//   u32 count, count x {i32 x, i32 y, u32 n, n x {string item, i32 quantity, f32 chance %}}
//   u32 count, count x {i32 x, i32 y, string name}                        warps
//   u32 count, count x {i32 x, i32 y, i32 amount}                         XP droppers
//   u32 count, count x {i32 x, i32 y, string item, i32 amount}            item droppers
//   u32 count, count x {i32 x, i32 y, string mob}                         spawners
// A string is a u64 byte count followed by the bytes.
//
// Templates come from the asset tree, which a player can edit, so the reader trusts nothing: a
// template that is cut short, holds a string longer than 4 KiB or a count larger than the rest
// of the file could hold is refused whole with one line, and nothing of it is placed.
//
// Both the live world and the world generator read templates here and place them with
// StructurePlacement; each then writes the cells its own way.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StructureTemplate
{
public:
    static constexpr std::string_view kVersion = "1.2";
    static constexpr uint64_t kMaxStringBytes = 4096;
    static constexpr size_t kChestSlots = 36;
    static constexpr int kLayers = 3;

    struct BlockCell
    {
        int32_t x = 0;
        int32_t y = 0;
        uint16_t id = 0;
        uint8_t data = 0;
        bool operator==(const BlockCell&) const = default;
    };

    struct ChestEntry
    {
        std::string item;     // item name; empty empties the slot
        int32_t quantity = 0; // below 1 empties the slot
        float chance = 0.0f;  // percent: the slot is filled when chance >= the roll
        bool operator==(const ChestEntry&) const = default;
    };

    struct Chest
    {
        int32_t x = 0;
        int32_t y = 0;
        std::vector<ChestEntry> entries; // slot i takes entry i; at most 36
        bool operator==(const Chest&) const = default;
    };

    struct Warp
    {
        int32_t x = 0;
        int32_t y = 0;
        std::string name;
        bool operator==(const Warp&) const = default;
    };

    struct XpDropper
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t amount = 0;
        bool operator==(const XpDropper&) const = default;
    };

    struct ItemDropper
    {
        int32_t x = 0;
        int32_t y = 0;
        std::string item;
        int32_t amount = 0;
        bool operator==(const ItemDropper&) const = default;
    };

    struct Spawner
    {
        int32_t x = 0;
        int32_t y = 0;
        std::string mob; // "Slime" or "Crow"
        bool operator==(const Spawner&) const = default;
    };

    std::string version{kVersion};
    int32_t anchorX = 0; // the template cell that lands on the target cell
    int32_t anchorY = 0;
    int32_t sizeX = 0; // the template's extent in cells
    int32_t sizeY = 0;
    std::array<std::vector<BlockCell>, kLayers> layers; // written in this order
    std::vector<Chest> chests;
    std::vector<Warp> warps;
    std::vector<XpDropper> xpDroppers;
    std::vector<ItemDropper> itemDroppers;
    std::vector<Spawner> spawners;

    bool operator==(const StructureTemplate&) const = default;

    // "Assets/Structures/{name}.bin"; the name may hold a folder ("Creator/CreatorPortal").
    static std::filesystem::path PathOf(const std::string& name);

    // Reads the template of that name from PathOf(name). Prints one line and gives nothing when
    // the file cannot be opened, is on another version or is damaged.
    static std::optional<StructureTemplate> Load(const std::string& name);
    // The same for a file anywhere; `name` is the structure's name used in the messages.
    static std::optional<StructureTemplate> Read(const std::filesystem::path& path, const std::string& name);
    // Decodes a whole template file held in memory.
    static std::optional<StructureTemplate> Parse(std::string_view bytes, const std::string& name);

    // The file's bytes; nothing, with a message, when the template could not be read back as it
    // is (a chest of more than 36 entries, a string longer than 4 KiB, a count past 32 bits).
    std::optional<std::string> Serialize() const;
    // Writes the file beside the old one and renames it over it. False, with a message, when the
    // template cannot be written or the write failed.
    bool Write(const std::filesystem::path& path) const;

    // How many cells and stations the template holds, for messages and tests.
    size_t BlockCount() const;
};

// A world cell (the world is at most 32768 x 2048 cells).
struct StructureCell
{
    uint16_t x = 0;
    uint16_t y = 0;
    bool operator==(const StructureCell&) const = default;
};

// Where a template lands when its anchor is put on a target cell of a world of a given size.
// All arithmetic is signed 64-bit, so nothing wraps.
class StructurePlacement
{
public:
    // Refused (nothing of the template may be placed) when the template's top-left corner lies
    // left of or above the world, or its declared extent reaches past the right or bottom edge. A
    // right edge exactly on the world's width fits.
    static std::optional<StructurePlacement> Fit(const StructureTemplate& structure, int64_t targetX,
                                                 int64_t targetY, uint32_t worldWidth, uint32_t worldHeight);

    // The world cell of a template cell; nothing when it falls outside the world (a cell or a
    // station recorded outside the template's declared extent), which the placer skips.
    std::optional<StructureCell> CellOf(int32_t px, int32_t py) const;

    // Calls fn(layer, cell, id, data) for every block of the template that lands in the world,
    // layers 0, 1, 2 in turn, records in file order.
    void ForEachBlock(
        const StructureTemplate& structure,
        const std::function<void(int layer, StructureCell cell, uint16_t id, uint8_t data)>& fn) const;

    int64_t OriginX() const { return originX; }
    int64_t OriginY() const { return originY; }

private:
    int64_t originX = 0; // the world cell of template cell (0, 0)
    int64_t originY = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// What stamping a chest does to one of its 36 slots.
struct ChestSlotFill
{
    enum class Action
    {
        Leave, // the roll failed: the slot keeps what it holds
        Fill,  // put `entry` (a named item, quantity at least 1) into the slot
        Empty, // the slot is emptied (no entry for it, or an entry without an item)
    };
    Action action = Action::Empty;
    const StructureTemplate::ChestEntry* entry = nullptr; // for Fill
};

// A slot's entry goes in when its chance is at least the roll (a roll of 0 to 99 live, 0 to 100
// during generation, so 100 % always passes).
bool ChestRollPasses(float chance, int roll);

// Decides the 36 slots of a stamped chest. `roll` is called once per entry, in slot order, so the
// caller chooses the random source (the live world and the generator each use their own); slots
// past the entries are emptied without a roll. The item's own limits (a registered name, the
// stack size) are the slot's to check when it takes the item.
std::array<ChestSlotFill, StructureTemplate::kChestSlots> PlanChest(const StructureTemplate::Chest& chest,
                                                                    const std::function<int()>& roll);
