// Structure templates: how long reading them takes (world generation reads hundreds), and a
// preview renderer for looking at them.
//   build/bench/bench_structures                       runs the benchmarks
//   build/bench/bench_structures --preview <folder>    writes one PNG per template and a few
//                                                      scenes that put them together in place
// Previews draw the real block pictures at 16 pixels per cell (the art's own pixels), layer 1
// darkened as the game draws it. Cells a template leaves alone show a grey checker, cells it
// carves out a pale blue; the anchor is outlined red, chests yellow, spawners magenta, warps cyan
// and droppers green.
#include "BenchServices.h"
#include "level/World.h"
#include "world/StructureTemplate.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Root for both the templates (below Structures) and the block pictures, whose paths TextureOf()
// appends to it.
const fs::path kAssets = CINDRAKE_ASSETS_DIR;
// Must divide 64: DrawCell() steps through the pictures by 64 / kPixels, here every fourth pixel.
constexpr int kPixels = 16; // per cell in a preview

// Names are paths below Structures with forward slashes and no extension, so "Trees/Oak/Oak_0.bin"
// gives "Trees/Oak/Oak_0", the form Stamp() and LoadOrDie() expect. They are sorted because a
// directory walk has no fixed order, and benchmarks and previews should come out in the same order
// every run.
std::vector<std::string> TemplateNames()
{
    std::vector<std::string> names;
    const fs::path root = kAssets / "Structures";
    std::error_code ec;
    // The error_code forms do not throw: a missing folder gives an empty list, and an error on the
    // way ends the walk with the names found so far.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".bin")
        {
            std::string name = fs::relative(it->path(), root).generic_string();
            // Cuts the four characters of ".bin", which the extension test above guarantees are
            // there.
            names.push_back(name.substr(0, name.size() - 4));
        }
    std::sort(names.begin(), names.end());
    return names;
}

// Ends the whole process with status 1 when a template cannot be read. Stamp() is the lenient
// counterpart: it leaves such a template out and goes on.
StructureTemplate LoadOrDie(const std::string& name)
{
    auto t = StructureTemplate::Read(kAssets / "Structures" / (name + ".bin"), name);
    if (!t)
    {
        std::cerr << "cannot read " << name << "\n";
        std::exit(1);
    }
    return *t;
}

void BM_ReadTemplate(benchmark::State& state, std::string name)
{
    // Built ahead of the loop so that only the reading is timed. DoNotOptimize keeps the unused
    // result from being optimised away.
    const fs::path path = kAssets / "Structures" / (name + ".bin");
    for (auto _ : state)
        benchmark::DoNotOptimize(StructureTemplate::Read(path, name));
}

// A scene: a piece of world with a backdrop, some templates stamped into it, drawn to a PNG.
class Scene
{
public:
    // Coordinates are world cells with y growing downwards. The rectangle must lie inside the
    // 2048-cell world and must not start below zero, because chunk numbers are cast to uint16_t.
    Scene(int left, int top, int width, int height) : left(left), top(top), width(width), height(height)
    {
        world.SetSize(2048);
        world.MakeRegions();
        world.Map().Picture().create(2048, World::kHeight);
        // Both ends are inclusive so that partly covered chunks are made too: the mine scene, x
        // 150 to 249 and y 280 to 349, gets chunks 4 to 7 across and 8 to 10 down.
        for (int cy = top / 32; cy <= (top + height) / 32; ++cy)
            for (int cx = left / 32; cx <= (left + width) / 32; ++cx)
            {
                Chunk* chunk = world.GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
                for (Chunk::Layer& layer : chunk->layers)
                {
                    // Set() and Id() index these arrays without checking their size, so they must
                    // be full length before the chunk counts as loaded.
                    layer.ids.assign(Chunk::kCells, 0);
                    layer.data.assign(Chunk::kCells, 0);
                }
                chunk->loaded = chunk->generated = true;
            }
        touched.assign(static_cast<size_t>(width) * height, 0);
    }

    // Writes straight into the chunk's arrays, not through World::SetBlock. The shift picks the
    // chunk and the mask the cell in it: x = 200 is cell 8 of chunk 6. A write outside the loaded
    // chunks is dropped, so a template may stick out of the scene.
    void Set(int x, int y, int layer, uint16_t id, uint8_t data = 0)
    {
        Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
        if (!chunk || !chunk->loaded) return;
        const int index = Chunk::Index(x & 31, y & 31);
        chunk->layers[layer].ids[index] = id;
        chunk->layers[layer].data[index] = data;
    }

    // Cells outside the loaded chunks read as 0, like cells nothing was written to.
    uint16_t Id(int x, int y, int layer)
    {
        Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
        return chunk && chunk->loaded ? chunk->layers[layer].ids[Chunk::Index(x & 31, y & 31)] : 0;
    }

    // Backdrop: rows from `ground` down are `groundId` (with the same wall behind), rows above
    // are `aboveId` (Air or Water).
    void Backdrop(int ground, uint16_t groundId, uint16_t aboveId = BlockId::Air, uint16_t topId = 0)
    {
        // Overwrites what is there, so it has to come before any Stamp(). It leaves `touched`
        // alone: backdrop cells do not count as covered by a template.
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
            {
                if (y >= ground)
                {
                    // The top block replaces only the front of the first ground row; the wall
                    // behind it stays groundId.
                    const uint16_t id = (y == ground && topId) ? topId : groundId;
                    Set(x, y, 0, id);
                    Set(x, y, 1, groundId);
                }
                else if (aboveId)
                    Set(x, y, 0, aboveId, 15);
            }
    }

    // (x, y) is where the template's anchor goes. Templates are stamped over one another: where
    // two write the same cell, the later one wins, so the order of calls matters.
    void Stamp(const std::string& name, int x, int y)
    {
        const auto loaded = StructureTemplate::Read(kAssets / "Structures" / (name + ".bin"), name);
        if (!loaded) return;
        const StructureTemplate& t = *loaded;
        const auto placement = StructurePlacement::Fit(t, x, y, world.GetWidth(), world.GetHeight());
        if (!placement)
        {
            std::cerr << name << " does not fit at " << x << ", " << y << "\n";
            return;
        }
        placement->ForEachBlock(t,
                                [&](int layer, StructureCell cell, uint16_t id, uint8_t data)
                                {
                                    Set(cell.x, cell.y, layer, id, data);
                                    // Air written to the front layer is a cell the template carves
                                    // out, which Save() paints in its own colour.
                                    if (id == BlockId::Air && layer == 0) Touch(cell.x, cell.y, 1);
                                });
        auto mark = [&](int32_t px, int32_t py, sf::Color c)
        {
            // Marker positions are in the template's own cells; CellOf() turns them into world
            // cells, and those without a place are left out.
            if (auto cell = placement->CellOf(px, py)) marks.push_back({cell->x, cell->y, c});
        };
        for (const auto& c : t.chests)
            mark(c.x, c.y, sf::Color::Yellow);
        for (const auto& s : t.spawners)
            mark(s.x, s.y, sf::Color::Magenta);
        for (const auto& w : t.warps)
            mark(w.x, w.y, sf::Color::Cyan);
        for (const auto& d : t.xpDroppers)
            mark(d.x, d.y, sf::Color::Green);
        for (const auto& d : t.itemDroppers)
            mark(d.x, d.y, sf::Color::Green);
        // Added last so that the red outline is drawn over another mark of this template on the
        // same cell.
        marks.push_back({static_cast<int>(x), static_cast<int>(y), sf::Color::Red});
        // Bit value 2 goes to every cell the template's rectangle covers, whatever the template
        // does there. A carved cell therefore ends up as 3, and 0 means no template reached it.
        for (int py = 0; py < t.sizeY; ++py)
            for (int px = 0; px < t.sizeX; ++px)
                if (auto cell = placement->CellOf(px, py)) Touch(cell->x, cell->y, 2);
    }

    // `checker`: cells no template covers show a checker instead of the backdrop.
    void Save(const fs::path& file, bool checker)
    {
        // Call this once everything is stamped, as it draws the world as it stands. At 16 pixels a
        // cell the mine scene of 100 x 70 cells becomes 1600 x 1120 pixels.
        sf::Image image;
        image.create(static_cast<unsigned>(width * kPixels), static_cast<unsigned>(height * kPixels));
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
            {
                const uint8_t t = touched[static_cast<size_t>(y - top) * width + (x - left)];
                sf::Color base = sf::Color(150, 190, 230);
                if (checker && t == 0) base = ((x + y) & 1) ? sf::Color(70, 70, 74) : sf::Color(84, 84, 88);
                // Tested after the checker so that carving decides the colour in both modes.
                if (t & 1) base = sf::Color(200, 225, 245);
                for (int py = 0; py < kPixels; ++py)
                    for (int px = 0; px < kPixels; ++px)
                        image.setPixel((x - left) * kPixels + px, (y - top) * kPixels + py, base);
                // Back to front: the wall layer first, then layer 0, then layer 2, each blended
                // over what is already in the image.
                for (int layer : {1, 0, 2})
                    DrawCell(image, x, y, layer);
            }
        // Outlines come after all the cells, or a neighbouring block drawn later could not be told
        // from them and the cell's own block would cover them.
        for (const Mark& m : marks)
        {
            const int x0 = (m.x - left) * kPixels, y0 = (m.y - top) * kPixels;
            // A mark can lie outside the scene when its template sticks out, and setPixel does not
            // check its coordinates.
            if (x0 < 0 || y0 < 0 || x0 + kPixels > width * kPixels || y0 + kPixels > height * kPixels)
                continue;
            for (int i = 0; i < kPixels; ++i)
            {
                image.setPixel(x0 + i, y0, m.colour);
                image.setPixel(x0 + i, y0 + kPixels - 1, m.colour);
                image.setPixel(x0, y0 + i, m.colour);
                image.setPixel(x0 + kPixels - 1, y0 + i, m.colour);
            }
        }
        fs::create_directories(file.parent_path());
        image.saveToFile(file.string());
    }

private:
    struct Mark
    {
        // World cells, not pixels; Save() subtracts the scene's corner.
        int x, y;
        sf::Color colour;
    };

    void Touch(int x, int y, uint8_t bit)
    {
        // Needed although Set() has its own test: the loaded chunks usually reach further than the
        // scene, while `touched` covers the scene's rectangle exactly.
        if (x < left || y < top || x >= left + width || y >= top + height) return;
        touched[static_cast<size_t>(y - top) * width + (x - left)] |= bit;
    }

    // Each picture is loaded once per scene. One that fails to load is stored as a magenta square,
    // so it shows up in the preview and is not tried again. The returned reference stays valid as
    // more are added, since a std::map does not move its elements.
    const sf::Image& TextureOf(const Block& block)
    {
        const std::string path = block.GetTexturePath();
        auto found = textures.find(path);
        if (found == textures.end())
        {
            sf::Image image;
            if (!image.loadFromFile((kAssets / path).string())) image.create(64, 64, sf::Color::Magenta);
            found = textures.emplace(path, image).first;
        }
        return found->second;
    }

    void DrawCell(sf::Image& image, int x, int y, int layer)
    {
        Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
        const uint16_t id = Id(x, y, layer);
        // Also guards the use of `chunk` below: Id() finds a block only in a loaded chunk, so past
        // this point the pointer is not null.
        if (id == BlockId::Air) return;
        Block& block = BenchBlocks().GetBlock(id);
        if (!block.visible) return;
        sf::Sprite sprite;
        // The chunk itself chooses which part of the picture the cell shows; the sprite serves
        // only to carry that rectangle back.
        chunk->UpdateCellTexture(static_cast<uint8_t>(x & 31), static_cast<uint8_t>(y & 31), sprite, world,
                                 layer);
        const sf::IntRect rect = sprite.getTextureRect();
        const sf::Image& tex = TextureOf(block);
        // Darkens the wall layer to about 56 %: a channel of 200 becomes 112.
        const float tint = layer == 1 ? 144.0f / 255.0f : 1.0f;
        const int step = 64 / kPixels;
        for (int py = 0; py < kPixels; ++py)
            for (int px = 0; px < kPixels; ++px)
            {
                const unsigned sx = static_cast<unsigned>(rect.left + px * step);
                const unsigned sy = static_cast<unsigned>(rect.top + py * step);
                // Pixels outside the picture are skipped because getPixel does not check. A
                // negative coordinate has become a huge unsigned one and is caught by the same
                // test.
                if (sx >= tex.getSize().x || sy >= tex.getSize().y) continue;
                const sf::Color src = tex.getPixel(sx, sy);
                if (src.a == 0) continue;
                const unsigned ix = static_cast<unsigned>((x - left) * kPixels + px);
                const unsigned iy = static_cast<unsigned>((y - top) * kPixels + py);
                const sf::Color dst = image.getPixel(ix, iy);
                const float a = src.a / 255.0f;
                // Ordinary alpha blending with the tint on the source only. On layer 1, a source
                // of 200 at alpha 128 over 100 gives about 56.7 + 49.8, stored as 106.
                auto mix = [&](uint8_t s, uint8_t d)
                { return static_cast<uint8_t>(s * tint * a + d * (1.0f - a)); };
                image.setPixel(ix, iy, sf::Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b)));
            }
    }

    World world{BenchServices()};
    int left, top, width, height;
    std::vector<uint8_t> touched; // bit 0: carved to Air, bit 1: inside a template
    std::vector<Mark> marks;
    std::map<std::string, sf::Image> textures;
};

void PreviewEach(const fs::path& out)
{
    for (const std::string& name : TemplateNames())
    {
        const StructureTemplate t = LoadOrDie(name);
        const int margin = 2;
        // Two cells of checker show on every side: a template of 10 x 8 cells gets a scene of 14 x
        // 12. Starting near 64 keeps the margin clear of negative coordinates.
        Scene scene(64 - margin, 64 - margin, t.sizeX + 2 * margin, t.sizeY + 2 * margin);
        // Adding the anchor puts the template's top left cell, not its anchor, at (64, 64).
        scene.Stamp(name, 64 + t.anchorX, 64 + t.anchorY);
        std::string file = name;
        // Flattens the name so that all previews land in one folder: "Trees/Oak/Oak_0" becomes
        // "Trees_Oak_Oak_0.png".
        std::replace(file.begin(), file.end(), '/', '_');
        scene.Save(out / (file + ".png"), true);
        std::cout << name << ": " << t.sizeX << " x " << t.sizeY << ", anchor (" << t.anchorX << ", "
                  << t.anchorY << "), " << t.BlockCount() << " cells, " << t.chests.size() << " chests\n";
    }
}

// The templates put together the way world generation places them.
void PreviewScenes(const fs::path& out)
{
    {
        // A mountain with a mine: the entrance on the surface, the well under it, then pieces
        // 11 cells apart.
        const int x = 200, g = 300;
        Scene scene(x - 50, g - 20, 100, 70);
        scene.Backdrop(g, BlockId::Stone, BlockId::Air, BlockId::Snow);
        scene.Stamp("MineShaft/Mine_Entrance", x, g - 1);
        scene.Stamp("MineShaft/Mine_Well", x, g + 10);
        const struct
        {
            // Offsets in cells from the entrance's column and the ground row: {-22, 32} puts an
            // anchor at (178, 332).
            int dx, dy;
            const char* name;
        } pieces[] = {
            {0, 21, "MineShaft/Mine_Part1_0"},   {-11, 21, "MineShaft/Mine_Part2_0"},
            {-22, 21, "MineShaft/Mine_Part5_1"}, {-33, 21, "MineShaft/Mine_Part3_0"},
            {11, 21, "MineShaft/Mine_Part6_0"},  {22, 21, "MineShaft/Mine_Part2_1"},
            {33, 21, "MineShaft/Mine_Part4_0"},  {0, 32, "MineShaft/Mine_Part6_1"},
            {-11, 32, "MineShaft/Mine_Part3_1"}, {11, 32, "MineShaft/Mine_Part5_0"},
            {22, 32, "MineShaft/Mine_Part4_1"},  {11, 43, "MineShaft/Mine_Part1_1"},
            {-22, 32, "MineShaft/Mine_Part1_0"}, {-22, 43, "MineShaft/Mine_Part6_0"},
        };
        for (const auto& p : pieces)
            scene.Stamp(p.name, x + p.dx, g + p.dy);
        scene.Save(out / "Scene_Mine.png", false);
    }
    {
        // The sea complex under the abyss floor, its boss room over the last piece, and the
        // lone ruins on the sea floor.
        const int x = 300, g = 400;
        Scene scene(x - 150, g - 40, 300, 110);
        scene.Backdrop(g, BlockId::Sand_Stone, BlockId::Water, BlockId::Sand);
        scene.Stamp("Marine/Marine_Entry", x, g - 1);
        scene.Stamp("Marine/Marine_1", x, g + 20);
        scene.Stamp("Marine/Marine_2", x - 21, g + 20);
        scene.Stamp("Marine/Marine_3", x - 42, g + 20);
        scene.Stamp("Marine/Marine_5", x + 21, g + 20);
        scene.Stamp("Marine/Marine_4", x + 42, g + 20);
        scene.Stamp("Marine/Marine_1", x, g + 41);
        scene.Stamp("Marine/Marine_1", x + 21, g + 41);
        // Same anchor as the piece before it, so it must follow that piece to write over it.
        scene.Stamp("Marine/Marine_Boss", x + 21, g + 41);
        scene.Stamp("Marine/MarineStructs_0", x - 110, g - 1);
        scene.Stamp("Marine/MarineStructs_1", x + 100, g - 1);
        scene.Save(out / "Scene_Marine.png", false);
    }
    {
        // The castle in the demon stone under the hell floor, then the same castle after the boss
        // was summoned (door closed) and after it was beaten (door open, portal lit).
        const int x = 300, y = 1800;
        Scene scene(x - 110, y - 60, 220, 130);
        scene.Backdrop(y - 40, BlockId::Demon_Stone);
        scene.Stamp("AidoneusCastle/AidoneusCastle", x - 50, y);
        scene.Stamp("AidoneusCastle/AidoneusCastle", x + 50, y);
        // The three stamps share one anchor and replace each other's cells, so the picture shows
        // the last state, with the door open and the portal in place.
        scene.Stamp("AidoneusCastle/AidoneusDoorClose", x + 50, y - 1);
        scene.Stamp("AidoneusCastle/AidoneusDoorOpen", x + 50, y - 1);
        scene.Stamp("Creator/CreatorPortal", x + 50, y - 1);
        scene.Save(out / "Scene_Castle.png", false);
    }
    {
        // One row per tree kind on its ground.
        const char* kinds[] = {"Oak/Oak_", "Spruce/Spruce_", "SnowySpruce/SnowySpruce_", "Palm/Palm_"};
        const uint16_t grounds[] = {BlockId::Grass, BlockId::Grass, BlockId::Snow, BlockId::Sand};
        for (int k = 0; k < 4; ++k)
        {
            const int g = 300;
            Scene scene(100, g - 18, 80, 21);
            scene.Backdrop(g, BlockId::Dirt, BlockId::Air, grounds[k]);
            // Six trees 12 cells apart have their anchors at x = 106 to 166, inside the scene's
            // 100 to 179.
            for (int i = 0; i < 6; ++i)
                scene.Stamp(std::string("Trees/") + kinds[k] + std::to_string(i), 106 + i * 12, g - 1);
            scene.Save(out / ("Scene_Trees_" + std::to_string(k) + ".png"), false);
        }
    }
    {
        // A chain of hell pieces on an uneven hell floor, abutting as the generator places them.
        const int g = 1690;
        Scene scene(100, g - 30, 150, 40);
        scene.Backdrop(g, BlockId::Demon_Stone);
        int x = 105;
        // Cells to the next anchor, indexed by piece number. The anchors fall at 105, 137, 159,
        // 176, 208 and 225, and the chain ends at 247, just inside the scene's right side at 250.
        const int advance[] = {32, 22, 17};
        for (int k : {0, 1, 2, 0, 2, 1})
        {
            scene.Stamp("Hell/Hell_" + std::to_string(k), x, g);
            x += advance[k];
        }
        scene.Save(out / "Scene_Hell.png", false);
    }
    {
        const int g = 300;
        Scene scene(100, g - 16, 80, 24);
        scene.Backdrop(g, BlockId::Dirt, BlockId::Air, BlockId::Grass);
        // These two are anchored in the ground row itself, not in the row above it as the trees
        // are.
        scene.Stamp("Spawn/Spawn", 115, g);
        scene.Stamp("Spawn/SpawnChest", 150, g);
        scene.Save(out / "Scene_Spawn.png", false);
    }
    {
        // No backdrop: the island hangs in empty cells, which show the plain sky colour as the
        // checker is off.
        Scene scene(100, 170, 120, 60);
        scene.Stamp("Creator/CreatorIsland", 160, 200);
        scene.Save(out / "Scene_Island.png", false);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Asked for before anything is timed, so that set-up done on a first call stays out of the
    // figures.
    BenchBlocks();
    // Without a folder after it, --preview is not taken here and the program goes on to the
    // benchmarks.
    if (argc >= 3 && std::string(argv[1]) == "--preview")
    {
        PreviewEach(argv[2]);
        PreviewScenes(argv[2]);
        return 0;
    }
    // The templates are known only at run time, so they are registered here and not with the
    // BENCHMARK macro. This must happen before the run starts; each one can be picked by name with
    // --benchmark_filter, for example "Read/Spawn/Spawn".
    for (const std::string& name : TemplateNames())
        benchmark::RegisterBenchmark(("Read/" + name).c_str(), BM_ReadTemplate, name);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
