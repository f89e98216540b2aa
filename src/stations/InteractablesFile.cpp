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

// What reading an entry ran into that is worth keeping the file for.
struct ReadProblems
{
    int count = 0;
    void Add(int n = 1) { count += n; }
};

// Whether a slot entry names a stack (or is too broken to tell): leaving it out would lose items.
bool MayHoldStack(const Json::Value& entry)
{
    if (!entry.isObject()) return true;
    const Json::Value& name = entry["itemName"];
    if (name.isNull() || (name.isString() && name.asString().empty())) return false;
    const Json::Value& quantity = entry["quantity"];
    return !quantity.isNull() && !(quantity.isInt() && quantity.asInt() < 1);
}

// One slot from a slot object.
void LoadSingleSlot(const ItemRegistry& catalogue, const Json::Value& entry, ItemStack& slot, ReadProblems& problems)
{
    const ItemSlotList::EntryResult result = ItemSlotList::ReadEntry(catalogue, entry, slot);
    if (result == ItemSlotList::EntryResult::Malformed || result == ItemSlotList::EntryResult::Refused)
        problems.Add();
}

// A string, bool or integer member; a member of another type counts as a problem and reads as
// the default.
std::string StringMember(const Json::Value& entry, const char* key, ReadProblems& problems)
{
    const Json::Value& value = entry[key];
    if (value.isString()) return value.asString();
    if (!value.isNull()) problems.Add();
    return std::string();
}

bool BoolMember(const Json::Value& entry, const char* key, ReadProblems& problems)
{
    const Json::Value& value = entry[key];
    if (value.isBool()) return value.asBool();
    if (!value.isNull()) problems.Add();
    return false;
}

int32_t IntMember(const Json::Value& entry, const char* key, ReadProblems& problems)
{
    const Json::Value& value = entry[key];
    if (value.isInt()) return value.asInt();
    if (!value.isNull()) problems.Add();
    return 0;
}
} // namespace

Json::Value InteractableStore::SlotsToJson(const std::vector<ItemStack>& slots)
{
    return ItemSlotList::ToJson(slots);
}

int InteractableStore::LoadSlots(const ItemRegistry& catalogue, SlotList& slots, const Json::Value& list)
{
    slots.Grow(slots.Size());
    if (!list.isArray()) return list.isNull() ? 0 : 1;
    int problems = 0;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& entry = list[i];
        if (i >= slots.Size())
        {
            // The station has no slot for it: a stack there cannot be kept.
            if (MayHoldStack(entry)) ++problems;
            continue;
        }
        if (!slots.items[i].Empty()) continue; // never replaces what a slot already holds
        switch (ItemSlotList::ReadEntry(catalogue, entry, slots.items[i]))
        {
        case ItemSlotList::EntryResult::Restored:
            break;
        case ItemSlotList::EntryResult::Malformed:
        case ItemSlotList::EntryResult::Refused:
            ++problems;
            break;
        default:
            break;
        }
    }
    return problems;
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
        if (!Torvane::SetAsideBadFile(path)) fileProtected = true;
    }
}

void InteractableStore::LoadFile(Inventory* inventory, const std::string& worldFolder)
{
    const std::string path = FilePath(worldFolder);
    const auto refuse = [&](const std::string& line)
    {
        std::cout << line << std::endl;
        if (!Torvane::SetAsideBadFile(path)) fileProtected = true;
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

    ReadProblems problems;
    for (const char* section : kSections)
    {
        if (!root.isMember(section)) continue;
        const std::string kind = section;
        for (const Json::Value& entry : root[section])
        {
            if (!entry.isObject())
            {
                problems.Add();
                continue;
            }
            // An entry without a whole position names no cell: it is passed over.
            const Json::Value& position = entry["position"];
            if (position.isNull()) continue;
            if (!position.isObject())
            {
                problems.Add();
                continue;
            }
            if (!position.isMember("x") || !position.isMember("y")) continue;
            if (!position["x"].isUInt() || !position["y"].isUInt())
            {
                problems.Add();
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
                    problems.Add();
                    continue;
                }
                const int count =
                    static_cast<int>(std::min<Json::ArrayIndex>(items.size(), Chest::kMaxSlots));
                AddChest(x, y, count, inventory);
                auto* chest = FindAs<Chest>(x, y);
                chest->Open();
                for (Json::ArrayIndex i = 0; i < items.size(); ++i)
                {
                    if (i >= chest->slots.Size())
                    {
                        if (MayHoldStack(items[i])) problems.Add();
                        continue;
                    }
                    const ItemSlotList::EntryResult result =
                        ItemSlotList::ReadEntry(services.items, items[i], chest->slots.items[i]);
                    if (result == ItemSlotList::EntryResult::Malformed ||
                        result == ItemSlotList::EntryResult::Refused)
                        problems.Add();
                }
            }
            else if (kind == "furnaces")
            {
                AddFurnace(x, y, 5, inventory);
                auto* furnace = FindAs<Furnace>(x, y);
                furnace->Open();
                problems.Add(
                    LoadSlots(services.items, furnace->preCombustion, entry["preCombustion"]));
                problems.Add(LoadSlots(services.items, furnace->combustion, entry["combustion"]));
                problems.Add(
                    LoadSlots(services.items, furnace->postCombustion, entry["postCombustion"]));
                problems.Add(LoadSlots(services.items, furnace->coal, entry["coal"]));
                const Json::Value& progress = entry["progress"];
                if (progress.isArray())
                    for (Json::ArrayIndex i = 0; i < progress.size() && i < furnace->combustion.Size(); ++i)
                    {
                        ItemStack& stack = furnace->combustion.items[i];
                        if (!stack.Empty() && progress[i].isNumeric() && progress[i].asFloat() >= 0.f)
                            stack.smeltProgress = progress[i].asFloat();
                    }
            }
            else if (kind == "moldMaker")
            {
                AddMoldMaker(x, y, inventory);
                auto* mold = FindAs<MoldMaker>(x, y);
                mold->Open();
                if (entry.isMember("startSlot"))
                    LoadSingleSlot(services.items, entry["startSlot"], mold->startSlot, problems);
                if (entry.isMember("resultSlot"))
                    LoadSingleSlot(services.items, entry["resultSlot"], mold->resultSlot, problems);
            }
            else if (kind == "warp")
            {
                AddWarp(x, y);
                auto* warp = FindAs<Warp>(x, y);
                warp->name = StringMember(entry, "name", problems);
                warp->discover = BoolMember(entry, "discover", problems);
                warp->placed = BoolMember(entry, "placed", problems);
                warp->cell = StationCell{x, y};
            }
            else if (kind == "xpDropper")
            {
                AddXpDropper(x, y);
                FindAs<XpDropper>(x, y)->amount = IntMember(entry, "amount", problems);
            }
            else if (kind == "itemDropper")
            {
                AddItemDropper(x, y);
                auto* dropper = FindAs<ItemDropper>(x, y);
                dropper->itemName = StringMember(entry, "name", problems);
                dropper->amount = IntMember(entry, "amount", problems);
            }
            else if (kind == "spawner")
            {
                AddSpawner(x, y);
                FindAs<Spawner>(x, y)->mobName = StringMember(entry, "name", problems);
            }
            else if (kind == "magicAltar")
            {
                AddMagicAltar(x, y, inventory);
                auto* altar = FindAs<MagiqueModule>(x, y);
                altar->Open();
                if (entry.isMember("slot"))
                    LoadSingleSlot(services.items, entry["slot"], altar->slot, problems);
                altar->MarksFromSlot();
            }
        }
    }
    if (problems.count > 0)
        refuse("Skipped " + std::to_string(problems.count) + " unreadable entries of " + path);
}
