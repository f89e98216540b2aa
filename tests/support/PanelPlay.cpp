/*
 * Plays random moves on one panel and checks after each step that no item was lost or made from
 * nothing. Play builds a Scene, which fills the slots from the Choices and keeps a tally of
 * everything as `expected`; each Step then makes one move and Check counts again. Moves from place
 * to place leave `expected` alone, while those that use up or make items (a craft, a smelt, a
 * moulded piece, spells put on a staff, a new stack on the ground) correct it themselves. The
 * first difference ends the play with a text telling the step and the counts.
 */
#include "PanelPlay.h"

#include "PanelDoors.h"
#include "Catalogue.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "entities/CollectItem.h"
#include "events/GameEvents.h"
#include "items/CraftingGrid.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "items/RecipeBook.h"
#include "items/SlotMoves.h"
#include "items/Weapon.h"
#include "items/SmeltingTable.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"

#include <algorithm>
#include <map>
#include <iterator>
#include <sstream>
#include <variant>
#include <vector>

namespace panelplay
{
using testsupport::Catalogue;

const char* NameOf(Panel panel)
{
    // Indexed by the enum's value, so the order here must be that of Panel.
    static const char* const names[] = {"inventory", "crafting grid", "chest", "furnace", "mould maker", "magic altar"};
    return names[static_cast<int>(panel)];
}

namespace
{
// The panels play silent; nothing here draws at random.
Torvane::SoundPlayer& Silent()
{
    static Torvane::SoundPlayer silent(Torvane::SoundPlayer::Mode::Silent);
    return silent;
}
ModelServices PanelServices()
{
    // Static, so that it lasts as long as any services handed out; the fixed seed keeps a replay
    // of the same choices the same.
    static Torvane::Random random(1);
    return ModelServices{Torvane::ResourceManager::Instance(), Silent(), random, Catalogue()};
}

constexpr float kS = 0.65f * 2.0f / 3.0f; // the panel unit at 1280 x 720
// The stations and the layouts that give the click points must use the same display size and unit,
// or clicks would miss their slots.
const PanelPoint kDisplay(1280.f, 720.f);

// Items that meet in the panels: stackable raw items, coal, blocks, crafting ingredients and
// results, mould material, pieces that take one slot each (armour, a staff) and a lantern.
const char* const kPool[] = {"Raw_Iron",          "Raw_Coal",        "Block_Dirt",      "Stick",
                             "Ingot_Iron",        "Block_Oak_Wood",  "Block_Oak_Planks", "Iron_Sword_Head",
                             "Magical_Stick_Vanadium", "Iron_Helmet", "Iron_Chestplate", "Jade_Gold_Necklace",
                             "Block_Dungeon_Lantern", "Block_Sand",   "Raw_Copper"};
// RandomStack cuts these to the item's maxStack: 999 of an item that takes one slot each becomes
// 1.
const int kCounts[] = {1, 2, 3, 5, 7, 10, 64, 500, 990, 995, 999};

using Tally = std::map<std::string, int64_t>;

// A staff that carries spells is counted apart: losing them is losing that item.
std::string KeyOf(const ItemStack& stack)
{
    // One digit for each flag, then the selected spell: with flags 0 and 2 set the key begins
    // "Magical_Stick_Vanadium{101". Two staffs with different spells are therefore different items
    // to the tally, and swapping their spells shows up as a loss and a gain.
    if (!stack.spells) return stack.Name();
    std::string key = stack.Name() + "{";
    for (bool flag : stack.spells->flags)
        key += flag ? '1' : '0';
    return key + ":" + std::to_string(stack.spells->selected) + "}";
}

void Count(Tally& tally, const ItemStack& stack)
{
    // Counts add up by key, whatever the slot: stacks of 5 and 7 sticks make 12, before and after
    // they are merged or split.
    if (!stack.Empty()) tally[KeyOf(stack)] += stack.count;
}
void Count(Tally& tally, const std::vector<ItemStack>& stacks)
{
    for (const ItemStack& stack : stacks)
        Count(tally, stack);
}

PanelPoint Centre(const PanelRect& r)
{
    return {r.left + r.width / 2, r.top + r.height / 2};
}
PanelPoint Centre(PanelPoint corner)
{
    // For slots known by their corner alone: the centre lies 40 panel units in, about 17.3 pixels
    // at this scale.
    return corner + PanelPoint(40 * kS, 40 * kS);
}

// One play from its first fill to its last check. It holds every place an item can be, so that a
// move between any two of them leaves the total as it was; a new place to put items must also be
// added to Everything, or moving there would read as a loss.
class Scene
{
public:
    Scene(Panel panel, Choices& choices) : panel(panel), choices(choices)
    {
        // All the stations are made whichever panel is played, since the player may close that
        // panel and open another. They share the one inventory, and with it the stack held in the
        // hand.
        store.AddChest(1, 1, Chest::kMaxSlots, &inventory);
        store.AddFurnace(2, 1, 5, &inventory);
        store.AddMoldMaker(3, 1, &inventory);
        store.AddMagicAltar(4, 1, &inventory);
        doors.MakeWarps();
        chest = store.FindAs<Chest>(1, 1);
        furnace = store.FindAs<Furnace>(2, 1);
        mould = store.FindAs<MoldMaker>(3, 1);
        altar = store.FindAs<MagiqueModule>(4, 1);
        // Set by hand because clicks are given as points on the screen. The altar needs neither:
        // its slot and rows are used directly, without a point.
        chest->s = furnace->s = mould->s = kS;
        chest->display = furnace->display = mould->display = kDisplay;
        // Filled before any panel is opened, and counted after: whatever the filling refuses or
        // cuts is never expected.
        Fill();
        // The panel played is shown: the inventory, beside the station of the panel.
        switch (panel)
        {
        case Panel::Chest: store.OpenChest(1, 1); break;
        case Panel::Furnace: store.OpenFurnace(2, 1); break;
        case Panel::Mould: store.OpenMoldMaker(3, 1); break;
        case Panel::Altar: store.OpenMagicAltar(4, 1); break;
        default: break;
        }
        doors.ShowFromStart();
        expected = Everything();
    }

    // One step; "" when the counts still balance.
    std::string Step(int step)
    {
        // Emptied first, so that a failure tells the moves of this step alone.
        done.str("");
        // With every panel closed the player can only open one: the inventory (Tab) or a station.
        if (!doors.Shown())
            OpenStep();
        else if (panel == Panel::Inventory || choices.Next(2) == 0)
        {
            // Clicks, frames and the moves that disturb a slot come often; what ends a spread
            // (Left Alt up, closing) seldom, so that spreads meet everything else.
            static const uint32_t weights[] = {7, 3, 9, 3, 2, 5, 4, 4, 4, 2};
            // The weights add up to 43. The loop walks down them: a pick of 12 loses 7, then 3,
            // and the 2 left is below 9, so move 2, the inventory frame, is played. A changed
            // weight must change the 43 too, or the walk could run past the table.
            uint32_t pick = choices.Next(43);
            uint32_t move = 0;
            while (pick >= weights[move])
                pick -= weights[move++];
            CommonStep(move);
        }
        else
            PanelStep(choices.Next(60));
        // Checked after every step, so that a failure names the very move that upset the counts.
        return Check(step);
    }

private:
    // ---- the starting contents ----
    ItemStack RandomStack()
    {
        const std::string name = kPool[choices.Next(static_cast<uint32_t>(std::size(kPool)))];
        // A name the catalogue does not have gives an empty stack, which the callers take as an
        // empty slot.
        const Item* item = Catalogue().GetItem(name);
        if (!item) return {};
        const int count = std::min(kCounts[choices.Next(static_cast<uint32_t>(std::size(kCounts)))], item->maxStack);
        ItemStack stack = ItemStack::Of(Catalogue(), name, count);
        // Half of the staffs carry spells from the start, so that moves which lose a stack's
        // spells are noticed by KeyOf.
        if (stack.As<Magie>() && choices.Next(2) == 0)
        {
            SpellSet spells;
            // The first flag and one of flags 1 to 4, so there are always two spells set.
            spells.flags[0] = spells.flags[1 + choices.Next(4)] = true;
            stack.spells = spells;
        }
        return stack;
    }
    // Each slot is filled with the same chance; sometimes every slot is (nowhere to put things back).
    void FillList(std::vector<ItemStack>& slots, uint32_t percent)
    {
        // At 0 no slot is drawn for and at 100 each one is, as the draw runs from 0 to 99. A slot
        // passed over keeps what it had.
        for (ItemStack& slot : slots)
            if (choices.Next(100) < percent) slot = RandomStack();
    }
    void Fill()
    {
        static const uint32_t fullness[] = {0, 20, 60, 100};
        // One draw serves both the inventory and the hotbar, so that at 100 both are full together
        // and a stack given back finds no empty slot.
        const uint32_t percent = fullness[choices.Next(4)];
        FillList(inventory.inventorySlots, percent);
        FillList(inventory.hotbarSlots, percent);
        for (int a = 0; a < Inventory::kArmorSlots; ++a)
        {
            ItemStack stack = RandomStack();
            // A piece that does not belong in this slot is let go here; nothing has been counted
            // yet, so it is not missed.
            if (slots::ArmorAccepts(a, stack)) inventory.armorSlots[a] = stack;
        }
        if (choices.Next(2))
            inventory.lanternSlot = ItemStack::Of(Catalogue(), "Block_Dungeon_Lantern", 1 + choices.Next(20));
        // The play may begin with a stack already in the hand, as after an earlier click.
        if (choices.Next(2)) inventory.heldStack = RandomStack();
        for (int g = 0; g < 2; ++g)
            ground.push_back(RandomStack());
        // The station played gets contents of its own; the others start empty and fill up through
        // the moves.
        switch (panel)
        {
        case Panel::Inventory:
            break;
        case Panel::Grid:
            FillList(grid.Slots(), 50);
            // The slots were written directly, without the grid's own moves, so the result has to
            // be worked out afterwards.
            grid.RefreshResult();
            break;
        case Panel::Chest:
            // At least 30 percent, so that a chest beside an empty inventory still has something
            // to move.
            FillList(chest->slots.items, std::max<uint32_t>(percent, 30));
            break;
        case Panel::Furnace:
            for (SlotList* list : {&furnace->preCombustion, &furnace->combustion, &furnace->postCombustion})
                FillList(list->items, 40);
            for (ItemStack& fuel : furnace->coal.items)
                if (choices.Next(2)) fuel = ItemStack::Of(Catalogue(), "Raw_Coal", 1 + choices.Next(30));
            break;
        case Panel::Mould:
            // Two times in three there is material; otherwise the mould starts empty.
            if (choices.Next(3))
                mould->startSlot =
                    ItemStack::Of(Catalogue(), "Ingot_Iron",
                                  kCounts[choices.Next(static_cast<uint32_t>(std::size(kCounts)))]);
            mould->category = static_cast<MoldCategory>(choices.Next(3));
            // Comes after the material and the category are set, since the shown recipes are read
            // from `shown` in later steps.
            mould->Refresh();
            break;
        case Panel::Altar:
            if (choices.Next(2)) altar->slot = ItemStack::Of(Catalogue(), "Magical_Stick_Vanadium", 1);
            // The marks are taken from the staff just placed, or from the empty slot.
            altar->MarksFromSlot();
            break;
        }
    }

    // ---- counting ----
    Tally Everything() const
    {
        // Closed stations are counted as well: what was left in a chest still exists when its
        // panel is gone.
        Tally tally;
        Count(tally, inventory.inventorySlots);
        Count(tally, inventory.hotbarSlots);
        Count(tally, inventory.armorSlots);
        Count(tally, inventory.lanternSlot);
        Count(tally, inventory.heldStack);
        Count(tally, grid.Slots());
        Count(tally, chest->slots.items);
        for (const SlotList* list : {&furnace->preCombustion, &furnace->combustion, &furnace->postCombustion, &furnace->coal})
            Count(tally, list->items);
        // The mould's result slot only offers a piece: it is not made until it is taken.
        Count(tally, mould->startSlot);
        Count(tally, altar->slot);
        Count(tally, ground);
        return tally;
    }

    std::string Check(int step)
    {
        const Tally now = Everything();
        std::ostringstream off;
        // The names of both tallies, so that an item gone altogether and one that came from
        // nowhere are both compared. With 64 sticks expected and none found the report reads "
        // Stick 64 -> 0;".
        std::map<std::string, int> names;
        for (const auto& [name, n] : now)
            names[name];
        for (const auto& [name, n] : expected)
            names[name];
        for (const auto& [name, unused] : names)
        {
            // Looked up with count and at, because both tallies may lack the name: a missing one
            // means 0.
            const int64_t have = now.count(name) ? now.at(name) : 0;
            const int64_t want = expected.count(name) ? expected.at(name) : 0;
            if (have != want) off << " " << name << " " << want << " -> " << have << ";";
        }
        // Nothing may stay in a hand or a grid that no panel shows.
        if (!doors.Shown() && (!inventory.heldStack.Empty() || std::any_of(grid.Slots().begin(), grid.Slots().end(),
                                                                       [](const ItemStack& s) { return !s.Empty(); })))
            off << " the hand or the grid holds items with every panel closed;";
        // Never cleared: the first entry fails the step, and Play stops there.
        if (!problem.empty()) off << " " << problem;
        // Nothing written means nothing wrong; the empty string is what Play takes as going on.
        if (off.tellp() == 0) return "";
        return "step " + std::to_string(step) + " (" + done.str() + "):" + off.str();
    }

    // ---- the moves every panel shares ----
    // Mostly one of the first few slots of a list, so that moves keep meeting the same stacks.
    int SlotIndex(uint32_t slots)
    {
        // Three times in four the draw stays below 4, and otherwise it covers the whole list. The
        // minimum keeps a list of 2 slots to indexes 0 and 1.
        return static_cast<int>(choices.Next(4) ? choices.Next(std::min<uint32_t>(slots, 4)) : choices.Next(slots));
    }
    SlotRef RandomRef()
    {
        // Half of the draws fall in the inventory and a sixth each in the hotbar and the armour;
        // the last sixth is shared between the lantern and a default SlotRef.
        switch (choices.Next(6))
        {
        case 0:
        case 1:
        case 2: return {SlotRef::Group::Inventory, SlotIndex(Inventory::kInventorySlots)};
        case 3: return {SlotRef::Group::Hotbar, SlotIndex(Inventory::kHotbarSlots)};
        case 4: return {SlotRef::Group::Armor, static_cast<int>(choices.Next(Inventory::kArmorSlots))};
        default: return choices.Next(2) ? SlotRef{SlotRef::Group::Lantern, 0} : SlotRef{};
        }
    }
    float RandomDt()
    {
        // From a frame at about 60 a second to a stall of a whole second, which makes timed work
        // take a large step at once.
        static const float steps[] = {0.016f, 0.05f, 0.2f, 1.0f};
        return steps[choices.Next(4)];
    }
    // What the sandbox does after any left press: a stack left in the hand may start a spread.
    void AfterLeftPress()
    {
        // An empty hand has nothing to spread. Otherwise both the inventory and the grid are
        // armed, as the spread may go over the slots of either.
        if (inventory.heldStack.Empty()) return;
        inventory.altSpread.Arm(inventory.heldStack);
        grid.ArmSpread(inventory.heldStack);
    }
    // The slots of the station open beside the inventory, as the sandbox hands them to Left Shift.
    StationSlots OpenStation()
    {
        // Only the open station's lists are given. With the altar, a warp or nothing open the
        // slots stay at their defaults, and Left Shift has no station to move to.
        StationSlots slots;
        const Interactable* open = store.OpenStation();
        if (open == chest) slots.chest = &chest->slots.items;
        if (open == furnace)
        {
            slots.furnaceInput = &furnace->preCombustion.items;
            slots.furnaceFuel = &furnace->coal.items;
        }
        if (open == mould) slots.moldInput = &mould->startSlot;
        return slots;
    }
    void ReleaseAlt()
    {
        // Each place that can hold a spread is told, since the panel it began in may not be the
        // one open now.
        altDown = false;
        inventory.EndAltSpread();
        grid.EndSpread();
        chest->EndSpread();
        furnace->EndSpread();
    }
    void Drop(const ItemStack& stack)
    {
        // Through the dropped item itself: what it gives back is what was dropped.
        if (!stack.Empty()) ground.push_back(CollectItem(sf::Vector2f(), stack).Stack());
    }

    void CommonStep(uint32_t pick)
    {
        // The case numbers follow the weights in Step, so the two must change together. Each case
        // draws its slot and writes its text before looking at Left Alt: a press held back by it
        // still uses up the same choices and is still named in the report.
        switch (pick)
        {
        case 0:
        {
            const SlotRef ref = RandomRef();
            done << "left click " << static_cast<int>(ref.group) << ":" << ref.index;
            if (altDown) break; // a press while Left Alt is down belongs to the spread
            inventory.OnLeftClick(ref);
            AfterLeftPress();
            break;
        }
        case 1:
        {
            const bool hotbar = choices.Next(4) == 0;
            const int slot = SlotIndex(hotbar ? Inventory::kHotbarSlots : Inventory::kInventorySlots);
            done << "right click " << (hotbar ? "hotbar " : "") << slot;
            if (!altDown) inventory.SplitStack(slot, hotbar);
            break;
        }
        case 2:
        {
            Inventory::Pointer pointer;
            // Four times in five the pointer is over a slot. The hotbar's size bounds the index
            // for both groups, so that it fits whichever is drawn. Inside the braces the group is
            // drawn before the index, an order the language fixes, so the same choices give the
            // same pointer.
            pointer.under = choices.Next(5) ? SlotRef{choices.Next(4) ? SlotRef::Group::Inventory : SlotRef::Group::Hotbar,
                                                      SlotIndex(Inventory::kHotbarSlots)}
                                            : SlotRef{};
            pointer.rightDown = choices.Next(2);
            pointer.altDown = altDown;
            done << "inventory frame over " << static_cast<int>(pointer.under.group) << ":" << pointer.under.index
                 << (pointer.rightDown ? " right" : "") << (altDown ? " alt" : "");
            inventory.UpdateDrags(pointer, RandomDt());
            break;
        }
        case 3:
            done << "Left Alt down";
            // Stays down over later steps until ReleaseAlt, and meanwhile left and right presses
            // do nothing but name themselves.
            altDown = true;
            break;
        case 4:
            done << "Left Alt up";
            ReleaseAlt();
            break;
        case 5:
        {
            const SlotRef ref = RandomRef();
            done << "Left Shift over " << static_cast<int>(ref.group) << ":" << ref.index;
            inventory.QuickMove(ref, OpenStation());
            break;
        }
        case 6:
        {
            const int slot = SlotIndex(Inventory::kInventorySlots);
            done << "G over " << slot;
            // The stack goes from its slot to the ground within one step, so Check never sees it
            // in neither place.
            Drop(inventory.TakeToDrop(slot));
            break;
        }
        case 7:
        {
            // Next draws below its bound, so an empty ground has to be left before an index is
            // asked for.
            if (ground.empty())
            {
                done << "nothing to pick up";
                break;
            }
            const size_t i = choices.Next(static_cast<uint32_t>(ground.size()));
            done << "pick up " << ground[i].Name() << " x" << ground[i].count;
            // Taken off the ground only when the inventory says it took the stack; otherwise it
            // stays there and is still counted.
            if (inventory.AddStack(ground[i])) ground.erase(ground.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        case 8:
            CloseStep();
            break;
        default:
        {
            done << "a new stack is dropped nearby";
            ground.push_back(RandomStack());
            // These items come from outside the play, so `expected` grows with them. An empty
            // stack adds 0, which balances.
            expected[KeyOf(ground.back())] += ground.back().Empty() ? 0 : ground.back().count;
            break;
        }
        }
    }

    // ---- opening and closing, by every key ----
    void Settle()
    {
        // What finds no room in the inventory goes to the ground instead of vanishing, as when
        // every slot is full at closing.
        for (const ItemStack& left : doors.Settle(inventory, grid))
            Drop(left);
    }

    // The point the open station's panel sees the mouse at (Left Shift acts there).
    PanelPoint StationMouse()
    {
        // For a chest or a furnace the point is drawn anew, which uses up choices. The altar, a
        // warp or no station gets (5, 5), near the display's corner.
        const Interactable* open = store.OpenStation();
        if (open == chest) return ChestPoint();
        if (open == furnace) return FurnacePoint();
        if (open == mould) return Centre(MoldMaker::LayoutFor(kDisplay, kS).start);
        return PanelPoint(5.f, 5.f);
    }

    // A key pressed, routed as the sandbox routes it; now and then it is typed into a field (a
    // warp's name, the recipe search).
    void Key(sf::Keyboard::Key key)
    {
        // One key in eight is typed into a field, where the route may be another one.
        const bool typing = choices.Next(8) == 0;
        done << (typing ? " typed" : "");
        PanelScreen screen;
        screen.display = sf::Vector2f(kDisplay.x, kDisplay.y);
        screen.mouse = panels::ToVector(StationMouse());
        const sandbox::KeyRoute route = doors.Key(key, typing, screen);
        if (route.pause)
        {
            // Pausing ends the spreads; Escape again plays on.
            done << " paused";
            inventory.EndAltSpread();
            grid.EndSpread();
        }
        // A negative slot means that the key selects none.
        if (route.hotbarSlot >= 0) inventory.selectedHotbar = route.hotbarSlot;
        if (route.toPanels)
        {
            // Read after the doors have carried out the key, so this is the inventory's state once
            // the key has opened or closed it.
            if (doors.inventoryOpen && key == sf::Keyboard::G)
                Drop(inventory.TakeToDrop(SlotIndex(Inventory::kInventorySlots)));
            if (key == sf::Keyboard::LShift) inventory.QuickMove(RandomRef(), OpenStation());
        }
        // Last, since the key may have closed everything: the hand and the grid must be emptied
        // before Check looks at them.
        Settle();
    }

    // With every panel closed: Tab, or a station's block used.
    void OpenStep()
    {
        // The warp (shown alone, closed by its own Tab) as often as the four other stations.
        uint32_t pick = choices.Next(10);
        // Of the ten draws 0 to 3 open the other stations, 4 to 7 the warp, and 8 and 9 press Tab:
        // a pick of 6 becomes 4 here, while 8 passes on.
        if (pick >= PanelDoors::kStations && pick < 8) pick = PanelDoors::kStations - 1;
        if (pick >= PanelDoors::kStations)
        {
            done << "Tab";
            Key(sf::Keyboard::Tab);
            return;
        }
        done << "open " << doors.OpenStation(pick);
        // Nothing closes here, but the watch has to learn that a panel is shown before it can
        // notice the next closing.
        Settle();
    }

    // What closes panels, or does not: every key of the sandbox, a warp's travel, a station whose
    // block goes.
    void CloseStep()
    {
        static const sf::Keyboard::Key keys[] = {sf::Keyboard::Tab, sf::Keyboard::Escape, sf::Keyboard::R,
                                                 sf::Keyboard::G,   sf::Keyboard::LShift, sf::Keyboard::Num2,
                                                 sf::Keyboard::E};
        // In the same order as the keys above, since one index reads both.
        static const char* const names[] = {"Tab", "Escape", "R", "G", "Left Shift", "2", "E"};
        // Two more than the seven keys: 7 asks for the warp's travel and 8 for the station's block
        // to go.
        const uint32_t pick = choices.Next(static_cast<uint32_t>(std::size(keys)) + 2);
        if (pick < std::size(keys))
        {
            done << "key " << names[pick];
            Key(keys[pick]);
            return;
        }
        done << doors.CloseUnder(pick == std::size(keys));
        Settle();
    }

    // ---- the panel's own moves ----
    void PanelStep(uint32_t pick)
    {
        // The pick is below 60, which 3, 4, 5 and 6 all divide, so the remainder each panel takes
        // gives its moves equal chances.
        switch (panel)
        {
        case Panel::Inventory: break;
        case Panel::Grid: GridStep(pick); break;
        case Panel::Chest: ChestStep(pick); break;
        case Panel::Furnace: FurnaceStep(pick); break;
        case Panel::Mould: MouldStep(pick); break;
        case Panel::Altar: AltarStep(pick); break;
        }
    }

    // A craft takes exactly its recipe's ingredients and makes exactly its result.
    void Crafted(const RecipeResult& found)
    {
        // Booked once for each ingredient slot: a recipe asking for one stick in each of two slots
        // lowers the sticks by 2. The counts come from the recipe, not from what left the grid, so
        // a craft that takes too much or too little is caught by Check.
        for (const IngredientSlot& slot : RecipeBook::GetIngredients(found))
            for (const auto& [name, count] : slot)
                if (!name.empty() && count > 0) expected[name] -= count;
        expected[found.second] += found.first;
    }

    void GridStep(uint32_t pick)
    {
        // Drawn for every move, the crafts included, which do not use it.
        const int i = static_cast<int>(choices.Next(CraftingGrid::kSlots));
        ItemStack& held = inventory.heldStack;
        switch (pick % 6)
        {
        case 0:
            done << "grid click " << i;
            if (altDown) break;
            grid.Click(i, held);
            AfterLeftPress();
            break;
        case 1:
            done << "grid right click " << i;
            if (!altDown) grid.Split(i, held);
            break;
        case 2:
        {
            // One time in four the mouse is over no slot, given as -1.
            const int under = choices.Next(4) ? i : -1;
            const bool right = choices.Next(2);
            done << "grid frame over " << under << (right ? " right" : "") << (altDown ? " alt" : "");
            grid.UpdateDrags(under, right, altDown, held, RandomDt());
            break;
        }
        case 3:
        {
            done << "craft";
            if (altDown) break;
            // The result is refreshed and copied before the craft, which changes the grid:
            // afterwards Found might tell of the next recipe, or of none.
            grid.RefreshResult();
            const RecipeResult found = grid.Found();
            // A refused craft books nothing, so if it took an ingredient all the same the counts
            // differ.
            if (grid.CraftResult(held) != CraftingGrid::Craft::Refused) Crafted(found);
            AfterLeftPress();
            break;
        }
        case 4:
            done << "Left Shift over grid " << i;
            grid.QuickMoveSlot(i, inventory.inventorySlots);
            break;
        default:
        {
            done << "Left Shift over the result";
            grid.RefreshResult();
            const RecipeResult found = grid.Found();
            // Booked as one craft when it succeeds: a second one made by the same key would show
            // as a difference.
            if (grid.QuickMoveResult(inventory.inventorySlots)) Crafted(found);
            break;
        }
        }
    }

    PanelPoint ChestPoint()
    {
        const std::vector<PanelPoint> corners = Chest::Corners(kDisplay, kS);
        // Mostly the first slots, where stacks meet; sometimes outside every slot.
        const uint32_t i = choices.Next(10);
        // Draws 0 to 7 take a slot by SlotIndex, 8 the corner at index 35, and 9 the point (5, 5).
        return i < 8 ? Centre(corners[static_cast<size_t>(SlotIndex(Chest::kMaxSlots))])
                     : i == 8 ? Centre(corners[35]) : PanelPoint(5.f, 5.f);
    }

    void ChestStep(uint32_t pick)
    {
        // Drawn before the move is chosen, so the buttons in the last case use up a point they do
        // not need.
        const PanelPoint at = ChestPoint();
        done << "chest at (" << at.x << ", " << at.y << ") ";
        switch (pick % 5)
        {
        case 0:
            done << "left click";
            if (altDown) break;
            chest->LeftClick(at);
            AfterLeftPress();
            break;
        case 1:
            done << "right click";
            if (!altDown) chest->RightClick(at);
            break;
        case 2:
            done << "Left Shift";
            chest->ShiftClick(at);
            break;
        case 3:
        {
            const bool right = choices.Next(2);
            done << "frame" << (right ? " right" : "") << (altDown ? " alt" : "");
            chest->Drag(at, right, altDown, RandomDt());
            break;
        }
        default:
            // The chest's three buttons share one fifth of its moves. They shift whole lists,
            // while the total over chest and inventory must stay.
            switch (choices.Next(3))
            {
            case 0: done << "arrange"; inventory.Arrange(&chest->slots.items); break;
            case 1: done << "take all"; inventory.ReceiveFromChest(chest->slots.items); break;
            default: done << "put all"; inventory.SendToChest(chest->slots.items); break;
            }
            break;
        }
    }

    PanelPoint FurnacePoint()
    {
        const Furnace::Layout layout = Furnace::LayoutFor(kDisplay, kS);
        // Two draws in five go to the input and one each to the output, the combustion and the
        // fuel slots, of which there are three.
        switch (choices.Next(5))
        {
        case 0:
        case 1: return Centre(layout.input[choices.Next(5)]);
        case 2: return Centre(layout.output[choices.Next(5)]);
        case 3: return Centre(layout.combustion[choices.Next(5)]);
        default: return Centre(layout.fuel[choices.Next(3)]);
        }
    }

    // Smelting turns one item into one item of the table's result; burning uses coal.
    void FurnaceWork(float dt)
    {
        // The furnace both uses up and makes items, so its work is measured: the tally before and
        // after gives what was used, and the events give what was made.
        const Tally before = Everything();
        // Older events are thrown away, so that those read below belong to this Advance alone.
        events.Take();
        furnace->Advance(dt);
        std::map<std::string, int64_t> made;
        for (const GameEvent& event : events.Take())
            if (const auto* smelted = std::get_if<events::ItemSmelted>(&event)) ++made[smelted->item];
        const Tally after = Everything();
        // Negative for what was used up; an item missing from a tally counts as 0.
        auto delta = [&](const std::string& name)
        {
            return (after.count(name) ? after.at(name) : 0) - (before.count(name) ? before.at(name) : 0);
        };
        std::map<std::string, int64_t> used;
        for (const auto& [source, result] : SmeltingTable)
            if (delta(source) < 0)
            {
                // Several sources may give the same result, so their losses add up under it. If
                // one Raw_Iron goes, its result has 1 used, and one event for that result must
                // answer it.
                used[result] += -delta(source);
                // `expected` follows whatever vanished, so Check alone would not notice a source
                // lost for nothing: the comparison of used against made below does.
                expected[source] += delta(source);
            }
        for (const auto& [result, n] : made)
        {
            expected[result] += n;
            // The bare lookup makes an entry of 0. Without it a result made from no item would be
            // missing from the loop below and go unnoticed.
            used[result]; // every result made must have used its items
        }
        for (const auto& [result, n] : used)
            if (made[result] != n)
                problem += "used " + std::to_string(n) + " to smelt " + result + " but made " + std::to_string(made[result]) + ";";
        // One frame may burn no coal or one piece. Any other number, a negative one for coal
        // gained included, is a problem, and it is not booked either.
        const int64_t burnt = -delta("Raw_Coal");
        if (burnt == 1)
            --expected["Raw_Coal"];
        else if (burnt != 0)
            problem += "burnt " + std::to_string(burnt) + " coal in one frame;";
    }

    void FurnaceStep(uint32_t pick)
    {
        const PanelPoint at = FurnacePoint();
        done << "furnace at (" << at.x << ", " << at.y << ") ";
        switch (pick % 4)
        {
        case 0:
            done << "left click";
            if (altDown) break;
            furnace->LeftClick(at);
            AfterLeftPress();
            break;
        case 1:
            done << "right click";
            if (!altDown) furnace->RightClick(at);
            break;
        case 2:
            done << "Left Shift";
            furnace->ShiftClick(at);
            break;
        default:
        {
            // The sandbox's frame: the furnace works, then the spread follows the mouse.
            const float dt = RandomDt();
            done << "frame " << dt << (altDown ? " alt" : "");
            // The one place where the furnace advances: called elsewhere without FurnaceWork
            // around it, its smelting would read as lost and invented items.
            FurnaceWork(dt);
            if (altDown) furnace->Spread(at);
            break;
        }
        }
    }

    void Moulded(const MoldMaker::Recipe& recipe, const std::string& material)
    {
        // The price comes from the recipe: at a cost of 3 the material falls by 3 and the piece
        // rises by 1, and taking any other amount shows in Check.
        expected[material] -= recipe.cost;
        expected[recipe.result] += 1;
    }

    void MouldStep(uint32_t pick)
    {
        const MoldMaker::Layout layout = MoldMaker::LayoutFor(kDisplay, kS);
        // Brings the shown recipes in line with the material as earlier steps left it, before one
        // is read from them.
        mould->Refresh();
        // The selection may lie outside the shown recipes, so it is tested before it is used as an
        // index.
        const bool canPay = mould->selected >= 0 && mould->selected < static_cast<int>(mould->shown.size());
        // The recipe and the material's name are copied before the move: taking the piece may
        // empty the slot, and its name would be gone when the price is booked.
        const MoldMaker::Recipe recipe = canPay ? mould->shown[mould->selected] : MoldMaker::Recipe{};
        const std::string material = mould->startSlot.Name();
        switch (pick % 5)
        {
        case 0:
        {
            PanelPoint at;
            // The material slot, one of the three categories or one of six recipe places, whether
            // or not a recipe is shown there.
            switch (choices.Next(3))
            {
            case 0: at = Centre(layout.start); break;
            case 1: at = Centre(layout.categories[choices.Next(3)]); break;
            default: at = Centre(layout.Recipe(static_cast<int>(choices.Next(6)))); break;
            }
            done << "mould left click at (" << at.x << ", " << at.y << ")";
            if (altDown) break;
            mould->LeftClick(at);
            AfterLeftPress();
            break;
        }
        case 1:
            done << "mould takes the piece";
            if (altDown) break;
            // A piece is booked when the mould says that it was taken; until then it was an offer
            // and stood in no tally.
            if (mould->TakeResult()) Moulded(recipe, material);
            mould->Refresh();
            AfterLeftPress();
            break;
        case 2:
            done << "mould right click";
            if (!altDown) mould->RightClick(Centre(layout.start));
            break;
        case 3:
            if (choices.Next(2))
            {
                done << "Left Shift over the mould's material";
                mould->ShiftClick(Centre(layout.start));
            }
            else
            {
                done << "Left Shift over the mould's piece";
                // The same booking as for a piece taken by hand, since it costs the same; here it
                // goes straight to the inventory.
                if (mould->MoveResultToInventory()) Moulded(recipe, material);
                mould->Refresh();
            }
            break;
        default:
            done << "mould frame";
            if (choices.Next(2)) mould->RightDrag(Centre(layout.start), RandomDt());
            mould->Refresh();
            break;
        }
    }

    void AltarStep(uint32_t pick)
    {
        switch (pick % 3)
        {
        case 0:
            done << "altar slot click";
            if (altDown) break;
            altar->ClickSlot();
            AfterLeftPress();
            break;
        case 1:
        {
            const int row = static_cast<int>(choices.Next(MagiqueModule::kRows));
            done << "altar row " << row;
            // Changes marks and no items, so there is nothing to book; the staff changes at
            // Validate.
            altar->ToggleRow(row);
            break;
        }
        default:
        {
            done << "altar validate";
            // A copy, as Validate works on the slot itself and the old key is needed afterwards.
            const ItemStack before = altar->slot;
            altar->Validate();
            // The staff now carries its spells: the plain staff became a staff with spells.
            if (!before.Empty() && KeyOf(before) != KeyOf(altar->slot))
            {
                // One plain "Magical_Stick_Vanadium" goes down by 1 and the key with its flags
                // goes up by 1. When the key stays the same nothing is booked.
                expected[KeyOf(before)] -= before.count;
                expected[KeyOf(altar->slot)] += altar->slot.count;
            }
            break;
        }
        }
    }

    Panel panel;
    Choices& choices;
    // Declared before the store, which is given its address, so that the queue is made first and
    // destroyed last.
    EventQueue events;
    InteractableStore store{PanelServices(), &events};
    Inventory inventory{Catalogue()};
    CraftingGrid grid{Catalogue()};
    // Found in the store by the constructor and used without a null check from then on; the scene
    // does not delete them.
    Chest* chest = nullptr;
    Furnace* furnace = nullptr;
    MoldMaker* mould = nullptr;
    MagiqueModule* altar = nullptr;
    StationPanelSet stationPanels{Torvane::ResourceManager::Instance(), Silent(), Catalogue()};
    // Holds references to the three members it is given, so it is declared after them.
    PanelDoors doors{store, events, stationPanels};
    std::vector<ItemStack> ground; // dropped in the world
    // What Everything must return after each step; every move that truly makes or uses up items
    // has to correct it.
    Tally expected;
    bool altDown = false;
    std::ostringstream done; // the step being played, for the report
    std::string problem;
};
} // namespace

std::string Play(Panel panel, Choices& choices, int steps)
{
    // A new scene for each play, so nothing carries over but the services and the catalogue, which
    // are shared.
    Scene scene(panel, choices);
    // The choices are asked between steps, so a step already begun is played and checked to its
    // end. With no steps to play the result is "", the same as for a play without a fault.
    for (int step = 0; step < steps && !choices.Done(); ++step)
        if (std::string failure = scene.Step(step); !failure.empty()) return failure;
    return "";
}
} // namespace panelplay
