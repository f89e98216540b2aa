// The sandbox's share of the open inventory and the crafting panel: it hands them the mouse,
// the keys and the open station, and drops what closing them could not put back.
#include "states/StateSandbox.h"

#include "engine/FrameInput.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/Item.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MoldMaker.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>

StationSlots StateSandbox::OpenStationSlots()
{
    StationSlots slots;
    Interactable* station = world.GetInteractables().OpenStation();
    if (auto* chest = dynamic_cast<Chest*>(station))
        slots.chest = &chest->slots.items;
    else if (auto* furnace = dynamic_cast<Furnace*>(station))
    {
        slots.furnaceInput = &furnace->preCombustion.items;
        slots.furnaceFuel = &furnace->coal.items;
    }
    else if (auto* mold = dynamic_cast<MoldMaker*>(station))
        slots.moldInput = &mold->startSlot;
    return slots;
}

void StateSandbox::UpdatePanels(float dt)
{
    if (!IsInventoryOpen()) return;
    const sf::Vector2i mouse = MousePosition();
    const bool altDown = Torvane::FrameInput::KeyPressed(sf::Keyboard::LAlt);
    const bool rightDown = Torvane::FrameInput::ButtonPressed(sf::Mouse::Right);
    const InventoryLayout layout = inventoryPanel.Layout();
    inventory.UpdateDrags(
        {layout.SlotAt(sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y))), rightDown,
         altDown},
        dt);
    int kind = inventoryPanel.UpdateOpen(inventory, mouse);
    if (inventoryOpen && fabricOpen)
        kind = std::max(kind, fabric.Update(dt, inventory, mouse, rightDown, altDown));
    cursors.current = std::max(cursors.current, kind);
}

void StateSandbox::DrawPanels(sf::RenderTarget& target)
{
    if (!IsInventoryOpen()) return;
    if (inventoryOpen && fabricOpen) fabric.Draw(target);
    inventoryPanel.Draw(target, inventory);
}

bool StateSandbox::PanelMousePressed(const sf::Event::MouseButtonEvent& button)
{
    if (!IsInventoryOpen()) return false;
    const bool altDown = Torvane::FrameInput::KeyPressed(sf::Keyboard::LAlt);
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    const InventoryLayout layout = inventoryPanel.Layout();
    const SlotRef slot = layout.SlotAt(point);
    // A press while Left Alt is down is the spread's, not a click.
    if (!altDown && button.button == sf::Mouse::Left)
    {
        inventory.OnLeftClick(slot);
        const StationSlots station = OpenStationSlots();
        switch (inventoryPanel.ButtonAt({button.x, button.y}))
        {
        case InventoryPanel::Button::Arrange:
            inventory.Arrange(station.chest);
            inventory.Events().Emit(events::InventoryArranged{});
            break;
        case InventoryPanel::Button::Receive:
            if (station.chest) inventory.ReceiveFromChest(*station.chest);
            inventory.Events().Emit(events::InventoryArranged{});
            break;
        case InventoryPanel::Button::Send:
            if (station.chest) inventory.SendToChest(*station.chest);
            inventory.Events().Emit(events::InventoryArranged{});
            break;
        case InventoryPanel::Button::None:
            break;
        }
    }
    else if (!altDown && button.button == sf::Mouse::Right)
    {
        if (slot.group == SlotRef::Group::Inventory)
            inventory.SplitStack(slot.index, false);
        else if (slot.group == SlotRef::Group::Hotbar)
            inventory.SplitStack(slot.index, true);
    }
    if (inventoryOpen && fabricOpen &&
        fabric.OnMouseButtonPressed(button, inventory, altDown) == CraftingGrid::Craft::IntoEmptyHand)
        inventory.Events().Emit(events::ItemCrafted{inventory.heldStack.Name(), inventory.heldStack.count});
    // A left click that leaves a stack in the hand, wherever it landed, may start a Left Alt spread.
    if (!altDown && button.button == sf::Mouse::Left && !inventory.heldStack.Empty())
    {
        inventory.altSpread.Arm(inventory.heldStack);
        fabric.grid.ArmSpread(inventory.heldStack);
    }
    inventoryPanel.Show(inventory);
    return true;
}

bool StateSandbox::PanelKeyPressed(const sf::Event::KeyEvent& key)
{
    if (!IsInventoryOpen()) return false;
    const sf::Vector2i mouse = MousePosition();
    if (key.code == sf::Keyboard::LShift)
    {
        const SlotRef slot = inventoryPanel.Layout().SlotAt(
            sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y)));
        inventory.QuickMove(slot, OpenStationSlots());
    }
    if (inventoryOpen && fabricOpen) fabric.OnKeyPressed(key, inventory, mouse);
    inventoryPanel.Show(inventory);
    return true;
}

void StateSandbox::SettlePanels()
{
    if (panelsWatch.JustClosed(IsInventoryOpen())) ClosePanels();
}

void StateSandbox::ClosePanels()
{
    for (const ItemStack& left : sandbox::HandBackOnClose(inventory, fabric.grid))
        DropInFront(left);
    inventoryPanel.Show(inventory);
}

void StateSandbox::StowPanelsForSave()
{
    // As closing, but what the inventory has no room for stays in the grid and the hand, which
    // are saved with the world ("Crafting.json") and come back when it is played again.
    EndAltDrag();
    fabric.grid.ReturnToInventory(inventory.inventorySlots);
    inventory.ReturnHeld();
    inventoryPanel.Show(inventory);
}

void StateSandbox::DropInFront(const ItemStack& stack)
{
    if (!player.body) return;
    const b2Vec2 at = player.body->GetPosition();
    DropInWorld(at.x + 2.0f * static_cast<float>(player.Facing()), -at.y, stack);
}

void StateSandbox::DropInWorld(float x, float y, const ItemStack& stack)
{
    if (stack.Empty()) return;
    // The drop is the whole stack: what it carries (a staff's spells) comes back with it.
    world.GetEntities().Add<CollectItem>(x, y, stack);
}
