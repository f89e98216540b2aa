#include "level/GroundItems.h"

#include "engine/JsonText.h"
#include "engine/SafeFile.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/ItemSlotList.h"

#include <box2d/box2d.h>

#include <cmath>
#include <iostream>
#include <system_error>

std::string GroundItems::Encode(const EntityList& entities)
{
    Json::Value list(Json::arrayValue);
    for (const auto& entity : entities.Entities())
    {
        if (!entity->alive || !entity->body || entity->type != EntityType::CollectItem) continue;
        const auto& drop = static_cast<const CollectItem&>(*entity);
        const ItemStack stack = drop.Stack();
        if (stack.Empty()) continue;
        Json::Value entry = ItemSlotList::EntryOf(stack);
        // The cell a drop is made at lies half a cell left of its body and one cell under it.
        const b2Vec2 p = entity->body->GetPosition();
        entry["x"] = static_cast<double>(p.x) - 0.5;
        entry["y"] = -static_cast<double>(p.y) - 1.0;
        list.append(entry);
    }
    return ItemSlotList::ToText(list);
}

bool GroundItems::Load(EntityList& entities, const ItemRegistry& items, const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return true; // nothing was lying around
    const auto refuse = [&file](const std::string& why)
    {
        std::cout << "Refused ground items " << file.string() << ": " << why << std::endl;
        return Torvane::SetAsideBadFile(file);
    };
    const std::optional<std::string> text = Torvane::ReadWholeFile(file);
    if (!text) return refuse("it cannot be read");
    Json::Value list;
    std::string error;
    if (!ItemSlotList::Parse(*text, list, error)) return refuse("not valid JSON (" + error + ")");
    if (!list.isArray()) return refuse("not a list of drops");
    int skipped = 0;
    for (const Json::Value& entry : list)
    {
        ItemStack stack;
        const bool placed =
            entry.isObject() && entry["x"].isNumeric() && entry["y"].isNumeric() &&
            std::isfinite(entry["x"].asDouble()) && std::isfinite(entry["y"].asDouble()) &&
            ItemSlotList::ReadEntry(items, entry, stack) == ItemSlotList::EntryResult::Restored;
        if (!placed)
        {
            ++skipped;
            continue;
        }
        // The drop carries what the stack carries (a staff's spells).
        if (!entities.Add<CollectItem>(static_cast<float>(entry["x"].asDouble()),
                                       static_cast<float>(entry["y"].asDouble()), stack))
            ++skipped;
    }
    if (skipped) return refuse(std::to_string(skipped) + " of its drops cannot be read");
    return true;
}
