/*
 * Keeps one row-major grid of optional tiles per layer, where an empty optional marks a cell that
 * was never painted. Painting calls write into these grids, while the Add calls collect station
 * records in a separate template; Build merges the two and Save writes the result. Painted cells
 * and station positions pass one bounds check that throws. Within a layer, later paint replaces
 * earlier paint.
 */
#include "StructureBuilder.h"

#include "AssetGen.h"

#include <stdexcept>

namespace assetgen::structures
{
Builder::Builder(int width, int height, int anchorX, int anchorY)
    : width(width), height(height), anchorX(anchorX), anchorY(anchorY)
{
    // Must precede the sizing below: a negative width cast to size_t would become a huge count.
    if (width <= 0 || height <= 0 || anchorX < 0 || anchorY < 0 || anchorX >= width || anchorY >= height)
        throw std::runtime_error("structure: the anchor must lie inside the template");
    for (auto& layer : cells)
        layer.assign(static_cast<size_t>(width) * height, std::nullopt);
}

size_t Builder::Index(int x, int y) const
{
    // Without the x test, x = 21, y = 0 in a 21-wide grid would give 21, the first cell of row 1.
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::runtime_error("structure: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") lies outside the template");
    return static_cast<size_t>(y) * width + x;
}

void Builder::Set(int layer, int x, int y, Tile tile)
{
    cells[layer][Index(x, y)] = tile;
}

void Builder::Fill(int layer, int x, int y, int w, int h, Tile tile)
{
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            Set(layer, xx, yy, tile);
}

void Builder::Unset(int layer, int x, int y)
{
    cells[layer][Index(x, y)].reset();
}

std::optional<Tile> Builder::Get(int layer, int x, int y) const
{
    // Outside cells read as unpainted instead of throwing, so callers can probe past the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    return cells[layer][Index(x, y)];
}

void Builder::Paint(int layer, int x, int y, std::initializer_list<std::string_view> rows,
                    const Legend& legend)
{
    int row = 0;
    for (std::string_view line : rows)
    {
        for (size_t i = 0; i < line.size(); ++i)
        {
            const char c = line[i];
            // A space keeps whatever an earlier call painted there, so drawings can be layered.
            if (c == ' ') continue;
            const auto found = legend.find(c);
            if (found == legend.end())
                throw std::runtime_error(std::string("structure: no block for the character '") + c + "'");
            Set(layer, x + static_cast<int>(i), y + row, found->second);
        }
        ++row;
    }
}

void Builder::AddChest(int x, int y, std::vector<StructureTemplate::ChestEntry> entries)
{
    // Called only for its bounds check; the chest's block has to be painted separately.
    Index(x, y);
    stations.chests.push_back({x, y, std::move(entries)});
}

void Builder::AddWarp(int x, int y, std::string name)
{
    Index(x, y);
    stations.warps.push_back({x, y, std::move(name)});
}

void Builder::AddXpDropper(int x, int y, int amount)
{
    Index(x, y);
    stations.xpDroppers.push_back({x, y, amount});
}

void Builder::AddItemDropper(int x, int y, std::string item, int amount)
{
    Index(x, y);
    stations.itemDroppers.push_back({x, y, std::move(item), amount});
}

void Builder::AddSpawner(int x, int y, std::string mob)
{
    Index(x, y);
    stations.spawners.push_back({x, y, std::move(mob)});
}

StructureTemplate Builder::Build() const
{
    // Works on a copy, so the builder can be painted further and built again.
    StructureTemplate t = stations;
    t.anchorX = anchorX;
    t.anchorY = anchorY;
    t.sizeX = width;
    t.sizeY = height;
    for (int layer = 0; layer < StructureTemplate::kLayers; ++layer)
    {
        t.layers[layer].clear();
        // Painted Air yields an entry like any other tile; only empty cells are skipped.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const auto& tile = cells[layer][static_cast<size_t>(y) * width + x])
                    t.layers[layer].push_back({x, y, tile->id, tile->data});
    }
    return t;
}

void Builder::Save(const std::filesystem::path& assets, const std::string& name) const
{
    const std::filesystem::path path = Prepare(assets, "Structures/" + name + ".bin");
    if (!Build().Write(path)) throw std::runtime_error("structure: could not write " + path.string());
}
} // namespace assetgen::structures
