// Crab fights played in fixed steps on generated worlds, without drawing: how many crabs leave the
// fight while the player is within their reach, and how many fights end with the loot dropped.
//
// For each seed a Medium world is generated once (kept in the temporary folder and reopened, as it
// was made, for every fight, so nothing of one fight is seen by the next). In each fight the real
// player stands at one of five spots on the ground around the spawn camp, the crab is called at one
// of four cells beside it, and the player then, for 60 s at 60 frames a second:
//   standing   does nothing (dying and coming back to life at the camp now and then);
//   attacking  walks up to the crab and strikes it every 0.4 s for a fight's share of its health;
//   wandering  walks and jumps at random around its spot;
//   leaving    strikes as above and, within 1.2 s of the killing blow, is taken far away (a far
//              bed, a warp) and comes back 20 s later.
// A player that dies comes back to life at the camp 2 s later, as a player clicking the button.
// A crab killed as the time runs out is given its dying animation before the fight is counted.
//
// Counted, with the player within the crab's reach: crabs removed, crabs frozen (not running),
// crabs that went beyond their reach of a player who had not moved away; and the fights whose
// crab was killed that end with one coin and one shell dropped (or with the loot lost, or
// doubled). Time goes in fixed steps: 60 frames a second, or as on a busy machine (--uneven).
//
// Run by hand under a display (the player's sheets are read):
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/crab_fights [options]
//     --seeds 777,1234,90210   the worlds
//     --seconds 60             the length of a fight
//     --behaviours standing,attacking,wandering,leaving
//     --fps 60                 frames a second
//     --uneven 0.5             one frame in eight (drawn from the fight's seed) takes up to 0.5 s
//     --fights                 one line per fight
//     --trace SEED,SPOT,PLACEMENT,BEHAVIOUR   the crab frame by frame in one fight
// It ends 1 when a crab left a fight or lost its loot.
#include "../BenchServices.h"
#include "entities/BossSummons.h"
#include "entities/CollectItem.h"
#include "entities/CrabBoss.h"
#include "entities/EntityList.h"
#include "events/GameEvents.h"
#include "level/World.h"
#include "player/Camera.h"
#include "player/Player.h"
#include "world/Chunk.h"
#include "world/WorldMap.h"
#include "world/blocks/Block.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr float kRespawnDelay = 2.0f;
constexpr float kLeaveWithin = 1.2f;   // seconds after the killing blow the leaving player goes
constexpr float kAwayFor = 20.0f;      // seconds the leaving player stays away
constexpr float kAwayDistance = 600.0f; // cells to the side the leaving player goes

const int kSpots[] = {0, 16, -30, 45, 80};          // cells from the spawn point
const int kPlacements[] = {2, -2, 10, -30};         // the crab's cell from the player's
const char* const kBehaviourNames[] = {"standing", "attacking", "wandering", "leaving"};
enum Behaviour
{
    Standing,
    Attacking,
    Wandering,
    Leaving,
};

struct Options
{
    std::vector<uint32_t> seeds{777, 1234, 90210};
    float seconds = 60.0f;
    std::vector<Behaviour> behaviours{Standing, Attacking, Wandering};
    float fps = 60.0f;   // frames a second
    float uneven = 0.0f; // when set, one frame in eight takes up to this many seconds (a busy machine)
    bool fights = false;
    bool trace = false;
    uint32_t traceSeed = 0;
    int traceSpot = 0, tracePlacement = 0;
    Behaviour traceBehaviour = Standing;
};

// What became of one fight.
struct Outcome
{
    bool summoned = false;
    bool removedInReach = false; // gone without its loot while the player was within its reach
    bool frozenInReach = false;  // kept but not running while the player was within its reach
    bool leftReach = false;      // went beyond its reach of a player who had not moved away
    bool killed = false;         // its health reached 0
    int lootDrops = 0;           // times it dropped its loot (MobKilled)
    int shells = 0, coins = 0;   // its loot lying in the world at the end
    bool lootOutOfMemory = false; // some of it lies in a chunk not in memory (kept with the world)
    int deaths = 0;              // the player's
    std::string note;            // where and how it went, when it went wrong
};

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        parts.push_back(part);
    return parts;
}

Behaviour BehaviourNamed(const std::string& name)
{
    for (int i = 0; i < 4; ++i)
        if (name == kBehaviourNames[i]) return static_cast<Behaviour>(i);
    throw std::runtime_error("no behaviour " + name);
}

Options ReadOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string
        {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--seeds")
        {
            o.seeds.clear();
            for (const std::string& s : Split(next()))
                o.seeds.push_back(static_cast<uint32_t>(std::stoul(s)));
        }
        else if (arg == "--seconds")
            o.seconds = std::stof(next());
        else if (arg == "--behaviours")
        {
            o.behaviours.clear();
            for (const std::string& s : Split(next()))
                o.behaviours.push_back(BehaviourNamed(s));
        }
        else if (arg == "--fps")
            o.fps = std::stof(next());
        else if (arg == "--uneven")
            o.uneven = std::stof(next());
        else if (arg == "--fights")
            o.fights = true;
        else if (arg == "--trace")
        {
            const auto parts = Split(next());
            if (parts.size() != 4) throw std::runtime_error("--trace SEED,SPOT,PLACEMENT,BEHAVIOUR");
            o.trace = true;
            o.traceSeed = static_cast<uint32_t>(std::stoul(parts[0]));
            o.traceSpot = std::stoi(parts[1]);
            o.tracePlacement = std::stoi(parts[2]);
            o.traceBehaviour = BehaviourNamed(parts[3]);
        }
        else
            throw std::runtime_error("unknown option " + arg);
    }
    return o;
}

std::string WorldName(uint32_t seed) { return "Fights" + std::to_string(seed); }

void MakeWorld(uint32_t seed)
{
    if (fs::exists(fs::path("Saves/Worlds") / WorldName(seed) / "settings.bin")) return;
    std::cout << "Generating a Medium world from seed " << seed << "..." << std::endl;
    World world{BenchServices()};
    if (!world.Init(nullptr, nullptr, WorldName(seed), seed, 0, 1))
        throw std::runtime_error("could not make the world of seed " + std::to_string(seed));
}

// The first row at or below `from` whose cell is solid, in a column of loaded chunks.
int GroundRow(World& world, int x, int from)
{
    for (int y = std::max(0, from); y < static_cast<int>(world.GetHeight()); ++y)
    {
        const CellRead cell = world.Map().Read(x, y, 0);
        if (cell.Loaded() && world.GetBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0).solid) return y;
    }
    return -1;
}

class Fight
{
public:
    Fight(uint32_t seed, int spot, int placement, Behaviour behaviour, const Options& options, bool trace)
        : behaviour(behaviour), seconds(options.seconds), frameTime(1.0f / options.fps), uneven(options.uneven),
          trace(trace), rng(seed * 7919u + spot * 131u + placement * 17u + behaviour)
    {
        if (!world.Init(&player, nullptr, WorldName(seed), seed, 0, 1))
            throw std::runtime_error("could not open the world of seed " + std::to_string(seed));
        player.CreateBodies(world);
        player.BuildAnimations();
        CameraView cv;
        cv.windowSize = {1280, 720};
        view = cv;
        camera.Init(view, 1.0f);

        // The spot: a column beside the spawn point, the player dropped onto its ground.
        const sf::Vector2f spawn = world.SpawnPoint();
        home = spawn.x + static_cast<float>(kSpots[spot]);
        player.PlaceAtStart(b2Vec2(home, spawn.y + 30.0f));
        camera.SetCorner(home, spawn.y);
        Step(PlayerInput()); // the chunks around the player come in
        homeRow = GroundRow(world, static_cast<int>(home), static_cast<int>(-spawn.y) - 40);
        player.StopAndMove(b2Vec2(home, -static_cast<float>(homeRow) + 0.95f));
        for (int i = 0; i < 60; ++i)
            Step(PlayerInput());
        clock = 0.0f;
        const b2Vec2 at = player.GetBody()->GetPosition();
        // The crab is called at the cell the pointer is on, on the player's row.
        const int cellX = static_cast<int>(std::trunc(at.x)) + kPlacements[placement];
        const int cellY = static_cast<int>(std::trunc(-at.y));
        outcome.summoned = SummonCrab(world, cellX, cellY);
        for (const auto& e : world.GetEntities().Entities())
            if (e->IsAliveAs(EntityType::CrabBoss)) crab = e->Id();
        // A fight's strikes take the crab down in 20 to 50 s.
        std::uniform_real_distribution<float> killIn(20.0f, 50.0f);
        strike = CrabBoss::kMaxHealth / (killIn(rng) / 0.4f);
        std::uniform_real_distribution<float> leaveAfter(0.0f, kLeaveWithin);
        leaveDelay = leaveAfter(rng);
        world.Events().Take();
    }

    Outcome Play()
    {
        if (!outcome.summoned) return outcome;
        // A crab dying as the time runs out is given its dying animation.
        for (frame = 0; clock < seconds || (Crab() && Crab()->health <= 0.0f && clock < seconds + 5.0f); ++frame)
        {
            const b2Vec2 before = player.GetBody()->GetPosition();
            Step(Input());
            Watch(before);
        }
        Count();
        return outcome;
    }

private:
    void Step(const PlayerInput& input)
    {
        float dt = frameTime;
        if (uneven > frameTime && std::uniform_int_distribution<int>(0, 7)(rng) == 0)
            dt = std::uniform_real_distribution<float>(frameTime, uneven)(rng);
        clock += dt;
        camera.Update(dt, player, static_cast<int>(world.GetWidth()), static_cast<int>(world.GetHeight()), view);
        world.Update(dt, camera.View(), input);
        for (const GameEvent& event : world.Events().Take())
            if (const auto* killed = std::get_if<events::MobKilled>(&event))
                if (killed->type == EntityType::CrabBoss) ++outcome.lootDrops;
    }

    CrabBoss* Crab() { return static_cast<CrabBoss*>(world.GetEntities().Find(crab)); }

    PlayerInput Input()
    {
        const float t = clock;
        PlayerInput input;
        if (player.IsDead())
        {
            if (diedAt < 0.0f)
            {
                diedAt = t;
                ++outcome.deaths;
            }
            if (t - diedAt >= kRespawnDelay)
            {
                player.Respawn();
                diedAt = -1.0f;
            }
            return input;
        }
        const b2Vec2 p = player.GetBody()->GetPosition();
        if (awayUntil > 0.0f)
        {
            if (t >= awayUntil)
            {
                player.Teleport(b2Vec2(home, static_cast<float>(homeRow) - 2.0f));
                awayUntil = -1.0f;
            }
            return input;
        }
        CrabBoss* c = Crab();
        switch (behaviour)
        {
        case Standing:
            break;
        case Wandering:
            if (t >= nextTurn)
            {
                std::uniform_int_distribution<int> way(-1, 1);
                std::uniform_real_distribution<float> hold(0.5f, 2.0f);
                direction = way(rng);
                // Back toward the spot when strayed.
                if (std::fabs(p.x - home) > 12.0f) direction = p.x > home ? -1 : 1;
                jumping = way(rng) == 1;
                nextTurn = t + hold(rng);
            }
            input.left = direction < 0;
            input.right = direction > 0;
            input.space = jumping;
            break;
        case Attacking:
        case Leaving:
            if (c && c->body && c->health > 0.0f)
            {
                const b2Vec2 b = c->body->GetPosition();
                if (b.x > p.x + 3.0f) input.right = true;
                if (b.x < p.x - 3.0f) input.left = true;
                if ((b - p).Length() <= 5.0f && t >= nextStrike)
                {
                    c->TakeHit(strike);
                    nextStrike = t + 0.4f;
                    if (c->health <= 0.0f) killedAt = t;
                }
            }
            if (behaviour == Leaving && killedAt >= 0.0f && !left && t >= killedAt + leaveDelay)
            {
                // Come back to life at a far bed, or a warp: the player is elsewhere at once.
                left = true;
                player.Teleport(b2Vec2(p.x + kAwayDistance, -p.y - 40.0f));
                awayUntil = t + kAwayFor;
            }
            break;
        }
        return input;
    }

    // Checks the crab after a frame: the player at `before` when the frame began.
    void Watch(b2Vec2 before)
    {
        const b2Vec2 p = player.GetBody()->GetPosition();
        CrabBoss* c = Crab();
        if (!c)
        {
            if (crabGone) return;
            crabGone = true;
            // Gone: with its loot (it died), or without.
            if (outcome.lootDrops == 0 && (p - last).Length() <= lastReach && !outcome.killed)
            {
                outcome.removedInReach = true;
                Note("removed at (" + std::to_string(last.x) + ", " + std::to_string(last.y) + ")");
            }
            return;
        }
        if (c->health <= 0.0f) outcome.killed = true;
        const b2Vec2 b = c->body->GetPosition();
        const float d = (p - b).Length();
        const bool inReach = d <= c->detectRange;
        const bool playerStayed = (p - before).Length() < 2.0f && awayUntil < 0.0f;
        if (inReach && !world.GetEntities().IsActive(*c))
        {
            if (!outcome.frozenInReach) Note("frozen at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
            outcome.frozenInReach = true;
        }
        if (lastInReach && !inReach && playerStayed && !outcome.leftReach)
        {
            outcome.leftReach = true;
            Note("left its reach at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
        }
        if (trace)
            std::printf("t=%6.2f crab (%8.2f, %8.2f) v (%6.2f, %6.2f) state %u ground %d sensor %d hp %5.0f active %d | "
                        "player (%8.2f, %8.2f) hp %3.0f d %5.1f\n",
                        clock, b.x, b.y, c->body->GetLinearVelocity().x,
                        c->body->GetLinearVelocity().y, c->AnimationState(), Grounded(*c),
                        c->body->GetFixtureList()->IsSensor(), c->health, world.GetEntities().IsActive(*c), p.x, p.y,
                        player.Vitals().Health(), d);
        last = b;
        lastReach = c->detectRange;
        lastInReach = inReach;
    }

    static int Grounded(const CrabBoss& c) { return c.onGround || c.groundGraceTimer >= 0.0f; }

    void Note(const std::string& what)
    {
        if (!outcome.note.empty()) outcome.note += "; ";
        outcome.note += what + " at " + std::to_string(clock) + " s";
    }

    void Count()
    {
        for (const auto& e : world.GetEntities().Entities())
        {
            if (!e->alive || e->type != EntityType::CollectItem) continue;
            const auto& drop = static_cast<const CollectItem&>(*e);
            if (drop.itemName == "Shell") outcome.shells += static_cast<int>(drop.count);
            if (drop.itemName == "Forgotten_Coin") outcome.coins += static_cast<int>(drop.count);
            if ((drop.itemName == "Shell" || drop.itemName == "Forgotten_Coin") &&
                !world.GetEntities().IsInLoadedChunk(drop))
                outcome.lootOutOfMemory = true;
        }
    }

    Behaviour behaviour;
    float seconds;
    float frameTime;
    float uneven;
    float clock = 0.0f;
    bool trace;
    std::mt19937 rng;
    Player player; // outlives the world, which follows it
    World world{BenchServices()};
    Camera camera;
    CameraView view;
    float home = 0.0f;
    int homeRow = 0;
    EntityId crab{};
    Outcome outcome;
    int frame = 0;
    float strike = 0.0f;
    float leaveDelay = 0.0f;
    float nextStrike = 0.0f;
    float killedAt = -1.0f;
    bool left = false;
    float awayUntil = -1.0f;
    float diedAt = -1.0f;
    float nextTurn = 0.0f;
    int direction = 0;
    bool jumping = false;
    bool crabGone = false;
    bool lastInReach = true;
    float lastReach = 0.0f;
    b2Vec2 last{0.0f, 0.0f};
};
} // namespace

int main(int argc, char** argv)
{
    Options options;
    try
    {
        options = ReadOptions(argc, argv);
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << std::endl;
        return 2;
    }
    const fs::path folder = fs::temp_directory_path() / "cindrake-crab-fights";
    fs::create_directories(folder);
    fs::current_path(folder);
    std::error_code ec;
    if (fs::is_symlink("Assets", ec) && fs::read_symlink("Assets", ec) != fs::path(CINDRAKE_ASSETS_DIR))
        fs::remove("Assets", ec);
    if (!fs::exists(fs::symlink_status("Assets", ec))) fs::create_directory_symlink(CINDRAKE_ASSETS_DIR, "Assets", ec);
    // The game's own lines (worlds loaded, blocks registered) would bury the figures.
    std::streambuf* out = std::cout.rdbuf();
    std::ostringstream quiet;

    if (options.trace)
    {
        MakeWorld(options.traceSeed);
        std::cout.rdbuf(quiet.rdbuf());
        Fight fight(options.traceSeed, options.traceSpot, options.tracePlacement, options.traceBehaviour, options,
                    true);
        const Outcome o = fight.Play();
        std::cout.rdbuf(out);
        std::cout << (o.note.empty() ? "nothing went wrong" : o.note) << ", loot dropped " << o.lootDrops
                  << " time(s)" << std::endl;
        return 0;
    }

    struct Tally
    {
        int fights = 0, summoned = 0, removed = 0, frozen = 0, leftReach = 0, killed = 0, looted = 0,
            lootLost = 0, lootDoubled = 0, deaths = 0, lootOutOfMemory = 0;
    };
    std::map<std::string, Tally> byBehaviour;
    Tally all;
    for (const uint32_t seed : options.seeds)
    {
        MakeWorld(seed);
        for (int spot = 0; spot < 5; ++spot)
            for (int placement = 0; placement < 4; ++placement)
                for (const Behaviour behaviour : options.behaviours)
                {
                    std::cout.rdbuf(quiet.rdbuf());
                    Outcome o;
                    {
                        Fight fight(seed, spot, placement, behaviour, options, false);
                        o = fight.Play();
                    }
                    std::cout.rdbuf(out);
                    quiet.str("");
                    for (Tally* t : {&all, &byBehaviour[kBehaviourNames[behaviour]]})
                    {
                        ++t->fights;
                        t->summoned += o.summoned;
                        t->removed += o.removedInReach;
                        t->frozen += o.frozenInReach;
                        t->leftReach += o.leftReach;
                        t->killed += o.killed;
                        t->looted += o.lootDrops > 0 && o.shells == 1 && o.coins == 1;
                        t->lootLost += o.killed && (o.lootDrops == 0 || o.shells == 0 || o.coins == 0);
                        t->lootDoubled += o.lootDrops > 1 || o.shells > 1 || o.coins > 1;
                        t->lootOutOfMemory += o.lootOutOfMemory;
                        t->deaths += o.deaths;
                    }
                    if (options.fights || !o.note.empty())
                        std::cout << "seed " << seed << " spot " << spot << " placement " << placement << " "
                                  << kBehaviourNames[behaviour] << ": " << (o.summoned ? "" : "not summoned ")
                                  << (o.killed ? "killed, " : "") << "loot " << o.lootDrops << " (shell "
                                  << o.shells << ", coin " << o.coins << ")"
                                  << ", player deaths " << o.deaths << (o.note.empty() ? "" : ", " + o.note)
                                  << std::endl;
                }
    }
    auto print = [](const std::string& name, const Tally& t)
    {
        std::cout << name << ": " << t.fights << " fights, " << t.summoned << " summoned; in reach: " << t.removed
                  << " removed, " << t.frozen << " frozen, " << t.leftReach << " left the reach; " << t.killed
                  << " killed, " << t.looted << " with the loot dropped once, " << t.lootLost << " loot lost, "
                  << t.lootDoubled << " loot doubled (" << t.lootOutOfMemory
                  << " with the loot in a chunk out of memory at the end, kept with the world); "
                  << t.deaths << " player deaths" << std::endl;
    };
    for (const auto& [name, t] : byBehaviour)
        print(name, t);
    print("all", all);
    return all.removed + all.frozen + all.leftReach + all.lootLost + all.lootDoubled > 0 ? 1 : 0;
}
