#pragma once
// The player's items for one played world: 36 inventory slots, 9 hotbar slots, 3 armour slots
// (necklace, chestplate, helmet), the lantern slot and the held stack that follows the mouse while
// the panel is open, with what is needed to show them. Every slot holds an ItemStack value.
//
// The slots work without a window: icons get their textures only once Init has loaded the panel,
// so saves can be read and items added before (and in tests, without) any graphics.
#include "ItemStack.h"
#include "events/GameEvents.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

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

    // Loads the panel's textures and font, sizes and styles the count texts, lays the panel out,
    // then reads the world's "Inventory.json", "Hotbar.json" and "Armor.json".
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

    // The hotbar is on screen all the time: laid out and refreshed every frame, then drawn.
    void UpdateHotbar();
    void DrawHotbar(sf::RenderTarget& target);

    void SetHeldText(const std::string& text);
    void ClearHeldText();

    // Panel sprites.
    sf::Sprite panelSprite;
    sf::Sprite selectSprite; // frame round the selected hotbar slot
    sf::Sprite hotbarSprite;
    sf::Sprite arrangeButton;
    sf::Sprite receiveButton; // chest -> inventory
    sf::Sprite sendButton;    // inventory -> chest

    // The stack that follows the mouse while the panel is open.
    ItemStack heldStack;
    sf::Sprite heldSprite;
    sf::Text heldText;

    const sf::Font* font = nullptr; // shared from the resource cache

    // Slot i of a group owns its icon i and count text i. The inventory's icon and text lists are
    // sized by Init; the others at construction.
    std::vector<ItemStack> inventorySlots; // 4 rows of 9, index = row * 9 + column
    std::vector<sf::Sprite> inventoryIcons;
    std::vector<sf::Text> inventoryTexts;
    std::vector<ItemStack> hotbarSlots; // slot 0 is the rightmost cell
    std::vector<sf::Sprite> hotbarIcons;
    std::vector<sf::Text> hotbarTexts;
    std::vector<ItemStack> armorSlots; // 0 necklace, 1 chestplate, 2 helmet
    std::vector<sf::Sprite> armorIcons;
    std::vector<sf::Text> armorTexts;
    ItemStack lanternSlot; // takes only the three lantern blocks
    sf::Sprite lanternIcon;
    sf::Text lanternText;

    // Right-button drag and Left Alt spreading.
    std::unordered_set<int> dragVisited;
    float dragTimer = 0.0f;
    bool dragSplit = false;
    bool altArmed = false;
    std::vector<int> altVisited;

    int selectedHotbar = 0; // 0..8, the slot in hand

    // What happened to the items since the sandbox last drained it (food eaten).
    EventQueue& Events() { return events; }

    sf::Text tooltipText;
    sf::RectangleShape tooltipBox;
    sf::Sprite tooltipIcon;
    bool tooltipVisible = false;

private:
    struct SlotView
    {
        ItemStack* item;
        sf::Sprite* icon;
        sf::Text* text;
        float iconScale; // at UIScale; inventory and hotbar 0.25, armour and lantern 0.55
    };

    std::vector<SlotView> InventoryViews();
    std::vector<SlotView> HotbarViews();
    std::vector<SlotView> ArmorViews(); // the armour slots, then the lantern slot

    void RefreshSlot(const SlotView& view, bool rescale);
    bool SaveSlotFile(const std::string& path, const std::vector<ItemStack>& slots);
    void LoadSlotFile(const std::string& path, const std::vector<SlotView>& slots, bool armourFile);
    // Logs the line and moves the file to "<name>.bad"; if it cannot be moved, it is never saved over.
    void SetFileAside(const std::string& path, const std::string& line, bool toStderr);

    // Set by Init once the panel's textures and font are loaded.
    bool displayReady = false;
    EventQueue events;
    // Files that were refused but could not be set aside: saving must not replace them.
    std::set<std::filesystem::path> protectedFiles;
};
