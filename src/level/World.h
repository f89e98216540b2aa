#pragma once
// The live world of the sandbox: created through the generator or loaded from its folder on the
// loading task, then updated and drawn every frame on the main thread. It owns the cells (the
// WorldMap), their region files (the RegionStore), the Box2D world, the entity list, the world's
// particle emitter and the store of stations. It streams chunks in and out of memory around the
// player, runs timed block updates, keeps static colliders for the cells around the player,
// spawns mobs in freshly streamed chunks, steps the Box2D world and draws everything in a fixed
// order.
//
// Cells are addressed by 16-bit x (right) and y (down); chunk = cell >> 5, cell in chunk = cell & 31.
// Box2D uses one unit per cell with y negated.
#include "engine/DebugBox2DRenderer.h"
#include "engine/FileNotes.h"
#include "entities/EntityHost.h"
#include "events/GameEvents.h"
#include "items/ModelServices.h"
#include "stations/TilePos.h"
#include "world/CellColliders.h"
#include "world/Chunk.h"
#include "world/LightMap.h"
#include "world/PlayerInput.h"
#include "world/Region.h"
#include "world/RegionStore.h"
#include "world/WorldBackground.h"
#include "world/WorldMap.h"
#include "world/WorldSettings.h"
#include "world/WorldView.h"
#include "world/blocks/BlockHost.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class Block;
class b2Body;
class b2Shape;
class b2World;
class B2DContactListener;
class EntityList;
class Inventory;
class InteractableStore;
class LoadingStatus;
class ParticleEmitter;
class WorldPlayer;
namespace sf
{
class RenderTarget;
}

// The world is the host of its block hooks and of its entities (see BlockHost and EntityHost
// for what each may do).
class World final : public BlockHost, public EntityHost
{
public:
    static constexpr uint32_t kHeight = WorldMap::kHeight;           // every world is 8 regions tall
    static constexpr uint32_t kRegionCells = WorldMap::kRegionCells; // 256
    static constexpr int kColliderRadius = 3;      // cells around the player that get static bodies
    static constexpr float kMobSpawnDelay = 30.0f; // seconds after Init before streamed chunks spawn mobs
    // The longest physics step of one frame. A frame that stalled (the first draw after a load, a
    // window being moved) would otherwise move bodies by the whole stall in one step, far enough to
    // pass through the ground.
    static constexpr float kMaxPhysicsStep = 0.1f;
    // The longest single step of the physics: a slower frame's step is cut into steps no longer
    // (a frame at 60 or 50 frames a second is one step).
    static constexpr float kPhysicsSubStep = 1.0f / 50.0f;
    // Particles the world's effects may start in one frame (a block broken starts 25).
    static constexpr size_t kParticleFrameBudget = 400;

    // The services are the model's for the world's whole life (see ModelServices).
    explicit World(const ModelServices& services);
    // Lets go of the world without saving it: whoever wants it kept calls Save and checks it.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Loads the world "Saves/Worlds/{name}" when its Regions folder holds anything, else creates it
    // with the generator (seed 0 draws a random one) and saves it at once. Runs on the loading
    // task. False, with a line on the console, when the world could neither be loaded nor created;
    // such a world stays empty and is never saved.
    // `loading` hears the stages of the creation (the loading screen); null when no one listens.
    bool Init(WorldPlayer* player, Inventory* inventory, const std::string& name, uint32_t seed,
              uint8_t bonusChest, uint8_t sizeClass, LoadingStatus* loading = nullptr);
    // True once Init has completed: only then may the world be saved.
    bool IsReady() const { return ready; }
    // Why the last Init failed, for the player: what was wrong, naming the file. Empty after a
    // success.
    const std::string& LoadProblem() const { return loadProblem; }
    // The region files the last load found damaged, set aside as "<file>.bad" and made again from
    // the world's seed, for the player to be told once. Empty when there were none.
    const std::string& RepairNotice() const { return repairNotice; }
    // What the last Init refused, left out, repaired or made again of the world's files (the
    // header, the region files, the stations, the items on the ground), file by file, for the
    // player to be told.
    Torvane::FileNotes LoadNotes() const;
    // Gives up a world whose owner failed to finish its own load: nothing of it is saved from now
    // on, so the files stay exactly as they were on disk.
    void Abandon() { ready = false; }

    // Rebuilds the world from its folder without reading any cells. False (with a line on the
    // console, and LoadProblem saying it) when the folder, its Regions folder or a sound header is
    // missing. A region file that is missing, short or cannot be read is set aside and made again
    // from the world's seed, keeping the chunks it held whole (see RepairNotice).
    bool Load();
    // Writes the slots of the chunks that changed (those in memory and those that left it since
    // the last save), the header, the stations and the items lying on the ground, all as one save
    // (see Torvane::SaveTransaction): a kill at any point leaves all of them from the previous save
    // or all from this one. With `save`, they become part of that save (the caller commits it,
    // along with the player's files); else the world commits its own. False when any of it could
    // not be written (every failure is logged; the files then keep the previous save).
    bool Save(Torvane::SaveTransaction* save = nullptr);
    // The journal every save goes through, and what opening the saves again does with it first
    // (checked by WorldSaveRules; one it refuses is set aside, which the player is told of). A
    // journal that cannot be replayed now stays the save that counts: no world is opened, and no
    // save is made, until it is finished (each call tries again).
    // `obstacles` gets the files an unfinished save could not put in place, with the system's
    // reasons. While the worlds folder leads to a folder that cannot be reached (a disk not
    // connected), a journal is not replayed: its world's files are all there, out of reach. Nor is
    // one whose world's folder is not there at all (the worlds folder a mount point whose disk is
    // not mounted): it waits for the world to come back, or to be set aside.
    static constexpr const char* kSaveJournal = "Saves/save.journal";
    static constexpr const char* kWorldsFolder = "Saves/Worlds";
    static Torvane::SaveTransaction::Recovery
    FinishInterruptedSave(const std::filesystem::path& worldFolder = {},
                          std::vector<Torvane::SaveObstacle>* obstacles = nullptr);
    // The player's way out of a save that cannot be finished (a file the game may not write, a
    // full disk): the player's own files are finished, the world's are left as they are, and the
    // journal leaves its place so that every other world opens again. It is kept: beside it
    // ("Saves/save.journal.aside", numbered when taken) when the world still holds its previous
    // save whole (it plays on from there), else in the world's folder as its
    // WorldFolderCheck::kMixedSaveJournal, which marks the world as damaged. `keptAs` tells where.
    static Torvane::SaveTransaction::SetAsideOutcome
    SetAsideUnfinishedSave(std::filesystem::path* keptAs = nullptr);
    // A world left mixing two saves by a set-aside comes back once its files can be written: the
    // save kept in its folder is finished there (the world's own files; the player's were finished
    // when it was set aside), and its mark goes with it. Finished then; Unfinished while a file is
    // in the way (`obstacles` says which and why); NoJournal for a world not marked.
    static Torvane::SaveTransaction::Recovery FinishKeptSave(const std::filesystem::path& worldFolder,
                                                             std::vector<Torvane::SaveObstacle>* obstacles = nullptr);
    // The folder of the world the waiting journal holds, when it is not there at all: the journal
    // waits for it (see FinishInterruptedSave).
    static std::optional<std::filesystem::path> AbsentWorldOfUnfinishedSave();
    // The world whose files the journal still in place holds ("" when it holds only the
    // player's, or cannot be read): the world a save that could not be finished belongs to.
    static std::string UnfinishedSaveWorld();
    // A save of the game, checked by the rules its journal is replayed by.
    static Torvane::SaveTransaction NewSave();

    // One frame: streaming, colliders, block updates, entities, particles, the player, physics.
    // The view is the camera's of this frame.
    // `input` is what the sandbox read of the devices for the player this frame (none: standing still).
    void Update(float dt, const WorldView& view, const PlayerInput& input = {});
    // Draws the chunks, the player, the particles and the entities.
    void Render(const WorldView& view, sf::RenderTarget& target);
    // Loads the chunks within the simulation distance of the player, unloads the others (their
    // changed cells wait for the next save), runs the visible chunks' timed updates and rebuilds the pictures of those in view.
    void StreamChunks(const WorldView& view);
    // Before the first frame of a play, with the player placed and the view on it: reads the
    // chunks round the player, makes the pictures of those in view and shows the background of the
    // player's place, so that the first frame shows the world as the frames after it do (no sky
    // fading into the place's background, no ground missing until the first update).
    void PrepareFirstView(const WorldView& view);
    // Keeps static bodies on the exposed solid cells within 3 cells of the player (and on the
    // world's left, right and bottom edges there), and drops the others. The chunks under the
    // player are read first when they are not in memory yet (a player moved far since the
    // streaming), so the bodies exist before the next physics step.
    void UpdatePlayerColliders();
    const CellColliders::Bodies& PlayerColliders() const { return playerColliders.GetBodies(); }
    // Rolls for a few mobs on free ground of a chunk that has just been read.
    void SpawnMobsInChunk(Chunk& chunk);

    // Writes a block and its data byte; false when the cell's chunk is missing or not loaded.
    bool SetBlock(uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    // Writes only the data byte; false when the cell's chunk is missing or not loaded.
    bool SetBlockData(uint16_t x, uint16_t y, int layer, uint8_t data) override;
    // Breaks a block as the player does: its hooks, the drop, the sound and the particles.
    void BreakBlock(uint16_t x, uint16_t y, int layer) override;
    void PlaceStructure(uint32_t x, uint32_t y, const std::string& name) override;

    // The world's part of the developer overlay's game-state window; ImGui calls only, made
    // inside an open window. True when its "Save Map" button was pressed: the owner then saves
    // the world together with the player's files.
    bool DrawDebugWindow();

    // Sets the name and with it the world folder "Saves/Worlds/{}" and its "Regions" folder.
    void SetName(const std::string& worldName);
    // Replaces the player the world follows (null: none). The world never owns it.
    void SetPlayer(WorldPlayer* newPlayer) { player = newPlayer; }
    // Replaces the inventory picked-up drops go to (null: none). The world never owns it.
    void SetInventory(Inventory* newInventory) { inventory = newInventory; }
    WorldPlayer* GetPlayer() const override { return player; }
    Inventory* GetInventory() const override { return inventory; }

    // The bytes of the cells that left memory and wait for the next save.
    size_t HeldBytes() const { return store.HeldBytes(); }

    // The cells.
    WorldMap& Map() override { return map; }
    const WorldMap& Map() const override { return map; }

    // Size in cells. The width is a multiple of 256.
    void SetSize(uint32_t width, uint32_t height = kHeight);
    uint32_t GetWidth() const override { return map.GetWidth(); }
    uint32_t GetHeight() const override { return map.GetHeight(); }
    // Drops every region and makes the empty ones of the current size (see WorldMap::MakeRegions).
    void MakeRegions();

    // The chunk at chunk coordinates, loaded or not; null outside the world.
    Chunk* GetChunk(uint16_t cx, uint16_t cy) override { return map.GetChunk(cx, cy); }
    // The block at a cell. Outside the world: Grass (solid ground walls the world in); in a chunk
    // that is not loaded: Air.
    Block& GetBlock(uint16_t x, uint16_t y, int layer) override;
    // The data byte at a cell; 0 outside the world or in a chunk that is not loaded.
    uint8_t GetBlockData(uint16_t x, uint16_t y, int layer) override;

    // Learns which chunks of a region exist in its file (see RegionStore::LoadRegion).
    void LoadRegion(Region& region, const std::filesystem::path& folder)
    {
        RegionStore::LoadRegion(region, folder);
    }
    // Writes a region's changed chunks in place, or the whole file when it is missing (see
    // RegionStore::SaveRegion).
    bool SaveRegion(Region& region, const std::filesystem::path& folder)
    {
        return RegionStore::SaveRegion(region, folder);
    }
    static std::filesystem::path RegionPath(const std::filesystem::path& folder, uint32_t rx, uint32_t ry)
    {
        return RegionStore::RegionPath(folder, rx, ry);
    }

    // Timed block updates go by block id: all cells of an id update together when its timer is due.
    // Once a frame, the timers advance, the visible chunks run their updates, and the due timers
    // restart.
    void AdvanceBlockTimers(float dt);
    void ResetDueBlockTimers();
    // One frame of the timed updates of the given chunks alone: the timers advance, the chunks run
    // the ids that are due, the due timers restart.
    void RunTimedUpdates(float dt, const std::vector<Chunk*>& chunks);
    // Seconds since each block id last ran its timed updates.
    const Chunk::BlockTimers& Timers() const { return blockTimers; }

    // The cell the streaming and the colliders centre on: the player's body, or the saved player
    // position while there is no body.
    sf::Vector2f FocusPosition() const;
    // How far around the player, in chunks, the cells stay in memory and live: the player's
    // setting, handed in by the sandbox before each frame.
    void SetSimulationDistance(float chunks) { simulationDistance = chunks; }
    float SimulationDistance() const { return simulationDistance; }
    // Chunks kept in memory around a chunk for a simulation distance d (in chunks): those with
    // dx^2 + dy^2 <= d^2 inside the world.
    static bool IsWithinDistance(int dx, int dy, float distance);

    // What happened in the world since the sandbox last drained it (blocks broken, drops picked up).
    EventQueue& Events() override { return events; }

    // The physics of a frame of `dt` seconds, in steps no longer than kPhysicsSubStep. Before each
    // step the player applies what acts on its body through time; after it the contacts the step
    // began and ended are carried out (the drops picked up, the ground under the player and the
    // mobs, the melee weapon's entities).
    void StepPhysics(float dt);
    // What touches what: among others the player's ground contacts and their normal.
    const B2DContactListener& GetContacts() const { return *contactListener; }

    b2World& GetB2World() override { return *physics; }
    EntityList& GetEntities() override { return *entities; }
    ParticleEmitter& GetParticles() override { return *particles; }
    // What the world and everything in it work with: resources, sounds, blocks, randomness.
    const ModelServices& Services() const override { return services; }
    InteractableStore& GetInteractables() override { return *interactables; }
    const InteractableStore& GetInteractables() const { return *interactables; }
    // The world map as a texture, uploaded again when chunks painted it since the last call.
    const sf::Texture& GetWorldMapTexture();
    // The world map, one pixel per cell: made on first use from the chunks read so far, then kept
    // up as chunks are read and leave.
    const sf::Image& MapPicture();
    // Marks the world map's texture as out of date.
    void InvalidateWorldMapTexture() { worldMapTextureStale = true; }

    const std::string& Name() const { return name; }
    // "Saves/Worlds/{name}" (see SetName).
    const std::filesystem::path& Folder() const { return worldFolder; }

    // Box2D units (y = -row). The player position follows the player's body every frame, so a save
    // made while the player has no body keeps where it last stood.
    sf::Vector2f SpawnPoint() const override { return spawnPoint; }
    sf::Vector2f RespawnPoint() const override { return respawnPoint; }
    sf::Vector2f PlayerPosition() const { return playerPosition; }
    bool HadesDefeated() const override { return hadesDefeated != 0; }
    // Where a new world's player starts and comes back to life while no bed is set: the spawn
    // point, the respawn point and the player position all go there.
    void StartAt(sf::Vector2f point) { spawnPoint = respawnPoint = playerPosition = point; }
    // Where the player comes back to life (a bed sets it, breaking that bed puts back the spawn point).
    void SetRespawnPoint(sf::Vector2f point) { respawnPoint = point; }
    // Moves where the player stands while it has no body: the streaming and the colliders centre
    // there, and a save keeps it.
    void SetPlayerPosition(sf::Vector2f point) { playerPosition = point; }
    // The lord of the underworld fell: saved with the world, it keeps the altar's way to the Creator open.
    void MarkHadesDefeated() override { hadesDefeated = 1; }
    // What the entities do to the world besides the operations above (WorldEntityHost.cpp): the
    // entity list's colliders, and the castle door the Hades boss shuts and opens.
    void KeepColliders(CellColliders& colliders, const std::vector<ColliderSource>& sources) override;
    void OpenCastle() override;
    void CloseCastle() override;

    // The world's seed, size and the shape of its layers, with where the castle and the Creator's
    // island stand.
    const WorldSettings& Settings() const override { return settings; }
    // Where the castle's door and the Creator's island stand: the generator places them in a new
    // world and the header keeps them.
    void SetCastleCell(sf::Vector2i cell) { settings.castleCell = cell; }
    void SetCreatorIslandCell(sf::Vector2i cell) { settings.creatorIslandCell = cell; }

    // Darkness where no light reaches, and the world's clock.
    LightMap& Light() { return lightMap; }
    const LightMap& Light() const { return lightMap; }

    // The picture behind the terrain.
    WorldBackground& Background() { return background; }

    // The chunks the last Render drew.
    uint16_t ChunksDrawn() const { return chunksDrawn; }

    // What block hooks do to the level's entities, particles, physics and player (WorldBlockHost.cpp;
    // see BlockHost for each).
    bool HadesLives() const override;
    void DropStack(sf::Vector2f point, const ItemStack& stack) override;
    void SpawnMob(Mob mob, sf::Vector2f point) override;
    int CountMobsNear(sf::Vector2f point, float radius) const override;
    void EmitParticles(Particles kind, sf::Vector2f point, int count) override;
    b2Body* MakeStaticBody(sf::Vector2f position, const b2Shape& shape, bool sensor, BodyKind kind) override;
    void DestroyBody(b2Body* body) override;
    void MoveRespawnPoint(sf::Vector2f point) override;
    std::optional<sf::Vector2f> PlayerBodyPosition() const override;
    void GivePlayerExperience(int32_t points) override;

    // Developer switches (the debug window has them all): the light's shading, and the Box2D
    // world drawn over the scene.
    void SetShadersEnabled(bool on) { shadersEnabled = on; }
    void SetDrawCollisions(bool on) { drawCollisions = on; }

private:
    std::filesystem::path worldFolder;   // "Saves/Worlds/{name}"
    sf::Vector2f spawnPoint{0.0f, 0.0f};
    sf::Vector2f respawnPoint{0.0f, 0.0f};
    sf::Vector2f playerPosition{0.0f, 0.0f};
    uint8_t hadesDefeated = 0;
    WorldSettings settings;

    bool Create(uint32_t seed, uint8_t bonusChest, uint8_t sizeClass, LoadingStatus* loading);
    // Logs why the world cannot be opened, keeps it for LoadProblem and returns false.
    bool Refuse(const std::string& why);
    // Sets aside the files of the regions at `damaged` (indexes into the regions) and writes them
    // anew: the chunks a file held whole are kept, the others made again from the world's seed.
    // False when the world could not be generated again; the files are then left as they are.
    bool RepairRegions(const std::vector<size_t>& damaged, const std::vector<std::string>& why);
    void MakePhysics();
    void DestroyPlayerColliders();
    void ClearEntitiesAndStations();
    // Works out again which chunks lie within the simulation distance of the focus, with the
    // chunks held by entities, when the focus has entered another chunk, an entity holds other
    // chunks, or the distance or the world's size changed; true when it did.
    bool UpdateNearChunks();
    // Whether a chunk lies within the simulation distance of the focus, or beside a chunk held by
    // an entity.
    bool IsNear(const Chunk& chunk) const;
    // Reads the chunks within the simulation distance of the player that are not in memory yet
    // (spawning mobs and redrawing their neighbours' borders).
    void LoadNearChunks();
    // Writes back and unloads every loaded chunk that is not near; false when some could not be
    // written (they stay loaded).
    bool LetFarChunksGo();
    // After the regions were made anew: nothing is known to be near.
    void ForgetNearChunks();
    // Keeps the cells of the changed chunks of a region that left the view until the next save
    // and unloads them all. False (with a message per chunk) when they could not be kept; the
    // chunks then stay loaded.
    bool WriteBackChunks(Region& region, const std::vector<Chunk*>& leaving);
    void RemoveMobsInChunk(const Chunk& chunk);
    // Moves the player's own light to the player's cell, lit while a torch or lantern is carried.
    void UpdateLightCarrier();
    // Where the player stands, as the background chooses by.
    BackgroundInput BackgroundPlace() const;
    // Makes the chunk's pictures anew when one of its layers changed.
    void PaintChunk(Chunk& chunk);
    // The chunks of the world the view shows at least partly.
    ChunkRange VisibleChunks(const WorldView& view) const;
    // Reads side by side the tile textures that the pictures about to be rebuilt in view need and
    // that are not read yet.
    void ReadTileTextures(const ChunkRange& inView);
    // Threads reading them: the first frame of a play needs a dozen.
    static constexpr unsigned kTileReaders = 4;

    // First: the members below are built from it.
    ModelServices services;

    std::string name;
    Chunk::BlockTimers blockTimers;
    // The view of the last update.
    WorldView lastView;
    uint16_t chunksDrawn = 0;
    // Which frames of the tile textures the chunks' pictures use hide what is behind them.
    Chunk::OpaqueFrames opaqueTileFrames;
    // Developer switches.
    bool updateWorld = true;
    bool runBlockUpdates = true;
    bool shadersEnabled = true;
    bool drawCollisions = false;

    // The chunks within the simulation distance of the focus chunk (cx, cy), and those around the
    // chunks entities hold (a crab fighting the player needs its ground wherever the player's
    // chunks end), kept from frame to frame: worked out again only when the focus or a holding
    // entity crosses a chunk border (or the distance or the world's size changes), and only then
    // are the loaded chunks walked for those that left.
    struct NearChunks
    {
        bool known = false;
        int cx = 0;
        int cy = 0;
        float distance = 0.0f;
        int reach = 0;
        int chunksWide = 0;
        int chunksHigh = 0;
        std::vector<std::pair<uint16_t, uint16_t>> held;       // the chunks entities hold, in order
        std::vector<std::pair<uint16_t, uint16_t>> chunks;     // row by row around the focus
        std::vector<std::pair<uint16_t, uint16_t>> inMapOrder; // region by region, row by row
    };
    NearChunks near;
    float simulationDistance = 2.0f; // the settings' default
    bool farChunksToSweep = true;
    // The near chunks in memory, in map order, as the streaming of this frame left them.
    std::vector<Chunk*> nearLoaded;

    WorldPlayer* player = nullptr;
    Inventory* inventory = nullptr;
    WorldMap map{services.blocks};
    RegionStore store;
    std::filesystem::path regionsFolder; // "{worldFolder}/Regions"
    // Counts up from Init to the spawn delay, then stays at -1: from then on chunks that stream
    // in may spawn mobs.
    float mobSpawnTimer = 0.0f;
    bool ready = false;
    bool groundItemsKept = false; // the drops file was refused and could not be set aside
    std::string loadProblem;
    std::string repairNotice;
    Torvane::FileNotes loadNotes; // the world's own files; the stations keep theirs
    bool creating = false; // the first save of a new world runs before it is ready

    EventQueue events;
    // Whether each block's break sound file exists, asked once a frame however many blocks break.
    std::unordered_map<std::string, bool> breakSoundFound;

    LightMap lightMap;
    WorldBackground background{services.resources};
    bool backgroundReady = false; // its pictures are loaded on the first draw, where a window exists

    // Draws the Box2D world over the scene while drawCollisions is on.
    Torvane::DebugBox2DRenderer debugRenderer;

    // Made on first use: a texture needs the graphics context, which the world itself does not.
    std::unique_ptr<sf::Texture> worldMapTexture;
    bool worldMapTextureStale = true;

    // Static bodies on the cells around the player; destroyed with the Box2D world's other bodies
    // before it goes.
    CellColliders playerColliders;

    // Destroyed in reverse order: the entities (which own bodies) and the player colliders go
    // before the Box2D world, and the contact listener outlives the world it listens to.
    std::unique_ptr<B2DContactListener> contactListener;
    std::unique_ptr<b2World> physics;
    std::unique_ptr<InteractableStore> interactables;
    std::unique_ptr<ParticleEmitter> particles;
    std::unique_ptr<EntityList> entities;
};
