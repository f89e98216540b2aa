// Liquid unification: every connected body of liquid in layer 0 becomes one liquid, whichever it
// holds more of (water on a tie), so that no body starts with water and lava touching.
#include "world/LoadingStatus.h"
#include "world/blocks/BlockId.h"
#include "world/gen/WorldGenerator.h"

#include <algorithm>
#include <deque>

namespace
{
bool IsLiquid(uint16_t id)
{
    return id == BlockId::Water || id == BlockId::Lava;
}

// Cells as 16-bit coordinates packed x then y.
uint32_t Pack(int x, int y)
{
    // Both coordinates must stay below 65536, or y would spill into the bits of x. Cell (3, 5)
    // packs to 0x00030005, and the flood below unpacks it with >> 16 and & 0xFFFF.
    return (uint32_t(x) << 16) | uint32_t(y);
}
} // namespace

// Flood-fills from each liquid cell not yet visited, counting water and lava, then rewrites the
// whole body. Only cells inside the clamped w x h corner are counted or changed, even where a body
// runs on past its edge.
void WorldGenerator::UnifyLiquids(int w, int h)
{
    ReportLoading(loading, "loading.gen.unify");
    w = std::clamp(w, 0, width);
    h = std::clamp(h, 0, height);
    const size_t wordsPerRow = ((size_t)w + 63) / 64;
    std::vector<uint64_t> visited(wordsPerRow * h, 0);
    // Returns true only on a cell's first visit, so testing and claiming are one step.
    auto mark = [&](int x, int y)
    {
        uint64_t& word = visited[(size_t)y * wordsPerRow + (x >> 6)];
        const uint64_t bit = uint64_t(1) << (x & 63);
        const bool was = word & bit;
        word |= bit;
        return !was;
    };

    std::deque<uint32_t> queue;
    std::vector<uint32_t> body;
    for (int y = 0; y < h; y++)
    {
        for (int x = 0; x < w; x++)
        {
            const uint16_t id = layers[0].ids[y][x];
            if (!IsLiquid(id) || !mark(x, y)) continue;

            body.clear();
            size_t water = 0, lava = 0;
            queue.push_back(Pack(x, y));
            while (!queue.empty())
            {
                const uint32_t cell = queue.front();
                queue.pop_front();
                body.push_back(cell);
                const int cx = int(cell >> 16);
                const int cy = int(cell & 0xFFFF);
                if (layers[0].ids[cy][cx] == BlockId::Water)
                    water++;
                else
                    lava++;
                const int nx[4] = {cx + 1, cx - 1, cx, cx};
                const int ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; k++)
                {
                    if (nx[k] < 0 || nx[k] >= w || ny[k] < 0 || ny[k] >= h) continue;
                    if (!IsLiquid(layers[0].ids[ny[k]][nx[k]])) continue;
                    // Marked when queued, not when popped: a cell reached from two neighbours
                    // would otherwise enter the body twice and skew the counts.
                    if (mark(nx[k], ny[k])) queue.push_back(Pack(nx[k], ny[k]));
                }
            }
            // Decided only once the queue is empty, as the counts need the original ids. With 3
            // water and 3 lava, 3 < 3 is false and water wins.
            const uint16_t liquid = water < lava ? BlockId::Lava : BlockId::Water;
            for (const uint32_t cell : body)
                layers[0].ids[cell & 0xFFFF][cell >> 16] = liquid;
        }
    }
}
