// Stacks of prototypes and the one way stacks are made and grown.
#include "items/Armor.h"
#include "items/Inventory.h"
#include "items/ItemInteract.h"
#include "items/ItemRegistry.h"
#include "items/ItemSlotList.h"
#include "items/ItemStack.h"
#include "items/MaterialItems.h"
#include "items/Weapon.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace
{
namespace T = ItemTypeCode;

// One prototype of every concrete class.
std::vector<std::unique_ptr<Item>> OneOfEachClass()
{
    std::vector<std::unique_ptr<Item>> all;
    // Takes ownership at once and hands back the raw pointer, so a caller can still set fields on
    // the new prototype. That pointer stays good as the vector grows, because growth moves the
    // unique_ptr and not the item behind it.
    auto add = [&](Item* item)
    {
        all.emplace_back(item);
        return item;
    };
    add(new Ore("Ore_X", "o.png", 11, 1));
    // The cast back down is sound because the object was created as a BlockItem in this same
    // expression; add itself returns only the base type.
    auto* block = static_cast<BlockItem*>(add(new BlockItem("Block_X", "b.png", 12, 2, 3.5f)));
    block->smeltProgress = 1.25f;
    add(new Moldable("Moldable_X", "m.png", 13, 3));
    add(new MEquipment("MEquipment_X", "me.png", 14, 4));
    add(new MMagie("MMagie_X", "mm.png", 15, 5));
    add(new MArmor("MArmor_X", "ma.png", 16, 6));
    add(new Material("Material_X", "mat.png", 17, 7));
    auto* raw = static_cast<Smeltable*>(add(new Smeltable("Raw_X", "r.png", 18, 8, 4.5f)));
    raw->smeltProgress = 2.5f;
    add(new Magie("Staff_X", "s.png", 1, 9, 12, -1, 3));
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

} // namespace

TEST(ItemStackKinds, EveryClassIsHeldAsItsOwnPrototype)
{
    // Has to outlive the stacks made in the loop, since a stack holds a plain pointer to its
    // prototype and owns nothing.
    const auto prototypes = OneOfEachClass();
    // This number and the one checked after the loop belong together: a new class added to
    // OneOfEachClass raises both. If two classes shared a code, the set would end at 22 while the
    // list still held 23.
    ASSERT_EQ(prototypes.size(), 23u);
    std::set<int32_t> codes;
    for (const auto& prototype : prototypes)
    {
        SCOPED_TRACE(prototype->name);
        codes.insert(prototype->GetType());
        // Filling the members directly goes around ItemStack::Add, so neither a registry nor the
        // maximum stack plays a part and the 7 stands for every prototype, even those that stack
        // to 1.
        const ItemStack stack{prototype.get(), 7, std::nullopt};
        const ItemStack copy = stack;
        // A stack never copies its item: nothing can be sliced into another class.
        EXPECT_EQ(copy.kind, prototype.get());
        // Dereferencing inside typeid yields the dynamic class, so this compares the real classes
        // and not the static type Item. A null result from As would throw std::bad_typeid and fail
        // the test.
        EXPECT_EQ(typeid(*copy.As<Item>()), typeid(*prototype));
        EXPECT_EQ(copy.Name(), prototype->name);
        EXPECT_EQ(copy.count, 7);
    }
    EXPECT_EQ(codes.size(), 23u) << "every class has a code of its own";
}

// Checks both sides of NamesClass: codes it must turn down, and the code of each prototype from
// OneOfEachClass. The 3 among the refused codes is the one NoClassItem returns further down.
TEST(ItemStackKinds, OnlyCodesThatNameAClassMakeAStack)
{
    // A prototype whose code names no class is refused by ItemStack::Add like an unknown name.
    for (int32_t code : {-1, 2, 3, 4, 26, 1000})
        EXPECT_FALSE(ItemTypeCode::NamesClass(code)) << code;
    for (const auto& prototype : OneOfEachClass())
        EXPECT_TRUE(ItemTypeCode::NamesClass(prototype->GetType())) << prototype->name;
}

namespace
{
// GoogleTest builds a new fixture object for each test, so every test starts with an empty slot
// and nothing carries over. Within one test the slot does keep its content, hence the calls to
// Clear.
class AddToSlot : public ::testing::Test
{
protected:
    // Expects an empty slot. The ASSERT needs a void function and leaves only this helper when it
    // fails, not the test that called it.
    void Fill(const std::string& name, int quantity)
    {
        ASSERT_TRUE(slot.Add(testsupport::Items(), name, 1));
        // Written straight into the field, so a case can start from a chosen quantity without
        // depending on the limit check in Add that it is about to test.
        slot.count = quantity;
    }

    ItemStack slot;
};
} // namespace

TEST_F(AddToSlot, PointsAtThePrototypeAndGrowsTheCount)
{
    ASSERT_TRUE(slot.Add(testsupport::Items(), "Stick", 5));
    ASSERT_FALSE(slot.Empty());
    // Compares addresses, not names: the stack must point at the registry's own object, which is
    // also what later decides whether a second Add may grow it.
    EXPECT_EQ(slot.kind, testsupport::Items().GetItem("Stick"));
    EXPECT_EQ(slot.Name(), "Stick");
    EXPECT_EQ(slot.kind->texturePath, "Item/Materials/Utils/Stick.png");
    EXPECT_EQ(slot.kind->maxStack, 999);
    EXPECT_EQ(slot.count, 5);
    // The same name again takes the growing path: 5 held plus 5 added gives 10, well under the
    // maximum of 999.
    ASSERT_TRUE(slot.Add(testsupport::Items(), "Stick", 5));
    EXPECT_EQ(slot.count, 10);
}

TEST_F(AddToSlot, KeepsTheClassOfThePrototype)
{
    ASSERT_TRUE(slot.Add(testsupport::Items(), "Summon_Crow", 1));
    EXPECT_NE(slot.As<ItemSummonCrow>(), nullptr);
    // Needed between the two adds, because Add refuses a different item while the slot still holds
    // one.
    slot.Clear();
    ASSERT_TRUE(slot.Add(testsupport::Items(), "Magical_Stick_Vanadium", 1));
    const auto* staff = slot.As<Magie>();
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->costCapacity, 50);
    EXPECT_FALSE(slot.spells) << "a new staff has no spell";
}

// Add is all or nothing. With a maximum of 99, 98 + 1 is accepted and gives 99, while 98 + 2 is
// refused and stays at 98 instead of being topped up to 99.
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
    // The last case guards the arithmetic of the limit check: 998 + 2147483647 does not fit in a
    // 32-bit int, so adding first and comparing afterwards could let the count through. Counts of
    // 0 and below are refused as well, so Add can never be used to shrink a stack.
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
        // The cases share the fixture's slot, so each one has to drop what the previous case left
        // behind.
        slot.Clear();
        if (*c.held) Fill(c.held, c.heldQuantity);
        // Taken after Fill and before Add, so a refused call can be compared with the whole
        // earlier state and not just its count.
        const ItemStack before = slot;
        EXPECT_EQ(slot.Add(testsupport::Items(), c.name, c.count), c.accepted);
        // Covers refusals into an empty slot. They must not leave a half-made stack, such as a
        // kind with no count, and the checks below would stop the test on an empty slot.
        if (c.quantityAfter == 0)
        {
            EXPECT_TRUE(slot.Empty());
            EXPECT_EQ(slot, ItemStack()) << "an empty slot holds nothing at all";
            continue;
        }
        ASSERT_FALSE(slot.Empty());
        if (!c.accepted)
        {
            EXPECT_EQ(slot, before) << "a refusal leaves the slot exactly as it was";
        }
        EXPECT_EQ(slot.count, c.quantityAfter);
    }
}

// Slots are values: whatever is done to one copy, every other copy and the registry keep theirs,
// and nothing is ever released twice (the sanitizer build would catch it here).
TEST_F(AddToSlot, CopiesMovesClearsAndMergesNeverShareAStack)
{
    const Item* prototype = testsupport::Items().GetItem("Magical_Stick_Sugilite");
    ASSERT_NE(prototype, nullptr);
    ASSERT_TRUE(slot.Add(testsupport::Items(), "Magical_Stick_Sugilite", 1));
    // Unusual values on purpose: flag 2 is off and the selection is 3, so a copy that lost or
    // shared its spells can be told apart later.
    slot.spells = SpellSet{{true, true, false, false, true}, 3};

    std::vector<ItemStack> slots(3);
    slots[0] = slot;                // copied
    slots[1] = std::move(slots[0]); // moved on
    // Assigns onto a moved-from slot, which must remain a valid target. After this line slots 0
    // and 1 both hold the staff, while slot 2 was never filled.
    slots[0] = slots[1];            // and copied back
    // Clearing the source after copying shows that the copies do not lean on it.
    slot.Clear();
    EXPECT_TRUE(slot.Empty());
    for (int i : {0, 1})
    {
        EXPECT_EQ(slots[i].kind, prototype) << i;
        // Checked with ASSERT because the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(slots[i].spells) << i;
        EXPECT_EQ(slots[i].spells->selected, 3) << i;
    }
    slots[1].spells->flags[2] = true;
    EXPECT_FALSE(slots[0].spells->flags[2]) << "each copy carries its own spells";
    slots.clear();
    EXPECT_EQ(testsupport::Items().GetItem("Magical_Stick_Sugilite"), prototype)
        << "the prototype outlives every slot";

    ItemStack left = ItemStack::Of(testsupport::Items(), "Raw_Iron", 5);
    const ItemStack right = ItemStack::Of(testsupport::Items(), "Raw_Iron", 7);
    // Only the name and the count are passed, so Add cannot change the right-hand stack: 5 + 7
    // gives 12 on the left and 7 remains on the right. A real merge must clear the source itself
    // or the items are doubled.
    ASSERT_TRUE(left.Add(testsupport::Items(), right.Name(), right.count)); // merging two stacks
    EXPECT_EQ(left.count, 12);
    EXPECT_EQ(right.count, 7) << "the merged-in stack is untouched until its owner clears it";
    // 12 - 11 leaves 1. Taking 5 from that single item then empties the slot instead of driving
    // the count to -4.
    left.Take(11);
    EXPECT_EQ(left.count, 1);
    left.Take(5);
    EXPECT_EQ(left, ItemStack()) << "taking the last one empties the slot";
    left.Take(1);
    EXPECT_TRUE(left.Empty()) << "taking from an empty slot does nothing";
}

namespace
{
// A prototype whose type code names no class.
class NoClassItem : public Item
{
public:
    explicit NoClassItem(std::string name) : Item(std::move(name), "none.png", 10, 1) {}
    int32_t GetType() const override { return 3; }
};
} // namespace

// A registry a test built sits beside the game's catalogue: each makes stacks, fills an inventory
// and reads slot-list entries of its own prototypes only, and neither sees the other's names.
TEST(ItemRegistries, TwoRegistriesSideBySideShareNothing)
{
    const ItemRegistry& catalogue = testsupport::Items();
    // Declared before the stacks and inventories that use it, so it is destroyed after them and
    // their prototype pointers never outlive it.
    ItemRegistry odd;
    odd.Register(std::make_unique<Ore>("Odd_Pebble", "pebble.png", 3, 1));
    // Registering does not look at the type code, as the size of 2 below confirms. The prototype
    // is turned down only when a stack is to be made from it.
    odd.Register(std::make_unique<NoClassItem>("Odd_Nothing"));
    const Item* pebble = odd.GetItem("Odd_Pebble");
    ASSERT_NE(pebble, nullptr);
    ASSERT_NE(catalogue.GetItem("Raw_Gold"), nullptr);
    EXPECT_EQ(odd.Items().size(), 2u);
    // Pins the size of the game's catalogue, so adding or removing an item there means changing
    // this number too.
    EXPECT_EQ(catalogue.Items().size(), 240u);

    EXPECT_EQ(catalogue.GetItem("Odd_Pebble"), nullptr);
    EXPECT_EQ(catalogue.GetTexturePath("Odd_Pebble"), "");
    EXPECT_EQ(odd.GetItem("Raw_Gold"), nullptr);
    EXPECT_EQ(odd.GetTexturePath("Raw_Gold"), "");
    EXPECT_EQ(odd.GetTexturePath("Odd_Pebble"), "pebble.png");

    // Stacks by name, through the registry they are given, by its prototypes' own rules.
    EXPECT_EQ(ItemStack::Of(odd, "Odd_Pebble", 3), (ItemStack{pebble, 3, std::nullopt}));
    // The pebble stacks to 3. Asking for 4 yields an empty stack, not one cut down to 3, so
    // callers of Of have to test for Empty.
    EXPECT_TRUE(ItemStack::Of(odd, "Odd_Pebble", 4).Empty()) << "above the pebble's own maximum stack";
    EXPECT_TRUE(ItemStack::Of(odd, "Odd_Nothing", 1).Empty()) << "a type code naming no class";
    EXPECT_TRUE(ItemStack::Of(catalogue, "Odd_Pebble", 1).Empty());
    EXPECT_TRUE(ItemStack::Of(odd, "Raw_Gold", 1).Empty());

    // A stack of one registry's item is not grown by the same name in another registry.
    ItemRegistry otherGold;
    // Same name, same class and room for 999, which leaves the identity of the prototype as the
    // reason for the refusal below.
    otherGold.Register(std::make_unique<Ore>("Raw_Gold", "gold.png", 999, 1));
    ItemStack gold = ItemStack::Of(catalogue, "Raw_Gold", 2);
    const ItemStack before = gold;
    EXPECT_FALSE(gold.Add(otherGold, "Raw_Gold", 1));
    EXPECT_EQ(gold, before) << "a refusal leaves the slot exactly as it was";
    EXPECT_TRUE(gold.Add(catalogue, "Raw_Gold", 1));
    EXPECT_EQ(gold.count, 3);

    // An inventory and a saved slot entry read names in the registry they were given.
    Inventory mine{odd};
    EXPECT_TRUE(mine.AddItem("Odd_Pebble", 2));
    EXPECT_FALSE(mine.AddItem("Raw_Gold", 1));
    Inventory game{catalogue};
    EXPECT_FALSE(game.AddItem("Odd_Pebble", 1));
    EXPECT_TRUE(game.AddItem("Raw_Gold", 1));
    Json::Value entry;
    entry["itemName"] = "Odd_Pebble";
    entry["quantity"] = 2;
    ItemStack read;
    // The same entry is read against both registries. The refused read must leave the target
    // empty, which also lets it be used again for the second read.
    EXPECT_EQ(ItemSlotList::ReadEntry(catalogue, entry, read), ItemSlotList::EntryResult::Refused);
    EXPECT_TRUE(read.Empty());
    EXPECT_EQ(ItemSlotList::ReadEntry(odd, entry, read), ItemSlotList::EntryResult::Restored);
    EXPECT_EQ(read.kind, pebble);
}
