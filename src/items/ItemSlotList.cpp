#include "ItemSlotList.h"

#include "Item.h"
#include "Weapon.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

namespace
{
constexpr int kSpellCount = 4;

bool CarriesSpells(const Magie& staff)
{
    for (bool flag : staff.spellFlags)
        if (flag) return true;
    return false;
}

Json::Value SpellsOf(const Magie& staff)
{
    Json::Value ids(Json::arrayValue);
    for (int id = 1; id <= kSpellCount; ++id)
        if (staff.spellFlags[id]) ids.append(id);
    return ids;
}

// A "spells" member that is not a list of known ids is ignored rather than refusing the staff.
void RestoreSpells(const Json::Value& entry, Item& item)
{
    auto* staff = dynamic_cast<Magie*>(&item);
    if (!staff || !entry.isMember("spells") || !entry["spells"].isArray()) return;
    staff->spellFlags[0] = true;
    for (const Json::Value& id : entry["spells"])
        if (id.isInt() && id.asInt() >= 1 && id.asInt() <= kSpellCount) staff->spellFlags[id.asInt()] = true;
}
} // namespace

Json::Value ItemSlotList::EntryOf(const Item* item)
{
    Json::Value entry(Json::objectValue);
    entry["itemName"] = item ? item->name : std::string();
    entry["quantity"] = item ? item->quantity : 0;
    if (const auto* staff = dynamic_cast<const Magie*>(item); staff && CarriesSpells(*staff))
        entry["spells"] = SpellsOf(*staff);
    return entry;
}

Json::Value ItemSlotList::ToJson(const std::vector<Item*>& slots)
{
    Json::Value list(Json::arrayValue);
    for (const Item* item : slots)
        list.append(EntryOf(item));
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
    Json::CharReaderBuilder builder;
    // Anything after the document means the file is not what was written.
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &document, &errors))
    {
        // JsonCpp's message spans lines; the first says where the text went wrong.
        error = errors.substr(0, errors.find('\n'));
        return false;
    }
    return true;
}

ItemSlotList::EntryResult ItemSlotList::ReadEntry(const Json::Value& entry, Item*& slot)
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
    if (slot || !Item::AddToSlot(slot, itemName, count)) return EntryResult::Refused;
    RestoreSpells(entry, *slot);
    return EntryResult::Restored;
}
