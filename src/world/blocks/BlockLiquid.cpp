/*
 * Moves water and lava through the grid one cell at a time, with the block id naming the liquid
 * and the data byte holding how much of it the cell has. An update first tries to fall; a cell
 * that finds room below stops there, and any other goes on to Spread and then Meet. A cell that is
 * chosen to receive liquid is marked in the caller's map, so its own update does not move that
 * liquid again. Resting repeats the same tests without writing, so a change to the flow rules has
 * to be made in both places.
 */
#include "world/blocks/BlockLiquid.h"

#include "engine/Random.h"
#include "engine/SoundPlayer.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
constexpr int kSpreadReach = 4;
constexpr uint8_t kObsidianLevel = 7; // from this level on, meeting the other liquid hardens

void PlaySfx(Torvane::SoundPlayer& sounds, const std::string& sound)
{
    // A missing sound file is not worth a log line per bubble.
    std::error_code ec;
    // The error_code overload does not throw: a lookup that fails counts as a missing file.
    if (std::filesystem::exists("Assets/" + sound, ec)) sounds.Play(sound, Torvane::SoundType::SFX, 1.0f);
}

// Row-major index, unique per cell while x stays below the width: in a world 1000 cells wide, (3,
// 2) gives 2 * 1000 + 3 = 2003.
uint64_t Key(const BlockHost& host, int32_t x, int32_t y)
{
    return static_cast<uint64_t>(y) * host.GetWidth() + static_cast<uint64_t>(x);
}
} // namespace

bool BlockLiquid::IsLiquid(uint16_t blockId)
{
    return blockId == BlockId::Water || blockId == BlockId::Lava;
}

void BlockLiquid::Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    if (!IsLiquid(id)) return;
    const uint8_t level = data;
    // A liquid cell with nothing in it would still block the Air tests, so it is turned into real
    // Air.
    if (level == 0)
    {
        host.SetBlock(BlockId::Air, x, y, 0, 0);
        return;
    }
    // Runs ahead of the check on `updated`, so lava that has just received liquid can still
    // bubble.
    if (id == BlockId::Lava) Bubble(host, x, y);
    if (updated.count(Key(host, x, y))) return;

    // Writes what is left in this cell: Air once it is empty.
    auto keep = [&](int rest)
    {
        if (rest <= 0)
            host.SetBlock(BlockId::Air, x, y, 0, 0);
        else
            host.SetBlock(id, x, y, 0, static_cast<uint8_t>(rest));
    };

    // Falling first: as much as the cell below can take.
    if (static_cast<uint32_t>(y) + 1 < host.GetHeight())
    {
        const auto below = static_cast<uint16_t>(y + 1);
        const CellRead cell = host.Map().Read(x, below, 0);
        // A cell that is not in memory reads as Air: the write below is refused and nothing moves.
        const uint16_t belowId = cell.Loaded() ? cell.id : static_cast<uint16_t>(BlockId::Air);
        const uint8_t belowLevel = belowId == BlockId::Air ? 0 : cell.data;
        if ((belowId == BlockId::Air || IsLiquid(belowId)) && belowLevel < kFullLevel)
        {
            // Level 6 over level 12: min(15 - 12, 6) = 3 moves, the lower cell fills to 15 and
            // this one keeps 3.
            const int amount = std::min<int>(kFullLevel - belowLevel, level);
            const bool wrote = host.SetBlock(id, x, below, 0, static_cast<uint8_t>(belowLevel + amount));
            // This cell gives up its share only once the lower one has taken it; otherwise a
            // refused write would lose liquid.
            if (wrote) keep(level - amount);
            updated[Key(host, x, below)] = true;
            return;
        }
    }

    Spread(host, x, y, level, updated);
    // Comes last, so its write replaces whatever level Spread has just left here.
    Meet(host, x, y, level);
}

void BlockLiquid::Bubble(BlockHost& host, uint16_t x, uint16_t y)
{
    // The y == 0 test has to come first, as y - 1 would wrap to the far end of the range in 16
    // bits.
    if (y == 0 || host.GetBlock(x, static_cast<uint16_t>(y - 1), 0).id != BlockId::Air) return;
    Torvane::Random& random = host.Services().random;
    if (random.Below(50) != 0) return;
    if (random.Below(5) == 0)
        PlaySfx(host.Services().sounds,
                "Sounds/Effects/Blocks/Lava/Pop_" + std::to_string(random.Below(4)) + ".ogg");
    host.EmitParticles(BlockHost::Particles::LavaBubble, {x + 0.5f, static_cast<float>(y)}, 1);
}

// The cell's own level plays no part: a fuller neighbour can be the target too, and liquid then
// flows back from it. The comparison is strict, so the nearest of equally low cells wins: levels
// 6, 4, 4, 9 give the second cell.
int32_t BlockLiquid::SpreadTarget(BlockHost& host, uint16_t x, uint16_t y, int dir, int& bestLevel)
{
    int32_t best = -1;
    bestLevel = kFullLevel;
    for (int i = 1; i <= kSpreadReach; ++i)
    {
        const int32_t cx = x + i * dir;
        if (cx < 0 || cx >= static_cast<int32_t>(host.GetWidth())) break;
        const CellRead cell = host.Map().Read(cx, y, 0);
        const uint16_t cellId = cell.Loaded() ? cell.id : static_cast<uint16_t>(BlockId::Air);
        // Something that is neither Air nor liquid is a wall: cells behind it are out of reach.
        if (cellId != BlockId::Air && !IsLiquid(cellId)) break;
        const uint8_t cellLevel = cell.Loaded() ? cell.data : 0;
        // A full cell cannot take more but does not block the way, so liquid can pass through it
        // to a lower cell behind.
        if (cellLevel >= kFullLevel) continue;
        if (cellLevel < bestLevel)
        {
            best = cx;
            bestLevel = cellLevel;
        }
    }
    return best;
}

void BlockLiquid::Spread(BlockHost& host, uint16_t x, uint16_t y, uint8_t level, UpdatedCells& updated)
{
    const int dir = host.Services().random.Below(2) == 0 ? 1 : -1;
    int bestLevel = 0;
    const int32_t best = SpreadTarget(host, x, y, dir, bestLevel);
    if (best < 0) return;

    const int total = level + bestLevel;
    const auto target = static_cast<uint16_t>(best);
    updated[Key(host, target, y)] = true;
    // The odd unit goes to the target: 5 and 2 make 7, so 4 go there and 3 stay. A lone unit
    // beside Air therefore moves over whole and leaves Air here. As the target is at most 14, the
    // larger half is at most 15.
    if (!host.SetBlock(id, target, y, 0, static_cast<uint8_t>(total / 2 + total % 2))) return;
    if (total / 2 == 0)
        host.SetBlock(BlockId::Air, x, y, 0, 0);
    else
        host.SetBlock(id, x, y, 0, static_cast<uint8_t>(total / 2));
}

bool BlockLiquid::BesideTheOther(BlockHost& host, uint16_t x, uint16_t y) const
{
    const uint16_t other = id == BlockId::Water ? BlockId::Lava : BlockId::Water;
    // Signed 32-bit coordinates let the cells past the left and top edges show up as -1 and be
    // skipped below. The cell underneath is not looked at.
    const int32_t neighbours[3][2] = {{x, y - 1}, {x - 1, y}, {x + 1, y}};
    for (const auto& [nx, ny] : neighbours)
    {
        if (nx < 0 || ny < 0 || nx >= static_cast<int32_t>(host.GetWidth()) ||
            ny >= static_cast<int32_t>(host.GetHeight()))
            continue;
        const CellRead cell = host.Map().Read(nx, ny, 0);
        if (cell.Loaded() && cell.id == other) return true;
    }
    return false;
}

void BlockLiquid::Meet(BlockHost& host, uint16_t x, uint16_t y, uint8_t level)
{
    if (!BesideTheOther(host, x, y)) return;
    // Either liquid hardens from level 7 up. Below that, water vanishes, while shallow lava has no
    // branch of its own and stays as it is.
    if (level >= kObsidianLevel)
    {
        PlaySfx(host.Services().sounds, "Sounds/Effects/Blocks/Lava/Extinguish.ogg");
        host.SetBlock(BlockId::Obsidian, x, y, 0, 0);
    }
    else if (id == BlockId::Water)
    {
        host.SetBlock(BlockId::Air, x, y, 0, 0);
    }
}

bool BlockLiquid::Resting(BlockHost& host, uint16_t x, uint16_t y, uint8_t level) const
{
    if (!IsLiquid(id) || level == 0) return false;
    if (id == BlockId::Lava && y > 0 && host.GetBlock(x, static_cast<uint16_t>(y - 1), 0).id == BlockId::Air)
        return false;
    if (static_cast<uint32_t>(y) + 1 < host.GetHeight())
    {
        const CellRead below = host.Map().Read(x, y + 1, 0);
        // Not in memory: the fall is refused, and the update ends there.
        if (!below.Loaded()) return true;
        const uint8_t belowLevel = below.id == BlockId::Air ? 0 : below.data;
        if ((below.id == BlockId::Air || IsLiquid(below.id)) && belowLevel < kFullLevel) return false;
    }
    // A side whose target is not in memory refuses the write.
    for (const int dir : {1, -1})
    {
        int targetLevel = 0;
        const int32_t target = SpreadTarget(host, x, y, dir, targetLevel);
        // A target in memory counts as activity whatever its level, even if evening out would
        // leave both levels the same.
        if (target >= 0 && host.Map().Read(target, y, 0).Loaded()) return false;
    }
    return !BesideTheOther(host, x, y);
}

float BlockLiquid::GetUpdateInterval() const
{
    return id == BlockId::Lava ? 0.1f : 0.05f;
}

sf::IntRect BlockLiquid::LevelFrame(uint8_t level)
{
    // Level 6 gives k = 9, so column 2 of row 1, at (128, 64); level 1 gives k = 14, at (0, 128).
    const int k = kFullLevel - std::min(level, kFullLevel);
    return {64 * (k % 7), 64 * (k / 7), 64, 64};
}

void BlockLiquid::ApplyTextureRect(BlockHost& host, Chunk&, sf::Sprite& sprite, sf::Vector2i worldPos,
                                   sf::Vector2i, int layer, uint8_t variant)
{
    const auto x = static_cast<uint16_t>(worldPos.x);
    const auto y = static_cast<uint16_t>(worldPos.y);
    // The bottom row has no cell below to test, so the sprite keeps the rectangle it came with.
    if (static_cast<uint32_t>(y) + 1 >= host.GetHeight()) return;
    // Only the top cell of a body of liquid that rests on something shows its own level; liquid
    // under more liquid, or falling through air, is drawn full.
    const bool sameAbove = host.GetBlock(x, static_cast<uint16_t>(y - 1), layer).id == id;
    const bool airBelow = host.GetBlock(x, static_cast<uint16_t>(y + 1), layer).id == BlockId::Air;
    const bool surface = !sameAbove && !airBelow;
    sprite.setTextureRect(LevelFrame(surface ? variant : kFullLevel));
}
