#pragma once
// What the player sees of the inventory: the hotbar at the bottom right of the screen, the panel's
// sprites, and an icon and a count text for every slot. It owns no item: every frame it shows the
// stacks of a const Inventory&.
//
// Icons get their textures only once Init has loaded the panel, so the counts can be shown (and
// tested) without any graphics.
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include "states/InventoryLayout.h"
#include "states/TooltipBox.h"

#include <filesystem>
#include <string>
#include <vector>

class Inventory;
struct ItemStack;

class InventoryPanel
{
public:
    InventoryPanel();

    // Loads the hotbar's textures and the font, sizes and styles the count texts and lays the
    // hotbar out. The open panel's pictures are read when it is first updated or drawn (Pictures
    // names them, to read them ahead).
    void Init();
    static std::vector<std::filesystem::path> Pictures();
    bool Ready() const { return ready; }

    // Makes every icon and count text show the stack of its slot: the item's icon (once Init has
    // run) and its count, nothing for an empty slot.
    void Show(const Inventory& inventory);
    // The hotbar is on screen all the time: shown and laid out every frame, then drawn.
    void Update(const Inventory& inventory);
    void DrawHotbar(sf::RenderTarget& target, const Inventory& inventory);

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
    sf::Sprite heldSprite;
    sf::Text heldText;

    const sf::Font* font = nullptr; // shared from the resource cache

    // Icon i and count text i show slot i of their group.
    std::vector<sf::Sprite> inventoryIcons;
    std::vector<sf::Text> inventoryTexts;
    std::vector<sf::Sprite> hotbarIcons;
    std::vector<sf::Text> hotbarTexts;
    std::vector<sf::Sprite> armorIcons;
    std::vector<sf::Text> armorTexts;
    sf::Sprite lanternIcon;
    sf::Text lanternText;

    // The hovered slot's tooltip, shown by UpdateOpen; the sandbox draws it over every panel.
    TooltipBox tooltip;

    // ---- the open panel ----
    // The window size and unit the panel lays itself out with this frame.
    InventoryLayout Layout() const;
    // A size given for a 1920x1080 window, scaled to the window the settings hold.
    static float Unit(float x);
    // The window size the settings hold (the desktop's in fullscreen).
    static sf::Vector2f Display();
    // Places the panel, its buttons and the held stack, enlarges the hovered button and shows the
    // tooltip of the hovered slot. Returns the cursor kind it asks for: 2 while a stack is held,
    // 1 over a tooltip or a button, else 0.
    int UpdateOpen(const Inventory& inventory, sf::Vector2i mouse);
    // The left edge of the open panel's picture (the window's width before Init).
    float PanelLeft() const;
    void Draw(sf::RenderTarget& target, const Inventory& inventory);
    // The stack in the hand, at the mouse: drawn by the sandbox over every panel.
    void DrawHeld(sf::RenderTarget& target, const Inventory& inventory);
    // Which of the three buttons holds the point.
    enum class Button
    {
        None,
        Arrange,
        Receive,
        Send,
    };
    Button ButtonAt(sf::Vector2i mouse) const;

private:
    // iconScale at UIScale: inventory and hotbar 0.25, armour and lantern 0.55.
    void ShowSlot(const ItemStack& stack, sf::Sprite& icon, sf::Text& text, float iconScale) const;
    void ShowGroup(const std::vector<ItemStack>& slots, std::vector<sf::Sprite>& icons,
                   std::vector<sf::Text>& texts, float iconScale) const;

    // The open panel's picture and buttons, read when the panel is first shown.
    void LoadPanelPictures();
    // The picture and the buttons where the layout puts them, at the panel's scale.
    void PlacePanel(const InventoryLayout& layout);

    // Set by Init once the hotbar's textures and the font are loaded.
    bool ready = false;
    bool panelPicturesLoaded = false;
};
