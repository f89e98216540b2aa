/*
 * Runs the crafting panel: places its sprites, routes input to the recipe list, the search field
 * or the grid, and draws them with the chosen recipe. Load must come first, as it sets the font
 * and search field and enables drawing; the pictures follow on the first update or draw. Update
 * scales and places the sprites that drawing and the page button tests then rely on, while cells
 * are worked out from the layout at each use. Picking a recipe only fills the preview and moves no
 * stacks.
 */
#include "states/Fabric.h"

#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "states/InventoryLayout.h"
#include "states/InventoryPanel.h"
#include "states/PanelDrawing.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace
{
constexpr const char* kBasePicture = "UI/Fabric/UI_Fabric_Base.png";
constexpr const char* kPageLeftPicture = "UI/Fabric/UI_Fabric_Button_Left.png";
constexpr const char* kPageRightPicture = "UI/Fabric/UI_Fabric_Button_Right.png";
constexpr const char* kListButtonPicture = "UI/UI_Button.png";

sf::Vector2f ToFloat(sf::Vector2i p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void Centre(sf::Sprite& sprite)
{
    const sf::FloatRect local = sprite.getLocalBounds();
    sprite.setOrigin(local.width / 2, local.height / 2);
}

const sf::Texture& IconOf(const ItemStack& stack)
{
    return Torvane::ResourceManager::Instance().GetTexture(stack.kind->texturePath);
}

// Draws the stack's icon and, if asked, its count, in the cell whose top left corner is `cell`. An
// empty stack returns before IconOf, which reads the stack's kind without a test. Without a font
// the icon is drawn alone.
void DrawStack(sf::RenderTarget& target, const ItemStack& stack, sf::Vector2f cell, float s,
               const sf::Font* font, std::vector<panels::PanelText>& drawn, sf::Color tint = sf::Color::White,
               bool showCount = true, sf::Color countColour = sf::Color::White)
{
    if (stack.Empty()) return;
    sf::Sprite icon(IconOf(stack));
    const float scale = InventoryPanel::Unit(0.325f);
    icon.setScale(scale, scale);
    icon.setPosition(cell.x + 7.5f * s, cell.y + 7.5f * s);
    icon.setColor(tint);
    target.draw(icon);
    if (!showCount || !font) return;
    sf::Text count = panels::CountText(*font, stack.count, cell, s);
    count.setFillColor(countColour);
    panels::DrawText(target, count, {cell.x, cell.y, 80 * s, 80 * s}, &drawn);
}
} // namespace

// The preview has one stack for each grid slot from the start, so Update and Draw can index both
// with the same slot number.
Fabric::Fabric(const ItemRegistry& items) : grid(items), previewItems(CraftingGrid::kSlots), items(&items) {}

std::vector<std::filesystem::path> Fabric::Pictures()
{
    // These are the same constants that LoadPictures uses; a picture added there belongs here too,
    // or it will not be read ahead.
    return {kBasePicture, kPageLeftPicture, kPageRightPicture, kListButtonPicture};
}

void Fabric::Load()
{
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    font = &resources.GetFont("Fonts/ReadexPro-Bold.ttf");
    search = Torvane::TextInputBox("Fonts/Rexlia-Rg.ttf", "fabric.search", {0, 0}, false, 10);
    list.Filter(*items, "");
    loaded = true;
}

void Fabric::LoadPictures()
{
    if (picturesLoaded) return;
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    base.setTexture(resources.GetTexture(kBasePicture), true);
    pageLeft.setTexture(resources.GetTexture(kPageLeftPicture), true);
    pageRight.setTexture(resources.GetTexture(kPageRightPicture), true);
    listButton.setTexture(resources.GetTexture(kListButtonPicture), true);
    // Origins come after the textures because they are taken from the sprites' bounds. From here
    // on a sprite's position is its middle, so a hovered button grows evenly around it.
    for (sf::Sprite* sprite : {&base, &pageLeft, &pageRight, &listButton})
        Centre(*sprite);
    picturesLoaded = true;
}

FabricLayout Fabric::Layout() const
{
    FabricLayout layout;
    layout.display = InventoryPanel::Display();
    layout.s = InventoryPanel::Unit(0.65f);
    return layout;
}

// The index counts through the whole list, not the page, and must lie within it; the press handler
// tests it against End before calling.
void Fabric::Select(int listIndex)
{
    selected = list.Names()[listIndex];
    preview = RecipeList::PreviewOf(selected);
    // Cells past the last ingredient are emptied, so nothing of the previous pick remains: with 3
    // ingredients in 5 cells, the last two are cleared.
    for (size_t i = 0; i < previewItems.size(); ++i)
        previewItems[i] = i < preview.names.size() ? ItemStack::Of(*items, preview.names[i], 1) : ItemStack();
}

void Fabric::ClearSelection()
{
    selected.clear();
    preview = {};
    for (ItemStack& item : previewItems)
        item.Clear();
}

int Fabric::Update(float dt, Inventory& inventory, sf::Vector2i mouse, bool rightDown, bool altDown)
{
    LoadPictures();
    lastMouse = mouse;
    tooltip.Hide();
    const FabricLayout layout = Layout();
    const float s = layout.s;
    const sf::Vector2f point = ToFloat(mouse);
    // Resetting the scale each frame also undoes the enlargement a page button got while it was
    // hovered.
    for (sf::Sprite* sprite : {&base, &pageLeft, &pageRight, &listButton})
        sprite->setScale(s, s);
    base.setPosition(layout.Centre());
    pageLeft.setPosition(layout.PageLeftCentre());
    pageRight.setPosition(layout.PageRightCentre());
    // The field's text starts a little in from the search line's left end; where the readable
    // size makes it taller than the line was drawn for, it is kept within the line's height,
    // shadow included (a search longer than the line shows its end, see DrawSearch).
    const sf::FloatRect line = layout.SearchLine();
    search.label.SetCharacterSize(Torvane::TextSize(20 * s, search.label));
    search.label.SetPosition(layout.Centre() +
                             sf::Vector2f(-InventoryPanel::Unit(207), -275 * s - InventoryPanel::Unit(6)));
    const float shadow = search.label.size / 10.0f;
    // The rectangle reaches a million pixels to either side, so in practice only its top and
    // bottom act. Its height is cut by the shadow, a tenth of the character size: 2 pixels at size
    // 20.
    panels::KeepOn(search.label.text, {-1e6f, line.top, 2e6f, line.height - shadow});
    search.label.SetPosition(search.label.text.getPosition());
    // The field is not drawn with its background, but a click on it focuses the field: it covers
    // the line.
    if (const sf::Texture* texture = search.background.getTexture(); texture && texture->getSize().x > 0)
    {
        const sf::Vector2u size = texture->getSize();
        search.background.setScale(line.width / static_cast<float>(size.x),
                                   line.height / static_cast<float>(size.y));
        search.background.setPosition(line.left, line.top);
    }

    const int under = layout.GridSlotAt(point);
    // The slot is -1 while the mouse is off the grid. Drags run before the tooltip is chosen, so
    // it describes the stack as this frame leaves it.
    grid.UpdateDrags(under, rightDown, altDown, inventory.heldStack, dt);

    bool hovered = false;
    if (under >= 0)
    {
        const ItemStack& stack = !grid.Slots()[under].Empty() ? grid.Slots()[under] : previewItems[under];
        tooltip.Show(Torvane::ResourceManager::Instance(), stack, font, layout.display, s);
    }
    if (layout.OnResult(point))
        tooltip.Show(Torvane::ResourceManager::Instance(), grid.Result(), font, layout.display, s);
    for (sf::Sprite* button : {&pageLeft, &pageRight})
        if (button->getGlobalBounds().contains(point))
        {
            // The larger size stays until the next update, so a press is tested against the
            // enlarged button.
            button->setScale(1.2f * s, 1.2f * s);
            hovered = true;
        }
    const int cell = layout.ListCellAt(point);
    // A page may have fewer recipes than cells: with First at 28 and End at 30, cells 0 and 1 pass
    // and the rest are turned away before the name is read.
    if (cell >= 0 && list.First() + cell < list.End())
    {
        const RecipeList::Preview hover = RecipeList::PreviewOf(list.Names()[list.First() + cell]);
        tooltip.Show(Torvane::ResourceManager::Instance(),
                     ItemStack::Of(*items, hover.resultName, hover.resultCount), font, layout.display, s);
        // A result above its own stack size still shows what it is.
        if (!tooltip.Visible())
            tooltip.Show(Torvane::ResourceManager::Instance(), ItemStack::Of(*items, hover.resultName, 1),
                         font, layout.display, s);
    }
    return hovered || tooltip.Visible() ? 1 : 0;
}

// Refused is also the answer for presses that craft nothing, such as right clicks, page turns and
// recipe picks; only a press on the result can return something else. The search field gets every
// press before the early returns.
CraftingGrid::Craft Fabric::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& event,
                                                 Inventory& inventory, bool altDown)
{
    search.OnMousePressed(event);
    if (altDown) return CraftingGrid::Craft::Refused;
    const FabricLayout layout = Layout();
    const sf::Vector2f point(static_cast<float>(event.x), static_cast<float>(event.y));
    ItemStack& held = inventory.heldStack;
    if (event.button == sf::Mouse::Right)
    {
        const int slot = layout.GridSlotAt(point);
        if (slot >= 0) grid.Split(slot, held);
        return CraftingGrid::Craft::Refused;
    }
    if (event.button != sf::Mouse::Left) return CraftingGrid::Craft::Refused;

    CraftingGrid::Craft made = CraftingGrid::Craft::Refused;
    // The page buttons are tested at the mouse position of the last update, the one their hover
    // size was worked out from; cells use the event's own point.
    if (pageLeft.getGlobalBounds().contains(ToFloat(lastMouse)))
        list.PageLeft();
    else if (pageRight.getGlobalBounds().contains(ToFloat(lastMouse)))
        list.PageRight();
    else if (const int cell = (ClearSelection(), layout.ListCellAt(point)); cell >= 0)
    {
        // The comma expression in the condition has already cleared the selection. So any left
        // press that is not on a page button drops the old pick, even one on an unused list cell
        // or outside the panel, while turning pages keeps it.
        if (list.First() + cell < list.End()) Select(list.First() + cell);
    }
    else if (const int slot = layout.GridSlotAt(point); slot >= 0)
        grid.Click(slot, held);
    else if (layout.OnResult(point))
        made = grid.CraftResult(held);
    // The hand is read after the click has been handled, so the spread is armed with what it holds
    // now.
    if (!held.Empty()) grid.ArmSpread(held);
    return made;
}

void Fabric::OnKeyPressed(const sf::Event::KeyEvent& key, Inventory& inventory, sf::Vector2i mouse)
{
    list.Filter(*items, search.value);
    if (key.code != sf::Keyboard::LShift) return;
    const FabricLayout layout = Layout();
    const sf::Vector2f point = ToFloat(mouse);
    const int slot = layout.GridSlotAt(point);
    if (slot >= 0)
        grid.QuickMoveSlot(slot, inventory.inventorySlots);
    else if (layout.OnResult(point))
        grid.QuickMoveResult(inventory.inventorySlots);
}

void Fabric::OnTextEntered(uint32_t unicode)
{
    if (!search.active) return;
    search.OnTextEntered(unicode);
    // Filtering must follow the field's own handling, or the list would lag one character behind.
    list.Filter(*items, search.value);
}

void Fabric::Draw(sf::RenderTarget& target)
{
    if (!loaded) return;
    LoadPictures();
    shownTexts.clear();
    const FabricLayout layout = Layout();
    const float s = layout.s;
    target.draw(base);
    const float iconScale = InventoryPanel::Unit(0.25f);
    for (int k = list.First(); k < list.End(); ++k)
    {
        const sf::Vector2f centre = layout.ListCentre(k - list.First());
        listButton.setPosition(centre);
        target.draw(listButton);
        const Item* item = items->GetItem(list.Names()[k]);
        if (!item) continue;
        sf::Sprite icon(Torvane::ResourceManager::Instance().GetTexture(item->texturePath));
        Centre(icon);
        icon.setScale(iconScale, iconScale);
        icon.setPosition(centre);
        target.draw(icon);
    }
    for (int i = 0; i < CraftingGrid::kSlots; ++i)
    {
        // The chosen recipe's ingredients show through, translucent, under the grid's own stacks;
        // the count an ingredient needs only in an empty cell, where no count of the cell's own
        // stack is drawn over it.
        const ItemStack& stack = grid.Slots()[i];
        if (!selected.empty() && !previewItems[i].Empty())
        {
            ItemStack shown = previewItems[i];
            // Preview stacks hold a count of 1, so the needed amount is put on a copy for drawing.
            // An ingredient without a listed count is shown as 1.
            shown.count = i < static_cast<int>(preview.counts.size()) ? preview.counts[i] : 1;
            DrawStack(target, shown, layout.GridCell(i), s, font, shownTexts, sf::Color(255, 255, 255, 128),
                      stack.Empty(), sf::Color::Red);
        }
        DrawStack(target, stack, layout.GridCell(i), s, font, shownTexts, sf::Color::White, stack.count >= 2);
    }
    const ItemStack& result = grid.Result();
    DrawStack(target, result, layout.ResultCell(), s, font, shownTexts, sf::Color::White, result.count >= 2);

    DrawSearch(target, layout.SearchLine());
    target.draw(pageLeft);
    target.draw(pageRight);
    if (!selected.empty()) DrawBanner(target, s, layout.display.x);
}

void Fabric::DrawSearch(sf::RenderTarget& target, sf::FloatRect line)
{
    // Trimming works on a copy, so the label keeps the full text.
    Torvane::UIText shown = search.label;
    // A search longer than the line shows its end, the characters typed last, as a field does.
    const float end = line.left + line.width - shown.size / 10.0f;
    sf::String text = shown.text.getString();
    const auto right = [&] { return shown.text.getGlobalBounds().left + shown.text.getGlobalBounds().width; };
    // Characters go from the front one at a time, and the right edge is measured again after each,
    // since glyph widths differ. The last character is never erased, so the loop ends even on a
    // line too narrow for it.
    while (text.getSize() > 1 && right() > end)
    {
        text.erase(0);
        shown.text.setString(text);
    }
    shown.colour = search.active ? search.activeColour : sf::Color(0x90, 0x90, 0x90, 0xAA);
    shown.Draw(target);
    shownTexts.push_back({shown.text, line});
}

// Lays the recipe out from left to right with a running x. An ingredient takes 90 units and a plus
// 45, so with two ingredients the equals sign stands at 20 + 90 + 45 + 90 = 245 units from the
// banner's left edge, and the result 50 further on.
void Fabric::DrawBanner(sf::RenderTarget& target, float s, float width)
{
    if (!font) return;
    sf::RectangleShape banner({800 * s, 150 * s});
    banner.setPosition(width / 2 - 400 * s, 32 * s);
    banner.setFillColor(sf::Color(40, 40, 40, 255));
    target.draw(banner);
    float x = banner.getPosition().x + 20 * s;
    const float y = 75 * s + 32 * s - 48 * s;
    const unsigned bigSize = Torvane::TextSize(48 * s, *font);
    const sf::FloatRect box = banner.getGlobalBounds();
    // Each text is drawn, noted, and kept on the banner where the readable size makes it larger
    // than the banner was drawn for.
    const auto show = [&](sf::Text& text)
    {
        panels::KeepOn(text, box);
        panels::DrawText(target, text, box, &shownTexts);
    };
    const float iconScale = InventoryPanel::Unit(0.455f);
    bool first = true;
    for (size_t i = 0; i < previewItems.size(); ++i)
    {
        if (previewItems[i].Empty()) continue;
        // Empty cells were skipped without moving x or clearing the flag, so a plus stands only
        // between ingredients that are drawn.
        if (!first)
        {
            sf::Text plus("+", *font, bigSize);
            plus.setPosition(x, y + 10 * s);
            show(plus);
            x += 45 * s;
        }
        first = false;
        sf::Sprite icon(IconOf(previewItems[i]));
        icon.setScale(iconScale, iconScale);
        icon.setPosition(x, y);
        target.draw(icon);
        sf::Text count(i < preview.counts.size() ? std::to_string(preview.counts[i]) : "", *font,
                       Torvane::TextSize(26 * s, *font));
        count.setFillColor(sf::Color::Red);
        count.setPosition(x + 48 * s - count.getLocalBounds().width / 2, y + 64 * s);
        count.setScale(2, 2);
        show(count);
        x += 90 * s;
    }
    sf::Text equals("=", *font, bigSize);
    equals.setPosition(x, y + 10 * s);
    show(equals);
    x += 50 * s;
    // If the registry has no such item, the banner ends at the equals sign.
    if (const Item* item = items->GetItem(preview.resultName))
    {
        sf::Sprite icon(Torvane::ResourceManager::Instance().GetTexture(item->texturePath));
        icon.setScale(iconScale, iconScale);
        icon.setPosition(x, y);
        target.draw(icon);
        sf::Text count(std::to_string(preview.resultCount), *font, Torvane::TextSize(36 * s, *font));
        count.setPosition(x + 32 * s - count.getLocalBounds().width / 2, y + 48 * s);
        show(count);
    }
}
