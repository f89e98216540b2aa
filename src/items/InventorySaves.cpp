// The inventory's three slot-list files. A file that cannot be trusted is refused whole with one
// line naming it and moved aside as "<name>.bad", so that the empty slots the game goes on with
// are never saved over what the player had.
#include "Inventory.h"

#include "ItemSlotList.h"
#include "engine/SafeFile.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

namespace
{
// A slot list holds one small object per slot (a name, a count, a staff's spells): a list far
// larger than that many can hold is refused unread.
uintmax_t MaxSlotFileBytes(size_t slots)
{
    return (static_cast<uintmax_t>(slots) + 1) * (16u << 10);
}
std::filesystem::path Key(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal();
}
} // namespace

bool Inventory::SaveInventory(const std::string& path, Torvane::SaveTransaction* save)
{
    return SaveSlotFile(path, inventorySlots, save);
}

bool Inventory::SaveHotbar(const std::string& path, Torvane::SaveTransaction* save)
{
    return SaveSlotFile(path, hotbarSlots, save);
}

bool Inventory::SaveArmor(const std::string& path, Torvane::SaveTransaction* save)
{
    std::vector<ItemStack> slots = armorSlots;
    slots.push_back(lanternSlot);
    return SaveSlotFile(path, slots, save);
}

bool Inventory::SaveCrafting(const std::string& path, const std::vector<ItemStack>& grid,
                             Torvane::SaveTransaction* save)
{
    std::vector<ItemStack> slots = grid;
    slots.push_back(heldStack);
    return SaveSlotFile(path, slots, save);
}

void Inventory::LoadCrafting(const std::string& path, std::vector<ItemStack>& grid)
{
    std::vector<ItemStack*> slots;
    for (ItemStack& slot : grid)
        slots.push_back(&slot);
    slots.push_back(&heldStack);
    LoadSlotFile(path, slots, false);
}

void Inventory::LoadInventory(const std::string& path)
{
    LoadSlotFile(path, InventoryFileSlots(), false);
}

void Inventory::LoadHotbar(const std::string& path)
{
    LoadSlotFile(path, HotbarFileSlots(), false);
}

void Inventory::LoadArmor(const std::string& path)
{
    LoadSlotFile(path, ArmorFileSlots(), true);
}

bool Inventory::SaveSlotFile(const std::string& path, const std::vector<ItemStack>& slots,
                             Torvane::SaveTransaction* save)
{
    const std::filesystem::path file(path);
    if (!Torvane::MayWriteSaveFile(file, protectedFiles.count(Key(path)) > 0, std::cout)) return false;
    return Torvane::SaveFile(save, file, ItemSlotList::ToText(ItemSlotList::ToJson(slots)));
}

bool Inventory::SetFileAside(const std::string& path, const std::string& line, bool toStderr)
{
    (toStderr ? std::cerr : std::cout) << line << std::endl;
    if (Torvane::SetAsideBadFile(path)) return true;
    protectedFiles.insert(Key(path));
    return false;
}

void Inventory::RefuseFile(const std::string& path, const std::string& line, bool toStderr)
{
    const bool setAside = SetFileAside(path, line, toStderr);
    loadNotes.push_back({path, Torvane::FileNote::Action::Refused, setAside, {}});
}

void Inventory::LoadSlotFile(const std::string& path, const std::vector<ItemStack*>& slots, bool armourFile)
{
    Torvane::ReadFailure failure = Torvane::ReadFailure::None;
    const std::optional<std::string> text = Torvane::ReadWholeFile(path, MaxSlotFileBytes(slots.size()), &failure);
    if (!text)
    {
        if (failure == Torvane::ReadFailure::Missing)
            std::cout << "No saved slots in " << path << ", the slots start empty" << std::endl;
        else
            RefuseFile(path,
                       "Failed to read slot list " + path + ": " + Torvane::DescribeReadFailure(failure));
        return;
    }

    Json::Value document;
    std::string error;
    if (!ItemSlotList::Parse(*text, document, error))
    {
        RefuseFile(path, "Refused slot list " + path + ": not valid JSON (" + error + ")");
        return;
    }
    if (!document.isArray())
    {
        RefuseFile(path, "Refused slot list " + path + ": not a list of slots");
        return;
    }
    if (slots.empty() || document.size() != slots.size())
    {
        if (armourFile)
            RefuseFile(path, "Erreur : Taille de sauvegarde invalide ! " + path, true);
        else
            RefuseFile(path, "Refused slot list " + path + ": " + std::to_string(document.size()) +
                                 " entries instead of " + std::to_string(slots.size()));
        return;
    }

    // The entries that restored nothing (for the log); of them, those that named a stack that
    // cannot be rebuilt, which are kept in the set-aside copy (a count below 1 held nothing: its
    // slot stays empty); and the staffs whose spells were not what the game writes.
    std::ostringstream skipped;
    std::vector<std::string> leftOut, repaired;
    for (Json::ArrayIndex i = 0; i < document.size(); ++i)
    {
        ItemStack& slot = *slots[i];
        if (!slot.Empty()) // a loaded file never replaces what a slot already holds
            continue;
        bool mended = false;
        const ItemSlotList::EntryResult result = ItemSlotList::ReadEntry(*items, document[i], slot, &mended);
        const std::string entry = "[" + std::to_string(i) + "]";
        if (mended) repaired.push_back(entry + ".spells");
        if (result == ItemSlotList::EntryResult::Empty || result == ItemSlotList::EntryResult::Restored)
            continue;
        skipped << (skipped.tellp() > 0 ? ", " : "") << i;
        if (result != ItemSlotList::EntryResult::CountBelowOne) leftOut.push_back(entry);
    }
    if (skipped.tellp() > 0)
    {
        const std::string line = "Skipped unreadable entries " + skipped.str() + " of slot list " + path;
        if (!leftOut.empty())
            loadNotes.push_back(
                {path, Torvane::FileNote::Action::PartlyRead, SetFileAside(path, line, false), leftOut});
        else
            std::cout << line << std::endl;
    }
    if (!repaired.empty())
    {
        std::cout << "Repaired out-of-range values in slot list " << path << ":";
        for (const std::string& what : repaired)
            std::cout << " " << what;
        std::cout << std::endl;
        loadNotes.push_back({path, Torvane::FileNote::Action::Repaired, false, repaired});
    }
}
