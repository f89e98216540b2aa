/*
 * Keeps the crafting slots and the result they would make in step: methods that change slots
 * finish with RefreshResult, which stores the match in found and its stack in result. Making an
 * item first checks the ingredients and the room for the whole result, then takes the ingredients,
 * so a refusal costs nothing. Ingredients serves both the check and the taking.
 */
#include "CraftingGrid.h"

#include "Item.h"
#include "RecipeBook.h"
#include "SlotMoves.h"

#include <algorithm>
#include <utility>

CraftingGrid::CraftingGrid(const ItemRegistry& items) : items(&items), grid(kSlots) {}

void CraftingGrid::RefreshResult()
{
    // Empty slots are listed too, with count 0, so the recipe book gets one entry for each slot.
    IngredientSlots maps;
    for (const ItemStack& slot : grid)
        maps.push_back(slot.Empty() ? IngredientSlot{{"", 0}} : IngredientSlot{{slot.Name(), slot.count}});
    found = RecipeBook::FindRecipe(maps);
    result = found.second.empty() ? ItemStack() : ItemStack::Of(*items, found.second, found.first);
}

void CraftingGrid::Click(int i, ItemStack& held)
{
    if (i < 0 || i >= kSlots) return;
    slots::Click(grid[i], held);
    RefreshResult();
}

bool CraftingGrid::Ingredients(bool take)
{
    if (found.second.empty()) return false;
    // The grid's slots line up with the recipe's exactly as the recipe book matched them: both
    // sorted by name, then count.
    std::vector<std::pair<int, IngredientSlot>> order;
    // The slot index travels with each entry, so that after sorting place k still leads back to
    // its slot in the grid.
    for (int i = 0; i < kSlots; ++i)
        order.emplace_back(i, grid[i].Empty() ? IngredientSlot{}
                                              : IngredientSlot{{grid[i].Name(), grid[i].count}});
    std::stable_sort(order.begin(), order.end(), CompareRecipesByFirstKey);
    IngredientSlots recipe = RecipeBook::GetIngredients(found);
    if (recipe.size() != order.size()) return false;
    // Entries without a count become empty before the sort, so they line up with the grid's empty
    // slots.
    for (IngredientSlot& slot : recipe)
        if (!slot.empty() && slot.begin()->second <= 0) slot.clear();
    std::stable_sort(recipe.begin(), recipe.end(), CompareSlotsByFirstName);
    for (size_t k = 0; k < recipe.size(); ++k)
    {
        if (recipe[k].empty()) continue;
        const auto& [name, count] = *recipe[k].begin();
        const ItemStack& slot = grid[order[k].first];
        if (slot.Name() != name || slot.count < count) return false;
    }
    // Taken only after every slot has passed, so a failed match leaves the grid as it was.
    if (take)
        for (size_t k = 0; k < recipe.size(); ++k)
            if (!recipe[k].empty()) grid[order[k].first].Take(recipe[k].begin()->second);
    return true;
}

CraftingGrid::Craft CraftingGrid::CraftResult(ItemStack& held)
{
    RefreshResult();
    if (result.Empty() || !Ingredients(false)) return Craft::Refused;
    // The whole result goes to the hand or nothing is made.
    Craft outcome;
    if (held.Empty())
        outcome = Craft::IntoEmptyHand;
    else if (held.kind == result.kind && slots::Room(held) >= result.count)
        outcome = Craft::OntoHeldStack;
    else
        return Craft::Refused;
    Ingredients(true);
    ItemStack made = result;
    slots::Merge(held, made);
    RefreshResult();
    return outcome;
}

void CraftingGrid::Split(int i, ItemStack& held)
{
    if (i < 0 || i >= kSlots) return;
    if (slots::Split(grid[i], held)) splitDone = true;
    RefreshResult();
}

void CraftingGrid::UpdateDrags(int under, bool rightDown, bool altDown, ItemStack& held, float dt)
{
    if (altDown && spread.Armed() && under >= 0)
    {
        spread.Visit(under, grid, held);
        RefreshResult();
    }
    if (!rightDown)
        dragVisited.clear();
    else if (!altDown)
    {
        // A split starts the wait again, so its own press does not drop an item at once: with
        // frames of 0.016 seconds, the seventh frame after it sees 0.112 and may drop. The insert
        // stands last in the test so that a slot passed too early is not marked as visited.
        if (splitDone)
        {
            splitDone = false;
            dragTimer = 0.0f;
        }
        else if (dragTimer > 0.1f && !held.Empty() && under >= 0 && under < kSlots &&
                 dragVisited.insert(under).second)
            slots::DropOne(grid[under], held);
        RefreshResult();
    }
    dragTimer += dt;
}

namespace
{
ItemStack* WholeFit(std::vector<ItemStack>& inventory, const ItemStack& stack)
{
    // An earlier empty slot wins over a later partial stack, and a slot with room for 3 is skipped
    // for a stack of 5.
    for (ItemStack& slot : inventory)
        if (slot.Empty() || (slot.kind == stack.kind && slots::Room(slot) >= stack.count)) return &slot;
    return nullptr;
}
} // namespace

bool CraftingGrid::QuickMoveSlot(int i, std::vector<ItemStack>& inventory)
{
    if (i < 0 || i >= kSlots || grid[i].Empty()) return false;
    ItemStack* target = WholeFit(inventory, grid[i]);
    if (!target) return false;
    slots::Merge(*target, grid[i]);
    RefreshResult();
    return true;
}

bool CraftingGrid::QuickMoveResult(std::vector<ItemStack>& inventory)
{
    RefreshResult();
    if (result.Empty() || !Ingredients(false)) return false;
    ItemStack* target = WholeFit(inventory, result);
    if (!target) return false;
    // This changes the grid alone, so target still points into the inventory.
    Ingredients(true);
    ItemStack made = result;
    slots::Merge(*target, made);
    RefreshResult();
    return true;
}

void CraftingGrid::ReturnToInventory(std::vector<ItemStack>& inventory)
{
    spread.End();
    for (ItemStack& slot : grid)
    {
        if (slot.Empty()) continue;
        auto empty =
            std::find_if(inventory.begin(), inventory.end(), [](const ItemStack& s) { return s.Empty(); });
        // Stacks move whole into empty slots and are not merged; without one they stay in the
        // grid.
        if (empty != inventory.end()) *empty = std::exchange(slot, ItemStack());
    }
    RefreshResult();
}

std::vector<ItemStack> CraftingGrid::Close(std::vector<ItemStack>& inventory)
{
    ReturnToInventory(inventory);
    std::vector<ItemStack> left;
    // What found no empty slot goes to the caller, who must put it somewhere or it is lost.
    for (ItemStack& slot : grid)
        if (!slot.Empty()) left.push_back(std::exchange(slot, ItemStack()));
    RefreshResult();
    return left;
}
