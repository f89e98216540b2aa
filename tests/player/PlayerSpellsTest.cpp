// The player's spells: what each cast costs and does, levitation and full power over frames, the
// laser's road from a right click to a hurt creature, and choosing on the wheel with J.
#include "PlayerTestKit.h"
#include "support/TestServices.h"

#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/FireSpell.h"
#include "entities/FixtureTag.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace
{
// A creature that stands still where it is put, with a body that beams and fire balls meet.
class Target : public Entity
{
public:
    explicit Target(sf::Vector2f position) : Entity(position) { type = EntityType::Slime; }
    void Init() override
    {
        // The body is static, so neither gravity nor a hit moves it out of the beam. The spawn
        // position counts y downwards and Box2D upwards, hence the minus.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(spawnPosition.x, -spawnPosition.y);
        body = world->GetB2World().CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.45f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        // Box2D lets two fixtures collide only if each one's mask accepts the other's category, so
        // this target meets just the categories 0x0004 and 0x0008.
        fixture.filter.categoryBits = 0x0002;
        fixture.filter.maskBits = 0x000C;
        TagOf(FixtureTag::Entity).AttachTo(fixture);
        // CreateFixture copies the shape, so the circle may live on the stack.
        body->CreateFixture(&fixture);
    }
    // It does nothing of its own, so a change in its health comes from the spells.
    void Update(float, const WorldView&, sf::Sprite*) override {}
    void Draw(sf::RenderTarget&, const WorldView&, sf::Sprite*) override {}
};

class PlayerSpells : public ::testing::Test, public PlayerWorld
{
protected:
    void SetUp() override
    {
        player.SetInventory(&inventory);
        world.SetPlayer(&player);
        // Air along the player's row, so that the laser reaches out.
        for (uint16_t cx = 0; cx < 8; ++cx)
            for (uint16_t cy = 2; cy <= 3; ++cy)
                small.Load(cx, cy);
        // Chunks are 32 cells wide, so the ones loaded above cover columns 0-255 and rows 64-127.
        // The player stands near row 99, inside them.
        Start(40.0f);
        Settle();
        ChangeSkills(player, [&](PlayerSkills& s) { s.manaRegen = 0.0f; }); // the numbers below are the spells' own
    }
    // The player is destroyed before the world, as it is declared after it, so the world must let
    // go of its pointer first.
    void TearDown() override { world.SetPlayer(nullptr); }

    // A staff carrying every spell, with `selected` chosen, in the hand.
    void HoldStaff(int selected, const char* name = "Magical_Stick_Vanadium")
    {
        ItemStack staff = ItemStack::Of(testsupport::Items(), name, 1);
        ASSERT_FALSE(staff.Empty());
        SpellSet spells;
        spells.flags = {true, true, true, true, true};
        spells.selected = selected;
        staff.spells = spells;
        inventory.hotbarSlots[0] = staff;
        inventory.selectedHotbar = 0;
    }

    // Counts only living fire balls, so one that has ended no longer adds to the number.
    int FireSpells() const
    {
        int n = 0;
        for (const auto& e : const_cast<World&>(world).GetEntities().Entities())
            if (e->IsAliveAs(EntityType::FireSpell)) ++n;
        return n;
    }

    PlayerInput RightClick(bool held)
    {
        PlayerInput in;
        in.use = held;
        return in;
    }

    Inventory inventory{testsupport::Items()};
};
} // namespace

TEST_F(PlayerSpells, EachCastCostsItsManaOrIsNotCast)
{
    struct Case
    {
        const char* what;
        int selected;
        float manaBefore, manaAfter;
        int fireSpells;
        bool levitating, firing, poweredUp;
    };
    // No frame runs between the cast and the checks, so only the price of the cast itself shows.
    // Gravity and the laser cost nothing here, as they are charged by the frame. Fire ball refuses
    // 24.9 but accepts exactly 25, while full power has no such check and can take mana from 10 to
    // -10.
    const Case cases[] = {
        {"fire ball with just enough", 0, 25.0f, 0.0f, 1, false, false, false},
        {"fire ball short of 25", 0, 24.9f, 24.9f, 0, false, false, false},
        {"gravity", 1, 50.0f, 50.0f, 0, true, false, false},
        {"gravity with no mana to float on (the next frame ends it)", 1, 1.0f, 1.0f, 0, true, false, false},
        {"laser (paid by the frame)", 2, 50.0f, 50.0f, 0, false, true, false},
        {"full power", 3, 20.0f, 0.0f, 0, false, false, true},
        {"full power short of 20 goes below zero", 3, 10.0f, -10.0f, 0, false, false, true},
        {"no spell chosen", -1, 50.0f, 50.0f, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        // The laser stays on from an earlier case and is put out by casting it again, so this must
        // come before the case's own staff and mana are set.
        if (player.GetLaser().firing)
        {
            HoldStaff(2);
            player.CastSpell(); // a second cast puts the laser out
        }
        HoldStaff(c.selected);
        player.SetMana(c.manaBefore);
        player.SetLevitating(false);
        player.SetPoweredUp(false);
        // Fire balls from earlier cases are still in the world, so the count is taken as a
        // difference.
        const int before = FireSpells();
        player.CastSpell();
        EXPECT_FLOAT_EQ(player.Mana(), c.manaAfter) << c.what;
        EXPECT_EQ(FireSpells() - before, c.fireSpells) << c.what;
        EXPECT_EQ(player.Levitating(), c.levitating) << c.what;
        EXPECT_EQ(player.GetLaser().firing, c.firing) << c.what;
        EXPECT_EQ(player.PoweredUp(), c.poweredUp) << c.what;
    }
}

TEST_F(PlayerSpells, ARightClickCastsTheStaffsSpellOncePerPress)
{
    HoldStaff(0);
    player.SetMana(100.0f);
    Frame(RightClick(true));
    Frame(RightClick(true));
    EXPECT_EQ(FireSpells(), 1) << "held down, the button casts once";
    EXPECT_FLOAT_EQ(player.Mana(), 75.0f);
    // The release is what arms the next cast; without this frame the button would still count as
    // held and the count would stay at 1.
    Frame(RightClick(false));
    Frame(RightClick(true));
    EXPECT_EQ(FireSpells(), 2);

    // Anything else in the hand casts nothing and costs nothing.
    inventory.hotbarSlots[0] = ItemStack::Of(testsupport::Items(), "Wood_Pickaxe", 1);
    player.SetMana(100.0f);
    // The button was left down above. It is released first so that the next frame is a real press,
    // and the unchanged count is due to the pickaxe.
    Frame(RightClick(false));
    Frame(RightClick(true));
    EXPECT_EQ(FireSpells(), 2);
    EXPECT_FLOAT_EQ(player.Mana(), 100.0f);
}

TEST_F(PlayerSpells, GravityTogglesAndLevitationStopsWhenManaRunsDown)
{
    HoldStaff(1);
    player.SetMana(50.0f);
    player.CastSpell();
    EXPECT_TRUE(player.Levitating());
    player.CastSpell();
    EXPECT_FALSE(player.Levitating()) << "a second cast ends it";

    player.SetMana(50.0f);
    player.CastSpell();
    const float y0 = Position().y;
    Frames(30);
    EXPECT_GT(Position().y, y0 + 0.5f) << "the player rises";
    // Floating costs 0.2 a frame, so 30 frames take 6 and leave 44.
    EXPECT_NEAR(player.Mana(), 50.0f - 30 * 0.2f, 1e-3f);

    // A frame that begins with 1.1 pays 0.2 and floats on. One that begins with 0.9 pays as well
    // but ends the levitation, and the third frame costs nothing.
    player.SetMana(1.1f);
    Frame();
    EXPECT_TRUE(player.Levitating());
    EXPECT_NEAR(player.Mana(), 0.9f, 1e-4f);
    Frame();
    EXPECT_FALSE(player.Levitating());
    EXPECT_NEAR(player.Mana(), 0.7f, 1e-4f) << "the last frame still floats";
    Frame();
    EXPECT_NEAR(player.Mana(), 0.7f, 1e-4f);
}

TEST_F(PlayerSpells, FullPowerLastsFiveSecondsEvenThroughDeath)
{
    HoldStaff(3);
    player.SetMana(100.0f);
    player.CastSpell();
    ASSERT_TRUE(player.PoweredUp());
    player.CastSpell();
    // The first cast took 20 of the 100. The second neither charges again nor, as the times below
    // show, extends the effect.
    EXPECT_FLOAT_EQ(player.Mana(), 80.0f) << "a cast while it works does nothing";
    Frames(2);
    EXPECT_FLOAT_EQ(player.walkSpeed, 12.0f);

    // The frames add up to 2 + 240 + 55 = 297, or 4.95 s, with the power still on, and five more
    // make 302, just past 5 s. The clock must therefore keep running while the player is dead.
    Frames(4 * 60);
    EXPECT_TRUE(player.PoweredUp());
    player.Vitals().SetHealth(0.0f); // dies meanwhile
    Frames(55);
    EXPECT_TRUE(player.PoweredUp()) << "after " << player.powerUpTime << " s";
    Frames(5);
    EXPECT_FALSE(player.PoweredUp());
    EXPECT_FLOAT_EQ(player.powerUpTime, 0.0f);
    // Both speeds must return to their normal values, or the bonus would outlive the spell.
    EXPECT_FLOAT_EQ(player.walkSpeed, 8.0f);
    EXPECT_FLOAT_EQ(player.swingSpeed, 5.0f);
}

TEST_F(PlayerSpells, TheLaserHurtsWhatItTouchesWithTheStaffsDamage)
{
    const b2Vec2 p = Position();
    Target* target = world.GetEntities().Add<Target>(p.x + 10.0f, -p.y);
    ASSERT_NE(target, nullptr);
    // Enough health to outlast the test, so the target is still there to be read at the end.
    target->health = 1000.0f;
    HoldStaff(2);
    player.SetMana(50.0f);

    PlayerInput aim;
    // The pointer lies 20 cells beyond the target in the same row, so the beam has to cross it.
    aim.pointerCellX = p.x + 30.0f;
    aim.pointerCellY = -p.y;
    aim.use = true;
    Frame(aim); // on
    // The laser is a toggle: it keeps firing with the button up, and the button must be up for the
    // later press to count.
    aim.use = false;
    ASSERT_TRUE(player.GetLaser().firing);
    Frames(59, aim);
    // The staff deals 10 a hit, one hit a tenth of a second.
    const float lost = 1000.0f - target->health;
    // One second at ten hits of 10 is about 100. The bounds leave room for where the first and
    // last hits fall, and the remainder check below shows that damage comes in whole hits.
    EXPECT_GE(lost, 80.0f);
    EXPECT_LE(lost, 110.0f);
    EXPECT_EQ(static_cast<int>(lost) % 10, 0);
    // The frame of the press is charged too, so 60 frames at 0.01 leave 49.4.
    EXPECT_NEAR(player.Mana(), 50.0f - 60 * 0.01f, 0.02f);
    EXPECT_FALSE(player.GetLaser().beams.empty());

    aim.use = true;
    Frame(aim); // off
    EXPECT_FALSE(player.GetLaser().firing);
    aim.use = false;
    Frames(30, aim);
    EXPECT_TRUE(player.GetLaser().beams.empty());
    // The health is read only once the beams are gone, as they may last for some frames after the
    // laser is put out.
    const float after = target->health;
    Frames(30, aim);
    EXPECT_EQ(target->health, after) << "no beam, no harm";
}

TEST_F(PlayerSpells, TheWheelChoosesWhileJIsHeld)
{
    ItemStack staff = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    SpellSet spells;
    // The flags sit one place above the selection numbers: flags[1] offers spell 0 and flags[3]
    // spell 2.
    spells.flags = {true, true, false, true, false}; // fire ball and the laser
    staff.spells = spells;
    inventory.hotbarSlots[0] = staff;

    PlayerInput wheel;
    wheel.wheel = true;
    wheel.viewportWidth = 1280.0f;
    wheel.viewportHeight = 720.0f;
    // The middle is at 640, 360, so 540 and 740 are 100 pixels to either side. With two spells on
    // offer, the left side picks 0 and the right side 2.
    wheel.pointerX = 540.0f; // left of the middle
    wheel.pointerY = 360.0f;
    Frame(wheel);
    EXPECT_TRUE(player.WheelShown());
    EXPECT_EQ(inventory.hotbarSlots[0].spells->selected, 0);
    wheel.pointerX = 740.0f;
    Frame(wheel);
    EXPECT_EQ(inventory.hotbarSlots[0].spells->selected, 2);

    // Let go of J: the choice stays, wherever the mouse goes.
    wheel.wheel = false;
    // Back on the left, where the pointer would pick spell 0 if it were still read.
    wheel.pointerX = 540.0f;
    Frame(wheel);
    EXPECT_FALSE(player.WheelShown());
    EXPECT_EQ(inventory.hotbarSlots[0].spells->selected, 2);

    // J with a sword in hand shows no wheel.
    inventory.hotbarSlots[0] = ItemStack::Of(testsupport::Items(), "Wood_Sword", 1);
    wheel.wheel = true;
    Frame(wheel);
    EXPECT_FALSE(player.WheelShown());
}
