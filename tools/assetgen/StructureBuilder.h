#pragma once
// Authoring of the structure templates: a template is drawn as rows of characters per layer, each
// character standing for a block (id and data byte) by a legend, then written with the game's
// own template writer. A cell that is never painted is left as the world has it when the template
// is stamped; Air painted on purpose carves the world.
#include "world/StructureTemplate.h"
#include "world/blocks/BlockId.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen::structures
{
struct Tile
{
    uint16_t id = BlockId::Air;
    uint8_t data = 0;
};

// Map characters to tiles. A space is never in a legend: it always means "not painted".
using Legend = std::map<char, Tile>;

class Builder
{
public:
    // A template of width x height cells whose anchor is the cell (anchorX, anchorY).
    Builder(int width, int height, int anchorX, int anchorY);

    int Width() const { return width; }
    int Height() const { return height; }
    int AnchorX() const { return anchorX; }
    int AnchorY() const { return anchorY; }

    void Set(int layer, int x, int y, Tile tile);
    void Fill(int layer, int x, int y, int w, int h, Tile tile);
    // Forgets a painted cell (the world keeps what it has there).
    void Unset(int layer, int x, int y);
    std::optional<Tile> Get(int layer, int x, int y) const;

    // Paints rows of characters with the first character of the first row at (x, y). A character
    // the legend does not hold is an authoring mistake and throws.
    void Paint(int layer, int x, int y, std::initializer_list<std::string_view> rows, const Legend& legend);

    // Stations; their cells must hold their blocks (the tests check that they do).
    void AddChest(int x, int y, std::vector<StructureTemplate::ChestEntry> entries);
    void AddWarp(int x, int y, std::string name);
    void AddXpDropper(int x, int y, int amount);
    void AddItemDropper(int x, int y, std::string item, int amount);
    void AddSpawner(int x, int y, std::string mob);

    // The template: the painted cells of each layer row by row, top to bottom, left to right.
    StructureTemplate Build() const;
    // Writes "Structures/{name}.bin" below the Assets folder; throws when it cannot.
    void Save(const std::filesystem::path& assets, const std::string& name) const;

private:
    size_t Index(int x, int y) const;

    int width, height, anchorX, anchorY;
    std::vector<std::optional<Tile>> cells[StructureTemplate::kLayers];
    StructureTemplate stations;
};
} // namespace assetgen::structures
