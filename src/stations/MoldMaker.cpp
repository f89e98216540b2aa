#include "stations/MoldMaker.h"

#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "items/SlotMoves.h"
#include "stations/InteractableStore.h"
#include "stations/MoldTables.h"
#include "stations/StationPanels.h"
#include "stations/StationSlotRules.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace
{
bool Inside(const sf::FloatRect& rect, sf::Vector2f p)
{
    return p.x >= rect.left && p.x < rect.left + rect.width && p.y >= rect.top && p.y < rect.top + rect.height;
}
const char* const kCategoryNames[] = {"Armor", "Tool", "Magic"};
} // namespace

MoldMaker::MoldMaker(Inventory* inventory) : inventory(inventory) {}

void MoldMaker::Open()
{
    category = MoldCategory::Armor;
}

MoldMaker::Layout MoldMaker::LayoutFor(sf::Vector2f display, float s)
{
    Layout l;
    l.s = s;
    l.centre = display / 2.f;
    const float cx = l.centre.x, cy = l.centre.y;
    l.start = {cx - 270 * s, cy - 70 * s, 80 * s, 80 * s};
    l.result = {cx + 190 * s, cy - 70 * s, 80 * s, 80 * s};
    for (int i = 0; i < 3; ++i)
        l.categories[i] = {cx - 200 * s + 190 * s * i - 80 * s, cy + 120 * s - 30 * s, 160 * s, 60 * s};
    return l;
}

sf::FloatRect MoldMaker::Layout::Recipe(int k) const
{
    return {centre.x - 125 * s + 100 * s * (k % 3), centre.y - 100 * s + 100 * s * (k / 3), 50 * s, 50 * s};
}

int MoldMaker::HoveredCategory(sf::Vector2f point) const
{
    for (int i = 0; i < 3; ++i)
        if (Inside(layout.categories[i], point)) return i;
    return -1;
}

void MoldMaker::Refresh()
{
    shown.clear();
    if (!startSlot.Empty())
        if (const MoldRecipeList* list = GetMoldRecipes(category, startSlot.Name()))
            for (const auto& recipes : *list)
                for (const auto& [name, cost] : recipes)
                    if (Items().GetItem(name)) shown.push_back({name, cost});
    if (selected >= static_cast<int>(shown.size())) selected = -1;

    // The result slot shows the chosen piece while the material pays for it, and nothing else.
    resultSlot.Clear();
    if (selected >= 0 && startSlot.count >= shown[selected].cost)
        resultSlot = ItemStack::Of(Items(), shown[selected].result, 1);
}

bool MoldMaker::TakeResult()
{
    Refresh();
    if (resultSlot.Empty() || !inventory) return false;
    const int cost = GetMoldCost(resultSlot.Name());
    if (startSlot.count < cost) return false;
    ItemStack& held = inventory->heldStack;
    ItemStack piece = resultSlot;
    if (!held.Empty() && (held.kind != piece.kind || slots::Room(held) < piece.count)) return false;
    slots::Merge(held, piece);
    startSlot.Take(cost);
    if (store && store->Events()) store->Events()->Emit(events::ItemMoulded{held.Name()});
    Refresh();
    return true;
}

bool MoldMaker::MoveResultToInventory()
{
    Refresh();
    if (resultSlot.Empty() || !inventory) return false;
    const int cost = GetMoldCost(resultSlot.Name());
    if (startSlot.count < cost) return false;
    ItemStack piece = resultSlot;
    if (!stationslots::MoveWholeToInventory(piece, *inventory)) return false;
    startSlot.Take(cost);
    Refresh();
    return true;
}

void MoldMaker::LeftClick(sf::Vector2f point)
{
    layout = LayoutFor(display, s);
    if (!inventory) return;
    const int h = HoveredCategory(point);
    if (h >= 0)
    {
        category = static_cast<MoldCategory>(2 - h); // the buttons run Armor, Tool, Magic
        selected = -1;
    }
    for (int k = 0; k < static_cast<int>(shown.size()); ++k)
        if (Inside(layout.Recipe(k), point)) selected = k;
    if (Inside(layout.start, point)) slots::Click(startSlot, inventory->heldStack);
    else if (Inside(layout.result, point)) TakeResult();
    Refresh();
}

void MoldMaker::RightClick(sf::Vector2f point)
{
    layout = LayoutFor(display, s);
    if (!inventory || !Inside(layout.start, point)) return;
    if (slots::Split(startSlot, inventory->heldStack)) splitJustMade = true;
    Refresh();
}

void MoldMaker::ShiftClick(sf::Vector2f point)
{
    layout = LayoutFor(display, s);
    if (!inventory) return;
    if (Inside(layout.result, point)) MoveResultToInventory();
    else if (Inside(layout.start, point)) stationslots::MoveWholeToInventory(startSlot, *inventory);
    Refresh();
}

void MoldMaker::RightDrag(sf::Vector2f point, float dt)
{
    layout = LayoutFor(display, s);
    if (splitJustMade)
    {
        splitJustMade = false;
        dragTimer = 0.f;
    }
    else if (dragTimer > 0.1f && inventory && Inside(layout.start, point))
    {
        // The result square takes nothing: only the start slot is poured into.
        slots::DropOne(startSlot, inventory->heldStack);
        Refresh();
    }
    dragTimer += dt;
}

void MoldMaker::Update(float dt)
{
    if (!store) return;
    PanelInput& input = store->input;
    if (const float unit = panels::Scale(input, 0.65f); unit > 0.f) s = unit;
    display = input.display;
    layout = LayoutFor(display, s);
    hoveredCategory = HoveredCategory(input.mouse);
    Refresh();
    if (input.rightButton && !input.leftAlt) RightDrag(input.mouse, 0.f);
    dragTimer += dt;

    tooltip.Hide();
    if (Inside(layout.start, input.mouse) && !startSlot.Empty())
        tooltip.Show(Resources(), startSlot, &panels::Font(Resources()), display.x, s);
    else if (Inside(layout.result, input.mouse) && !resultSlot.Empty())
        tooltip.Show(Resources(), resultSlot, &panels::Font(Resources()), display.x, s);
    if (hoveredCategory >= 0 || tooltip.Visible()) input.cursor = std::max(input.cursor, 1);
}

void MoldMaker::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button)
{
    if (!store || store->input.leftAlt) return;
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.button == sf::Mouse::Left) LeftClick(point);
    else if (button.button == sf::Mouse::Right) RightClick(point);
}

void MoldMaker::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::LShift && store) ShiftClick(store->input.mouse);
}

void MoldMaker::Draw(sf::RenderTarget& target)
{
    if (!store) return; // the panel draws with its store's resources
    auto& resources = Resources();
    if (!built)
    {
        background.setTexture(resources.GetTexture("UI/Mold/Molt_Base.png"), true);
        recipeButton.setTexture(resources.GetTexture("UI/UI_Button.png"), true);
        categoryButton.setTexture(resources.GetTexture("UI/Mold/Molt_Categorie_Button.png"), true);
        for (sf::Sprite* sprite : {&background, &recipeButton, &categoryButton})
            panels::CentreOrigin(*sprite);
        built = true;
    }
    background.setScale(s, s);
    background.setPosition(layout.centre);
    target.draw(background);

    sf::Font& font = panels::Font(Resources());
    for (int i = 0; i < 3; ++i)
    {
        const float scale = (i == hoveredCategory ? s / 0.65f * 0.85f : s);
        const sf::FloatRect& rect = layout.categories[i];
        const sf::Vector2f centre(rect.left + rect.width / 2, rect.top + rect.height / 2);
        categoryButton.setScale(scale, scale);
        categoryButton.setPosition(centre);
        target.draw(categoryButton);
        sf::Text label(kCategoryNames[i], font, 24);
        label.setFillColor(sf::Color::White);
        const sf::FloatRect bounds = label.getLocalBounds();
        label.setOrigin(bounds.left + bounds.width / 2, bounds.top + bounds.height / 2);
        label.setScale(scale, scale);
        label.setPosition(centre);
        target.draw(label);
    }

    panels::DrawStack(target, Resources(), startSlot, {layout.start.left, layout.start.top}, s);
    panels::DrawStack(target, Resources(), resultSlot, {layout.result.left, layout.result.top}, s);

    const unsigned costSize = static_cast<unsigned>(std::trunc(26 * s));
    for (int k = 0; k < static_cast<int>(shown.size()); ++k)
    {
        const sf::FloatRect area = layout.Recipe(k);
        const sf::Vector2f centre(area.left + 25 * s, area.top + 25 * s);
        // The button covers its click area: 50 units square whatever the picture's size.
        const sf::Vector2u buttonSize = recipeButton.getTexture()->getSize();
        if (buttonSize.x > 0 && buttonSize.y > 0)
            recipeButton.setScale(50 * s / static_cast<float>(buttonSize.x), 50 * s / static_cast<float>(buttonSize.y));
        recipeButton.setPosition(centre);
        recipeButton.setColor(k == selected ? sf::Color::White : sf::Color(100, 100, 100, 255));
        target.draw(recipeButton);
        if (const Item* item = Items().GetItem(shown[k].result))
        {
            sf::Sprite icon(resources.GetTexture(item->texturePath));
            panels::CentreOrigin(icon);
            const sf::Vector2u size = icon.getTexture()->getSize();
            if (size.x > 0) icon.setScale(45 * s / static_cast<float>(size.x), 45 * s / static_cast<float>(size.y));
            icon.setPosition(centre);
            target.draw(icon);
        }
        sf::Text cost(std::to_string(shown[k].cost), font, costSize);
        cost.setFillColor(startSlot.count < shown[k].cost ? sf::Color::Red : sf::Color::White);
        cost.setPosition(centre.x + 35 * s - 1.1f * s * costSize, centre.y + 15 * s);
        target.draw(cost);
    }
    tooltip.Draw(target);
}
