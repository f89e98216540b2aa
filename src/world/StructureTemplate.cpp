/*
 * Turns a structure's bytes into a StructureTemplate and back, and works out where its blocks land
 * and what its chests receive. Load and Read fetch a file for Parse, which takes fields through a
 * Reader whose first failure sticks. Write saves what Serialize builds with a Writer once
 * WriteProblem finds nothing. Parse and Serialize must keep the same field order, as the format
 * has no tags or offsets. For stamping, Fit makes a placement, CellOf maps template cells through
 * it, and PlanChest decides the chest slots.
 */
#include "world/StructureTemplate.h"

#include "engine/SafeFile.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <limits>

namespace
{
// Smallest size of each record in the file, used to refuse a count the rest of the file could
// never hold before anything is allocated for it.
constexpr uint64_t kBlockBytes = 4 + 4 + 2 + 1;
// These sizes must follow the record layouts in Parse and Serialize. One set too large would make
// Count refuse files that are whole.
constexpr uint64_t kChestBytes = 4 + 4 + 4;
// The 8 is a string's length prefix with no bytes after it, the least a string can take, so an
// entry needs at least 8 + 4 + 4 = 16 bytes.
constexpr uint64_t kChestEntryBytes = 8 + 4 + 4;
constexpr uint64_t kWarpBytes = 4 + 4 + 8;
constexpr uint64_t kXpDropperBytes = 4 + 4 + 4;
constexpr uint64_t kItemDropperBytes = 4 + 4 + 8 + 4;
constexpr uint64_t kSpawnerBytes = 4 + 4 + 8;

// Reads the file front to back. The first failure stops everything and says what and where.
class Reader
{
public:
    // Keeps a view and not a copy, so the buffer must outlive the Reader. The strings it hands out
    // are copies and may outlive both.
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool Failed() const { return !problem.empty(); }
    const std::string& Problem() const { return problem; }

    // Reads `size` bytes, lowest first, whatever the byte order of the machine. After a failure it
    // gives 0 and does not move, so callers may read several fields and check Failed once at the
    // end.
    uint64_t Unsigned(int size)
    {
        if (Failed()) return 0;
        if (bytes.size() - pos < static_cast<uint64_t>(size))
        {
            Fail("the file ends early at byte " + std::to_string(pos));
            return 0;
        }
        // The bytes 34 12 00 00 give 0x1234. The cast to unsigned char keeps a byte of 0x80 or
        // more from being sign-extended over the higher bits.
        uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        pos += size;
        return value;
    }

    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4))); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }

    // Copies the bits as they are, so any pattern passes, NaN included; ChestRollPasses has to
    // cope with that.
    float F32()
    {
        const uint32_t raw = U32();
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    std::string String()
    {
        const size_t at = pos;
        const uint64_t length = Unsigned(8);
        if (Failed()) return {};
        // The length is checked against the limit before the bytes left, so an absurd length is
        // reported as such and not as a file that ends early. Exactly 4096 bytes is accepted.
        if (length > StructureTemplate::kMaxStringBytes)
        {
            Fail("a string of " + std::to_string(length) + " bytes at byte " + std::to_string(at) +
                 " is longer than " + std::to_string(StructureTemplate::kMaxStringBytes));
            return {};
        }
        if (bytes.size() - pos < length)
        {
            Fail("the file ends early at byte " + std::to_string(pos));
            return {};
        }
        std::string value(bytes.substr(pos, length));
        pos += length;
        return value;
    }

    // A record count, refused when the rest of the file cannot hold that many records.
    uint32_t Count(uint64_t recordBytes)
    {
        // Kept so that the message names where the count starts, not the byte after it. With 25
        // bytes left behind the count and records of 11 bytes, 25 / 11 gives 2, so a count of 3 is
        // refused. Records with longer strings can still run out later, which the reads themselves
        // then report.
        const size_t at = pos;
        const uint32_t count = U32();
        if (Failed()) return 0;
        if (count > (bytes.size() - pos) / recordBytes)
        {
            Fail("a count of " + std::to_string(count) + " at byte " + std::to_string(at) +
                 " is more than the rest of the file holds");
            return 0;
        }
        return count;
    }

private:
    void Fail(std::string what)
    {
        // Only the first problem is kept, since it is the one that tells where the file went
        // wrong.
        if (problem.empty()) problem = std::move(what);
    }

    std::string_view bytes;
    // Never passes bytes.size(), because each read checks what is left before it advances. The
    // unsigned subtractions bytes.size() - pos rely on this and would wrap otherwise.
    size_t pos = 0;
    std::string problem;
};

// The counterpart of Reader: each method appends to `out` in the layout the Reader method of the
// same name takes. It checks no limits, so WriteProblem has to pass the template first.
class Writer
{
public:
    void Unsigned(uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    void I32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }
    void U32(uint32_t v) { Unsigned(v, 4); }
    void U16(uint16_t v) { Unsigned(v, 2); }
    void U8(uint8_t v) { Unsigned(v, 1); }
    void F32(float v)
    {
        uint32_t raw;
        std::memcpy(&raw, &v, sizeof raw);
        U32(raw);
    }
    void String(const std::string& s)
    {
        Unsigned(s.size(), 8);
        out += s;
    }

    std::string out;
};

std::string CellText(int32_t x, int32_t y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// What keeps a template from being written so that it reads back the same; empty when nothing.
std::string WriteProblem(const StructureTemplate& t)
{
    // The same limit as in Reader::String, with 4096 itself allowed, so a string accepted here is
    // not refused for its length when read.
    auto tooLong = [](const std::string& s) { return s.size() > StructureTemplate::kMaxStringBytes; };
    // Counts are stored in 32 bits; a larger one would be cut by the casts in Serialize and the
    // records after it would be read out of step.
    auto tooMany = [](size_t n) { return n > std::numeric_limits<uint32_t>::max(); };
    if (tooLong(t.version)) return "the version is longer than 4096 bytes";
    for (const auto& layer : t.layers)
        if (tooMany(layer.size())) return "a layer holds too many cells";
    if (tooMany(t.chests.size()) || tooMany(t.warps.size()) || tooMany(t.xpDroppers.size()) ||
        tooMany(t.itemDroppers.size()) || tooMany(t.spawners.size()))
        return "too many stations";
    for (const auto& chest : t.chests)
    {
        // Parse keeps only the first 36 entries, so a longer chest would come back shorter than it
        // was written.
        if (chest.entries.size() > StructureTemplate::kChestSlots)
            return "the chest at " + CellText(chest.x, chest.y) + " has " +
                   std::to_string(chest.entries.size()) + " entries, more than its 36 slots";
        for (const auto& entry : chest.entries)
            if (tooLong(entry.item)) return "an item name is longer than 4096 bytes";
    }
    for (const auto& warp : t.warps)
        if (tooLong(warp.name)) return "a warp name is longer than 4096 bytes";
    for (const auto& dropper : t.itemDroppers)
        if (tooLong(dropper.item)) return "an item name is longer than 4096 bytes";
    for (const auto& spawner : t.spawners)
        if (tooLong(spawner.mob)) return "a mob name is longer than 4096 bytes";
    return {};
}
} // namespace

std::filesystem::path StructureTemplate::PathOf(const std::string& name)
{
    // A relative path, so it is found from the working directory of the process.
    return std::filesystem::path("Assets/Structures/" + name + ".bin");
}

std::optional<StructureTemplate> StructureTemplate::Load(const std::string& name)
{
    return Read(PathOf(name), name);
}

std::optional<StructureTemplate> StructureTemplate::Read(const std::filesystem::path& path,
                                                         const std::string& name)
{
    // With the error code, a failed lookup gives false instead of throwing. A missing file, a
    // folder and a failed read all end in the same message below.
    std::error_code ec;
    const bool isFile = std::filesystem::is_regular_file(path, ec);
    // The game's own assets: an asset tree made of links is still read.
    std::optional<std::string> bytes =
        isFile ? Torvane::ReadWholeFile(path, Torvane::kMaxSaveFileBytes, nullptr, Torvane::Links::Follow)
               : std::nullopt;
    if (!bytes)
    {
        std::cout << "Failed to open Structure file at: " << std::quoted(path.string()) << std::endl;
        return std::nullopt;
    }
    return Parse(*bytes, name);
}

std::optional<StructureTemplate> StructureTemplate::Parse(std::string_view bytes, const std::string& name)
{
    Reader in(bytes);
    StructureTemplate t;
    std::vector<std::string> notices; // printed only when the template is accepted
    // Reads the problem from `in` at the moment it is called, so it is only meant for use after
    // Failed has turned true.
    auto damaged = [&]()
    {
        std::cout << "Structure: " << name << " is damaged (" << in.Problem()
                  << "), please re-export from the Editor!" << std::endl;
        return std::nullopt;
    };

    t.version = in.String();
    if (in.Failed()) return damaged();
    // Checked before any other field, because the layout that follows is only known for this
    // version.
    if (t.version != kVersion)
    {
        std::cout << "Structure: " << name << " is on version: " << t.version
                  << ", please re-export from the Editor!" << std::endl;
        return std::nullopt;
    }
    t.anchorX = in.I32();
    t.anchorY = in.I32();
    t.sizeX = in.I32();
    t.sizeY = in.I32();

    for (auto& layer : t.layers)
    {
        const uint32_t count = in.Count(kBlockBytes);
        // Count has already bounded the number by the bytes left, so a damaged count cannot ask
        // for an allocation out of proportion to the file.
        layer.resize(count);
        for (BlockCell& cell : layer)
        {
            cell.x = in.I32();
            cell.y = in.I32();
            cell.id = in.U16();
            cell.data = in.U8();
        }
        if (in.Failed()) return damaged();
    }

    t.chests.resize(in.Count(kChestBytes));
    for (Chest& chest : t.chests)
    {
        chest.x = in.I32();
        chest.y = in.I32();
        const uint32_t entries = in.Count(kChestEntryBytes);
        // A chest has 36 slots: entries past them are read, to stay in step with the file, and
        // dropped.
        if (entries > kChestSlots)
            notices.push_back("Structure: " + name + " has a chest at " + CellText(chest.x, chest.y) +
                              " with " + std::to_string(entries) + " entries, only the first 36 are used");
        chest.entries.reserve(std::min<size_t>(entries, kChestSlots));
        // Stops at the first failed read, so a cut file does not run through the rest of a large
        // count adding blank entries.
        for (uint32_t i = 0; i < entries && !in.Failed(); ++i)
        {
            ChestEntry entry;
            entry.item = in.String();
            entry.quantity = in.I32();
            entry.chance = in.F32();
            if (i < kChestSlots) chest.entries.push_back(std::move(entry));
        }
        if (in.Failed()) return damaged();
    }

    // The four sections from here share one check at the end. Once a read fails, Count gives 0 for
    // each later section and the loops over them do nothing.
    t.warps.resize(in.Count(kWarpBytes));
    for (Warp& warp : t.warps)
    {
        warp.x = in.I32();
        warp.y = in.I32();
        warp.name = in.String();
    }
    t.xpDroppers.resize(in.Count(kXpDropperBytes));
    for (XpDropper& dropper : t.xpDroppers)
    {
        dropper.x = in.I32();
        dropper.y = in.I32();
        dropper.amount = in.I32();
    }
    t.itemDroppers.resize(in.Count(kItemDropperBytes));
    for (ItemDropper& dropper : t.itemDroppers)
    {
        dropper.x = in.I32();
        dropper.y = in.I32();
        dropper.item = in.String();
        dropper.amount = in.I32();
    }
    t.spawners.resize(in.Count(kSpawnerBytes));
    for (Spawner& spawner : t.spawners)
    {
        spawner.x = in.I32();
        spawner.y = in.I32();
        spawner.mob = in.String();
    }
    // Nothing has left this function yet, so a failure even in the last spawner drops the whole
    // template and its notices.
    if (in.Failed()) return damaged();
    for (const std::string& notice : notices)
        std::cout << notice << std::endl;
    return t;
}

std::optional<std::string> StructureTemplate::Serialize() const
{
    // Refused before the first byte is made, so the size casts below lose nothing and a caller
    // gets either the full bytes or none.
    if (const std::string problem = WriteProblem(*this); !problem.empty())
    {
        std::cout << "Structure cannot be written: " << problem << std::endl;
        return std::nullopt;
    }
    Writer out;
    out.String(version);
    out.I32(anchorX);
    out.I32(anchorY);
    out.I32(sizeX);
    out.I32(sizeY);
    for (const auto& layer : layers)
    {
        out.U32(static_cast<uint32_t>(layer.size()));
        for (const BlockCell& cell : layer)
        {
            out.I32(cell.x);
            out.I32(cell.y);
            out.U16(cell.id);
            out.U8(cell.data);
        }
    }
    out.U32(static_cast<uint32_t>(chests.size()));
    for (const Chest& chest : chests)
    {
        out.I32(chest.x);
        out.I32(chest.y);
        out.U32(static_cast<uint32_t>(chest.entries.size()));
        for (const ChestEntry& entry : chest.entries)
        {
            out.String(entry.item);
            out.I32(entry.quantity);
            out.F32(entry.chance);
        }
    }
    out.U32(static_cast<uint32_t>(warps.size()));
    for (const Warp& warp : warps)
    {
        out.I32(warp.x);
        out.I32(warp.y);
        out.String(warp.name);
    }
    out.U32(static_cast<uint32_t>(xpDroppers.size()));
    for (const XpDropper& dropper : xpDroppers)
    {
        out.I32(dropper.x);
        out.I32(dropper.y);
        out.I32(dropper.amount);
    }
    out.U32(static_cast<uint32_t>(itemDroppers.size()));
    for (const ItemDropper& dropper : itemDroppers)
    {
        out.I32(dropper.x);
        out.I32(dropper.y);
        out.String(dropper.item);
        out.I32(dropper.amount);
    }
    out.U32(static_cast<uint32_t>(spawners.size()));
    for (const Spawner& spawner : spawners)
    {
        out.I32(spawner.x);
        out.I32(spawner.y);
        out.String(spawner.mob);
    }
    // `out.out` is a member of a local and not a local itself, so without the move the whole
    // buffer would be copied into the result.
    return std::move(out.out);
}

bool StructureTemplate::Write(const std::filesystem::path& path) const
{
    // Serialized in full before the path is touched, so a refused template leaves an existing file
    // as it was.
    const std::optional<std::string> bytes = Serialize();
    if (!bytes)
    {
        std::cout << "Failed to write Structure file at: " << std::quoted(path.string()) << std::endl;
        return false;
    }
    return Torvane::WriteFileAtomic(path, *bytes);
}

size_t StructureTemplate::BlockCount() const
{
    // Sums the block records of the layers; stations do not enter the sum.
    return layers[0].size() + layers[1].size() + layers[2].size();
}

std::optional<StructurePlacement> StructurePlacement::Fit(const StructureTemplate& structure, int64_t targetX,
                                                          int64_t targetY, uint32_t worldWidth,
                                                          uint32_t worldHeight)
{
    StructurePlacement p;
    // The anchor is subtracted so that it lands on the target: target x 100 with anchor x 3 puts
    // template column 0 at 97. With a size of 10 the right edge is 107, which fits a world 107
    // wide but not one 106 wide.
    p.originX = targetX - structure.anchorX;
    p.originY = targetY - structure.anchorY;
    p.width = worldWidth;
    p.height = worldHeight;
    // Only the corner and the declared size are tested here. Records may lie outside that size, so
    // CellOf tests each cell again.
    if (p.originX < 0 || p.originY < 0) return std::nullopt;
    if (p.originX + structure.sizeX > p.width || p.originY + structure.sizeY > p.height) return std::nullopt;
    return p;
}

std::optional<StructureCell> StructurePlacement::CellOf(int32_t px, int32_t py) const
{
    const int64_t x = originX + px;
    const int64_t y = originY + py;
    // The 0xFFFF limits hold whatever the world's size, since the result is 16 bits wide: without
    // them 65536 would turn into cell 0. Negative template cells are fine as long as the sum is in
    // the world: origin 97 and px -2 give 95.
    if (x < 0 || y < 0 || x >= width || y >= height || x > 0xFFFF || y > 0xFFFF) return std::nullopt;
    return StructureCell{static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
}

void StructurePlacement::ForEachBlock(
    const StructureTemplate& structure,
    const std::function<void(int layer, StructureCell cell, uint16_t id, uint8_t data)>& fn) const
{
    for (int layer = 0; layer < StructureTemplate::kLayers; ++layer)
        for (const StructureTemplate::BlockCell& block : structure.layers[layer])
            if (const std::optional<StructureCell> cell = CellOf(block.x, block.y))
                fn(layer, *cell, block.id, block.data);
}

bool ChestRollPasses(float chance, int roll)
{
    // A chance of 25 passes the rolls 0 to 25 and fails from 26 on. A NaN chance fails against
    // every roll, as comparisons with NaN are false.
    return chance >= static_cast<float>(roll);
}

std::array<ChestSlotFill, StructureTemplate::kChestSlots> PlanChest(const StructureTemplate::Chest& chest,
                                                                    const std::function<int()>& roll)
{
    // Each slot starts as Empty with no entry, which is what the slots past the last entry keep.
    std::array<ChestSlotFill, StructureTemplate::kChestSlots> plan{};
    for (size_t i = 0; i < plan.size() && i < chest.entries.size(); ++i)
    {
        const StructureTemplate::ChestEntry& entry = chest.entries[i];
        // The roll is drawn before the item is looked at, so an entry without an item uses one too
        // and can still end as Leave. For 3 of an item at chance 50, a roll of 60 gives Leave and
        // 40 gives Fill; with quantity 0, 40 gives Empty.
        if (!ChestRollPasses(entry.chance, roll()))
            plan[i].action = ChestSlotFill::Action::Leave;
        else if (entry.item.empty() || entry.quantity < 1)
            plan[i].action = ChestSlotFill::Action::Empty;
        else
            plan[i] = {ChestSlotFill::Action::Fill, &entry};
    }
    // Fill slots point into `chest.entries`, so the plan must not outlive the chest or a change to
    // its entries.
    return plan;
}
