// Items lying on the ground are saved with the world and come back where they lay, a staff with
// its spells and the one chosen; a damaged file of drops is set aside, never saved over.
#include "level/GroundItems.h"
#include "DiskWorld.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <tuple>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using worldtest::DiskWorld;

namespace
{
// The path is relative to the working folder, so it is meaningful only while the fixture's
// temporary folder is in force.
std::filesystem::path DropsFile()
{
    return DiskWorld::Folder() / GroundItems::kFileName;
}

// name, count, spells, cell x, cell y (rounded to a tenth) of every live drop, in list order.
using Drop = std::tuple<std::string, uint32_t, std::optional<SpellSet>, int, int>;
// The static_cast relies on the type tag checked just before it, and each live drop must have a
// body. Positions become whole tenths so that tuples compare exactly: a body at x 100.04 gives
// 1000. Because the result keeps list order, comparing two of them also checks the order of the
// drops.
std::vector<Drop> DropsOf(World& world)
{
    std::vector<Drop> drops;
    for (const auto& entity : world.GetEntities().Entities())
        if (entity->alive && entity->type == EntityType::CollectItem)
        {
            const auto& drop = static_cast<const CollectItem&>(*entity);
            const b2Vec2 p = drop.body->GetPosition();
            drops.emplace_back(drop.itemName, drop.count, drop.spells, static_cast<int>(std::lround(p.x * 10.0f)),
                               static_cast<int>(std::lround(p.y * 10.0f)));
        }
    return drops;
}

// The order of the members matters: the temporary folder must exist before DiskWorld's constructor
// writes the header and region files into it. DiskWorld writes no file of drops, so each test
// starts without one.
class GroundItemsFile : public ::testing::Test
{
protected:
    TempWorkDir dir{false};
    DiskWorld disk;
};
} // namespace

TEST_F(GroundItemsFile, DropsLyingAroundAtTheSaveComeBackWithTheWorld)
{
    // Declared outside the block so that it outlives the first world, which is destroyed before
    // the second one loads.
    std::vector<Drop> saved;
    {
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
        EntityList& entities = world.GetEntities();
        ASSERT_NE(entities.Add<CollectItem>(100.0f, 38.0f, testsupport::Items(), "Block_Sand", 7), nullptr);
        ASSERT_NE(entities.Add<CollectItem>(140.25f, 20.5f, testsupport::Items(), "Iron_Helmet", 1), nullptr);
        CollectItem* staff =
            entities.Add<CollectItem>(300.0f, 39.0f, testsupport::Items(), "Magical_Stick_Sugilite", 1);
        ASSERT_NE(staff, nullptr);
        // These flags read differently backwards, so a reversed order would show in the
        // comparison.
        staff->spells = SpellSet{{true, true, false, true, false}, 2};
        // A drop picked up (dead) in the same frame is not saved.
        entities.Add<CollectItem>(120.0f, 38.0f, testsupport::Items(), "Raw_Iron", 3)->alive = false;
        saved = DropsOf(world);
        // Four drops were added and DropsOf skips the dead one, leaving three. This also keeps the
        // later comparison from passing on two empty lists.
        ASSERT_EQ(saved.size(), 3u);
        ASSERT_TRUE(world.Save());
        world.Abandon();
    }
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
    EXPECT_EQ(DropsOf(world), saved);
    // Saved again unchanged, the file is the same.
    const std::string file = ReadFile(DropsFile());
    ASSERT_TRUE(world.Save());
    EXPECT_EQ(ReadFile(DropsFile()), file);
    world.Abandon();
}

// One bad entry is enough to have the whole file set aside, yet the good entries beside it are
// still restored.
TEST_F(GroundItemsFile, ADamagedFileIsSetAsideAndWhatCanBeReadComesBack)
{
    const std::string good = R"({"itemName": "Block_Sand", "quantity": 4, "x": 100, "y": 38})";
    struct Case
    {
        const char* what;
        std::string text;
        // Live drops expected after loading: 0 when the text as a whole is unusable, 1 when only
        // the entry beside the good one is.
        size_t restored;
    };
    const Case cases[] = {
        {"not JSON", "[{\"itemName\": ", 0},
        {"not a list", "{\"itemName\": \"Block_Sand\"}", 0},
        {"an unknown item beside a good one", "[" + good + R"(, {"itemName": "Nothing", "quantity": 1, "x": 1, "y": 1}])", 1},
        {"a drop without its place", "[" + good + R"(, {"itemName": "Block_Sand", "quantity": 2}])", 1},
        {"a place that is no number", "[" + good + R"(, {"itemName": "Block_Sand", "quantity": 2, "x": "a", "y": 1}])", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the copy set aside by the previous case has to go first.
        // On the first pass there is none, and remove then just returns false.
        std::filesystem::remove(DropsFile().string() + ".bad");
        WriteFile(DropsFile(), c.text);
        World world{testsupport::Services()};
        // Capturing starts before Init because the refusal is reported during loading.
        CaptureOutput out;
        ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
        EXPECT_EQ(DropsOf(world).size(), c.restored);
        EXPECT_NE(out.Out().find("Refused ground items " + DropsFile().string()), std::string::npos) << out.Out();
        EXPECT_EQ(ReadFile(DropsFile().string() + ".bad"), c.text) << "kept byte for byte";
        // The next save writes what was restored, beside the file set aside.
        ASSERT_TRUE(world.Save());
        EXPECT_EQ(ReadFile(DropsFile().string() + ".bad"), c.text);
        world.Abandon();
    }
}

TEST_F(GroundItemsFile, AWorldSavedWithoutTheFileOpensWithNoDrops)
{
    // Guards the premise: if the fixture ever wrote this file, the test would no longer cover a
    // missing one.
    ASSERT_FALSE(std::filesystem::exists(DropsFile()));
    World world{testsupport::Services()};
    CaptureOutput out;
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
    EXPECT_TRUE(DropsOf(world).empty());
    // A missing file is a normal state, not damage, so nothing is reported or set aside.
    EXPECT_EQ(out.Out().find("Refused"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(DropsFile().string() + ".bad"));
    world.Abandon();
}
