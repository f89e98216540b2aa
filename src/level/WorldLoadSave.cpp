// Creating, loading and saving a world as a whole.
#include "level/World.h"

#include "engine/SafeFile.h"
#include "engine/SaveTransaction.h"
#include "engine/SharedWork.h"
#include "entities/WorldPlayer.h"
#include "level/GroundItems.h"
#include "stations/InteractableStore.h"
#include "world/LoadingStatus.h"
#include "world/Region.h"
#include "world/WorldFolderCheck.h"
#include "world/WorldHeader.h"
#include "world/WorldSaveRules.h"
#include "world/blocks/BlockRegistry.h"
#include "world/gen/WorldGenerator.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
const sf::Color kBlankMap(178, 255, 251, 255);
// Threads that read region files beside the one that makes the regions: the reads are small and
// many, and wait on the system rather than the processor.
constexpr size_t kRegionFileReaders = 3;

// Whether the folder exists and holds at least one entry; false with `ec` set when it cannot be read.
bool HoldsAnything(const std::filesystem::path& folder, std::error_code& ec)
{
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    if (status.type() == std::filesystem::file_type::not_found) ec.clear(); // a world not made yet
    if (ec || !std::filesystem::is_directory(status)) return false;
    std::filesystem::directory_iterator it(folder, ec);
    return !ec && it != std::filesystem::directory_iterator();
}
} // namespace

bool World::Init(WorldPlayer* newPlayer, Inventory* newInventory, const std::string& worldName, uint32_t seed,
                 uint8_t bonusChest, uint8_t sizeClass, LoadingStatus* status)
{
    // A world opened again keeps what was played in it so far.
    if (ready) Save();
    ready = false;
    groundItemsKept = false;
    loadProblem.clear();
    repairNotice.clear();
    loadNotes.clear();
    player = newPlayer;
    // A save cut short the last time the game ran is finished (or dropped) before anything is read.
    SetName(worldName);
    std::vector<Torvane::SaveObstacle> obstacles;
    const Torvane::SaveTransaction::Recovery recovery = FinishInterruptedSave(worldFolder, &obstacles);
    inventory = newInventory;
    mobSpawnTimer = 0.0f;
    ReportLoading(status, "loading.genworld");

    SetName(worldName);
    map.Regions().clear();
    ForgetNearChunks();
    ClearEntitiesAndStations();

    // The blocks are the owner's, made before the world (see ModelServices).
    if (!services.blocks) return Refuse("the world has no blocks to read its cells by");
    // The last save counts until it is finished: this world read now would miss part of it, and
    // its next save would write a journal over it (whatever world it belongs to).
    // A disk that holds the worlds and is not connected: nothing is made where the link leads, and
    // nothing of the worlds on it is read.
    if (const auto unreachable = WorldFolderCheck::UnreachableWorldsFolder(worldFolder.parent_path()))
        return Refuse(unreachable->link.generic_string() + " leads to " + unreachable->target.string() +
                      ", which cannot be reached (" + unreachable->reason.message() +
                      "): connect it, or put it back, then try again");
    if (recovery == Torvane::SaveTransaction::Recovery::Unfinished)
    {
        const std::string owner = UnfinishedSaveWorld();
        // What is in the way and why, for the player to clear it.
        std::string journal = std::string(" (") + kSaveJournal + ")";
        if (!obstacles.empty()) journal += ", " + Torvane::DescribeObstacle(obstacles.front());
        if (owner == name)
            return Refuse("its last save could not be finished" + journal +
                          "; it is tried again each time the world is opened, or it can be set aside from "
                          "the world list");
        return Refuse((owner.empty() ? "the last save" : "the last save of the world \"" + owner + "\"") +
                      " could not be finished" + journal +
                      ": no world is opened or made until it is, or until it is set aside from the world list");
    }
    // A world folder received from someone else keeps its links, and a link leads anywhere on the
    // disk: a world reached through one is neither read nor written. Where the worlds are kept is
    // the player's choice: the worlds folder, the saves folder and any folder above them may be
    // links (to keep them on another disk).
    if (const auto link = Torvane::LinkBelow(worldFolder.parent_path(), regionsFolder))
        return Refuse(link->string() + " is a symbolic link, which a world is never opened through");

    // A save set aside part-way left files of two saves: playing on would double or lose what was
    // moved between them. The save kept in its folder is finished first, if its files can be
    // written by now.
    if (WorldFolderCheck::Inspect(worldFolder).state == WorldFolderCheck::State::MixedSave)
    {
        std::vector<Torvane::SaveObstacle> kept;
        if (FinishKeptSave(worldFolder, &kept) != Torvane::SaveTransaction::Recovery::Finished)
            return Refuse(std::string("its files mix two saves: its last save was set aside before it could be "
                                      "finished (") +
                          WorldFolderCheck::kMixedSaveJournal + ")" +
                          (kept.empty() ? std::string()
                                        : ", " + Torvane::DescribeObstacle(kept.front()) +
                                              "; it is finished once that file can be written"));
    }

    std::error_code ec;
    // A header alone is a world too (one that lost its regions): it is loaded, and refused, never
    // generated anew over what is left of it.
    const bool saved = HoldsAnything(regionsFolder, ec) ||
                       (!ec && std::filesystem::exists(worldFolder / WorldHeader::kFileName, ec));
    if (ec) return Refuse(regionsFolder.string() + " cannot be read (" + ec.message() + ")");
    const bool ok = saved ? Load() : Create(seed, bonusChest, sizeClass, status);
    if (!ok)
    {
        if (loadProblem.empty()) loadProblem = "the world could not be made";
        map.Regions().clear();
        ClearEntitiesAndStations();
        return false;
    }

    InvalidateWorldMapTexture();
    MakePhysics();
    // The drops lying around when the world was saved; they need the Box2D world for their bodies.
    groundItemsKept =
        saved && !GroundItems::Load(*entities, services.items, worldFolder / GroundItems::kFileName,
                                    GetWidth(), GetHeight(), &loadNotes);
    ready = true;
    return true;
}

bool World::Create(uint32_t seed, uint8_t bonusChest, uint8_t sizeClass, LoadingStatus* loading)
{
    store.ForgetHeld();
    settings.bonusChest = bonusChest;
    settings.sizeClass = sizeClass;
    const bool noiseReady = settings.Init(seed);
    SetSize(static_cast<uint32_t>(settings.width), static_cast<uint32_t>(settings.height));
    // As for a world opened from disk, the map is made when the developer window first shows it:
    // at four bytes a cell it would be the largest thing in memory while the world is made.
    map.Picture() = sf::Image();
    std::cout << "Creating new World: " << name << " with seed: " << settings.seed << std::endl;
    if (!noiseReady)
    {
        std::cout << "Failed to create World: " << name << " (its noise could not be built)" << std::endl;
        return false;
    }

    WorldGenerator generator(inventory, interactables.get());
    generator.loading = loading;
    if (!generator.Generate(settings))
    {
        std::cout << "Failed to create World: " << name << std::endl;
        return false;
    }
    StartAt(generator.spawnPoint);
    // The regions' files are written straight from the generator's grid: the cells never become
    // chunks in memory here; the streaming reads them back as the player comes near. The files,
    // the header and the stations land as one save: a world whose cells did not all reach the
    // disk gets no header, and so is never taken for a playable world.
    MakeRegions();
    Torvane::SaveTransaction save = NewSave();
    creating = true;
    const bool regionsWritten = generator.SaveRegionFiles(regionsFolder, &save);
    if (!regionsWritten) save.Spoil();
    const bool staged = regionsWritten && Save(&save);
    const bool savedAll = save.Commit() && staged;
    creating = false;
    if (!savedAll)
    {
        std::cout << "Failed to create World: " << name << " (it could not be saved)" << std::endl;
        return false;
    }
    for (Region& region : map.Regions())
        for (Chunk& chunk : region.chunks)
        {
            chunk.generated = true;
            // Every chunk was made whole: the map, when made, shows them all.
            chunk.seen = true;
        }
    return true;
}

bool World::Refuse(const std::string& why)
{
    std::cout << "Failed to open World: " << name << ": " << why << std::endl;
    loadProblem = why;
    return false;
}

bool World::Load()
{
    map.Regions().clear();
    store.ForgetUnreadable();
    store.ForgetHeld();
    std::error_code ec;
    if (!std::filesystem::is_directory(worldFolder, ec))
    {
        std::cout << "World does not exist: " << name << std::endl;
        loadProblem = worldFolder.string() + " is missing";
        return false;
    }
    if (!std::filesystem::is_directory(regionsFolder, ec))
    {
        std::cout << "World " << name << " is missing the Regions folder" << std::endl;
        loadProblem = regionsFolder.string() + " is missing";
        return false;
    }

    // The header is all that says how large the world is and where its player stands. One that
    // cannot be trusted stops the load, and is left exactly as it is on disk.
    const std::filesystem::path headerPath = worldFolder / WorldHeader::kFileName;
    Torvane::ReadFailure failure = Torvane::ReadFailure::None;
    const std::optional<std::string> bytes = Torvane::ReadWholeFile(headerPath, WorldHeader::kBytes, &failure);
    std::string error = Torvane::DescribeReadFailure(failure);
    const std::optional<WorldHeader> header = bytes ? WorldHeader::Decode(*bytes, error) : std::nullopt;
    if (!header)
    {
        std::cout << "Failed to load World: " << name << ": " << headerPath.string() << " is refused, "
                  << error << std::endl;
        loadProblem = headerPath.string() + " is refused: " + error;
        return false;
    }

    if (!header->repaired.empty())
    {
        std::cout << "Repaired out-of-range values in " << headerPath.string() << ":";
        for (const std::string& field : header->repaired)
            std::cout << " " << field;
        std::cout << std::endl;
        loadNotes.push_back(
            {headerPath.string(), Torvane::FileNote::Action::Repaired, false, header->repaired});
    }
    settings.sizeClass = WorldHeader::SizeClassOfWidth(header->width);
    settings.castleCell = header->castleCell;
    settings.creatorIslandCell = header->creatorPoint;
    spawnPoint = header->spawnPoint;
    respawnPoint = header->respawnPoint;
    playerPosition = header->playerPosition;
    hadesDefeated = header->hadesDefeated;
    // A stored seed of 0 draws a fresh one, written back at the next save.
    if (!settings.Init(static_cast<uint32_t>(header->seed)))
        std::cout << "World " << name << " loads without its terrain curves" << std::endl;
    SetSize(static_cast<uint32_t>(settings.width), static_cast<uint32_t>(settings.height));
    // The world map is made when the developer window first shows it, not here: play never needs it.
    map.Picture() = sf::Image();

    // The region files' chunk flags are read on a few threads while the regions are made: both
    // take a while (one small read per slot; thousands of chunks), and neither needs the other.
    const uint32_t regionsWide = GetWidth() / kRegionCells;
    const uint32_t regionsHigh = GetHeight() / kRegionCells;
    std::vector<RegionStore::RegionFile> files(static_cast<size_t>(regionsWide) * regionsHigh);
    std::atomic<size_t> nextFile{0};
    const std::thread::id loader = std::this_thread::get_id();
    std::exception_ptr readFailure;
    std::mutex failureLock;
    auto work = [&]
    {
        // A failure (out of memory) ends the load as it would on one thread, not the game.
        try
        {
            // This thread makes the regions, then reads files with the others.
            if (std::this_thread::get_id() == loader) MakeRegions();
            for (size_t i = nextFile++; i < files.size(); i = nextFile++)
                files[i] = RegionStore::ReadRegionFile(regionsFolder, static_cast<uint32_t>(i % regionsWide),
                                                       static_cast<uint32_t>(i / regionsWide));
        }
        catch (...)
        {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!readFailure) readFailure = std::current_exception();
        }
    };
    Torvane::RunShared(kRegionFileReaders + 1, work);
    if (readFailure) std::rethrow_exception(readFailure);

    // A region file that is short or cannot be read lost cells the player would fall through.
    // So did a missing one in a world the game saved whole (a new world saves every region); a
    // world with most of its regions never written (made by hand or by a tool) keeps them empty.
    using State = RegionStore::FileState;
    std::vector<State> states;
    states.reserve(map.Regions().size());
    for (Region& region : map.Regions())
        states.push_back(RegionStore::ApplyRegionFile(
            region, files[static_cast<size_t>(region.ry) * regionsWide + region.rx], regionsFolder));
    const size_t missing = static_cast<size_t>(std::count(states.begin(), states.end(), State::Missing));
    const bool savedWhole = missing * 2 < states.size();
    std::vector<size_t> damaged;
    std::vector<std::string> why;
    for (size_t i = 0; i < states.size(); ++i)
    {
        if (states[i] == State::Whole || (states[i] == State::Missing && !savedWhole)) continue;
        damaged.push_back(i);
        why.push_back(states[i] == State::Missing ? "missing" : states[i] == State::Short ? "short" : "unreadable");
    }
    if (!damaged.empty() && !RepairRegions(damaged, why))
    {
        loadProblem = "its damaged region files could not be made again from the world's seed";
        return false;
    }
    InvalidateWorldMapTexture();

    interactables->Load(inventory, worldFolder.string());
    std::cout << "Loaded World: " << name << " with seed: " << settings.seed << std::endl;
    return true;
}

bool World::RepairRegions(const std::vector<size_t>& damaged, const std::vector<std::string>& why)
{
    // The world as the generator made it from this seed. It runs without the inventory and the
    // stations: the world's own are in its files, and a second bonus chest or a second set of
    // structure chests would make items.
    WorldSettings again;
    again.sizeClass = settings.sizeClass;
    again.bonusChest = 0;
    if (!again.Init(static_cast<uint32_t>(settings.seed))) return false;
    std::vector<Region> made;
    {
        WorldGenerator generator;
        if (!generator.Generate(again)) return false;
        generator.BuildRegions(made);
    }
    if (made.size() != map.Regions().size()) return false;

    std::string names;
    for (size_t n = 0; n < damaged.size(); ++n)
    {
        Region& region = map.Regions()[damaged[n]];
        Region& fresh = made[damaged[n]];
        const std::filesystem::path path = RegionStore::RegionPath(regionsFolder, region.rx, region.ry);
        // The chunks a short file holds whole stay as the player left them (a link in the file's
        // place is not read: it is set aside like any damaged file).
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
        {
            std::ifstream in(path, std::ios::binary);
            sf::Image noMap;
            for (size_t slot = 0; slot < fresh.chunks.size(); ++slot)
            {
                Chunk old(fresh.chunks[slot].cx, fresh.chunks[slot].cy, services.blocks);
                old.generated = region.chunks[slot].generated;
                if (!in || !old.Read(in, noMap)) continue;
                Chunk& chunk = fresh.chunks[slot];
                for (int layer = 0; layer < Chunk::kLayers; ++layer)
                {
                    chunk.layers[layer].ids = std::move(old.layers[layer].ids);
                    chunk.layers[layer].data = std::move(old.layers[layer].data);
                }
                chunk.biome = old.biome;
                chunk.depthBand = old.depthBand;
                ++chunk.cellChanges;
            }
        }
        // What was there is kept for the player as "<file>.bad"; a file that cannot be moved is
        // never written over.
        if (!Torvane::SetAsideBadFile(path)) continue;
        for (Chunk& chunk : fresh.chunks)
            chunk.modified = true;
        if (!RegionStore::SaveRegion(fresh, regionsFolder)) continue;
        std::cout << "Made region " << Region::FileName(region.rx, region.ry) << " of World " << name
                  << " again from its seed (the file was " << why[n] << ")" << std::endl;
        // The new file is read like any other: its chunks stream in from it.
        region.shortFile = false;
        RegionStore::LoadRegion(region, regionsFolder);
        names += (names.empty() ? "" : ", ") + Region::FileName(region.rx, region.ry) + " (" + why[n] + ")";
        // A missing file left nothing to keep aside.
        loadNotes.push_back({path.string(), Torvane::FileNote::Action::MadeAgain, why[n] != "missing", {}});
    }
    if (!names.empty())
        repairNotice = "Damaged region files were set aside as \".bad\" and made again from the world's seed: " + names;
    return true;
}

namespace
{
// The folder of the world `owner` when it is not there at all.
std::optional<std::filesystem::path> AbsentFolderOf(const std::string& owner)
{
    if (owner.empty()) return std::nullopt;
    const std::filesystem::path folder = std::filesystem::path(World::kWorldsFolder) / owner;
    std::error_code ec;
    if (std::filesystem::symlink_status(folder, ec).type() != std::filesystem::file_type::not_found)
        return std::nullopt;
    return folder;
}
} // namespace

Torvane::SaveTransaction::Recovery World::FinishInterruptedSave(const std::filesystem::path& worldFolder,
                                                                std::vector<Torvane::SaveObstacle>* obstacles)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(kSaveJournal, ec)))
        if (const auto unreachable = WorldFolderCheck::UnreachableWorldsFolder(kWorldsFolder))
        {
            // Its world's staged files and region files are out of reach, not gone: replayed now,
            // each would be skipped as done and the save lost.
            std::cout << "Failed to finish an interrupted save: " << kSaveJournal << " ("
                      << unreachable->link.generic_string() << " leads to " << unreachable->target.string()
                      << ", which cannot be reached)" << std::endl;
            if (obstacles) obstacles->push_back({unreachable->link, unreachable->reason});
            return Torvane::SaveTransaction::Recovery::Unfinished;
        }
    // A world that mixes two saves keeps the staged files of the save kept in its folder: they are
    // that save's, renamed into place when it is finished.
    std::vector<std::filesystem::path> sweep{std::filesystem::path(kSaveJournal).parent_path()};
    if (!worldFolder.empty() &&
        !std::filesystem::exists(
            std::filesystem::symlink_status(worldFolder / WorldFolderCheck::kMixedSaveJournal, ec)))
    {
        sweep.push_back(worldFolder);
        sweep.push_back(worldFolder / "Regions");
    }
    // A set-aside cut between keeping the journal in its world's folder and removing it from its
    // place leaves both: finished now, the world is one save again, and the mark that it mixes two
    // (this very journal) goes.
    const std::string owner = UnfinishedSaveWorld();
    if (!owner.empty())
    {
        // A set-aside killed while it wrote where it keeps the journal left that copy unfinished;
        // the journal itself is still in its place.
        const std::filesystem::path ownerFolder = std::filesystem::path(kWorldsFolder) / owner;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(ownerFolder, ec)))
            std::filesystem::remove(ownerFolder / (std::string(WorldFolderCheck::kMixedSaveJournal) + ".tmp"), ec);
        std::filesystem::remove(std::string(kSaveJournal) + ".aside.tmp", ec);
    }
    // (One that no save can have written is set aside below, wherever its world is.)
    if (const auto absent = AbsentFolderOf(owner);
        absent && Torvane::SaveTransaction::JournalProblem(kSaveJournal, WorldSaveRules::MaxJournalBytes(),
                                                           WorldSaveRules::Check, WorldSaveRules::LinkedPlaces())
                      .empty())
    {
        // The world's folder is not there at all (its disk not mounted, leaving the mount point
        // empty): replayed now, each of its files would be skipped as gone and the save taken for
        // finished, the world keeping the previous one once it is back.
        std::cout << "Failed to finish an interrupted save: " << kSaveJournal << " (the folder of World " << owner
                  << " is not there: " << absent->string() << ")" << std::endl;
        if (obstacles)
            obstacles->push_back({*absent, std::make_error_code(std::errc::no_such_file_or_directory)});
        return Torvane::SaveTransaction::Recovery::Unfinished;
    }
    const std::optional<std::string> journal =
        owner.empty() ? std::nullopt : Torvane::ReadWholeFile(kSaveJournal, WorldSaveRules::MaxJournalBytes());
    const Torvane::SaveTransaction::Recovery recovery = Torvane::SaveTransaction::Recover(
        kSaveJournal, sweep, std::cout, WorldSaveRules::MaxJournalBytes(), WorldSaveRules::Check,
        WorldSaveRules::LinkedPlaces(), obstacles);
    if (recovery == Torvane::SaveTransaction::Recovery::Finished && journal)
    {
        const std::filesystem::path mark =
            std::filesystem::path(kWorldsFolder) / owner / WorldFolderCheck::kMixedSaveJournal;
        if (Torvane::ReadWholeFile(mark, WorldSaveRules::MaxJournalBytes()) == journal)
        {
            std::filesystem::remove(mark, ec);
            std::cout << "World " << owner << " is one save again: removed " << mark.string() << std::endl;
        }
    }
    return recovery;
}

namespace
{
// `file`, or the first of "<file>-2", "<file>-3"... that nothing holds: a journal kept is never
// written over another.
std::filesystem::path FreeName(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path free = file;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(free, ec)); ++n)
    {
        const std::filesystem::path stem = file.parent_path() / file.stem();
        free = stem.string() + "-" + std::to_string(n) + file.extension().string();
    }
    return free;
}
} // namespace

Torvane::SaveTransaction::SetAsideOutcome World::SetAsideUnfinishedSave(std::filesystem::path* keptAs)
{
    const std::string owner = UnfinishedSaveWorld();
    const auto playersOwn = [](const Torvane::JournalEntry& entry) { return WorldSaveRules::IsPlayersFile(entry); };
    const auto keep = [&](std::string_view journal, bool mixed, std::vector<Torvane::SaveObstacle>& obstacles)
    {
        // A world left mixed is marked by the journal kept in its own folder, which goes wherever
        // the world goes (renamed, deleted); a world left whole plays on, and the journal is only
        // kept for a person to look at, beside where it was.
        const std::filesystem::path wanted =
            mixed && !owner.empty() ? std::filesystem::path(kWorldsFolder) / owner / WorldFolderCheck::kMixedSaveJournal
                                    : std::filesystem::path(std::string(kSaveJournal) + ".aside");
        // Kept already by a set-aside cut before it was done: once is enough.
        if (Torvane::ReadWholeFile(wanted, WorldSaveRules::MaxJournalBytes()) == journal)
        {
            if (keptAs) *keptAs = wanted;
            return true;
        }
        const std::filesystem::path place = FreeName(wanted);
        std::error_code why;
        if (!Torvane::WriteFileAtomic(place, journal, std::cout, &why))
        {
            obstacles.push_back({place, why});
            return false;
        }
        if (keptAs) *keptAs = place;
        return true;
    };
    if (const auto unreachable = WorldFolderCheck::UnreachableWorldsFolder(kWorldsFolder))
    {
        Torvane::SaveTransaction::SetAsideOutcome outcome;
        outcome.result = Torvane::SaveTransaction::SetAsideOutcome::Result::Blocked;
        outcome.obstacles.push_back({unreachable->link, unreachable->reason});
        return outcome;
    }
    // A world whose folder is not there at all holds none of the save: it is not taken for
    // finished for that, and the journal is kept beside its place.
    return Torvane::SaveTransaction::SetAside(kSaveJournal, playersOwn, keep, std::cout,
                                              WorldSaveRules::MaxJournalBytes(), WorldSaveRules::Check,
                                              WorldSaveRules::LinkedPlaces(), !AbsentWorldOfUnfinishedSave());
}

std::optional<std::filesystem::path> World::AbsentWorldOfUnfinishedSave()
{
    return AbsentFolderOf(UnfinishedSaveWorld());
}

Torvane::SaveTransaction::Recovery World::FinishKeptSave(const std::filesystem::path& worldFolder,
                                                         std::vector<Torvane::SaveObstacle>* obstacles)
{
    const std::filesystem::path mark = worldFolder / WorldFolderCheck::kMixedSaveJournal;
    const std::string name = worldFolder.filename().string();
    const std::string worlds = std::string(WorldSaveRules::kWorldsFolder) + "/";
    // The journal names the world's files under the name it had then: it may have been renamed
    // since, its folder going with its mark.
    const auto relocate = [&](const Torvane::JournalEntry& entry) -> std::optional<std::string>
    {
        // The player's own files were finished when the save was set aside, and later saves may
        // have written them since: they are never written again from here.
        if (WorldSaveRules::IsPlayersFile(entry) || !entry.relative.starts_with(worlds)) return std::nullopt;
        const size_t inside = entry.relative.find('/', worlds.size());
        if (inside == std::string::npos) return std::nullopt;
        return worlds + name + entry.relative.substr(inside);
    };
    const Torvane::SaveTransaction::Recovery recovery = Torvane::SaveTransaction::FinishKept(
        mark, std::filesystem::path(kSaveJournal).parent_path(), relocate, std::cout,
        WorldSaveRules::MaxJournalBytes(), WorldSaveRules::Check, WorldSaveRules::LinkedPlaces(), obstacles);
    if (recovery == Torvane::SaveTransaction::Recovery::Finished)
        std::cout << "World " << name << " is one save again: its last save, set aside, is finished" << std::endl;
    return recovery;
}

std::string World::UnfinishedSaveWorld()
{
    const auto entries =
        Torvane::SaveTransaction::ReadEntries(kSaveJournal, WorldSaveRules::MaxJournalBytes());
    if (!entries) return {};
    return WorldSaveRules::WorldOf(*entries).value_or("");
}

Torvane::SaveTransaction World::NewSave()
{
    return Torvane::SaveTransaction(kSaveJournal, WorldSaveRules::Check, WorldSaveRules::LinkedPlaces());
}

bool World::Save(Torvane::SaveTransaction* save)
{
    // Only a world that finished loading (or is being created) holds the player's world.
    if (!ready && !creating)
    {
        std::cout << "World " << name << " was not loaded; it is not saved" << std::endl;
        return false;
    }
    if (!save)
    {
        // A save of this world's own cut short earlier (its files could not all be put in place)
        // is finished first: while it stands, nothing may be saved over it.
        FinishInterruptedSave(worldFolder);
        Torvane::SaveTransaction own = NewSave();
        const bool staged = Save(&own);
        return own.Commit() && staged;
    }
    // A save that holds a world is held to the rules its journal is replayed by.
    save->SetRules(WorldSaveRules::Check);

    bool ok = true;
    std::error_code ec;
    std::filesystem::create_directories(regionsFolder, ec);
    if (ec)
    {
        std::cout << "Failed to save World: " << name << " (" << regionsFolder.string() << ": "
                  << ec.message() << ")" << std::endl;
        ok = false;
    }
    // Only the chunks whose cells changed are written: every other slot keeps its bytes.
    for (Region& region : map.Regions())
    {
        const bool anyModified = store.HoldsAny(region) ||
                                 std::any_of(region.chunks.begin(), region.chunks.end(),
                                             [](const Chunk& c) { return c.modified; });
        // Loaded cells whose file has gone missing meanwhile exist only in memory: they make the
        // file anew.
        const bool orphaned =
            !anyModified &&
            std::any_of(region.chunks.begin(), region.chunks.end(),
                        [](const Chunk& c) { return c.loaded; }) &&
            !std::filesystem::exists(RegionStore::RegionPath(regionsFolder, region.rx, region.ry), ec);
        if ((anyModified || orphaned) && !store.SaveRegion(region, *save)) ok = false;
    }
    // A new world whose cells did not all reach the disk gets no header: without one the folder
    // is never taken for a playable world.
    if (creating && !ok) return false;
    // Regions that could not be staged keep their old slots: nothing of this save may land then.
    if (!ok) save->Spoil();

    if (player)
        if (const b2Body* body = player->GetBody())
            playerPosition = {body->GetPosition().x, body->GetPosition().y};
    WorldHeader header;
    header.width = static_cast<int32_t>(GetWidth());
    header.height = static_cast<int32_t>(GetHeight());
    header.seed = settings.seed;
    header.spawnPoint = spawnPoint;
    header.respawnPoint = respawnPoint;
    header.playerPosition = playerPosition;
    header.castleCell = settings.castleCell;
    header.creatorPoint = settings.creatorIslandCell;
    header.hadesDefeated = hadesDefeated;
    if (!save->Write(worldFolder / WorldHeader::kFileName, header.Encode())) ok = false;

    if (!interactables->Save(worldFolder.string(), save)) ok = false;
    // A refused file of drops that could not be set aside is never written over.
    if (!groundItemsKept && !save->Write(worldFolder / GroundItems::kFileName, GroundItems::Encode(*entities)))
        ok = false;
    return ok;
}

const sf::Image& World::MapPicture()
{
    sf::Image& picture = map.Picture();
    if (picture.getSize().x != 0 || GetWidth() == 0) return picture;
    picture.create(GetWidth(), GetHeight(), kBlankMap);
    for (Region& region : map.Regions())
        for (Chunk& chunk : region.chunks)
        {
            if (chunk.loaded)
                chunk.PaintMap(picture);
            else if (chunk.seen)
            {
                // A chunk that came and went this play shows as it left: its slot holds what it held.
                Chunk copy(chunk.cx, chunk.cy, services.blocks);
                copy.generated = chunk.generated;
                if (store.ReadChunk(copy, picture)) copy.Unload(picture);
            }
        }
    return picture;
}
