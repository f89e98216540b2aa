/*
 * Creates a stamped structure's stations in an InteractableStore and fills its chests.
 * AddStructureStations maps each record's template cell through the placement, adds the station
 * there, then looks it up by that cell to set its details. Chests go through FillChest, which gets
 * a plan for the slots from PlanChest and applies it. The caller's rules supply the rolls and say
 * what an Empty slot does.
 */
#include "world/StructureStations.h"

#include "items/ItemStack.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"

#include <optional>

namespace
{
void FillChest(Chest* chest, const StructureTemplate::Chest& entries, const StructureStationRules& rules)
{
    // Making the plan is what draws the rolls, so it comes before the null check. The plan points
    // into `entries`, which must stay unchanged until the loop is done.
    const auto plan = PlanChest(entries, rules.roll);
    if (!chest) return;
    for (size_t i = 0; i < plan.size() && i < chest->slots.Size(); ++i)
    {
        ItemStack& slot = chest->slots.items[i];
        switch (plan[i].action)
        {
        case ChestSlotFill::Action::Fill:
            // An item the registry does not hold, or a stack too large for the slot, leaves the
            // slot as it was.
            slot.Add(chest->store->Services().items, plan[i].entry->item, plan[i].entry->quantity);
            break;
        case ChestSlotFill::Action::Empty:
            // With the rule off, Empty acts like Leave.
            if (!rules.emptySlotsWithoutItem) break;
            slot.Clear();
            break;
        case ChestSlotFill::Action::Leave:
            break;
        }
    }
}
} // namespace

void AddStructureStations(InteractableStore* store, Inventory* inventory, const StructureTemplate& structure,
                          const StructurePlacement& placement, const StructureStationRules& rules)
{
    for (const StructureTemplate::Chest& entries : structure.chests)
    {
        const std::optional<StructureCell> cell = placement.CellOf(entries.x, entries.y);
        // A chest outside the world is skipped before FillChest, so it draws no rolls.
        if (!cell) continue;
        Chest* chest = nullptr;
        if (store)
        {
            store->AddChest(cell->x, cell->y, static_cast<int>(StructureTemplate::kChestSlots), inventory);
            chest = store->FindAs<Chest>(cell->x, cell->y);
        }
        // Without a store `chest` is still null here, and FillChest only draws the rolls.
        FillChest(chest, entries, rules);
    }
    // The stations below draw no rolls, so without a store there is nothing left to do.
    if (!store) return;

    for (const StructureTemplate::Warp& w : structure.warps)
    {
        const std::optional<StructureCell> cell = placement.CellOf(w.x, w.y);
        if (!cell) continue;
        store->AddWarp(cell->x, cell->y);
        Warp* warp = store->FindAs<Warp>(cell->x, cell->y);
        warp->cell = {cell->x, cell->y};
        warp->name = w.name;
        warp->placed = true;
    }
    for (const StructureTemplate::XpDropper& d : structure.xpDroppers)
    {
        const std::optional<StructureCell> cell = placement.CellOf(d.x, d.y);
        if (!cell) continue;
        store->AddXpDropper(cell->x, cell->y);
        store->FindAs<XpDropper>(cell->x, cell->y)->amount = d.amount;
    }
    for (const StructureTemplate::ItemDropper& d : structure.itemDroppers)
    {
        const std::optional<StructureCell> cell = placement.CellOf(d.x, d.y);
        if (!cell) continue;
        store->AddItemDropper(cell->x, cell->y);
        ItemDropper* dropper = store->FindAs<ItemDropper>(cell->x, cell->y);
        dropper->itemName = d.item;
        dropper->amount = d.amount;
    }
    for (const StructureTemplate::Spawner& s : structure.spawners)
    {
        const std::optional<StructureCell> cell = placement.CellOf(s.x, s.y);
        if (!cell) continue;
        store->AddSpawner(cell->x, cell->y);
        store->FindAs<Spawner>(cell->x, cell->y)->mobName = s.mob;
    }
}
