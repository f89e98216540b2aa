// The registry and its catalogue: what every other part of the game names items by.
#include "items/Armor.h"
#include "items/ItemInteract.h"
#include "items/ItemRegistry.h"
#include "items/ItemStack.h"
#include "items/MaterialItems.h"
#include "items/Weapon.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
namespace T = ItemTypeCode;

// Has no state of its own and only groups the tests, which read the registry from testsupport. A
// test that changes a registry has to make its own, as the last one does.
class Catalogue : public ::testing::Test
{
};

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // Searching backwards from position 0 can only match at the start, so the rest of the string
    // is not scanned. An empty prefix matches everything.
    return s.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    // The length is checked first because the subtraction is unsigned: with a suffix longer than
    // the string it would wrap to a huge position, and compare would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Strip(std::string s, const std::string& prefix, const std::string& suffix = "")
{
    // Either part is removed only where it is present, so a name without it passes through
    // unchanged. The suffix is looked for in what the prefix left: Block_Iron_Ore becomes Iron_Ore
    // and then Iron.
    if (StartsWith(s, prefix)) s = s.substr(prefix.size());
    if (!suffix.empty() && EndsWith(s, suffix)) s = s.substr(0, s.size() - suffix.size());
    return s;
}

// The texture path each group's rule gives; the exceptions are listed on their own.
std::string PathByRule(const Item& item)
{
    const std::string& n = item.name;
    // The folder follows from the item's type code and not from its name: Block_Torch is
    // registered as Equipment, for example, so this rule would send it to the weapons and it needs
    // an entry among the exceptions.
    switch (item.GetType())
    {
    case T::Smeltable:
        return "Item/Materials/Raw/" + Strip(n, "Raw_") + ".png";
    case T::Moldable:
        return "Item/Materials/Ingot/" + Strip(n, "Ingot_") + ".png";
    case T::BlockItem:
        return "Item/Block/Floor/" + Strip(n, "Block_") + ".png";
    case T::Ore:
        return "Item/Block/Ore/" + Strip(n, "Block_", "_Ore") + ".png";
    case T::Equipment:
    case T::Magie:
        return "Item/Weapons/" + n + ".png";
    // Only the ending _Head is dropped: Wood_Pickaxe_Head uses Wood_Pickaxe.png, while
    // Vanadium_Ball keeps its full name.
    case T::MEquipment:
        return "Item/Materials/Utils/" + Strip(n, "", "_Head") + ".png";
    case T::Chestplate:
    case T::Helmet:
    case T::Necklace:
        return "Item/Armor/" + n + ".png";
    case T::Material:
    case T::Ingredients:
        return "Item/Ingredients/" + n + ".png";
    // Reached by the hammer, the buckets and the summoning items. A new type without a case of its
    // own ends up here as well, and its icon is then expected among the interactables.
    default:
        return "Item/Interactables/" + n + ".png";
    }
}

// An entry replaces the rule's path completely. The paths are compared character by character, so
// the space before the extension in the first one matters. Without its entry Stick, a Material,
// would be expected in the Ingredients folder.
const std::map<std::string, std::string> kPathExceptions = {
    {"Block_Cloud", "Item/Block/Floor/Cloud .png"},
    {"Block_Mold", "Item/Block/Floor/MolMaker.png"},
    {"Block_Item_Dropper_Off", "Item/Block/Floor/Item_Dropper.png"},
    {"Block_Xp_Dropper_Off", "Item/Block/Floor/Xp_Dropper.png"},
    {"Block_Door_Open", "Item/Block/Floor/Door.png"},
    {"Block_Kelp", "Item/Ingredients/Kelp.png"},
    {"Block_Torch", "Item/Interactables/Torch.png"},
    {"Stick", "Item/Materials/Utils/Stick.png"},
    {"Summon_Fenrir", "Item/Interactables/Summon_Fox.png"},
    {"Summon_Crow", "Item/Interactables/Summon_Bird.png"},
};
} // namespace

TEST(ItemRegistryEmpty, NamesAreNotItemsBeforeRegistration)
{
    // Being const, it also shows that lookups need no changeable registry and cannot add an entry
    // for a name they do not find.
    const ItemRegistry empty;
    EXPECT_TRUE(empty.Items().empty());
    EXPECT_EQ(empty.GetItem("Raw_Gold"), nullptr);
    EXPECT_EQ(empty.GetTexturePath("Raw_Gold"), "");
    // The absence of an item is passed on as an empty stack, which is what callers have to test
    // for.
    EXPECT_TRUE(ItemStack::Of(empty, "Raw_Gold", 1).Empty())
        << "a registry without the item makes no stack of it";
}

TEST_F(Catalogue, HoldsTheFullCatalogueWithIdsInRowOrder)
{
    const auto& items = testsupport::Items().Items();
    // The later checks of range and uniqueness build on this number: 240 different ids between 1
    // and 240 leave no gap, so each id is used exactly once.
    ASSERT_EQ(items.size(), 240u);
    std::set<int32_t> ids;
    for (const auto& [key, item] : items)
    {
        // Has to hold before the item is read in the lines below.
        ASSERT_TRUE(item);
        // The name is stored twice, as the map's key and in the item, and the two must agree.
        EXPECT_EQ(item->name, key);
        EXPECT_GE(item->id, 1) << key;
        EXPECT_LE(item->id, 240) << key;
        ids.insert(item->id);
    }
    EXPECT_EQ(ids.size(), 240u) << "ids must be unique";
    // Pins both ends of the order; the ids in between are sampled by the table in the next test.
    EXPECT_EQ(testsupport::Items().GetItem("Raw_Gold")->id, 1);
    EXPECT_EQ(testsupport::Items().GetItem("Sugilite_Silver_Necklace")->id, 240);
}

TEST_F(Catalogue, RowsHaveTheirIdClassAndPlace)
{
    struct Row
    {
        int32_t id;
        const char* name;
        int32_t type;
    };
    // The first and last row of every group, and the rows other parts single out.
    const Row rows[] = {
        {1, "Raw_Gold", T::Smeltable},
        {11, "Raw_Uranium", T::Smeltable},
        {12, "Ingot_Gold", T::Moldable},
        {21, "Ingot_Uranium", T::Moldable},
        {22, "Block_Dirt", T::BlockItem},
        {90, "Block_Kelp", T::BlockItem},
        {91, "Block_Iron_Ore", T::Ore},
        {117, "Block_Demon_Vanadium_Ore", T::Ore},
        {118, "Wood_Pickaxe", T::Equipment},
        {136, "DEBUG_Sword", T::Equipment},
        {154, "Sugilite_Dagger", T::Equipment},
        {155, "Wood_Pickaxe_Head", T::MEquipment},
        {173, "Wooden_Sword_Head", T::MEquipment},
        {192, "Vanadium_Ball", T::MEquipment},
        {193, "Gold_Chestplate", T::Chestplate},
        {206, "Sugilite_Helmet", T::Helmet},
        {207, "Block_Torch", T::Equipment},
        {208, "Magical_Stick_Vanadium", T::Magie},
        {210, "Stick", T::Material},
        {214, "Skull", T::Material},
        {215, "Potion", T::Ingredients},
        {219, "Pinecone", T::Ingredients},
        {220, "Block_Palm_Sapling", T::BlockItem},
        {222, "Block_Spruce_Sapling", T::BlockItem},
        {223, "Hammer", T::ItemHammer},
        {226, "Bucket_Of_Lava", T::ItemBucket},
        {227, "Summon_Crab", T::ItemSummonCrab},
        {228, "Forgotten_Coin", T::ItemSummonHades},
        {229, "Summon_Creator", T::ItemSummonCreator},
        {230, "Summon_Slime", T::ItemSummonSlime},
        {231, "Summon_Fenrir", T::ItemSummonFenrir},
        {232, "Summon_Crow", T::ItemSummonCrow},
        {233, "Jade_Gold_Necklace", T::Necklace},
        {240, "Sugilite_Silver_Necklace", T::Necklace},
    };
    for (const Row& row : rows)
    {
        const Item* item = testsupport::Items().GetItem(row.name);
        // Stops at a missing name, which the next lines would otherwise read through a null
        // pointer.
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_EQ(item->id, row.id) << row.name;
        EXPECT_EQ(item->GetType(), row.type) << row.name;
    }
}

TEST_F(Catalogue, ClassCounts)
{
    std::map<int32_t, int> counts;
    // A type seen for the first time starts at 0, so the map ends up with exactly the types in
    // use.
    for (const auto& [key, item] : testsupport::Items().Items())
        ++counts[item->GetType()];
    // The numbers add up to 240, the size of the catalogue. Since whole maps are compared, a type
    // that is not listed fails the test just as a wrong number does; a new item has to be counted
    // here and in the total.
    const std::map<int32_t, int> expected = {
        {T::BlockItem, 72},
        {T::Equipment, 38},
        {T::MEquipment, 38},
        {T::Ore, 27},
        {T::Smeltable, 11},
        {T::Moldable, 10},
        {T::Necklace, 8},
        {T::Chestplate, 7},
        {T::Helmet, 7},
        {T::Material, 5},
        {T::Ingredients, 5},
        {T::ItemBucket, 3},
        {T::Magie, 2},
        {T::ItemHammer, 1},
        {T::ItemSummonCrab, 1},
        {T::ItemSummonHades, 1},
        {T::ItemSummonCreator, 1},
        {T::ItemSummonSlime, 1},
        {T::ItemSummonFenrir, 1},
        {T::ItemSummonCrow, 1},
    };
    EXPECT_EQ(counts, expected);
}

TEST_F(Catalogue, TexturePathsFollowTheirGroupsRule)
{
    for (const auto& [key, item] : testsupport::Items().Items())
    {
        // The exceptions are asked first, because the rule returns a path for every item,
        // including those it is wrong for.
        auto exception = kPathExceptions.find(key);
        const std::string expected =
            exception != kPathExceptions.end() ? exception->second : PathByRule(*item);
        EXPECT_EQ(item->texturePath, expected) << key;
        // The lookup by name and the field in the item are two ways to the same path and must not
        // drift apart.
        EXPECT_EQ(testsupport::Items().GetTexturePath(key), item->texturePath);
    }
}

TEST_F(Catalogue, EveryIconExistsInTheGeneratedAssets)
{
    // No item icon lives among the block textures ("TileSet/"): every one is drawn by the item
    // icon generator.
    for (const auto& [key, item] : testsupport::Items().Items())
    {
        EXPECT_FALSE(StartsWith(item->texturePath, "TileSet/")) << key;
        // Looks at the real files, so the assets have to be generated before this test runs. A
        // directory of that name would not pass.
        EXPECT_TRUE(std::filesystem::is_regular_file(testsupport::AssetsDir() / item->texturePath))
            << key << ": " << item->texturePath;
    }
}

TEST_F(Catalogue, StackLimits)
{
    for (const auto& [key, item] : testsupport::Items().Items())
    {
        // The common limit; the cases below only name the types that differ from it.
        int expected = 999;
        switch (item->GetType())
        {
        case T::Equipment:
        case T::MEquipment:
        case T::Chestplate:
        case T::Helmet:
        case T::Necklace:
        case T::Magie:
        case T::ItemHammer:
            // The torch shares its type with tools and weapons, which do not stack, so it has to
            // be told apart by name.
            expected = key == "Block_Torch" ? 999 : 1;
            break;
        case T::Ore:
            // Matches by the ending, so it covers the plain, the deep and the demon ore with one
            // test.
            expected = EndsWith(key, "Tourmaline_Ore") ? 99 : 999;
            break;
        default:
            break;
        }
        EXPECT_EQ(item->maxStack, expected) << key;
    }
    // Repeats the three by full name: the loop only judges items that exist, so a renamed ore
    // could drop out of the rule above without a failure.
    EXPECT_EQ(testsupport::Items().GetItem("Block_Tourmaline_Ore")->maxStack, 99);
    EXPECT_EQ(testsupport::Items().GetItem("Block_Deep_Tourmaline_Ore")->maxStack, 99);
    EXPECT_EQ(testsupport::Items().GetItem("Block_Demon_Tourmaline_Ore")->maxStack, 99);
}

TEST_F(Catalogue, ClassValuesOfSingledOutRows)
{
    // The cast doubles as a check of the class. The pointer form gives null for a wrong class; the
    // reference form used further down throws instead, which also fails the test.
    const auto* gold = dynamic_cast<const Smeltable*>(testsupport::Items().GetItem("Raw_Gold"));
    ASSERT_NE(gold, nullptr);
    EXPECT_FLOAT_EQ(gold->smeltTime, 2.5f);
    EXPECT_FLOAT_EQ(gold->smeltProgress, 0.0f);
    // Compared exactly, which works because 0 and 25 have an exact float value.
    EXPECT_EQ(dynamic_cast<const Smeltable&>(*testsupport::Items().GetItem("Raw_Coal")).smeltTime, 0.0f);
    EXPECT_EQ(dynamic_cast<const Smeltable&>(*testsupport::Items().GetItem("Raw_Sugilite")).smeltTime, 25.0f);

    // Blocks carry a smelting time as well, although they belong to another class than the raw
    // materials. Dirt stands for those whose time is 0.
    const std::map<std::string, float> blockSmelt = {{"Block_Stone", 2},
                                                     {"Block_Sand", 2},
                                                     {"Block_Deep_Stone", 3},
                                                     {"Block_Demon_Stone", 4},
                                                     {"Block_Dirt", 0}};
    for (const auto& [name, time] : blockSmelt)
        EXPECT_EQ(dynamic_cast<const BlockItem&>(*testsupport::Items().GetItem(name)).smeltTime, time)
            << name;

    struct Tool
    {
        const char* name;
        int32_t damage, secondary;
        float power;
    };
    // Picks pickaxes, a sword, an axe and a dagger so that the three values vary independently:
    // the sword and the dagger have damage but no mining power. The torch is here because it is
    // Equipment too.
    for (const Tool& t : {Tool{"Wood_Pickaxe", 2, 4, 2.0f}, Tool{"Sugilite_Pickaxe", 35, 4, 10.0f},
                          Tool{"Tourmaline_Sword", 75, 10, 0.0f}, Tool{"Sugilite_Axe", 400, 5, 1.0f},
                          Tool{"Sugilite_Dagger", 468, 3, 0.0f}, Tool{"Block_Torch", 1, 1, 1.0f},
                          Tool{"DEBUG_Sword", 1000000000, 10, 1000000000.0f}})
    {
        const auto* eq = dynamic_cast<const Equipment*>(testsupport::Items().GetItem(t.name));
        ASSERT_NE(eq, nullptr) << t.name;
        EXPECT_EQ(eq->GetDamage(), t.damage) << t.name;
        EXPECT_EQ(eq->secondaryStat, t.secondary) << t.name;
        EXPECT_FLOAT_EQ(eq->miningPower, t.power) << t.name;
    }

    const auto& staff = dynamic_cast<const Magie&>(*testsupport::Items().GetItem("Magical_Stick_Sugilite"));
    EXPECT_EQ(staff.GetDamage(), 20);
    EXPECT_EQ(staff.costCapacity, 100);
    // The pointer is tested on a stack and not on the prototype: what a staff has selected belongs
    // to the single stack.
    EXPECT_FALSE(ItemStack::Of(testsupport::Items(), "Magical_Stick_Sugilite", 1).spells)
        << "a new staff has no spell selected";

    EXPECT_EQ(dynamic_cast<const Chestplate&>(*testsupport::Items().GetItem("Sugilite_Chestplate")).defense,
              90);
    EXPECT_EQ(dynamic_cast<const Helmet&>(*testsupport::Items().GetItem("Copper_Helmet")).defense, 5);
    const auto& necklace =
        dynamic_cast<const Necklace&>(*testsupport::Items().GetItem("Tourmaline_Silver_Necklace"));
    // One comparison for four numbers, so a failure prints them all and shows whether two were
    // swapped.
    EXPECT_EQ(std::make_tuple(necklace.defense, necklace.bonus1, necklace.bonus2, necklace.bonus3),
              std::make_tuple(5, 13, 75, 13));
    const auto& coconut = dynamic_cast<const Ingredients&>(*testsupport::Items().GetItem("Full_Coconut"));
    // The order here is life, mana, experience, while eating returns mana first. Both being 5,
    // this item does not show the difference.
    EXPECT_EQ(std::make_tuple(coconut.life, coconut.mana, coconut.exp), std::make_tuple(5, 5, 1));
    EXPECT_FLOAT_EQ(coconut.smeltTime, 1.5f);
}

TEST_F(Catalogue, LookupIsExact)
{
    // Another case, a trailing space, no name, only a prefix, and a real name with more behind it.
    // None may be matched loosely, since saved or typed names would then reach the wrong item.
    for (const char* name : {"raw_gold", "Raw_Gold ", "", "Raw_", "Sugilite_Silver_Necklace_And_More"})
    {
        EXPECT_EQ(testsupport::Items().GetItem(name), nullptr) << '"' << name << '"';
        EXPECT_EQ(testsupport::Items().GetTexturePath(name), "") << '"' << name << '"';
    }
    EXPECT_EQ(testsupport::Items().GetTexturePath("Raw_Gold"), "Item/Materials/Raw/Gold.png");
}

TEST_F(Catalogue, ASecondRegistrationReplacesEveryPrototypeWithTheSameValues)
{
    // A registry of its own, because registering again replaces the prototypes, and pointers that
    // other tests hold into the common one would no longer be current.
    ItemRegistry registry;
    RegisterItems(registry);
    std::map<std::string, std::tuple<const Item*, int32_t, std::string, int32_t>> before;
    // The values are copied before the second registration. The old address is kept only to be
    // compared and must not be followed afterwards, as its prototype has been replaced.
    for (const auto& [key, item] : registry.Items())
        before[key] = {item.get(), item->id, item->texturePath, item->maxStack};
    RegisterItems(registry);
    // Still 240 and not 480: a name that is already registered is overwritten.
    ASSERT_EQ(registry.Items().size(), 240u);
    for (const auto& [key, item] : registry.Items())
    {
        // at throws for a name that was not there the first time, so a changed set of names fails
        // as well.
        const auto& [old, id, path, stack] = before.at(key);
        // Anyone who keeps an Item pointer across a registration holds the old prototype, so
        // pointers have to be looked up again afterwards.
        EXPECT_NE(item.get(), old) << key << " should be a fresh prototype";
        EXPECT_EQ(std::make_tuple(item->id, item->texturePath, item->maxStack),
                  std::make_tuple(id, path, stack));
    }
}
