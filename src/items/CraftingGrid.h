#pragma once
// The crafting panel's items: five grid slots and the result they make. Every move goes through
// the player's held stack or the inventory slots and keeps the count of every item, except a
// craft, which takes exactly the recipe's ingredients and gives exactly its result.
#include "AltSpread.h"
#include "CraftingRecipes.h"
#include "ItemStack.h"

#include <unordered_set>
#include <vector>

class CraftingGrid
{
public:
    static constexpr int kSlots = 5;

    enum class Craft
    {
        Refused, // nothing was taken or given
        IntoEmptyHand,
        OntoHeldStack,
    };

    // The grid makes its results from the prototypes of `items`, which outlives it.
    explicit CraftingGrid(const ItemRegistry& items);

    // A left click on grid slot i: pick up, put down, swap or merge with the held stack.
    void Click(int i, ItemStack& held);
    // A left click on the result slot: takes the recipe from the grid and gives its whole result
    // to the hand, or refuses (no recipe, too few items, or the hand cannot take the whole result).
    Craft CraftResult(ItemStack& held);
    // A right click on grid slot i: the smaller half of its stack into an empty hand.
    void Split(int i, ItemStack& held);
    // This frame's pointer: `under` the grid slot under the mouse or -1.
    void UpdateDrags(int under, bool rightDown, bool altDown, ItemStack& held, float dt);
    // A left click that left a stack in the hand arms Left Alt spreading over the grid.
    void ArmSpread(const ItemStack& held) { spread.Arm(held); }
    void EndSpread() { spread.End(); }
    // Left Shift over grid slot i: its whole stack into the first inventory slot that is empty
    // or can take all of it. Over the result slot: one craft straight into the inventory.
    bool QuickMoveSlot(int i, std::vector<ItemStack>& inventory);
    bool QuickMoveResult(std::vector<ItemStack>& inventory);
    // Returns every grid stack to the first empty inventory slot; what finds none is handed back
    // to be dropped in the world.
    std::vector<ItemStack> Close(std::vector<ItemStack>& inventory);
    // The same, but what finds no empty slot stays in the grid (kept with the saved game).
    void ReturnToInventory(std::vector<ItemStack>& inventory);

    // Recomputes what the grid makes.
    void RefreshResult();

    const std::vector<ItemStack>& Slots() const { return grid; }
    std::vector<ItemStack>& Slots() { return grid; }
    const ItemStack& Result() const { return result; }
    const RecipeResult& Found() const { return found; }

private:
    // Whether the recipe's ingredients are all in the grid, and takes them when `take` is set.
    bool Ingredients(bool take);

    const ItemRegistry* items;
    std::vector<ItemStack> grid;
    ItemStack result;
    RecipeResult found{0, ""};
    AltSpread spread;
    std::unordered_set<int> dragVisited;
    float dragTimer = 0.0f;
    bool splitDone = false;
};
