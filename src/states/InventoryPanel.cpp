/*
 * Mirrors an Inventory's stacks into sprites and count texts, and places and draws the hotbar.
 * Init loads what the hotbar needs and sets the ready flag last; until then Show still writes the
 * counts, but icons get no texture and the hotbar is not drawn. Each frame Update refreshes icons,
 * counts and scales, and DrawHotbar then builds on the bar's new size. Layout gathers the
 * measurements for the open panel, whose pictures wait for LoadPanelPictures. Sizes are worked out
 * from the settings at each call, so a changed window or interface scale takes effect on the next
 * frame.
 */
#include "states/InventoryPanel.h"

#include "engine/DrawnTexts.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/UIScale.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "states/PanelDrawing.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kPanelPicture = "UI/Inventory/UI_Inventory.png";
constexpr const char* kArrangePicture = "UI/Inventory/UI_ArrangeButton.png";
constexpr const char* kReceivePicture = "UI/Inventory/UI_ReceiveButton.png";
constexpr const char* kSendPicture = "UI/Inventory/UI_SendButton.png";

// A size given for a 1920x1080 screen, scaled to the display and the player's UI scale.
float ScaledUI(float px)
{
    const Torvane::Settings& settings = Torvane::Settings::Instance();
    // Fullscreen takes the desktop's size, as DisplaySize does; the two must choose alike, or
    // sizes would be scaled for one window and positions reckoned in another.
    const float w =
        static_cast<float>(settings.Fullscreen ? settings.DesktopMode.width : settings.WindowWidth);
    const float h =
        static_cast<float>(settings.Fullscreen ? settings.DesktopMode.height : settings.WindowHeight);
    return Torvane::PanelUIScale(px, sf::Vector2u(static_cast<unsigned>(w), static_cast<unsigned>(h)),
                                 settings.UIScale);
}

sf::Vector2f DisplaySize()
{
    const Torvane::Settings& settings = Torvane::Settings::Instance();
    if (settings.Fullscreen)
        return {static_cast<float>(settings.DesktopMode.width),
                static_cast<float>(settings.DesktopMode.height)};
    return {static_cast<float>(settings.WindowWidth), static_cast<float>(settings.WindowHeight)};
}

// Makes setPosition name the sprite's centre and scaling spread evenly from it. The local bounds
// ignore the scale but come from the texture, so the texture has to be set first: a 200 by 80
// picture gets the origin (100, 40).
void CentreOrigin(sf::Sprite& sprite)
{
    const sf::FloatRect local = sprite.getLocalBounds();
    sprite.setOrigin(local.width / 2.0f, local.height / 2.0f);
}

void StyleCountText(sf::Text& text, const sf::Font& font, unsigned size)
{
    text.setFont(font);
    text.setCharacterSize(size);
    text.setFillColor(sf::Color::White);
}
} // namespace

InventoryPanel::InventoryPanel()
    : inventoryIcons(Inventory::kInventorySlots), inventoryTexts(Inventory::kInventorySlots),
      hotbarIcons(Inventory::kHotbarSlots), hotbarTexts(Inventory::kHotbarSlots),
      armorIcons(Inventory::kArmorSlots), armorTexts(Inventory::kArmorSlots)
{
}

std::vector<std::filesystem::path> InventoryPanel::Pictures()
{
    return {kPanelPicture, kArrangePicture, kReceivePicture, kSendPicture};
}

void InventoryPanel::Init()
{
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    selectSprite.setTexture(resources.GetTexture("UI/Inventory/White_select.png"), true);
    hotbarSprite.setTexture(resources.GetTexture("UI/Inventory/UI_Hotbar.png"), true);
    panelPicturesLoaded = false;

    // First placement, at scale 1; the panel's update places everything again every frame.
    const sf::Vector2f display = DisplaySize();
    const float s = ScaledUI(0.65f);
    const float h = hotbarSprite.getGlobalBounds().height;
    CentreOrigin(hotbarSprite);
    hotbarSprite.setPosition(display.x - hotbarSprite.getGlobalBounds().width / 2 - 50 * s,
                             display.y - hotbarSprite.getGlobalBounds().height / 2 - 25 * s);
    CentreOrigin(selectSprite);
    selectSprite.setPosition(display.x - 129 * s, display.y - h + 105 * s);

    font = &resources.GetFont("Fonts/ReadexPro-Bold.ttf");
    const unsigned textSize = panels::CountSize(s, *font);
    for (auto* texts : {&inventoryTexts, &hotbarTexts, &armorTexts})
        for (sf::Text& text : *texts)
            StyleCountText(text, *font, textSize);
    StyleCountText(heldText, *font, textSize);
    StyleCountText(lanternText, *font, textSize);

    // Set last, since the code behind this flag dereferences font and measures the loaded hotbar
    // sprite.
    ready = true;
}

// UpdateOpen and Draw both call this, so whichever comes first loads the pictures and later calls
// return at once. Before Init it leaves its own flag unset, so a later call can still load them.
void InventoryPanel::LoadPanelPictures()
{
    if (panelPicturesLoaded || !ready) return;
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    panelSprite.setTexture(resources.GetTexture(kPanelPicture), true);
    arrangeButton.setTexture(resources.GetTexture(kArrangePicture), true);
    receiveButton.setTexture(resources.GetTexture(kReceivePicture), true);
    sendButton.setTexture(resources.GetTexture(kSendPicture), true);

    for (sf::Sprite* sprite : {&panelSprite, &arrangeButton, &receiveButton, &sendButton})
        CentreOrigin(*sprite);
    panelPicturesLoaded = true;
    PlacePanel(Layout());
}

// The positions are centres, which relies on the origins LoadPanelPictures has set. It also puts
// the buttons back to plain scale, undoing a hover's enlargement. With s = 1 and the 940 by 760
// picture, the arrange button's centre is 470 - 400 = 70 across and 380 - 100 = 280 down from the
// picture's corner.
void InventoryPanel::PlacePanel(const InventoryLayout& layout)
{
    for (sf::Sprite* sprite : {&panelSprite, &arrangeButton, &receiveButton, &sendButton})
        sprite->setScale(layout.s, layout.s);
    const sf::FloatRect panel = layout.Panel();
    panelSprite.setPosition(panel.left + panel.width / 2, panel.top + panel.height / 2);
    arrangeButton.setPosition(layout.ButtonCentre(0));
    receiveButton.setPosition(layout.ButtonCentre(1));
    sendButton.setPosition(layout.ButtonCentre(2));
}

void InventoryPanel::ShowSlot(const ItemStack& stack, sf::Sprite& icon, sf::Text& text, float iconScale) const
{
    if (stack.Empty())
    {
        icon = sf::Sprite();
        text.setString("");
        return;
    }
    // Written before the ready check, so the count is right with no graphics loaded. A count of 1
    // is written too; the drawing loops leave it out.
    text.setString(std::to_string(stack.count));
    if (!ready) return;
    icon.setTexture(Torvane::ResourceManager::Instance().GetTexture(stack.kind->texturePath), false);
    icon.setScale(ScaledUI(iconScale), ScaledUI(iconScale));
}

void InventoryPanel::ShowGroup(const std::vector<ItemStack>& slots, std::vector<sf::Sprite>& icons,
                               std::vector<sf::Text>& texts, float iconScale) const
{
    // A slot always has its own icon and text, however many slots the group has.
    if (icons.size() < slots.size()) icons.resize(slots.size());
    if (texts.size() < slots.size())
    {
        // Init styled only the texts that existed then, so added ones copy text 0 for its font,
        // size and colour; the copied string is overwritten below. With 9 texts and 12 slots,
        // texts 9 to 11 become copies.
        const size_t styled = texts.size();
        texts.resize(slots.size());
        if (styled > 0)
            for (size_t i = styled; i < texts.size(); ++i)
                texts[i] = texts[0];
    }
    for (size_t i = 0; i < slots.size(); ++i)
        ShowSlot(slots[i], icons[i], texts[i], iconScale);
}

void InventoryPanel::Show(const Inventory& inventory)
{
    ShowGroup(inventory.inventorySlots, inventoryIcons, inventoryTexts, 0.25f);
    ShowGroup(inventory.hotbarSlots, hotbarIcons, hotbarTexts, 0.25f);
    ShowGroup(inventory.armorSlots, armorIcons, armorTexts, 0.55f);
    ShowSlot(inventory.lanternSlot, lanternIcon, lanternText, 0.55f);
}

void InventoryPanel::Update(const Inventory& inventory)
{
    Show(inventory);
    if (!ready) return;
    const sf::Vector2f display = DisplaySize();
    const float s = ScaledUI(0.65f);
    // Scaled before measuring, because global bounds include the scale; the other order would
    // place the bar by the previous frame's size.
    hotbarSprite.setScale(s, s);
    selectSprite.setScale(s, s);
    const sf::FloatRect bar = hotbarSprite.getGlobalBounds();
    hotbarSprite.setPosition(display.x - bar.width / 2 - 50 * s, display.y - bar.height / 2 - 25 * s);
    // The counts follow the window and the interface size as they change.
    const unsigned textSize = panels::CountSize(s, *font);
    for (auto* texts : {&inventoryTexts, &hotbarTexts, &armorTexts})
        for (sf::Text& text : *texts)
            text.setCharacterSize(textSize);
    heldText.setCharacterSize(textSize);
    lanternText.setCharacterSize(textSize);
}

// Draws in layers: the bar, the icons, the selection frame, then the counts, so that the numbers
// lie over the frame. The frame's height on screen follows from the bar's, which Update must have
// scaled.
void InventoryPanel::DrawHotbar(sf::RenderTarget& target, const Inventory& inventory)
{
    if (!ready) return;
    const sf::Vector2f display = DisplaySize();
    const float s = ScaledUI(0.65f);
    const float h = hotbarSprite.getGlobalBounds().height;
    target.draw(hotbarSprite);
    const float iconScale = ScaledUI(0.325f);
    const auto& slots = inventory.hotbarSlots;
    // The smallest of the three sizes bounds the index, in case Show has not yet grown the icons
    // and texts to the number of slots.
    const int count = static_cast<int>(std::min({slots.size(), hotbarIcons.size(), hotbarTexts.size()}));
    for (int i = 0; i < count; ++i)
    {
        if (slots[i].Empty()) continue;
        // Slot 0 is the rightmost cell.
        const float left = display.x - 129 * s - 100 * s * static_cast<float>(i);
        // The same corner as InventoryLayout::Cell gives, so drawing and hit-testing agree. In a
        // 1920 by 1080 window with s = 1, slot 0 starts at (1791, 975) and slot 8 at (991, 975).
        const float top = display.y - 105 * s;
        hotbarIcons[i].setScale(iconScale, iconScale);
        hotbarIcons[i].setPosition(left + 7.5f * s, top + 7.5f * s);
        panels::PlaceCount(hotbarTexts[i], {left, top}, s);
        target.draw(hotbarIcons[i]);
    }
    selectSprite.setPosition(display.x - 90 * s - 100 * s * static_cast<float>(inventory.selectedHotbar),
                             display.y - h + 15 * s);
    target.draw(selectSprite);
    for (int i = 0; i < count; ++i)
        if (!slots[i].Empty() && slots[i].count >= 2) Torvane::DrawText(target, hotbarTexts[i]);
}

void InventoryPanel::SetHeldText(const std::string& text)
{
    heldText.setString(text);
}

void InventoryPanel::ClearHeldText()
{
    heldText.setString("");
}

InventoryLayout InventoryPanel::Layout() const
{
    InventoryLayout layout;
    layout.display = DisplaySize();
    layout.s = ScaledUI(0.65f);
    // Includes the scale set by the last Update, so a Layout taken before it still has the former
    // height.
    layout.hotbarHeight = hotbarSprite.getGlobalBounds().height;
    // Asked every frame, by the stations' panels too: the picture's size does not need the picture.
    if (ready)
    {
        const sf::Vector2u picture = Torvane::ResourceManager::Instance().TextureSize(kPanelPicture);
        // A size of zero leaves the default 940 by 760 in place, so the panel keeps an area to lay
        // things out on.
        if (picture.x > 0 && picture.y > 0)
            layout.panelPicture = {static_cast<float>(picture.x), static_cast<float>(picture.y)};
    }
    return layout;
}

// With a window 1920 wide, s = 1 and a picture 940 wide, this is 1920 - 25 - 940 = 955. Before
// Init the panel counts as taking no width.
float InventoryPanel::PanelLeft() const
{
    const InventoryLayout layout = Layout();
    if (!ready) return layout.display.x;
    return layout.Panel().left;
}

float InventoryPanel::Unit(float x)
{
    return ScaledUI(x);
}

sf::Vector2f InventoryPanel::Display()
{
    return DisplaySize();
}
