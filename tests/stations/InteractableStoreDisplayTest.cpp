// Opening stations while a sandbox is the current state.
#include "engine/Game.h"
#include "engine/GameState.h"
#include "stations/InteractableStore.h"
#include "support/TestSupport.h"
#include "world/SandboxAccess.h"

#include <gtest/gtest.h>

namespace
{
class FakeSandbox : public Torvane::GameState, public SandboxAccess
{
public:
    World* GetWorld() override { return nullptr; }
    Player* GetPlayer() override { return nullptr; }
    Inventory* GetInventory() override { return nullptr; }
    Camera* GetCamera() override { return nullptr; }
    void CompleteTutorialStep(int) override {}
    bool IsInventoryOpen() const override { return inventoryOpen; }
    void SetInventoryOpen(bool open) override { inventoryOpen = open; }

    bool inventoryOpen = false;
};

TEST(InteractableStoreInGame, StationsOpenTheInventoryBesideThemButWarpsDoNot)
{
    Torvane::Game::Instance().SetState<FakeSandbox>();
    auto sandbox = Torvane::Game::Instance().GetState<FakeSandbox>();
    ASSERT_NE(sandbox, nullptr);
    testsupport::CaptureOutput quiet;

    InteractableStore store;
    store.AddWarp(1, 1);
    store.AddChest(2, 1, 36, nullptr);
    store.AddMagicAltar(3, 1, nullptr);

    store.OpenWarp(1, 1);
    EXPECT_FALSE(sandbox->inventoryOpen);
    store.OpenFurnace(2, 1); // a chest stands there
    EXPECT_FALSE(sandbox->inventoryOpen);
    store.OpenChest(2, 1);
    EXPECT_TRUE(sandbox->inventoryOpen);

    sandbox->inventoryOpen = false;
    store.OpenMagicAltar(3, 1);
    EXPECT_TRUE(sandbox->inventoryOpen);

    Torvane::Game::Instance().SetState<Torvane::GameState>();
}
} // namespace
