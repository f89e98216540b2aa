#include "ItemSlotList.h"

#include "Weapon.h"

#include "engine/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

namespace
{
constexpr int kSpellCount = SpellSet::kSpellCount;

bool CarriesSpells(const ItemStack& stack)
{
    if (!stack.spells || !stack.As<Magie>()) return false;
    for (bool flag : stack.spells->flags)
        if (flag) return true;
    return false;
}

Json::Value SpellsOf(const SpellSet& spells)
{
    Json::Value ids(Json::arrayValue);
    for (int id = 1; id <= kSpellCount; ++id)
        if (spells.flags[id]) ids.append(id);
    return ids;
}

bool IsSpellId(const Json::Value& id)
{
    return id.isInt() && id.asInt() >= 1 && id.asInt() <= kSpellCount;
}

// A "spells" member that is not a list of known ids is ignored rather than refusing the staff;
// `mended` is set when anything of the spells was not what the game writes and was left out.
void RestoreSpells(const Json::Value& entry, ItemStack& stack, bool& mended)
{
    const bool listed = entry.isMember("spells");
    const bool chose = entry.isMember("spell");
    // On anything but a staff they are members it does not know, ignored like any other.
    if (!stack.As<Magie>() || (!listed && !chose)) return;
    // A chosen spell comes with the list it was chosen from.
    if (!listed || !entry["spells"].isArray())
    {
        mended = true;
        return;
    }
    SpellSet spells = stack.spells.value_or(SpellSet());
    spells.flags[0] = true;
    for (const Json::Value& id : entry["spells"])
    {
        if (IsSpellId(id))
            spells.flags[id.asInt()] = true;
        else
            mended = true;
    }
    const Json::Value& chosen = entry["spell"];
    if (chose && IsSpellId(chosen))
        spells.selected = chosen.asInt() - 1;
    else if (chose)
        mended = true;
    stack.spells = spells;
}
} // namespace

Json::Value ItemSlotList::EntryOf(const ItemStack& stack)
{
    Json::Value entry(Json::objectValue);
    entry["itemName"] = stack.Name();
    entry["quantity"] = stack.Empty() ? 0 : stack.count;
    if (CarriesSpells(stack))
    {
        entry["spells"] = SpellsOf(*stack.spells);
        const int32_t chosen = stack.spells->selected;
        if (chosen >= 0 && chosen < kSpellCount) entry["spell"] = chosen + 1;
    }
    return entry;
}

Json::Value ItemSlotList::ToJson(const std::vector<ItemStack>& slots)
{
    Json::Value list(Json::arrayValue);
    for (const ItemStack& stack : slots)
        list.append(EntryOf(stack));
    return list;
}

std::string ItemSlotList::ToText(const Json::Value& document)
{
    // The builder's defaults are the on-disk layout; spelt out so that a newer JsonCpp with other
    // defaults cannot change the files.
    Json::StreamWriterBuilder builder;
    builder["commentStyle"] = "All";
    builder["indentation"] = "\t";
    builder["enableYAMLCompatibility"] = false;
    builder["dropNullPlaceholders"] = false;
    builder["useSpecialFloats"] = false;
    builder["emitUTF8"] = false;
    builder["precision"] = 17;
    builder["precisionType"] = "significant";
    return Json::writeString(builder, document);
}

bool ItemSlotList::Parse(const std::string& text, Json::Value& document, std::string& error)
{
    // Anything after the document means the file is not what was written.
    return Torvane::ParseJson(text, document, error, Torvane::JsonTail::Blanks);
}

ItemSlotList::EntryResult ItemSlotList::ReadEntry(const ItemRegistry& items, const Json::Value& entry,
                                                  ItemStack& slot, bool* mended)
{
    if (!entry.isObject()) return EntryResult::Malformed;
    const Json::Value& name = entry["itemName"];
    const Json::Value& quantity = entry["quantity"];
    // A missing member reads as "" or 0.
    if (!name.isNull() && !name.isString()) return EntryResult::Malformed;
    if (!quantity.isNull() && !quantity.isInt()) return EntryResult::Malformed;
    const std::string itemName = name.isString() ? name.asString() : std::string();
    if (itemName.empty()) return EntryResult::Empty;
    const int count = quantity.isInt() ? quantity.asInt() : 0;
    if (count < 1) return EntryResult::CountBelowOne;
    if (!slot.Empty() || !slot.Add(items, itemName, count)) return EntryResult::Refused;
    bool spellsMended = false;
    RestoreSpells(entry, slot, spellsMended);
    if (mended) *mended = spellsMended;
    return EntryResult::Restored;
}
