// "all_interactables.json": every station and marker of a world, in eight lists keyed by class.
// Each entry holds its cell as "position" {"x", "y"} and the class's own members; slot lists use
// the item slot-list form. The file is written whole beside the old one and renamed over it.
//
// Reading trusts nothing: a file that is not a JSON object of lists is refused whole; an entry or
// slot that cannot be read is skipped. Either way the file is moved aside as
// "all_interactables.json.bad" before anything can be saved over it, so what the player had is
// kept.
#include "stations/InteractableStore.h"

#include "engine/JsonText.h"
#include "engine/SafeFile.h"
#include "items/Item.h"
#include "items/ItemSlotList.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/SlotList.h"
#include "stations/Warp.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>

namespace
{
// Every station of a world with its slots: tens of thousands of full chests fit in this.
constexpr uintmax_t kMaxFileBytes = Torvane::kMaxSaveFileBytes;
// The eight lists, in the order they are read.
constexpr const char* kSections[] = {"chests",    "furnaces",    "moldMaker", "warp",
                                     "xpDropper", "itemDropper", "spawner",   "magicAltar"};

std::string FilePath(const std::string& worldFolder)
{
    return worldFolder + "/" + InteractableStore::kFileName;
}

Json::Value PositionOf(const TilePos& key)
{
    Json::Value position(Json::objectValue);
    position["x"] = static_cast<Json::UInt>(key.x);
    position["y"] = static_cast<Json::UInt>(key.y);
    return position;
}

// Whether a slot entry names a stack (or is too broken to tell): leaving it out would lose items.
bool MayHoldStack(const Json::Value& entry)
{
    if (!entry.isObject()) return true;
    const Json::Value& name = entry["itemName"];
    if (name.isNull() || (name.isString() && name.asString().empty())) return false;
    const Json::Value& quantity = entry["quantity"];
    return !quantity.isNull() && !(quantity.isInt() && quantity.asInt() < 1);
}

using Findings = InteractableStore::ReadFindings;

// One slot from a slot object at `where` in the file.
void LoadSingleSlot(const ItemRegistry& catalogue, const Json::Value& entry, ItemStack& slot,
                    const std::string& where, Findings& findings)
{
    bool mended = false;
    const ItemSlotList::EntryResult result = ItemSlotList::ReadEntry(catalogue, entry, slot, &mended);
    if (result == ItemSlotList::EntryResult::Malformed || result == ItemSlotList::EntryResult::Refused)
        findings.leftOut.push_back(where);
    if (mended) findings.repaired.push_back(where + ".spells");
}

// A string, bool or integer member; a member of another type is left out and reads as the
// default.
std::string StringMember(const Json::Value& entry, const char* key, const std::string& where,
                         Findings& findings)
{
    const Json::Value& value = entry[key];
    if (value.isString()) return value.asString();
    if (!value.isNull()) findings.leftOut.push_back(where + "." + key);
    return std::string();
}

bool BoolMember(const Json::Value& entry, const char* key, const std::string& where, Findings& findings)
{
    const Json::Value& value = entry[key];
    if (value.isBool()) return value.asBool();
    if (!value.isNull()) findings.leftOut.push_back(where + "." + key);
    return false;
}

// A count the game makes of nothing or more: below nothing reads as nothing.
int32_t AmountMember(const Json::Value& entry, const char* key, const std::string& where, Findings& findings)
{
    const Json::Value& value = entry[key];
    if (!value.isInt())
    {
        if (!value.isNull()) findings.leftOut.push_back(where + "." + key);
        return 0;
    }
    if (value.asInt() >= 0) return value.asInt();
    findings.repaired.push_back(where + "." + key);
    return 0;
}
} // namespace

Json::Value InteractableStore::SlotsToJson(const std::vector<ItemStack>& slots)
{
    return ItemSlotList::ToJson(slots);
}

void InteractableStore::LoadSlots(const ItemRegistry& catalogue, SlotList& slots, const Json::Value& list,
                                  const std::string& where, ReadFindings& findings)
{
    slots.Grow(slots.Size());
    if (!list.isArray())
    {
        if (!list.isNull()) findings.leftOut.push_back(where);
        return;
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& entry = list[i];
        const std::string slot = where + "[" + std::to_string(i) + "]";
        if (i >= slots.Size())
        {
            // The station has no slot for it: a stack there cannot be kept.
            if (MayHoldStack(entry)) findings.leftOut.push_back(slot);
            continue;
        }
        if (!slots.items[i].Empty()) continue; // never replaces what a slot already holds
        LoadSingleSlot(catalogue, entry, slots.items[i], slot, findings);
    }
}

bool InteractableStore::Save(const std::string& worldFolder, Torvane::SaveTransaction* save)
{
    const std::string path = FilePath(worldFolder);
    if (fileProtected)
    {
        std::cout << "Not saving over the unreadable file " << path << std::endl;
        return false;
    }

    Json::Value root(Json::objectValue);
    for (const char* section : kSections)
        root[section] = Json::Value(Json::arrayValue);

    for (const auto& [key, station] : map)
    {
        Json::Value entry(Json::objectValue);
        entry["position"] = PositionOf(key);
        if (const auto* chest = dynamic_cast<const Chest*>(station.get()))
        {
            entry["items"] = SlotsToJson(chest->slots.items);
            root["chests"].append(entry);
        }
        else if (const auto* furnace = dynamic_cast<const Furnace*>(station.get()))
        {
            entry["preCombustion"] = SlotsToJson(furnace->preCombustion.items);
            entry["combustion"] = SlotsToJson(furnace->combustion.items);
            entry["postCombustion"] = SlotsToJson(furnace->postCombustion.items);
            entry["coal"] = SlotsToJson(furnace->coal.items);
            // How far each combustion slot is toward its next item.
            Json::Value progress(Json::arrayValue);
            for (size_t i = 0; i < Furnace::kCombustionSlots; ++i)
                progress.append(i < furnace->combustion.Size()
                                    ? static_cast<double>(furnace->combustion.items[i].smeltProgress)
                                    : 0.0);
            entry["progress"] = progress;
            root["furnaces"].append(entry);
        }
        else if (const auto* mold = dynamic_cast<const MoldMaker*>(station.get()))
        {
            entry["startSlot"] = ItemSlotList::EntryOf(mold->startSlot);
            entry["resultSlot"] = ItemSlotList::EntryOf(mold->resultSlot);
            root["moldMaker"].append(entry);
        }
        else if (const auto* warp = dynamic_cast<const Warp*>(station.get()))
        {
            entry["name"] = warp->name;
            entry["discover"] = warp->discover;
            entry["placed"] = warp->placed;
            root["warp"].append(entry);
        }
        else if (const auto* xp = dynamic_cast<const XpDropper*>(station.get()))
        {
            entry["amount"] = xp->amount;
            root["xpDropper"].append(entry);
        }
        else if (const auto* dropper = dynamic_cast<const ItemDropper*>(station.get()))
        {
            entry["name"] = dropper->itemName;
            entry["amount"] = dropper->amount;
            root["itemDropper"].append(entry);
        }
        else if (const auto* spawner = dynamic_cast<const Spawner*>(station.get()))
        {
            entry["name"] = spawner->mobName;
            root["spawner"].append(entry);
        }
        else if (const auto* altar = dynamic_cast<const MagiqueModule*>(station.get()))
        {
            entry["slot"] = ItemSlotList::EntryOf(altar->slot);
            root["magicAltar"].append(entry);
        }
        else
        {
            std::cout << "Invalid interactable " << std::endl;
        }
    }

    std::error_code ec;
    if (!worldFolder.empty()) std::filesystem::create_directories(worldFolder, ec);
    if (ec || !Torvane::SaveFile(save, path, ItemSlotList::ToText(root)))
    {
        std::cerr << "Error: Unable to open file for saving chests!" << std::endl;
        return false;
    }
    return true;
}

void InteractableStore::Load(Inventory* inventory, const std::string& worldFolder)
{
    loadNotes.clear();
    // A value of a kind the reading did not expect must cost the player nothing: the stations
    // read so far are dropped and the file is refused whole, like any other damaged file.
    std::string error;
    if (!Torvane::ReadJsonValues([&] { LoadFile(inventory, worldFolder); }, error))
    {
        map.clear();
        furnacesKnown = false;
        open = false;
        const std::string path = FilePath(worldFolder);
        std::cout << "Refused interactable save file " << path << ": " << error << std::endl;
        loadNotes.clear();
        const bool setAside = Torvane::SetAsideBadFile(path);
        if (!setAside) fileProtected = true;
        loadNotes.push_back({path, Torvane::FileNote::Action::Refused, setAside, {}});
    }
}

void InteractableStore::LoadFile(Inventory* inventory, const std::string& worldFolder)
{
    const std::string path = FilePath(worldFolder);
    const auto setAside = [&](const std::string& line)
    {
        std::cout << line << std::endl;
        const bool moved = Torvane::SetAsideBadFile(path);
        if (!moved) fileProtected = true;
        return moved;
    };
    const auto refuse = [&](const std::string& line) {
        loadNotes.push_back({path, Torvane::FileNote::Action::Refused, setAside(line), {}});
    };

    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && !ec)
    {
        std::cerr << "No interactable save file found at " << path << std::endl;
        return;
    }
    Torvane::ReadFailure failure = Torvane::ReadFailure::None;
    const std::optional<std::string> text = Torvane::ReadWholeFile(path, kMaxFileBytes, &failure);
    if (!text)
    {
        refuse("Failed to read interactable save file " + path + ": " + Torvane::DescribeReadFailure(failure));
        return;
    }
    Json::Value root;
    std::string error;
    if (!ItemSlotList::Parse(*text, root, error))
    {
        refuse("Refused interactable save file " + path + ": not valid JSON (" + error + ")");
        return;
    }
    if (!root.isObject())
    {
        refuse("Refused interactable save file " + path + ": not an object of station lists");
        return;
    }
    for (const char* section : kSections)
    {
        if (root.isMember(section) && !root[section].isArray())
        {
            refuse("Refused interactable save file " + path + ": \"" + section + "\" is not a list");
            return;
        }
    }

    // What could not be read is left out (and kept in the set-aside file); numbers the game never
    // writes are brought back into its range.
    ReadFindings findings;
    for (const char* section : kSections)
    {
        if (!root.isMember(section)) continue;
        const std::string kind = section;
        for (Json::ArrayIndex n = 0; n < root[section].size(); ++n)
        {
            const Json::Value& entry = root[section][n];
            const std::string where = kind + "[" + std::to_string(n) + "]";
            if (!entry.isObject())
            {
                findings.leftOut.push_back(where);
                continue;
            }
            // An entry without a whole position names no cell: it is passed over.
            const Json::Value& position = entry["position"];
            if (position.isNull()) continue;
            if (!position.isObject())
            {
                findings.leftOut.push_back(where);
                continue;
            }
            if (!position.isMember("x") || !position.isMember("y")) continue;
            // A station stands on a cell of the world, which a cell key of 16 bits can name.
            if (!position["x"].isUInt() || !position["y"].isUInt() ||
                !CellInWorld(position["x"].asUInt(), position["y"].asUInt()))
            {
                findings.leftOut.push_back(where);
                continue;
            }
            const auto x = static_cast<int32_t>(position["x"].asUInt());
            const auto y = static_cast<int32_t>(position["y"].asUInt());

            if (kind == "chests")
            {
                const Json::Value& items = entry["items"];
                if (items.isNull()) continue;
                if (!items.isArray())
                {
                    findings.leftOut.push_back(where);
                    continue;
                }
                const int count =
                    static_cast<int>(std::min<Json::ArrayIndex>(items.size(), Chest::kMaxSlots));
                AddChest(x, y, count, inventory);
                auto* chest = FindAs<Chest>(x, y);
                chest->Open();
                LoadSlots(services.items, chest->slots, items, where + ".items", findings);
            }
            else if (kind == "furnaces")
            {
                AddFurnace(x, y, 5, inventory);
                auto* furnace = FindAs<Furnace>(x, y);
                furnace->Open();
                LoadSlots(services.items, furnace->preCombustion, entry["preCombustion"],
                          where + ".preCombustion", findings);
                LoadSlots(services.items, furnace->combustion, entry["combustion"], where + ".combustion",
                          findings);
                LoadSlots(services.items, furnace->postCombustion, entry["postCombustion"],
                          where + ".postCombustion", findings);
                LoadSlots(services.items, furnace->coal, entry["coal"], where + ".coal", findings);
                // How far each stack is toward its next item: some time, never less than none.
                // Anything else starts the item again.
                const Json::Value& progress = entry["progress"];
                if (!progress.isNull() && !progress.isArray())
                    findings.repaired.push_back(where + ".progress");
                if (progress.isArray())
                    for (Json::ArrayIndex i = 0; i < progress.size() && i < furnace->combustion.Size(); ++i)
                    {
                        ItemStack& stack = furnace->combustion.items[i];
                        if (stack.Empty()) continue;
                        const float seconds = progress[i].isNumeric() ? progress[i].asFloat() : -1.0f;
                        if (std::isfinite(seconds) && seconds >= 0.0f)
                            stack.smeltProgress = seconds;
                        else if (!progress[i].isNull())
                            findings.repaired.push_back(where + ".progress[" + std::to_string(i) + "]");
                    }
            }
            else if (kind == "moldMaker")
            {
                AddMoldMaker(x, y, inventory);
                auto* mold = FindAs<MoldMaker>(x, y);
                mold->Open();
                if (entry.isMember("startSlot"))
                    LoadSingleSlot(services.items, entry["startSlot"], mold->startSlot, where + ".startSlot",
                                   findings);
                if (entry.isMember("resultSlot"))
                    LoadSingleSlot(services.items, entry["resultSlot"], mold->resultSlot,
                                   where + ".resultSlot", findings);
            }
            else if (kind == "warp")
            {
                AddWarp(x, y);
                auto* warp = FindAs<Warp>(x, y);
                warp->name = StringMember(entry, "name", where, findings);
                warp->discover = BoolMember(entry, "discover", where, findings);
                warp->placed = BoolMember(entry, "placed", where, findings);
                warp->cell = StationCell{x, y};
            }
            else if (kind == "xpDropper")
            {
                AddXpDropper(x, y);
                FindAs<XpDropper>(x, y)->amount = AmountMember(entry, "amount", where, findings);
            }
            else if (kind == "itemDropper")
            {
                AddItemDropper(x, y);
                auto* dropper = FindAs<ItemDropper>(x, y);
                dropper->itemName = StringMember(entry, "name", where, findings);
                dropper->amount = AmountMember(entry, "amount", where, findings);
            }
            else if (kind == "spawner")
            {
                AddSpawner(x, y);
                FindAs<Spawner>(x, y)->mobName = StringMember(entry, "name", where, findings);
            }
            else if (kind == "magicAltar")
            {
                AddMagicAltar(x, y, inventory);
                auto* altar = FindAs<MagiqueModule>(x, y);
                altar->Open();
                if (entry.isMember("slot"))
                    LoadSingleSlot(services.items, entry["slot"], altar->slot, where + ".slot", findings);
                altar->MarksFromSlot();
            }
        }
    }
    if (!findings.leftOut.empty())
    {
        const bool moved =
            setAside("Skipped " + std::to_string(findings.leftOut.size()) + " unreadable entries of " + path);
        loadNotes.push_back({path, Torvane::FileNote::Action::PartlyRead, moved, findings.leftOut});
    }
    if (!findings.repaired.empty())
    {
        std::cout << "Repaired out-of-range values in interactable save file " << path << ":";
        for (const std::string& what : findings.repaired)
            std::cout << " " << what;
        std::cout << std::endl;
        loadNotes.push_back({path, Torvane::FileNote::Action::Repaired, false, findings.repaired});
    }
}

bool InteractableStore::CellInWorld(uint64_t x, uint64_t y) const
{
    // Keys keep 16 bits; a world is at most as wide and as tall.
    if (x > UINT16_MAX || y > UINT16_MAX) return false;
    return (worldWidth == 0 || x < worldWidth) && (worldHeight == 0 || y < worldHeight);
}
