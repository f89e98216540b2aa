#pragma once
// The player's items for one played world: 36 inventory slots, 9 hotbar slots, 3 armour slots
// (necklace, chestplate, helmet), the lantern slot and the held stack that follows the mouse while
// the panel is open. Every slot holds an ItemStack value.
//
// This is the data alone: it needs no window and holds nothing to draw. The sandbox's
// InventoryPanel lays the slots out and draws them from a const Inventory&.
#include "AltSpread.h"
#include "ItemStack.h"
#include "SlotRef.h"
#include "StationSlots.h"
#include "engine/FileNotes.h"
#include "engine/SaveTransaction.h"
#include "events/GameEvents.h"

#include <filesystem>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class ItemRegistry;

class Inventory
{
public:
    static constexpr int kInventorySlots = 36;
    static constexpr int kHotbarSlots = 9;
    static constexpr int kArmorSlots = 3;

    // The slots hold prototypes of `items`, which outlives the inventory; names read from files
    // and given to it are looked up there.
    explicit Inventory(const ItemRegistry& items);
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Reads the world's "Inventory.json", "Hotbar.json" and "Armor.json".
    void Init(const std::string& worldName);

    // Puts the whole count into the first hotbar slot, then inventory slot, that is empty or
    // holds the same item with room for it. False, with nothing changed, when none can.
    bool AddItem(const std::string& name, int count);
    // The same for a whole stack value, kept with what it carries (a staff's spells): a stack
    // that carries something goes only into an empty slot.
    bool AddStack(const ItemStack& stack);
    // Eats one item of the selected hotbar slot when it is food: {mana, life, exp} of the item,
    // {0, 0, 0} for anything else.
    std::vector<int> ConsumeSelected();

    // The three slot-list files. A file that was refused when it was read is never overwritten
    // (see LoadSlotFile); the savers return false when they did not write.
    // With `save`, each file becomes part of that save instead of being written on its own.
    bool SaveInventory(const std::string& path, Torvane::SaveTransaction* save = nullptr);
    bool SaveHotbar(const std::string& path, Torvane::SaveTransaction* save = nullptr);
    bool SaveArmor(const std::string& path, Torvane::SaveTransaction* save = nullptr); // the 3 armour slots, then the lantern slot
    void LoadInventory(const std::string& path);
    void LoadHotbar(const std::string& path);
    void LoadArmor(const std::string& path);
    // What the loaders refused, left out or repaired, file by file, for the player to be told.
    const Torvane::FileNotes& LoadNotes() const { return loadNotes; }

    // The stack that follows the mouse while the panel is open.
    ItemStack heldStack;

    std::vector<ItemStack> inventorySlots; // 4 rows of 9, index = row * 9 + column
    std::vector<ItemStack> hotbarSlots;    // slot 0 is the rightmost cell
    std::vector<ItemStack> armorSlots;     // 0 necklace, 1 chestplate, 2 helmet
    ItemStack lanternSlot;                 // takes only the three lantern blocks

    // The slot a reference names, or null when there is no such slot.
    ItemStack* Slot(SlotRef ref);
    const ItemStack* Slot(SlotRef ref) const { return const_cast<Inventory*>(this)->Slot(ref); }

    // ---- the open panel's moves (none of them creates or destroys an item) ----
    // A left click on a slot: pick up, put down, swap or merge with the held stack; the armour
    // and lantern slots take only their items. A click that leaves a stack held arms Left Alt
    // spreading.
    void OnLeftClick(SlotRef ref);
    // A right click on an inventory or hotbar slot: the smaller half of its stack into an empty hand.
    void SplitStack(int slot, bool hotbar);
    // What the mouse does this frame while the panel is open.
    struct Pointer
    {
        SlotRef under;          // the slot under the mouse, if any
        bool rightDown = false; // right button held: drop one held item into each slot passed
        bool altDown = false;   // Left Alt held: spread the held stack over the inventory slots passed
    };
    void UpdateDrags(const Pointer& pointer, float dt);
    // G over inventory slot `slot`: its whole stack, as it is (a staff keeps its spells), leaves
    // the slot to be dropped in the world. Empty, with nothing changed, for an empty slot or an
    // item the registry no longer holds.
    ItemStack TakeToDrop(int slot);
    // The held stack goes back into the inventory, then the hotbar: onto stacks of the same item
    // with room, and into empty slots. What finds no room stays in the hand.
    void ReturnHeld();
    // "Crafting.json": the five crafting grid slots and then the hand, as they were left when the
    // game was saved (what the inventory had no room for). Read back into `grid` and the hand.
    bool SaveCrafting(const std::string& path, const std::vector<ItemStack>& grid,
                      Torvane::SaveTransaction* save = nullptr);
    void LoadCrafting(const std::string& path, std::vector<ItemStack>& grid);
    // Left Alt released (or the panel closed, or the game paused): the spread stops where it is.
    void EndAltSpread() { altSpread.End(); }
    // Left Shift over a slot: an inventory stack goes where it belongs (hotbar, its armour slot,
    // the open station), any other slot's stack into the inventory. True when something moved.
    bool QuickMove(SlotRef ref, const StationSlots& station = {});
    // Pools every stackable item of the inventory (and of the open chest) into full stacks and
    // sorts the slots by name, empty slots last. The hotbar, armour, lantern and hand stay as they are.
    void Arrange(std::vector<ItemStack>* chest = nullptr);
    // Everything of the chest that fits into the inventory, and the other way.
    void ReceiveFromChest(std::vector<ItemStack>& chest);
    void SendToChest(std::vector<ItemStack>& chest);

    // Right-button drag and Left Alt spreading.
    std::unordered_set<int> dragVisited; // slots already served by this press (group * 100 + index)
    float dragTimer = 0.0f;
    bool dragSplit = false;
    AltSpread altSpread;

    int selectedHotbar = 0; // 0..8, the slot in hand

    // What happened to the items since the sandbox last drained it (food eaten).
    EventQueue& Events() { return events; }

    // Puts `count` of the registry item `name` into the first empty one of the 36 inventory slots
    // (never the hotbar). False, with nothing changed, when no slot is empty or the name or count
    // is refused.
    bool GiveToFirstEmptySlot(const std::string& name, int32_t count);

private:
    // The slots of one file, in file order.
    std::vector<ItemStack*> InventoryFileSlots();
    std::vector<ItemStack*> HotbarFileSlots();
    std::vector<ItemStack*> ArmorFileSlots(); // the armour slots, then the lantern slot

    bool SaveSlotFile(const std::string& path, const std::vector<ItemStack>& slots, Torvane::SaveTransaction* save);
    void LoadSlotFile(const std::string& path, const std::vector<ItemStack*>& slots, bool armourFile);
    // Logs the line and moves the file to "<name>.bad"; if it cannot be moved, it is never saved
    // over. False when it could not be moved.
    bool SetFileAside(const std::string& path, const std::string& line, bool toStderr);
    // SetFileAside for a file refused whole, told in the load notes.
    void RefuseFile(const std::string& path, const std::string& line, bool toStderr = false);

    const ItemRegistry* items;
    EventQueue events;
    // Files that were refused but could not be set aside: saving must not replace them.
    std::set<std::filesystem::path> protectedFiles;
    Torvane::FileNotes loadNotes;
};
