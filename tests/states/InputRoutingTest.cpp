// One click, one action: who takes a mouse press (the screen, the block under the pointer, the held
// item) and a key press (a field being typed into, the sandbox's commands, the open station, the
// panels), first as rules, then played in a small world with the real block cursor and player, in
// the order the sandbox runs them: the press when it happens, then the frames while it is held.
#include "states/InputRouting.h"

#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "items/ItemInteract.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "player/BlockCursor.h"
#include "player/PlayerTestKit.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace sandbox;

// ---- the rules ---------------------------------------------------------------------------------

TEST(PressRouting, EachPressHasOneTakerUntilItsButtonIsLetGo)
{
    struct Case
    {
        const char* what;
        sf::Mouse::Button button;
        bool screenTakes;
        bool blockUsed;
        PressTaker taker;
        bool blockAsked;
    };
    const Case cases[] = {
        {"a right click on terrain", sf::Mouse::Right, false, false, PressTaker::Hand, true},
        {"a right click that used a block", sf::Mouse::Right, false, true, PressTaker::Block, true},
        {"a right click over a panel", sf::Mouse::Right, true, true, PressTaker::Screen, false},
        {"a left click in the world", sf::Mouse::Left, false, true, PressTaker::Hand, false},
        {"a left click over a panel", sf::Mouse::Left, true, false, PressTaker::Screen, false},
        {"the middle button", sf::Mouse::Middle, false, true, PressTaker::None, false},
    };
    for (const Case& c : cases)
    {
        PressRouting routing;
        int asked = 0;
        EXPECT_EQ(routing.Press(c.button, c.screenTakes, [&] { return ++asked, c.blockUsed; }), c.taker) << c.what;
        EXPECT_EQ(asked, c.blockAsked ? 1 : 0) << c.what;
        const bool hand = c.taker == PressTaker::Hand;
        // Held for frames: the taker stays, whatever opens or closes meanwhile.
        for (int frame = 0; frame < 3; ++frame)
        {
            routing.Frame(true, true);
            EXPECT_EQ(routing.Taker(c.button), c.taker) << c.what;
            EXPECT_EQ(routing.ReachesHand(c.button), hand) << c.what;
        }
        PlayerInput player;
        player.attack = player.use = true;
        CursorInput cursor;
        cursor.left = cursor.right = true;
        routing.KeepHandPresses(player);
        routing.KeepHandPresses(cursor);
        const bool left = c.button == sf::Mouse::Left && hand;
        const bool right = c.button == sf::Mouse::Right && hand;
        EXPECT_EQ(player.attack, left) << c.what;
        EXPECT_EQ(cursor.left, left) << c.what;
        EXPECT_EQ(player.use, right) << c.what;
        EXPECT_EQ(cursor.right, right) << c.what;
        // Let go: the press is over; the other button's release does not end it.
        routing.Frame(c.button != sf::Mouse::Left, c.button != sf::Mouse::Right);
        EXPECT_EQ(routing.Taker(c.button), PressTaker::None) << c.what;
    }

    // A new press is decided afresh, even when the frame never saw the last one let go.
    PressRouting routing;
    routing.Press(sf::Mouse::Right, false, [] { return true; });
    routing.Press(sf::Mouse::Right, false, [] { return false; });
    EXPECT_EQ(routing.Taker(sf::Mouse::Right), PressTaker::Hand);
    // A button held that the game never saw go down reaches nothing.
    PressRouting unseen;
    unseen.Frame(true, true);
    EXPECT_FALSE(unseen.ReachesHand(sf::Mouse::Left));
    EXPECT_FALSE(unseen.ReachesHand(sf::Mouse::Right));
}

namespace
{
KeyScene Scene(bool inventory, bool station = false, bool skillTree = false, bool field = false, bool paused = false)
{
    KeyScene scene;
    scene.inventoryOpen = inventory;
    scene.stationOpen = station;
    scene.skillTreeOpen = skillTree;
    scene.fieldHasKeyboard = field;
    scene.paused = paused;
    return scene;
}

std::string Describe(const KeyRoute& r)
{
    std::string out;
    const std::pair<bool, const char*> flags[] = {
        {r.resume, "resume"},         {r.pause, "pause"},       {r.leaveField, "leaveField"},
        {r.openInventory, "open"},    {r.closePanels, "close"}, {r.toggleSkillTree, "skillTree"},
        {r.toStation, "toStation"},   {r.toPanels, "toPanels"},
    };
    for (const auto& [on, name] : flags)
        if (on) out += std::string(name) + " ";
    if (r.hotbarSlot >= 0) out += "slot" + std::to_string(r.hotbarSlot);
    return out;
}
} // namespace

TEST(KeyRouting, AFieldBeingTypedIntoTakesEveryKeyAndTheRestGoWhereTheyBelong)
{
    using K = sf::Keyboard;
    const struct
    {
        const char* what;
        K::Key key;
        KeyScene scene;
        const char* route;
    } cases[] = {
        // Typed into a warp's name or the recipe search: text, and nothing else.
        {"a digit into a field", K::Num2, Scene(false, true, false, true), ""},
        {"R into a field", K::R, Scene(true, false, false, true), ""},
        {"Tab into a warp's rename field", K::Tab, Scene(false, true, false, true), ""},
        {"Left Shift into a field", K::LShift, Scene(true, true, false, true), ""},
        // Escape lets the field go; a warp's panel, shown without the inventory, closes with it.
        {"Escape in the crafting search", K::Escape, Scene(true, false, false, true), "leaveField "},
        {"Escape in a chest's crafting search", K::Escape, Scene(true, true, false, true), "leaveField "},
        {"Escape in a warp's name field", K::Escape, Scene(false, true, false, true), "leaveField close "},
        // Paused: only Escape, which resumes.
        {"Escape while paused", K::Escape, Scene(true, false, false, false, true), "resume "},
        {"a digit while paused", K::Num3, Scene(false, false, false, false, true), ""},
        // The sandbox's own keys.
        {"a digit", K::Num1, Scene(false), "slot8"},
        {"Escape with nothing open", K::Escape, Scene(false), "pause "},
        {"Escape at a warp's panel (no inventory)", K::Escape, Scene(false, true), "close "},
        {"Escape with the skill tree open", K::Escape, Scene(false, false, true), "pause "},
        {"Escape with the inventory open", K::Escape, Scene(true), "close "},
        {"Escape at a chest", K::Escape, Scene(true, true), "close "},
        {"Escape with the inventory under the skill tree", K::Escape, Scene(true, false, true), "toPanels "},
        {"Tab", K::Tab, Scene(false), "open toPanels "},
        {"Tab with the inventory open", K::Tab, Scene(true), "close "},
        {"Tab at a chest", K::Tab, Scene(true, true), "close "},
        {"Tab at a warp's list", K::Tab, Scene(false, true), "toStation toPanels "},
        {"R", K::R, Scene(false), "skillTree "},
        {"R at a station", K::R, Scene(true, true), "toStation toPanels "},
        {"Left Shift at a chest", K::LShift, Scene(true, true), "toStation toPanels "},
        {"a digit at a chest", K::Num9, Scene(true, true), "toStation toPanels slot0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RouteKey(c.key, c.scene)), c.route) << c.what;
}

// ---- played in a small world -------------------------------------------------------------------

namespace
{
// The world of the player tests with a row of air around the player (cell (40, 99)), the real
// block cursor, and the sandbox's order: a press is routed when it happens; then, every frame
// while it is held, the player's update and the block cursor with the buttons it may see.
class Routed : public ::testing::Test, public playertest::PlayerWorld
{
protected:
    void SetUp() override
    {
        testsupport::CaptureOutput quiet;
        InitializeSpells();
        player.SetInventory(&inventory);
        world.SetPlayer(&player);
        for (uint16_t cx = 0; cx < 4; ++cx)
            for (uint16_t cy = 2; cy <= 3; ++cy)
                small.Load(cx, cy);
        Start(40.0f);
        Settle();
        playertest::ChangeSkills(player, [](PlayerSkills& s) { s.manaRegen = 0.0f; });
        view.zoom = 64.0f;
        context.player = &player;
        context.inventory = &inventory;
    }
    void TearDown() override { world.SetPlayer(nullptr); }

    InteractableStore& Store() { return world.GetInteractables(); }
    bool PanelOpen() { return Store().OpenStation() != nullptr; }
    static sf::Vector2i Pixel(int x, int y) { return {64 * x + 32, 64 * y + 32}; }

    void Hold(const char* name, int count, const char* spell = nullptr)
    {
        ItemStack stack = ItemStack::Of(testsupport::Items(), name, count);
        ASSERT_FALSE(stack.Empty()) << name;
        if (spell) stack.spells = SpellSet{{true, true, true, true, true}, 0};
        inventory.hotbarSlots[0] = stack;
        inventory.selectedHotbar = 0;
    }

    // The press, as StateSandbox::OnMouseButtonPressed routes it.
    PressTaker Press(sf::Mouse::Button button, sf::Vector2i at)
    {
        cursorAt = at;
        CursorContext held = context;
        held.panelOpen = PanelOpen();
        return routing.Press(button, PanelOpen() || player.IsDead(),
                             [&] { return cursor.UseBlock(view, world, at, held); });
    }
    // Frames with the buttons held (or not), as StateSandbox::Update reads them.
    void Frames(int n, bool left, bool right)
    {
        for (int i = 0; i < n; ++i)
        {
            routing.Frame(left, right);
            PlayerInput in;
            in.attack = left;
            in.use = right;
            in.panelOpen = PanelOpen();
            in.pointerX = static_cast<float>(cursorAt.x);
            routing.KeepHandPresses(in);
            Frame(in);
            CursorInput pointer;
            pointer.mouse = cursorAt;
            pointer.left = left;
            pointer.right = right;
            routing.KeepHandPresses(pointer);
            CursorContext held = context;
            held.panelOpen = PanelOpen();
            cursor.Update(playertest::kDt, view, world, pointer, held);
        }
    }

    int FireSpells()
    {
        int n = 0;
        for (const auto& e : world.GetEntities().Entities())
            if (e->IsAliveAs(EntityType::FireSpell)) ++n;
        return n;
    }

    Inventory inventory{testsupport::Items()};
    WorldView view;
    CursorContext context;
    BlockCursor cursor;
    PressRouting routing;
    sf::Vector2i cursorAt;
};
} // namespace

TEST_F(Routed, ARightClickThatUsesABlockNeitherCastsNorEatsNorPlacesEvenHeldAfterThePanelCloses)
{
    // Each block beside the player: what using it does, and how to see that it did it.
    struct Case
    {
        const char* what;
        std::function<void(int x, int y)> put;
        std::function<bool(int x, int y)> used;
    };
    const Case blocks[] = {
        {"a chest",
         [&](int x, int y) { world.SetBlock(BlockId::Chest, x, y, 0, 0); },
         [&](int x, int y) { return Store().OpenStation() == Store().Find(x, y); }},
        {"a magic altar",
         [&](int x, int y) { world.SetBlock(BlockId::Magic_Altar, x, y, 0, 0); },
         [&](int x, int y) { return Store().OpenStation() == Store().Find(x, y); }},
        {"a named warp",
         [&](int x, int y)
         {
             world.SetBlock(BlockId::Warp, x, y, 0, 0);
             Store().FindAs<Warp>(x, y)->Name("home");
         },
         [&](int x, int y) { return Store().OpenStation() == Store().Find(x, y); }},
        {"a door",
         [&](int x, int y) { small.Set(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, BlockId::Door_Close); },
         [&](int x, int y) { return world.GetBlock(x, y, 0).id == BlockId::Door_Open; }},
        {"a bed",
         [&](int x, int y)
         {
             small.Set(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, BlockId::Bed);
             world.SetRespawnPoint({0.0f, 0.0f});
         },
         [&](int x, int) { return world.RespawnPoint().x == static_cast<float>(x); }},
    };
    // In the hand: a staff with the fire ball chosen, food, and a block that could be placed.
    struct Hand
    {
        const char* name;
        int count;
        const char* spell;
    };
    const Hand hands[] = {{"Magical_Stick_Vanadium", 1, "fire ball"}, {"Acorn", 3, nullptr}, {"Block_Dirt", 3, nullptr}};

    // The cell beside the player's head, in reach; plain air two cells above it.
    const int x = 42, y = 98;
    for (const Case& block : blocks)
        for (const Hand& hand : hands)
        {
            SCOPED_TRACE(std::string(block.what) + " with " + hand.name);
            block.put(x, y);
            Store().Close();
            Hold(hand.name, hand.count, hand.spell);
            player.SetMana(100.0f);

            EXPECT_EQ(Press(sf::Mouse::Right, Pixel(x, y)), PressTaker::Block);
            EXPECT_TRUE(block.used(x, y));
            Frames(5, false, true);
            // The panel closes (Escape, Tab) while the button is still down: the press stays the
            // block's.
            Store().Close();
            Frames(5, false, true);
            EXPECT_FLOAT_EQ(player.Mana(), 100.0f);
            EXPECT_EQ(FireSpells(), 0);
            EXPECT_EQ(inventory.hotbarSlots[0].count, hand.count) << "eaten or placed";

            // Let go, then a right click on plain air: the held item takes it.
            Frames(1, false, false);
            EXPECT_EQ(Press(sf::Mouse::Right, Pixel(x, y - 2)), PressTaker::Hand);
            Frames(2, false, true);
            Frames(1, false, false);
            if (hand.spell)
            {
                EXPECT_FLOAT_EQ(player.Mana(), 75.0f) << "the staff casts on terrain";
                EXPECT_EQ(FireSpells(), 1);
            }
            else
                EXPECT_EQ(inventory.hotbarSlots[0].count, hand.count - 1) << "eaten or placed on terrain";

            // The next case starts from the same cells and no fire ball.
            Store().Close();
            Store().Erase(x, y);
            small.Set(x, y, 0, BlockId::Air);
            small.Set(x, y - 2, 0, BlockId::Air);
            for (const auto& e : world.GetEntities().Entities())
                e->alive = false;
            Frames(1, false, false);
        }
}

TEST_F(Routed, APressAPanelTookReachesNothingOnceThePanelClosesUnderIt)
{
    // The warp's naming panel is open; the player clicks Valid (the panel closes at once) and keeps
    // the button down over a dirt block in reach.
    world.SetBlock(BlockId::Warp, 36, 99, 0, 0);
    ASSERT_TRUE(PanelOpen());
    small.Set(42, 98, 0, BlockId::Dirt);
    EXPECT_EQ(Press(sf::Mouse::Left, Pixel(42, 98)), PressTaker::Screen);
    Store().FindAs<Warp>(36, 99)->Name("X2");
    ASSERT_FALSE(PanelOpen());
    Frames(60, true, false);
    EXPECT_EQ(world.GetBlock(42, 98, 0).id, BlockId::Dirt) << "mined after Valid";
    EXPECT_FALSE(player.attacking) << "swung after Valid";

    // Let go and pressed again: the world's.
    Frames(1, false, false);
    EXPECT_EQ(Press(sf::Mouse::Left, Pixel(42, 98)), PressTaker::Hand);
    Frames(60, true, false);
    EXPECT_EQ(world.GetBlock(42, 98, 0).id, BlockId::Air);
}

TEST_F(Routed, AnItemThatCallsACreatureCallsOnePerPressWhileTheHammerTurnsAgainAndAgain)
{
    // What each usable item is: one use per press (a creature called), or again and again while
    // the button is held (a tool).
    for (const auto& [name, prototype] : testsupport::Items().Items())
    {
        const auto* usable = dynamic_cast<const ItemInteract*>(prototype.get());
        if (!usable) continue;
        const int32_t type = usable->GetType();
        const bool tool = type == ItemTypeCode::ItemBucket || type == ItemTypeCode::ItemHammer;
        EXPECT_EQ(usable->RepeatsWhileHeld(), tool) << name;
    }

    // An ordinary press lasts a fifth of a second or more; held half a second, then again.
    const int x = 42, y = 98;
    const struct
    {
        const char* item;
        uint32_t creature;
    } summons[] = {{"Summon_Slime", EntityType::Slime},
                   {"Summon_Crow", EntityType::Crow},
                   {"Summon_Fenrir", EntityType::Fenrir}};
    const auto alive = [&](uint32_t type)
    {
        int n = 0;
        for (const auto& e : world.GetEntities().Entities())
            if (e->IsAliveAs(type)) ++n;
        return n;
    };
    for (const auto& summon : summons)
    {
        SCOPED_TRACE(summon.item);
        Hold(summon.item, 1);
        EXPECT_EQ(Press(sf::Mouse::Right, Pixel(x, y)), PressTaker::Hand);
        Frames(30, false, true);
        EXPECT_EQ(alive(summon.creature), 1) << "one press held";
        Frames(1, false, false);
        Press(sf::Mouse::Right, Pixel(x, y));
        Frames(30, false, true);
        EXPECT_EQ(alive(summon.creature), 2) << "a second press";
        // Let go and pressed again between two frames: the frames never see the button up, but
        // it is a new press all the same.
        Press(sf::Mouse::Right, Pixel(x, y));
        Frames(30, false, true);
        EXPECT_EQ(alive(summon.creature), 3) << "a third press, with no frame between";
        Frames(1, false, false);
        EXPECT_EQ(inventory.hotbarSlots[0].count, 1) << "the item is not used up";
        for (const auto& e : world.GetEntities().Entities())
            e->alive = false;
    }

    // The hammer keeps turning a stair a quarter every tenth of a second while held.
    small.Set(x, y, 0, BlockId::Oak_Planks_Stair, 0);
    Hold("Hammer", 1);
    Press(sf::Mouse::Right, Pixel(x, y));
    Frames(15, false, true); // a quarter of a second: turned at once, then once or twice more
    Frames(1, false, false);
    EXPECT_GE(world.GetBlockData(x, y, 0), 2) << "turned only once in a quarter of a second";
}
