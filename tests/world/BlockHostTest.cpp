// Block hooks driven with no world at all: a small host over a WorldMap that writes the cells and
// notes, one line each, everything a hook asks of the level (drops, mobs, particles, bodies, cell
// writes, breaks, stamps, what it does to the player). A hook that reached past its BlockHost would
// not build here; one that asks the wrong thing shows in the lines.
#include "world/blocks/BlockHost.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "items/ItemStack.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "support/TestServices.h"
#include "world/WorldMap.h"
#include "world/WorldSettings.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Floats go through the default stream format, so 5.0f prints as "5" and 4.08f as "4.08", at six
// significant digits. The expected lines below are spelled that way; std::to_string would give
// "5.000000" and match none of them.
std::string Point(float x, float y)
{
    std::ostringstream out;
    out << x << "," << y;
    return out.str();
}

// Answers a hook's questions from real parts (a block registry, a WorldMap, a station store, a
// Box2D world) or from plain fields a case can set, and appends requests to log. Breaks, stamps,
// drops and mobs are noted and go no further, while cell writes, bodies and the respawn point
// really change, so a hook that reads back what it wrote sees it.
class FakeHost : public BlockHost
{
public:
    // The map is built on the block table of this host's own services, and the store keeps hold of
    // the services and the address of the event queue, so those members must be built before it.
    FakeHost() : services(testsupport::Services(7)), map(services.blocks), store(services, &events)
    {
        // The map is sized and given its regions before a chunk is asked for, because the pointer
        // that comes back is used at once with no null test.
        map.SetSize(256);
        map.MakeRegions();
        Chunk* chunk = map.GetChunk(0, 0); // cells 0-31 of both axes
        // The layers are filled by hand with id 0, which is Air, and data 0, so a case starts from
        // an empty world and states the cells it needs.
        for (Chunk::Layer& layer : chunk->layers)
        {
            layer.ids.assign(Chunk::kCells, 0);
            layer.data.assign(Chunk::kCells, 0);
        }
        // Nothing here generates or loads terrain, so both flags are raised by hand. Only this
        // chunk is set up, which is why the cases keep their cells within 0-31.
        chunk->loaded = true;
        chunk->generated = true;
    }

    // Writes a cell without running any hook, as a test's setup.
    void Put(uint16_t x, uint16_t y, int layer, uint16_t id, uint8_t data = 0)
    {
        // Anything but Written fails the test, including a write that changes nothing. The
        // assertion leaves Put alone, so the case still goes on to its hook. Going straight to the
        // map also keeps setup cells out of the log.
        ASSERT_EQ(map.SetBlock(id, x, y, layer, data), WorldMap::Write::Written);
    }
    std::string Name(uint16_t id) const { return services.blocks->GetBlock(id).name; }

    WorldMap& Map() override { return map; }
    const WorldMap& Map() const override { return map; }
    uint32_t GetWidth() const override { return map.GetWidth(); }
    uint32_t GetHeight() const override { return map.GetHeight(); }
    // Three answers: the block of kMissingCell outside the map, Air for a cell inside it that is
    // not loaded, and otherwise the block of the stored id. The reference is to the registry's one
    // block of that kind, not to something owned by the cell.
    Block& GetBlock(uint16_t x, uint16_t y, int layer) override
    {
        const CellRead cell = map.Read(x, y, static_cast<uint8_t>(layer));
        if (cell.state == CellState::Outside) return services.blocks->GetBlock(WorldMap::kMissingCell);
        return services.blocks->GetBlock(cell.Loaded() ? cell.id : static_cast<uint16_t>(BlockId::Air));
    }
    uint8_t GetBlockData(uint16_t x, uint16_t y, int layer) override
    {
        const CellRead cell = map.Read(x, y, static_cast<uint8_t>(layer));
        // A cell outside the map and one not loaded both read as 0, which is also a real value, so
        // a caller can't tell them apart here.
        return cell.Loaded() ? cell.data : 0;
    }
    // A refused write returns false and leaves no line. A write that is accepted leaves a line and
    // returns true, even if it was not reported as Written.
    bool SetBlock(uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data) override
    {
        const WorldMap::Write write = map.SetBlock(id, x, y, layer, data);
        if (write == WorldMap::Write::Refused) return false;
        log.push_back("set " + Point(x, y) + " L" + std::to_string(layer) + " " + Name(id) + " d" +
                      std::to_string(data));
        // OnPlace runs only when the map reports Written, and after the line is noted, so whatever
        // the placed block asks for in turn is listed below the write that caused it.
        if (write == WorldMap::Write::Written)
            services.blocks->GetBlock(id).OnPlace(*this, x, y, layer, data);
        return true;
    }
    bool SetBlockData(uint16_t x, uint16_t y, int layer, uint8_t data) override
    {
        // Noted before the map is asked, unlike SetBlock, so a refused data write still shows in
        // the lines.
        log.push_back("data " + Point(x, y) + " L" + std::to_string(layer) + " d" + std::to_string(data));
        return map.SetBlockData(x, y, layer, data) != WorldMap::Write::Refused;
    }
    // The cell stays as it was and no OnBreak follows, so a case sees the request to break and not
    // the drops that would come of it.
    void BreakBlock(uint16_t x, uint16_t y, int layer) override
    {
        log.push_back("break " + Point(x, y) + " L" + std::to_string(layer));
    }
    void PlaceStructure(uint32_t x, uint32_t y, const std::string& name) override
    {
        log.push_back("stamp " + Point(static_cast<float>(x), static_cast<float>(y)) + " " + name);
    }

    const ModelServices& Services() const override { return services; }
    const WorldSettings& Settings() const override { return settings; }
    InteractableStore& GetInteractables() override { return store; }
    // Hooks run here with no inventory at hand, so one that wants it has to cope with null.
    Inventory* GetInventory() const override { return nullptr; }
    // The same point that respawn starts from. A bed can move respawn but not this one, so the two
    // can be told apart once a case has changed respawn.
    sf::Vector2f SpawnPoint() const override { return {50.0f, -100.0f}; }
    sf::Vector2f RespawnPoint() const override { return respawn; }
    bool HadesDefeated() const override { return false; }
    bool HadesLives() const override { return hadesLives; }
    EventQueue& Events() override { return events; }

    // One line per call with the full count, so a drop split into several stacks would show as
    // several lines.
    void DropStack(sf::Vector2f point, const ItemStack& stack) override
    {
        log.push_back("drop " + Point(point.x, point.y) + " " + stack.Name() + " x" +
                      std::to_string(stack.count));
    }
    void SpawnMob(Mob mob, sf::Vector2f point) override
    {
        // Two names cover the enum here: whatever is not a Crow is written as a Slime.
        log.push_back(std::string("mob ") + (mob == Mob::Crow ? "Crow " : "Slime ") +
                      Point(point.x, point.y));
    }
    // The point and the radius are ignored. The case decides the number through mobsNear, with no
    // mobs to place.
    int CountMobsNear(sf::Vector2f, float) const override { return mobsNear; }
    void EmitParticles(Particles, sf::Vector2f point, int count) override
    {
        log.push_back("lava " + Point(point.x, point.y) + " x" + std::to_string(count));
    }
    // Makes a real body in the host's own Box2D world, so a hook gets a usable pointer back. The
    // kind and the sensor flag go into the line alone; the fixture made here carries neither.
    b2Body* MakeStaticBody(sf::Vector2f position, const b2Shape& shape, bool sensor, BodyKind kind) override
    {
        log.push_back(std::string("body ") +
                      (kind == BodyKind::CreatorPortal ? "CreatorPortal " : "Ground ") +
                      (sensor ? "sensor " : "") + Point(position.x, position.y));
        // A b2BodyDef describes a static body unless told otherwise, so density 0 is enough.
        // CreateFixture clones the shape, so the caller's may be a local.
        b2BodyDef def;
        def.position.Set(position.x, position.y);
        b2Body* body = physics.CreateBody(&def);
        body->CreateFixture(&shape, 0.0f);
        return body;
    }
    void DestroyBody(b2Body* body) override { physics.DestroyBody(body); }

    void MoveRespawnPoint(sf::Vector2f point) override
    {
        respawn = point;
        log.push_back("respawn " + Point(point.x, point.y));
    }
    std::optional<sf::Vector2f> PlayerBodyPosition() const override { return player; }
    void GivePlayerExperience(int32_t points) override { log.push_back("xp " + std::to_string(points)); }

    // Members are built in the order they are declared, whatever the constructor lists: services
    // before map, and events before store. Moving one of these lines can hand a later member
    // something not yet built.
    ModelServices services;
    WorldMap map;
    EventQueue events;
    InteractableStore store;
    WorldSettings settings;
    // Never stepped, so gravity has no effect. It owns the bodies made above and frees those left
    // when the host goes.
    b2World physics{b2Vec2(0.0f, -10.0f)};

    sf::Vector2f respawn{50.0f, -100.0f};
    // Empty means no player is about, which is how a case starts unless its setup gives a
    // position.
    std::optional<sf::Vector2f> player;
    bool hadesLives = false;
    int mobsNear = 0;
    // Kept in the order of the calls and never cleared, so lines caused by a case's setup would
    // count too.
    std::vector<std::string> log;
};

// A case's setup and hook run in that order on the same new host, and then the log must equal
// expected line for line. An empty expected list says the hook must ask for nothing that is noted.
struct HookCase
{
    const char* name;
    std::function<void(FakeHost&)> setup;
    std::function<void(FakeHost&)> hook;
    std::vector<std::string> expected;
};

// The block found is shared by the cells of its kind and does not know where it stands, so callers
// pass the coordinates again to the hook they call.
Block& At(FakeHost& host, uint16_t x, uint16_t y, int layer = 0)
{
    return host.GetBlock(x, y, layer);
}

void Update(FakeHost& host, uint16_t x, uint16_t y, int layer = 0)
{
    // A new, empty set for each call, so nothing marked by one update carries over into another.
    UpdatedCells updated;
    At(host, x, y, layer).Update(host, x, y, host.GetBlockData(x, y, layer), updated);
}

// Block and data are both read from layer 0, so a station under test has to be put there. The
// hook's own answer is passed back for the case to check.
bool Interact(FakeHost& host, uint16_t x, uint16_t y)
{
    return At(host, x, y).Interact(host, x, y, 0, host.GetBlockData(x, y, 0));
}

// Put runs no OnPlace, so the station record is added by hand at the same cell. It must be added
// before FindAs, whose result is used unchecked.
void PutSpawner(FakeHost& host, const std::string& mob)
{
    host.Put(5, 25, 0, BlockId::Spawner);
    host.store.AddSpawner(5, 25);
    host.store.FindAs<Spawner>(5, 25)->mobName = mob;
}

void PlaceDoor(FakeHost& host)
{
    // Asked of the block kind itself, since the target cell is still air. The hook places the
    // upper half, one cell up at y 10 - 1 = 9, and that is the line the cases look for: d2 with
    // the player at x 9, d0 with none.
    EXPECT_TRUE(host.services.blocks->GetBlock(BlockId::Door_Open).TryPlace(host, 5, 10, 0, 0));
}

// Read from the item table rather than written as a number, so the dropper case stays past one
// stack if the size of a dirt stack changes.
int DirtStack()
{
    return testsupport::Items().GetItem("Block_Dirt")->maxStack;
}
} // namespace

TEST(BlockHost, HooksAskTheirHostForExactlyWhatTheyDo)
{
    // Five more than a stack: with a stack of 64 this would be "x69". A hook that capped the drop
    // or split it would give other lines.
    const std::string bigDirt = "x" + std::to_string(DirtStack() + 5);
    const std::vector<HookCase> cases = {
        {"a kelp plant breaks into one kelp",
         [](FakeHost& h) { h.Put(10, 20, 2, BlockId::Props_Ocean, 11); },
         [](FakeHost& h) { At(h, 10, 20, 2).OnBreak(h, 10, 20, 2, 11); },
         {"drop 10,20 Block_Kelp x1"}},
        {"a cave plant drops nothing of its own",
         [](FakeHost& h) { h.Put(10, 20, 2, BlockId::Props_Cave, 1); },
         [](FakeHost& h) { At(h, 10, 20, 2).OnBreak(h, 10, 20, 2, 1); },
         {}},
        {"an item dropper gives its whole count, past the stack size, and goes off",
         [](FakeHost& h)
         {
             // The cell and its store record are separate, and the hook needs both: the block to
             // be called at all, the record for what to give and how much.
             h.Put(5, 6, 0, BlockId::Item_Dropper);
             h.store.AddItemDropper(5, 6);
             auto* dropper = h.store.FindAs<ItemDropper>(5, 6);
             dropper->itemName = "Block_Dirt";
             dropper->amount = DirtStack() + 5;
         },
         [](FakeHost& h) { EXPECT_TRUE(Interact(h, 5, 6)); },
         {"drop 5,6 Block_Dirt " + bigDirt, "set 5,6 L0 Item_Dropper_Off d0"}},
        {"an experience dropper gives the player its points",
         [](FakeHost& h)
         {
             h.Put(5, 6, 0, BlockId::Xp_Dropper);
             h.store.AddXpDropper(5, 6);
             h.store.FindAs<XpDropper>(5, 6)->amount = 25;
         },
         [](FakeHost& h) { EXPECT_TRUE(Interact(h, 5, 6)); },
         {"xp 25", "set 5,6 L0 Xp_Dropper_Off d0"}},
        {"a spawner calls its mob in the cell above",
         [](FakeHost& h) { PutSpawner(h, "Crow"); },
         [](FakeHost& h) { Update(h, 5, 25); },
         {"mob Crow 5,24"}},
        {"a spawner at its cap calls no one",
         [](FakeHost& h)
         {
             PutSpawner(h, "Slime");
             // Reported as the count whatever radius the hook asks about, and enough for it to
             // hold back. With the field left at 0, the Crow case above does spawn.
             h.mobsNear = 10;
         },
         [](FakeHost& h) { Update(h, 5, 25); },
         {}},
        {"a spawner of an unknown mob calls no one",
         [](FakeHost& h) { PutSpawner(h, "Bat"); },
         [](FakeHost& h) { Update(h, 5, 25); },
         {}},
        {"a sapling on stone is broken",
         [](FakeHost& h)
         {
             h.Put(8, 8, 0, BlockId::Oak_Sapling);
             // Rows count downwards, so y 9 is the cell under the sapling at y 8.
             h.Put(8, 9, 0, BlockId::Stone);
         },
         [](FakeHost& h) { Update(h, 8, 8); },
         {"break 8,8 L0"}},
        {"a door's panel is a ground body on its hinge side",
         [](FakeHost&) {},
         [](FakeHost& h)
         {
             // No cell is put down, since CreateBody works from the coordinates and data it is
             // given. The panel is 0.16 wide, so its centre is 4 + 0.08 = 4.08 with data 0, and 5
             // - 0.08 = 4.92 with data 2.
             Block& door = h.services.blocks->GetBlock(BlockId::Door_Close);
             EXPECT_NE(door.CreateBody(h, {4, 10}, 0), nullptr);
             EXPECT_NE(door.CreateBody(h, {4, 10}, 2), nullptr);
         },
         {"body Ground 4.08,-10.5", "body Ground 4.92,-10.5"}},
        {"the Creator's portal is a sensor of its own kind",
         [](FakeHost&) {},
         [](FakeHost& h) {
             h.services.blocks->GetBlock(BlockId::Creator_Portal).CreateBody(h, {4, 10}, 0);
         },
         {"body CreatorPortal sensor 4.5,-10.5"}},
        {"a door placed right of the player opens towards it, its upper half first",
         [](FakeHost& h) { h.player = sf::Vector2f(9.0f, -10.0f); },
         PlaceDoor,
         {"set 5,9 L0 Door_Open d2"}},
        {"a door placed with no player about opens to the left",
         [](FakeHost&) {},
         PlaceDoor,
         {"set 5,9 L0 Door_Open d0"}},
        {"sleeping in a bed moves the respawn point to it",
         [](FakeHost& h) { h.Put(3, 7, 0, BlockId::Bed, 0); },
         [](FakeHost& h) { EXPECT_TRUE(Interact(h, 3, 7)); },
         {"respawn 3,-7"}},
        {"breaking the bed slept in clears its other half and puts back the spawn point",
         [](FakeHost& h)
         {
             // Data 0 is the left half and data 1 the right. OnBreak is called for the left one,
             // so the write expected is to x 4; the hook does not clear the cell it was called
             // for.
             h.Put(3, 7, 0, BlockId::Bed, 0);
             h.Put(4, 7, 0, BlockId::Bed, 1);
             // Cell (3, 7) in world units, with y turned round. This match tells the hook that the
             // bed is the one slept in, so the respawn point returns to SpawnPoint.
             h.respawn = {3.0f, -7.0f};
         },
         [](FakeHost& h) { At(h, 3, 7).OnBreak(h, 3, 7, 0, 0); },
         {"set 4,7 L0 Air d0", "respawn 50,-100"}},
        {"the castle door shuts while Hades lives",
         [](FakeHost& h)
         {
             // The castle cell is one row below the door. The stamp is expected at the door's own
             // cell, 20,10, not here.
             h.settings.castleCell = {20, 11};
             h.hadesLives = true;
             h.Put(20, 10, 0, BlockId::Aidoneus_Door_Open);
         },
         [](FakeHost& h) { Update(h, 20, 10); },
         {"stamp 20,10 AidoneusCastle/AidoneusDoorClose"}},
    };
    for (const HookCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new host per case, so cells, stations, the respawn point and the log never leak from
        // one case into the next.
        FakeHost host;
        c.setup(host);
        c.hook(host);
        // Compares order and length too: an extra request fails the case just as a lacking one
        // does.
        EXPECT_EQ(host.log, c.expected);
    }
}
