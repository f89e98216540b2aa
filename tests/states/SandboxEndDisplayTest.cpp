// The system ending the game while a world is played or loaded (a log-out, a shutdown, Ctrl+C):
// the signal is taken between frames, and the world and the player's files are saved once, as
// the pause menu's quit saves them, whatever the player was doing; a stack in the hand goes back
// into the inventory, and random play ended at a random moment (by a signal or by the pause
// menu's quit), with more signals coming while the game saves, loses no item. A world still
// loading is saved once it is built; one whose load failed saves nothing; a save that fails is
// told in Shutdown's result. A crab killed a moment before the end is in the save with its loot
// and its experience.
#include "SandboxTestKit.h"
#include "engine/JsonText.h"
#include "engine/QuitSignals.h"
#include "entities/BossSummons.h"
#include "entities/CollectItem.h"
#include "entities/CrabBoss.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "level/GroundItems.h"
#include "states/StateLoading.h"
#include "states/StateSandbox.h"
#include "states/StateSelectWorld.h"
#include "support/ProcessState.h"
#include "support/TestServices.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// What the world's next load finds of an item: in the inventory, the hotbar, the crafting grid
// and the hand.
struct Saved
{
    int count = 0;
    bool handEmpty = true;
};
Saved SavedItems(const fs::path& world, const std::string& name)
{
    Inventory kept{testsupport::Items()};
    kept.LoadInventory((world / "Inventory.json").string());
    kept.LoadHotbar((world / "Hotbar.json").string());
    std::vector<ItemStack> grid(5);
    kept.LoadCrafting((world / "Crafting.json").string(), grid);
    Saved saved;
    for (const auto* slots : {&kept.inventorySlots, &kept.hotbarSlots, &grid})
        for (const ItemStack& stack : *slots)
            if (!stack.Empty() && stack.Name() == name) saved.count += stack.count;
    if (!kept.heldStack.Empty() && kept.heldStack.Name() == name) saved.count += kept.heldStack.count;
    saved.handEmpty = kept.heldStack.Empty();
    return saved;
}

using Counts = std::map<std::string, int>;
void Add(Counts& counts, const ItemStack& stack)
{
    if (!stack.Empty()) counts[stack.Name()] += stack.count;
}

// Every item the player has: inventory, hotbar, armour, lantern, crafting grid and hand.
Counts Held(StateSandbox& s)
{
    Counts counts;
    for (const auto* slots : {&s.inventory.inventorySlots, &s.inventory.hotbarSlots, &s.inventory.armorSlots,
                              &s.fabric.grid.Slots()})
        for (const ItemStack& stack : *slots)
            Add(counts, stack);
    Add(counts, s.inventory.lanternSlot);
    Add(counts, s.inventory.heldStack);
    return counts;
}

// The same, as the world's next load reads it from the saved files.
Counts SavedCounts(const fs::path& world)
{
    Inventory kept{testsupport::Items()};
    kept.LoadInventory((world / "Inventory.json").string());
    kept.LoadHotbar((world / "Hotbar.json").string());
    kept.LoadArmor((world / "Armor.json").string());
    std::vector<ItemStack> grid(5);
    kept.LoadCrafting((world / "Crafting.json").string(), grid);
    Counts counts;
    for (const auto* slots : {&kept.inventorySlots, &kept.hotbarSlots, &kept.armorSlots, &grid})
        for (const ItemStack& stack : *slots)
            Add(counts, stack);
    Add(counts, kept.lanternSlot);
    Add(counts, kept.heldStack);
    return counts;
}
// All the experience a player of `level` with `xp` toward the next has gathered.
int64_t TotalExperience(int32_t level, int32_t xp)
{
    int64_t total = xp;
    for (int32_t l = 1; l < level; ++l)
        total += Player::XpToNext(l);
    return total;
}

// The same, as "Saves/Player.json" holds it.
int64_t SavedExperience()
{
    Json::Value player;
    std::string error;
    EXPECT_TRUE(Torvane::ParseJson(testsupport::ReadFile("Saves/Player.json"), player, error)) << error;
    return TotalExperience(player["LVL"].asInt(), player["Xp"].asInt());
}

// How many of an item the world's next load finds lying on the ground.
int SavedOnGround(const fs::path& world, const std::string& name)
{
    Json::Value drops;
    std::string error;
    if (!Torvane::ParseJson(testsupport::ReadFile(world / GroundItems::kFileName), drops, error)) return 0;
    int n = 0;
    for (const Json::Value& drop : drops)
        if (drop["itemName"].asString() == name) n += drop["quantity"].asInt();
    return n;
}
} // namespace

class SandboxEnd : public SandboxScreens
{
protected:
    void SetUp() override
    {
        SandboxScreens::SetUp();
        Torvane::QuitSignals::Install();
        Torvane::QuitSignals::Clear();
        Torvane::Game& game = Torvane::Game::Instance();
        // As main does.
        game.SetSafeStateFactory([&game] { return game.Build<StateSelectWorld>(game.LoadFailure()); });
    }
    void TearDown() override
    {
        sandbox.reset();
        SandboxScreens::TearDown();
        Torvane::QuitSignals::Clear();
    }

    // The signal, then main's loop: the window closes before the next frame, and the game shuts
    // down. Shutdown's result: whether everything was saved.
    bool EndBy(int signal)
    {
        Torvane::Game& game = Torvane::Game::Instance();
        EXPECT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(game.EndIfAsked());
        EXPECT_FALSE(game.GetWindow().isOpen());
        sandbox.reset();
        return game.Shutdown();
    }

    // The game's signal handlers are installed for each test, and taken away after it.
    testsupport::KeepProcessState keep;
};

TEST_F(SandboxEnd, ASignalSavesThePlayOnceWhateverThePlayerIsDoing)
{
    const fs::path world = "Saves/Worlds/End";
    const struct
    {
        const char* what;
        int signal;
        std::function<void(StateSandbox&)> doing;
    } cases[] = {
        {"walking about", SIGTERM, [](StateSandbox&) {}},
        {"a stack in the hand, the inventory open", SIGHUP,
         [](StateSandbox& s)
         {
             s.inventoryOpen = true;
             s.inventory.heldStack = ItemStack::Of(testsupport::Items(), "Stick", 7);
         }},
        {"paused", SIGINT, [](StateSandbox& s) { s.pauseMenu.paused = true; }},
        {"dead", SIGTERM,
         [this](StateSandbox& s)
         {
             s.player.TakeDamage(1.0e6f);
             Frames(2);
             EXPECT_TRUE(s.player.IsDead());
         }},
    };
    int iron = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        testsupport::CaptureOutput log;
        Enter("End");
        ASSERT_TRUE(sandbox) << log.Out();
        Frames(2);
        // A count of its own in every case: what is found afterwards is this case's save.
        ++iron;
        sandbox->inventory.hotbarSlots[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", iron);
        c.doing(*sandbox);
        const int sticks = SavedItems(world, "Stick").count + (sandbox->inventory.heldStack.Empty() ? 0 : 7);

        EXPECT_TRUE(EndBy(c.signal));
        EXPECT_NE(log.Out().find("Asked to end by signal " + std::to_string(c.signal)), std::string::npos);
        EXPECT_EQ(Count(log.Out(), "Saved Game Data"), 1) << log.Out();
        EXPECT_EQ(SavedItems(world, "Raw_Iron").count, iron);
        const Saved kept = SavedItems(world, "Stick");
        EXPECT_EQ(kept.count, sticks) << "a stack in the hand is saved too";
        EXPECT_TRUE(kept.handEmpty) << "the stack in the hand went back into the inventory";
        EXPECT_FALSE(fs::exists("Saves/save.journal"));
    }
}

TEST_F(SandboxEnd, AWorldStillLoadingIsSavedOnceItIsBuiltAndOneThatFailsSavesNothing)
{
    // Ended before any frame has seen the load finish: Shutdown waits for it, then saves it.
    Enter("Late", false);
    ASSERT_TRUE(Torvane::Game::Instance().IsLoading());
    EXPECT_TRUE(EndBy(SIGTERM));
    EXPECT_EQ(Count(capture.Out(), "Saved Game Data"), 1) << capture.Out();
    for (const char* file :
         {"Saves/Player.json", "Saves/Worlds/Late/Hotbar.json", "Saves/Worlds/Late/settings.bin"})
        EXPECT_TRUE(fs::exists(file)) << file;

    // A world whose load fails is left as it is.
    SetUp();
    testsupport::CaptureOutput log;
    fs::remove("Saves/Player.json");
    fs::create_directories("Saves/Worlds/Broken/Regions");
    testsupport::WriteFile("Saves/Worlds/Broken/Regions/0_0.bin", std::string(100, '\1'));
    testsupport::WriteFile("Saves/Worlds/Broken/settings.bin", "not a header");
    Enter("Broken", false);
    EXPECT_TRUE(EndBy(SIGTERM)) << "nothing to save is no failure";
    EXPECT_EQ(Count(log.Out(), "Saved Game Data"), 0);
    EXPECT_EQ(testsupport::ReadFile("Saves/Worlds/Broken/settings.bin"), "not a header");
    EXPECT_FALSE(fs::exists("Saves/Player.json"));
    EXPECT_FALSE(fs::exists("Saves/Worlds/Broken/Inventory.json"));
}

TEST_F(SandboxEnd, ASaveThatFailsAsTheGameEndsIsToldAndNotTriedAgain)
{
    Enter("Blocked");
    ASSERT_TRUE(sandbox) << capture.Out();
    const fs::path inventoryFile = "Saves/Worlds/Blocked/Inventory.json";
    // A folder in the file's place: no rename can put a file there, whoever runs the test.
    fs::remove_all(inventoryFile);
    fs::create_directories(inventoryFile / "in the way");
    EXPECT_FALSE(EndBy(SIGTERM));
    EXPECT_NE(capture.Out().find("The game ends without everything saved."), std::string::npos);
    EXPECT_EQ(Count(capture.Err(), "Failed to save Game Data: " + inventoryFile.string()), 1)
        << capture.Err();
    EXPECT_EQ(Count(capture.Out(), "Saved Game Data"), 0);
}

TEST_F(SandboxEnd, RandomPlayEndedAtARandomMomentLosesNoItemWhileMoreSignalsCome)
{
    const fs::path world = "Saves/Worlds/Random";
    // Ended by the signal, or by the pause menu's quit, which saves once as well.
    const struct
    {
        uint32_t seed;
        bool byQuit;
    } rounds[] = {{11u, false}, {23u, false}, {37u, false}, {41u, false}, {53u, true}, {67u, true}};
    for (const auto& [seed, byQuit] : rounds)
    {
        SCOPED_TRACE(seed);
        SetUp();
        testsupport::CaptureOutput log;
        Enter("Random");
        ASSERT_TRUE(sandbox) << log.Out();
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
        // A fresh start for this round: a few stacks in random slots, nothing in the grid or hand.
        Inventory& inventory = sandbox->inventory;
        for (ItemStack& slot : inventory.inventorySlots)
            slot.Clear();
        for (ItemStack& slot : inventory.hotbarSlots)
            slot.Clear();
        for (ItemStack& slot : sandbox->fabric.grid.Slots())
            slot.Clear();
        inventory.heldStack.Clear();
        std::vector<size_t> free(36);
        for (size_t i = 0; i < free.size(); ++i)
            free[i] = i;
        std::shuffle(free.begin(), free.end(), random);
        // Half the inventory's slots hold something, so that most moves move something.
        const char* kinds[] = {"Raw_Iron", "Stick", "Block_Dirt", "Raw_Coal", "Ingot_Gold"};
        for (size_t i = 0; i < 18; ++i)
            ASSERT_TRUE(
                inventory.inventorySlots[free[i]].Add(testsupport::Items(), kinds[pick(5)], 1 + pick(60)));
        const auto randomSlot = [&]
        {
            const bool hotbar = pick(3) == 0;
            return SlotRef{hotbar ? SlotRef::Group::Hotbar : SlotRef::Group::Inventory,
                           pick(hotbar ? 9 : 36)};
        };

        // Moves as the open panels make them, the play ended after a random number of them:
        // often with a stack in the hand, in the grid, or half spread.
        sandbox->inventoryOpen = true;
        const int moves = 5 + pick(60);
        for (int move = 0; move < moves; ++move)
        {
            switch (pick(6))
            {
            case 0:
            case 1:
                inventory.OnLeftClick(randomSlot());
                break;
            case 2:
            {
                const SlotRef ref = randomSlot();
                inventory.SplitStack(ref.index, ref.group == SlotRef::Group::Hotbar);
                break;
            }
            case 3:
                sandbox->fabric.grid.Click(pick(5), inventory.heldStack);
                break;
            case 4:
                inventory.UpdateDrags({randomSlot(), pick(2) == 0, pick(2) == 0}, 0.05f);
                break;
            default:
                inventory.QuickMove(randomSlot());
                break;
            }
        }
        if (pick(3) == 0) sandbox->pauseMenu.paused = true;
        const Counts before = Held(*sandbox);

        // Signals keep coming while the game saves: none of them cuts the save short.
        std::atomic<bool> saving{true};
        std::thread impatient(
            [&saving]
            {
                constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
                for (int i = 0; saving; ++i)
                {
                    kill(getpid(), kSignals[i % 3]);
                    std::this_thread::yield();
                }
            });
        bool saved = false;
        if (byQuit)
        {
            PauseMenu& pause = sandbox->pauseMenu;
            pause.paused = true;
            pause.resumeButton.hovered = false;
            pause.quitButton.hovered = true;
            std::weak_ptr<StateSandbox> gone = sandbox;
            sandbox.reset();
            Press();
            saved = gone.expired() && Current() == "Main Menu";
        }
        else
            saved = EndBy(SIGTERM);
        saving = false;
        impatient.join();
        EXPECT_TRUE(saved);
        EXPECT_EQ(Count(log.Out(), "Saved Game Data"), 1) << log.Out();
        EXPECT_EQ(SavedCounts(world), before);
    }
}

TEST_F(SandboxEnd, ACrabKilledAMomentBeforeTheGameEndsIsInItsSaveWithItsLootAndExperience)
{
    // The killing blow, then the game ends at a random moment of the crab's dying animation (its
    // loot drops 2.2 s after the blow), or just after it. The save holds one coin and one shell,
    // on the ground or picked up, and the crab's experience, once.
    const fs::path world = "Saves/Worlds/Crab";
    std::mt19937 random(4852);
    for (int round = 0; round < 3; ++round)
    {
        // Two ends during the animation, one after the loot is down.
        const int frames = static_cast<int>(round < 2 ? random() % 130 : 140 + random() % 60);
        SCOPED_TRACE(testing::Message() << "the game ends " << frames << " frames after the killing blow");
        // What an earlier round left in the saves.
        std::map<std::string, int> earlier;
        for (const char* loot : {"Forgotten_Coin", "Shell"})
            earlier[loot] = SavedOnGround(world, loot) + SavedItems(world, loot).count;
        SetUp();
        testsupport::CaptureOutput log;
        Enter("Crab");
        ASSERT_TRUE(sandbox) << log.Out();
        Frames(2);
        const b2Vec2 at = sandbox->player.GetBody()->GetPosition();
        ASSERT_TRUE(SummonCrab(sandbox->world, static_cast<int>(at.x) + 3, static_cast<int>(-at.y)));
        Frames(2);
        CrabBoss* crab = nullptr;
        for (const auto& e : sandbox->world.GetEntities().Entities())
            if (e->IsAliveAs(EntityType::CrabBoss)) crab = static_cast<CrabBoss*>(e.get());
        ASSERT_NE(crab, nullptr);
        const int64_t before = TotalExperience(sandbox->player.Level(), sandbox->player.Experience());
        crab->TakeHit(CrabBoss::kMaxHealth);
        Frames(frames);

        EXPECT_TRUE(EndBy(SIGTERM));
        EXPECT_EQ(Count(log.Out(), "Saved Game Data"), 1) << log.Out();
        for (const char* loot : {"Forgotten_Coin", "Shell"})
        {
            EXPECT_EQ(SavedOnGround(world, loot) + SavedItems(world, loot).count - earlier[loot], 1) << loot;
        }
        const int64_t gained = SavedExperience() - before;
        EXPECT_GE(gained, 100);
        EXPECT_LT(gained, 150) << "the experience was given once";
    }
}
