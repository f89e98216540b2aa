// World generation, props: plants and growths go to layer 2 only where their floor or ceiling
// allows, with the variants each kind may take.
#include "GenTestKit.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

namespace
{
// A flat world 256 columns wide whose layer 0 is painted the same in every column.
struct PropWorld : gentest::FlatWorld
{
    explicit PropWorld(int32_t biome = 5) : gentest::FlatWorld(256, 0.0f, 0.0f, 0.0f, biome) {}

    // `column` lists the cells from row `top` down; above stays air, below is stone to the bottom
    // (so that the column's last cell makes no ceiling).
    void PaintColumns(int top, const std::string& column)
    {
        for (int y = top; y < 2048; y++)
        {
            const size_t i = (size_t)(y - top);
            Paint(0, y, std::string(256, i < column.size() ? column[i] : '#'));
        }
    }

    uint16_t Prop(int x, int y) const { return generator.GetId(x, y, 2); }
    uint8_t Data(int x, int y) const { return generator.GetData(x, y, 2); }

    // Share of columns with prop `id` at row y.
    double Share(int y, uint16_t id) const
    {
        int n = 0;
        for (int x = 0; x < 256; x++)
            n += Prop(x, y) == id;
        return n / 256.0;
    }
};
} // namespace

TEST(PropStage, FloorsGetTheirPlantsAndGrowths)
{
    struct Case
    {
        const char* name;
        std::string column; // from row 600
        uint16_t prop;      // expected at row 599, over the floor

        double shareMin, shareMax;
        int dataMax;
    };
    const Case cases[] = {
        {"grass plant", "G##", 74, 0.38, 0.62, 11},         {"snow plant", "N##", 76, 0.38, 0.62, 11},
        {"stone cave floor", "###", 81, 0.1, 0.3, 2},       {"deep stone cave floor", "DDD", 83, 0.1, 0.3, 4},
        {"demon stone cave floor", "XXX", 85, 0.1, 0.3, 3},
    };
    for (const Case& c : cases)
    {
        PropWorld world;
        world.PaintColumns(600, c.column);
        world.generator.PlaceProps();
        const int y = 599;
        const double share = world.Share(y, c.prop);
        EXPECT_GE(share, c.shareMin) << c.name;
        EXPECT_LE(share, c.shareMax) << c.name;
        for (int x = 0; x < 256; x++)
        {
            if (world.Prop(x, y) == c.prop)
            {
                EXPECT_LE(world.Data(x, y), c.dataMax) << c.name;
            }
            // Nothing else anywhere in the column: a grass plant never also gets a cave growth.
            for (int row = 0; row < 2048; row++)
                if (row != y)
                {
                    EXPECT_EQ(world.Prop(x, row), 0) << c.name << " row " << row;
                }
            EXPECT_TRUE(world.Prop(x, y) == 0 || world.Prop(x, y) == c.prop) << c.name;
        }
    }
}

TEST(PropStage, SeaFloorPlants)
{
    // Two cells of water: a plant of variant 0 only.
    {
        PropWorld world;
        world.PaintColumns(598, "WWS#");
        world.generator.PlaceProps();
        EXPECT_GT(world.Share(599, 79), 0.3);
        for (int x = 0; x < 256; x++)
            if (world.Prop(x, 599) == 79)
            {
                EXPECT_EQ(world.Data(x, 599), 0);
            }
    }
    // Deep water in a kelp forest: only the tall kinds, and every 13 is the foot of a stem of 14s
    // ending in a 15, at least three cells high.
    for (int32_t biome : {10, 9})
    {
        PropWorld world(biome);
        world.PaintColumns(560, std::string(40, 'W') + "S#");
        world.generator.PlaceProps();
        int tall = 0, plants = 0;
        for (int x = 0; x < 256; x++)
        {
            if (world.Prop(x, 599) != 79) continue;
            plants++;
            const int data = world.Data(x, 599);
            if (biome == 10)
            {
                EXPECT_GE(data, 11) << x;
            }
            EXPECT_LE(data, 13);
            if (data != 13) continue;
            tall++;
            int y = 598;
            while (world.Prop(x, y) == 79 && world.Data(x, y) == 14)
                y--;
            EXPECT_EQ(world.Prop(x, y), 79) << x;
            EXPECT_EQ(world.Data(x, y), 15) << x;
            EXPECT_LE(y, 597) << "a tall plant has at least three cells";
            EXPECT_EQ(world.Prop(x, y - 1), 0);
        }
        EXPECT_GT(plants, 80);
        if (biome == 10)
        {
            EXPECT_GT(tall, 20);
        }
    }
}

TEST(PropStage, CeilingGrowths)
{
    struct Case
    {
        char ceiling;
        uint16_t prop;
    };
    for (const Case& c : {Case{'#', 81}, Case{'D', 83}, Case{'X', 85}})
    {
        PropWorld world;
        // Ground at 600, a cave from 610 to 629 under a ceiling of three cells.
        world.PaintColumns(600,
                           std::string(10, c.ceiling) + std::string(20, '.') + std::string(3, c.ceiling));
        world.generator.PlaceProps();
        int hanging = 0;
        for (int x = 0; x < 256; x++)
        {
            if (world.Prop(x, 610) != c.prop) continue;
            hanging++;
            const int data = world.Data(x, 610);
            if (c.prop == 81)
            {
                EXPECT_EQ(data, 4);
            }
            if (c.prop == 85)
            {
                EXPECT_EQ(data, 5);
            }
            if (c.prop != 83) continue;
            // A deep growth is a single 7, or a run of 6s that ends in a 7.
            int y = 610;
            while (world.Prop(x, y) == 83 && world.Data(x, y) == 6)
                y++;
            EXPECT_EQ(world.Prop(x, y), 83) << x;
            EXPECT_EQ(world.Data(x, y), 7) << x;
            EXPECT_EQ(world.Prop(x, y + 1) == 83 && world.Data(x, y + 1) == 7, false);
        }
        EXPECT_GT(hanging, 20) << c.prop;
    }
}

TEST(PropStage, AirUnderALiquidIsNotACeiling)
{
    PropWorld world;
    world.PaintColumns(600, "WWWWW....#");
    world.generator.PlaceProps();
    for (int x = 0; x < 256; x++)
        for (int y = 600; y < 608; y++) // 608 sits on the stone floor and may get a growth
            EXPECT_EQ(world.Prop(x, y), 0) << x << ", " << y;
}

// Every prop of a generated world sits where its kind may be placed.
TEST(PropStage, PropsOfAGeneratedWorldFollowTheirRules)
{
    testsupport::TempWorkDir folder(false);
    WorldSettings settings = gentest::NarrowSettings(1024, 31337);
    WorldGenerator generator;
    sf::Image map;
    testsupport::CaptureOutput quiet;
    ASSERT_TRUE(generator.Generate(settings, map));

    auto main = [&](int x, int y) -> int { return y >= 0 && y < 2048 ? generator.GetId(x, y, 0) : -1; };
    auto prop = [&](int x, int y) -> int { return y >= 0 && y < 2048 ? generator.GetId(x, y, 2) : -1; };
    auto data = [&](int x, int y) { return (int)generator.GetData(x, y, 2); };
    auto floor = [](int id) { return id > 0 && id != 11 && id != 12; };
    int checked = 0;
    for (int y = 0; y < 2048; y++)
        for (int x = 0; x < 1024; x++)
        {
            const int p = prop(x, y);
            if (p == 0) continue;
            checked++;
            const int d = data(x, y), here = main(x, y), above = main(x, y - 1), below = main(x, y + 1);
            EXPECT_TRUE(here == 0 || here == 11 || here == 12)
                << "prop in a solid cell at " << x << ", " << y;
            bool ok = false;
            switch (p)
            {
            case 74:
                ok = below == 2 && d <= 11;
                break;
            case 76:
                ok = below == 8 && d <= 11;
                break;
            case 79:
                ok = here == 11 &&
                     ((d <= 13 && floor(below)) || ((d == 14 || d == 15) && prop(x, y + 1) == 79 &&
                                                    (data(x, y + 1) == 13 || data(x, y + 1) == 14)));
                break;
            case 81:
                ok = (d == 4 && above == 3 && here == 0) || (d <= 2 && below == 3 && here == 0);
                break;
            case 83:
                ok = (d <= 4 && below == 4 && here == 0) ||
                     ((d == 6 || d == 7) && here == 0 &&
                      (above == 4 || (prop(x, y - 1) == 83 && data(x, y - 1) == 6)));
                break;
            case 85:
                ok = (d == 5 && above == 5 && here == 0) || (d <= 3 && below == 5 && here == 0);
                break;
            default:
                break;
            }
            EXPECT_TRUE(ok) << "prop " << p << " data " << d << " at " << x << ", " << y;
        }
    EXPECT_GT(checked, 1000);
    // Layers 0 and 1 carry no data of their own yet.
    for (int y = 0; y < 2048; y += 7)
        for (int x = 0; x < 1024; x++)
            ASSERT_EQ(generator.GetData(x, y, 0) | generator.GetData(x, y, 1), 0);
}
