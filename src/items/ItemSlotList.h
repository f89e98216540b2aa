#pragma once
// The one JSON form of a list of item slots on disk, shared by the inventory files and the
// stations' slot lists: an array with one object per slot, in slot order,
//   {"itemName": <registry name>, "quantity": <count>}     an empty slot is "" and 0
// and, for a magic staff that carries spells, a third member "spells": the ids (1-4) of the spells
// the magic altar gave it, with a fourth "spell": the id of the one chosen on the spell wheel, when
// one is. Readers ignore members they do not know.
#include "ItemStack.h"

#include <json/value.h>

#include <string>
#include <vector>

class ItemSlotList
{
public:
    // The entry of one slot.
    static Json::Value EntryOf(const ItemStack& stack);
    // The array of a whole slot list.
    static Json::Value ToJson(const std::vector<ItemStack>& slots);
    // A document as it is written on disk: tab indentation, keys in order, " : " between key and
    // value, no line feed after the last line.
    static std::string ToText(const Json::Value& document);

    // Parses a whole document; false with a reason when the text is not JSON.
    static bool Parse(const std::string& text, Json::Value& document, std::string& error);

    enum class EntryResult
    {
        Empty,         // "" (or no name): nothing to restore
        Restored,      // the slot now holds the stack
        Malformed,     // not an object, or a member of the wrong type
        CountBelowOne, // a name with a count of 0 or less: not a stack
        Refused,       // a name the registry lacks, or a count over the item's maximum stack
    };
    // Rebuilds the stack of one entry, named in `items`, into `slot`, which must be empty. Only
    // Restored fills it. A restored staff's spells that are not what the game writes (ids outside
    // 1-4, a chosen spell without its list) are left out, and `mended`, when given, tells so.
    static EntryResult ReadEntry(const ItemRegistry& items, const Json::Value& entry, ItemStack& slot,
                                 bool* mended = nullptr);
};
