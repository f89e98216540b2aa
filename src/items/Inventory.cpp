#include "Inventory.h"

#include "Item.h"
#include "MaterialItems.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kCountTextSize = 26;

// A size given for a 1920x1080 screen, scaled to the display and the player's UI scale.
float ScaledUI(float px)
{
    const Torvane::Settings& settings = Torvane::Settings::Instance();
    const float w =
        static_cast<float>(settings.Fullscreen ? settings.DesktopMode.width : settings.WindowWidth);
    const float h =
        static_cast<float>(settings.Fullscreen ? settings.DesktopMode.height : settings.WindowHeight);
    return px * std::min(h / 1080.0f, w / 1920.0f) * settings.UIScale;
}

sf::Vector2f DisplaySize()
{
    const Torvane::Settings& settings = Torvane::Settings::Instance();
    if (settings.Fullscreen)
        return {static_cast<float>(settings.DesktopMode.width),
                static_cast<float>(settings.DesktopMode.height)};
    return {static_cast<float>(settings.WindowWidth), static_cast<float>(settings.WindowHeight)};
}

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

Inventory::Inventory()
    : inventorySlots(kInventorySlots, nullptr), hotbarSlots(kHotbarSlots, nullptr), hotbarIcons(kHotbarSlots),
      hotbarTexts(kHotbarSlots), armorSlots(kArmorSlots, nullptr), armorIcons(kArmorSlots),
      armorTexts(kArmorSlots), tooltipBox(sf::Vector2f(0.0f, 0.0f))
{
    dragVisited.max_load_factor(1.0f);
    dragVisited.rehash(8);
}

Inventory::~Inventory()
{
    delete heldItem;
    delete lanternSlot;
    for (auto* group : {&inventorySlots, &hotbarSlots, &armorSlots})
    {
        for (Item*& item : *group)
        {
            delete item;
            item = nullptr;
        }
    }
}

void Inventory::Init(const std::string& worldName)
{
    dragTimer = 0.0f;

    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    panelSprite.setTexture(resources.GetTexture("UI/Inventory/UI_Inventory.png"), true);
    selectSprite.setTexture(resources.GetTexture("UI/Inventory/White_select.png"), true);
    hotbarSprite.setTexture(resources.GetTexture("UI/Inventory/UI_Hotbar.png"), true);
    arrangeButton.setTexture(resources.GetTexture("UI/Inventory/UI_ArrangeButton.png"), true);
    receiveButton.setTexture(resources.GetTexture("UI/Inventory/UI_ReceiveButton.png"), true);
    sendButton.setTexture(resources.GetTexture("UI/Inventory/UI_SendButton.png"), true);

    // First placement, at scale 1; the panel's update places everything again every frame.
    const sf::Vector2f display = DisplaySize();
    const float s = ScaledUI(0.65f);
    const float h = hotbarSprite.getGlobalBounds().height;
    auto size = [](const sf::Sprite& sprite) { return sprite.getGlobalBounds(); };
    CentreOrigin(hotbarSprite);
    hotbarSprite.setPosition(display.x - size(hotbarSprite).width / 2 - 50 * s,
                             display.y - size(hotbarSprite).height / 2 - 25 * s);
    CentreOrigin(selectSprite);
    selectSprite.setPosition(display.x - 129 * s, display.y - h + 105 * s);
    CentreOrigin(panelSprite);
    panelSprite.setPosition(display.x - size(panelSprite).width / 2 - 25 * s,
                            display.y - size(panelSprite).height / 2 - h - 60 * s);
    for (sf::Sprite* button : {&arrangeButton, &receiveButton, &sendButton})
    {
        CentreOrigin(*button);
        button->setPosition(display.x - size(*button).width / 2 - 25 * s,
                            display.y - size(*button).height / 2 - 60 * s);
    }

    font = &resources.GetFont("Fonts/ReadexPro-Bold.ttf");
    const auto textSize = static_cast<unsigned>(std::trunc(kCountTextSize * s));
    inventoryTexts.resize(kInventorySlots);
    inventoryIcons.resize(kInventorySlots);
    for (auto* texts : {&inventoryTexts, &hotbarTexts, &armorTexts})
        for (sf::Text& text : *texts)
            StyleCountText(text, *font, textSize);
    StyleCountText(heldText, *font, textSize);
    StyleCountText(lanternText, *font, textSize);
    StyleCountText(tooltipText, *font, textSize);

    displayReady = true;

    const std::string folder = "Saves/Worlds/" + worldName;
    LoadInventory(folder + "/Inventory.json");
    LoadHotbar(folder + "/Hotbar.json");
    LoadArmor(folder + "/Armor.json");
}

std::vector<Inventory::SlotView> Inventory::InventoryViews()
{
    // The icon and text lists are sized by Init; before it, they are grown here so that a slot
    // always has its own.
    inventoryIcons.resize(std::max(inventoryIcons.size(), inventorySlots.size()));
    inventoryTexts.resize(std::max(inventoryTexts.size(), inventorySlots.size()));
    std::vector<SlotView> views;
    for (size_t i = 0; i < inventorySlots.size(); ++i)
        views.push_back({&inventorySlots[i], &inventoryIcons[i], &inventoryTexts[i], 0.25f});
    return views;
}

std::vector<Inventory::SlotView> Inventory::HotbarViews()
{
    std::vector<SlotView> views;
    for (size_t i = 0; i < hotbarSlots.size(); ++i)
        views.push_back({&hotbarSlots[i], &hotbarIcons[i], &hotbarTexts[i], 0.25f});
    return views;
}

std::vector<Inventory::SlotView> Inventory::ArmorViews()
{
    std::vector<SlotView> views;
    for (size_t i = 0; i < armorSlots.size(); ++i)
        views.push_back({&armorSlots[i], &armorIcons[i], &armorTexts[i], 0.55f});
    views.push_back({&lanternSlot, &lanternIcon, &lanternText, 0.55f});
    return views;
}

void Inventory::RefreshSlot(const SlotView& view, bool rescale)
{
    const Item* item = *view.item;
    if (!item)
    {
        *view.icon = sf::Sprite();
        view.text->setString("");
        return;
    }
    view.text->setString(std::to_string(item->quantity));
    if (!displayReady) return;
    view.icon->setTexture(Torvane::ResourceManager::Instance().GetTexture(item->texturePath), false);
    if (rescale) view.icon->setScale(ScaledUI(view.iconScale), ScaledUI(view.iconScale));
}

bool Inventory::AddItem(const std::string& name, int count)
{
    for (auto views : {HotbarViews(), InventoryViews()})
    {
        for (const SlotView& view : views)
        {
            Item*& slot = *view.item;
            if (slot && slot->name != name) continue;
            if (!Item::AddToSlot(slot, name, count)) continue;
            RefreshSlot(view, false);
            if (displayReady)
            {
                const sf::Vector2f icon = view.icon->getPosition();
                const float unit = ScaledUI(1.0f);
                view.text->setPosition((icon.x + 30) * unit, (icon.y + 30) * unit);
            }
            return true;
        }
    }
    return false;
}

std::vector<int> Inventory::ConsumeSelected()
{
    std::vector<int> gained{0, 0, 0};
    if (selectedHotbar < 0 || selectedHotbar >= static_cast<int>(hotbarSlots.size())) return gained;
    Item*& slot = hotbarSlots[selectedHotbar];
    const auto* food = dynamic_cast<const Ingredients*>(slot);
    if (!food) return gained;
    gained = {food->mana, food->life, food->exp};
    const std::string name = food->name;

    if (slot->quantity > 0) --slot->quantity;
    const SlotView view = HotbarViews()[selectedHotbar];
    if (slot->quantity < 1)
    {
        delete slot;
        slot = nullptr;
    }
    RefreshSlot(view, false);

    events.Emit(events::ItemEaten{name});
    return gained;
}

void Inventory::UpdateHotbar()
{
    if (!displayReady) return;
    const sf::Vector2f display = DisplaySize();
    const float s = ScaledUI(0.65f);
    hotbarSprite.setScale(s, s);
    selectSprite.setScale(s, s);
    const sf::FloatRect bar = hotbarSprite.getGlobalBounds();
    hotbarSprite.setPosition(display.x - bar.width / 2 - 50 * s, display.y - bar.height / 2 - 25 * s);
    const auto textSize = static_cast<unsigned>(std::trunc(kCountTextSize * s));
    for (const SlotView& view : HotbarViews())
    {
        if (!*view.item) continue;
        RefreshSlot(view, true);
        view.text->setCharacterSize(textSize);
    }
}

void Inventory::DrawHotbar(sf::RenderTarget& target)
{
    if (!displayReady) return;
    const sf::Vector2f display = DisplaySize();
    const float s = ScaledUI(0.65f);
    const float h = hotbarSprite.getGlobalBounds().height;
    target.draw(hotbarSprite);
    const float iconScale = ScaledUI(0.325f);
    for (int i = 0; i < kHotbarSlots; ++i)
    {
        if (!hotbarSlots[i]) continue;
        // Slot 0 is the rightmost cell.
        const float left = display.x - 129 * s - 100 * s * static_cast<float>(i);
        const float top = display.y - 105 * s;
        hotbarIcons[i].setScale(iconScale, iconScale);
        hotbarIcons[i].setPosition(left + 7.5f * s, top + 7.5f * s);
        const float textWidth = hotbarTexts[i].getGlobalBounds().width;
        hotbarTexts[i].setPosition(left + 62 * s - 1.1f * s * textWidth, top + 50 * s);
        target.draw(hotbarIcons[i]);
    }
    selectSprite.setPosition(display.x - 90 * s - 100 * s * static_cast<float>(selectedHotbar),
                             display.y - h + 15 * s);
    target.draw(selectSprite);
    for (int i = 0; i < kHotbarSlots; ++i)
        if (hotbarSlots[i] && hotbarSlots[i]->quantity >= 2) target.draw(hotbarTexts[i]);
}

void Inventory::SetHeldText(const std::string& text)
{
    heldText.setString(text);
}

void Inventory::ClearHeldText()
{
    heldText.setString("");
}
