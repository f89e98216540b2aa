#pragma once
// The player's items for one played world: 36 inventory slots, 9 hotbar slots, 3 armour slots
// (necklace, chestplate, helmet), the lantern slot and the held stack that follows the mouse while
// the panel is open. Every slot holds an ItemStack value.
//
// This is the data alone: it needs no window and holds nothing to draw. The sandbox's
// InventoryPanel lays the slots out and draws them from a const Inventory&.
#include "ItemStack.h"
#include "events/GameEvents.h"

#include <filesystem>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class Inventory
{
public:
    static constexpr int kInventorySlots = 36;
    static constexpr int kHotbarSlots = 9;
    static constexpr int kArmorSlots = 3;

    Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Reads the world's "Inventory.json", "Hotbar.json" and "Armor.json".
    void Init(const std::string& worldName);

    // Puts the whole count into the first hotbar slot, then inventory slot, that is empty or
    // holds the same item with room for it. False, with nothing changed, when none can.
    bool AddItem(const std::string& name, int count);
    // Eats one item of the selected hotbar slot when it is food: {mana, life, exp} of the item,
    // {0, 0, 0} for anything else.
    std::vector<int> ConsumeSelected();

    // The three slot-list files. A file that was refused when it was read is never overwritten
    // (see LoadSlotFile); the savers return false when they did not write.
    bool SaveInventory(const std::string& path);
    bool SaveHotbar(const std::string& path);
    bool SaveArmor(const std::string& path); // the 3 armour slots, then the lantern slot
    void LoadInventory(const std::string& path);
    void LoadHotbar(const std::string& path);
    void LoadArmor(const std::string& path);

    // The stack that follows the mouse while the panel is open.
    ItemStack heldStack;

    std::vector<ItemStack> inventorySlots; // 4 rows of 9, index = row * 9 + column
    std::vector<ItemStack> hotbarSlots;    // slot 0 is the rightmost cell
    std::vector<ItemStack> armorSlots;     // 0 necklace, 1 chestplate, 2 helmet
    ItemStack lanternSlot;                 // takes only the three lantern blocks

    // Right-button drag and Left Alt spreading.
    std::unordered_set<int> dragVisited;
    float dragTimer = 0.0f;
    bool dragSplit = false;
    bool altArmed = false;
    std::vector<int> altVisited;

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

    bool SaveSlotFile(const std::string& path, const std::vector<ItemStack>& slots);
    void LoadSlotFile(const std::string& path, const std::vector<ItemStack*>& slots, bool armourFile);
    // Logs the line and moves the file to "<name>.bad"; if it cannot be moved, it is never saved over.
    void SetFileAside(const std::string& path, const std::string& line, bool toStderr);

    EventQueue events;
    // Files that were refused but could not be set aside: saving must not replace them.
    std::set<std::filesystem::path> protectedFiles;
};
