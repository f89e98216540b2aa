// Copies of prototypes and the one way stacks are made and grown.
#include "items/Armor.h"
#include "items/ItemInteract.h"
#include "items/ItemRegistry.h"
#include "items/MaterialItems.h"
#include "items/Weapon.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace
{
namespace T = ItemTypeCode;

// One prototype of every concrete class, each field set to a value of its own, and a
// non-zero quantity so that the copy can be seen to keep it.
std::vector<std::unique_ptr<Item>> OneOfEachClass()
{
    std::vector<std::unique_ptr<Item>> all;
    auto add = [&](Item* item)
    {
        item->quantity = 7;
        all.emplace_back(item);
        return item;
    };
    add(new Ore("Ore_X", "o.png", 11, 1));
    auto* block = static_cast<BlockItem*>(add(new BlockItem("Block_X", "b.png", 12, 2, 3.5f)));
    block->smeltProgress = 1.25f;
    add(new Moldable("Moldable_X", "m.png", 13, 3));
    add(new MEquipment("MEquipment_X", "me.png", 14, 4));
    add(new MMagie("MMagie_X", "mm.png", 15, 5));
    add(new MArmor("MArmor_X", "ma.png", 16, 6));
    add(new Material("Material_X", "mat.png", 17, 7));
    auto* raw = static_cast<Smeltable*>(add(new Smeltable("Raw_X", "r.png", 18, 8, 4.5f)));
    raw->smeltProgress = 2.5f;
    auto* staff = static_cast<Magie*>(add(new Magie("Staff_X", "s.png", 1, 9, 12, -1, 3)));
    staff->selectedSpell = 2;
    staff->spellFlags = {true, false, true, true, false};
    add(new Armor("Armor_X", "a.png", 1, 10, 44));
    add(new Equipment("Tool_X", "t.png", 1, 11, 21, 4, 6.5f));
    add(new Necklace("Necklace_X", "n.png", 1, 12, 5, 6, 7, 8));
    add(new Ingredients("Food_X", "f.png", 99, 13, 9, 10, 11, 1.5f));
    add(new ItemSummonCrab("Crab_X", "c.png", 9, 14));
    add(new ItemSummonSlime("Slime_X", "sl.png", 9, 15));
    add(new ItemSummonFenrir("Fenrir_X", "fe.png", 9, 16));
    add(new ItemSummonCrow("Crow_X", "cr.png", 9, 17));
    add(new ItemHammer("Hammer_X", "h.png", 1, 18));
    add(new ItemBucket("Bucket_X", "bu.png", 9, 19));
    add(new Helmet("Helmet_X", "he.png", 1, 20, 33));
    add(new Chestplate("Chest_X", "ch.png", 1, 21, 55));
    add(new ItemSummonHades("Hades_X", "ha.png", 9, 22));
    add(new ItemSummonCreator("Creator_X", "cre.png", 9, 23));
    return all;
}

void ExpectSameFields(const Item& copy, const Item& original)
{
    EXPECT_EQ(copy.name, original.name);
    EXPECT_EQ(copy.texturePath, original.texturePath);
    EXPECT_EQ(copy.maxStack, original.maxStack);
    EXPECT_EQ(copy.id, original.id);
    EXPECT_EQ(copy.quantity, original.quantity);
    if (auto* o = dynamic_cast<const BlockItem*>(&original))
    {
        auto& c = dynamic_cast<const BlockItem&>(copy);
        EXPECT_EQ(std::tie(c.smeltTime, c.smeltProgress), std::tie(o->smeltTime, o->smeltProgress));
    }
    if (auto* o = dynamic_cast<const Smeltable*>(&original))
    {
        auto& c = dynamic_cast<const Smeltable&>(copy);
        EXPECT_EQ(std::tie(c.smeltTime, c.smeltProgress), std::tie(o->smeltTime, o->smeltProgress));
    }
    if (auto* o = dynamic_cast<const Weapon*>(&original))
    {
        EXPECT_EQ(dynamic_cast<const Weapon&>(copy).GetDamage(), o->GetDamage());
    }
    if (auto* o = dynamic_cast<const Magie*>(&original))
    {
        auto& c = dynamic_cast<const Magie&>(copy);
        EXPECT_EQ(std::tie(c.costCapacity, c.selectedSpell, c.spellFlags),
                  std::tie(o->costCapacity, o->selectedSpell, o->spellFlags));
    }
    if (auto* o = dynamic_cast<const Equipment*>(&original))
    {
        auto& c = dynamic_cast<const Equipment&>(copy);
        EXPECT_EQ(std::tie(c.secondaryStat, c.miningPower), std::tie(o->secondaryStat, o->miningPower));
    }
    if (auto* o = dynamic_cast<const Armor*>(&original))
    {
        EXPECT_EQ(dynamic_cast<const Armor&>(copy).defense, o->defense);
    }
    if (auto* o = dynamic_cast<const Necklace*>(&original))
    {
        auto& c = dynamic_cast<const Necklace&>(copy);
        EXPECT_EQ(std::tie(c.bonus1, c.bonus2, c.bonus3), std::tie(o->bonus1, o->bonus2, o->bonus3));
    }
    if (auto* o = dynamic_cast<const Ingredients*>(&original))
    {
        auto& c = dynamic_cast<const Ingredients&>(copy);
        EXPECT_EQ(std::tie(c.life, c.mana, c.exp, c.smeltTime),
                  std::tie(o->life, o->mana, o->exp, o->smeltTime));
    }
}

class OddItem : public Item
{
public:
    OddItem(int32_t code) : Item("Odd", "odd.png", 1, 0), code(code) {}
    int32_t GetType() const override { return code; }
    int32_t code;
};
} // namespace

TEST(ItemClone, EveryTypeCodeMakesItsOwnClassWithEveryField)
{
    const auto prototypes = OneOfEachClass();
    ASSERT_EQ(prototypes.size(), 23u);
    std::set<int32_t> codes;
    for (const auto& prototype : prototypes)
    {
        SCOPED_TRACE(prototype->name);
        codes.insert(prototype->GetType());
        std::unique_ptr<Item> copy(Item::Clone(*prototype));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), prototype.get());
        EXPECT_EQ(typeid(*copy), typeid(*prototype));
        EXPECT_EQ(copy->GetType(), prototype->GetType());
        ExpectSameFields(*copy, *prototype);
    }
    EXPECT_EQ(codes.size(), 23u) << "every class has a code of its own";
}

TEST(ItemClone, CodesThatNameNoClassMakeNothing)
{
    for (int32_t code : {-1, 2, 3, 4, 26, 1000})
    {
        OddItem odd(code);
        EXPECT_EQ(Item::Clone(odd), nullptr) << code;
    }
}

TEST(ItemClone, ADeletedCopyReleasesItsWholeClass)
{
    // Run under the sanitizer build, a slicing delete would show here.
    Item* staff = Item::Clone(Magie("Staff", "s.png", 1, 1, 1, -1, 1));
    ASSERT_NE(dynamic_cast<Magie*>(staff), nullptr);
    delete staff;
}

namespace
{
class AddToSlot : public ::testing::Test
{
protected:
    void SetUp() override { RegisterItems(); }
    void TearDown() override { delete slot; }

    void Fill(const std::string& name, int quantity)
    {
        ASSERT_TRUE(Item::AddToSlot(slot, name, 1));
        slot->quantity = quantity;
    }

    Item* slot = nullptr;
};
} // namespace

TEST_F(AddToSlot, CreatesACopyOfThePrototypeAndGrowsIt)
{
    ASSERT_TRUE(Item::AddToSlot(slot, "Stick", 5));
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot, ItemRegistry::GetItem("Stick"));
    EXPECT_EQ(slot->name, "Stick");
    EXPECT_EQ(slot->texturePath, "Item/Materials/Utils/Stick.png");
    EXPECT_EQ(slot->maxStack, 999);
    EXPECT_EQ(slot->quantity, 5);
    EXPECT_EQ(ItemRegistry::GetItem("Stick")->quantity, 0) << "the prototype is never changed";
    ASSERT_TRUE(Item::AddToSlot(slot, "Stick", 5));
    EXPECT_EQ(slot->quantity, 10);
}

TEST_F(AddToSlot, KeepsTheClassOfThePrototype)
{
    ASSERT_TRUE(Item::AddToSlot(slot, "Summon_Crow", 1));
    EXPECT_NE(dynamic_cast<ItemSummonCrow*>(slot), nullptr);
    delete slot;
    slot = nullptr;
    ASSERT_TRUE(Item::AddToSlot(slot, "Magical_Stick_Vanadium", 1));
    const auto* staff = dynamic_cast<Magie*>(slot);
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->costCapacity, 50);
    EXPECT_EQ(staff->selectedSpell, -1);
}

TEST_F(AddToSlot, LimitsAndRefusals)
{
    struct Case
    {
        const char* what;
        const char* held; // "" = empty slot
        int heldQuantity;
        const char* name;
        int count;
        bool accepted;
        int quantityAfter; // 0 = slot empty afterwards
    };
    const Case cases[] = {
        {"a full stack into an empty slot", "", 0, "Block_Tourmaline_Ore", 99, true, 99},
        {"more than a stack into an empty slot", "", 0, "Block_Tourmaline_Ore", 100, false, 0},
        {"the last one that fits", "Block_Tourmaline_Ore", 98, "Block_Tourmaline_Ore", 1, true, 99},
        {"one more than fits", "Block_Tourmaline_Ore", 98, "Block_Tourmaline_Ore", 2, false, 98},
        {"onto a full stack", "Raw_Iron", 999, "Raw_Iron", 1, false, 999},
        {"a second tool", "Wood_Sword", 1, "Wood_Sword", 1, false, 1},
        {"another item in the slot", "Raw_Iron", 3, "Raw_Gold", 1, false, 3},
        {"an unknown name", "", 0, "Raw_Mithril", 1, false, 0},
        {"the empty name", "", 0, "", 1, false, 0},
        {"a name differing in case", "Raw_Iron", 3, "raw_iron", 1, false, 3},
        {"a count of 0 into an empty slot", "", 0, "Raw_Iron", 0, false, 0},
        {"a count of 0 onto a stack", "Raw_Iron", 3, "Raw_Iron", 0, false, 3},
        {"a negative count", "Raw_Iron", 3, "Raw_Iron", -2, false, 3},
        {"a huge count onto a stack", "Raw_Iron", 998, "Raw_Iron", 2147483647, false, 998},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete slot;
        slot = nullptr;
        if (*c.held) Fill(c.held, c.heldQuantity);
        const Item* before = slot;
        EXPECT_EQ(Item::AddToSlot(slot, c.name, c.count), c.accepted);
        if (c.quantityAfter == 0)
        {
            EXPECT_EQ(slot, nullptr);
            continue;
        }
        ASSERT_NE(slot, nullptr);
        if (before)
        {
            EXPECT_EQ(slot, before) << "a stack grows in place";
        }
        EXPECT_EQ(slot->quantity, c.quantityAfter);
    }
}
