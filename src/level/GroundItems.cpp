/*
 * Turns the drops lying in the world into JSON text and back. Encode walks the entity list and
 * writes one entry per live drop; Load reads the file, checks each entry by itself and adds a new
 * drop for each good one. Both leave the stack's own fields to ItemSlotList and handle only the
 * place. Load's result tells whether the path may be saved over, not whether all drops came back.
 */
#include "level/GroundItems.h"

#include "engine/JsonText.h"
#include "engine/SafeFile.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/ItemSlotList.h"
#include "world/WorldHeader.h"

#include <box2d/box2d.h>

#include <cmath>
#include <iostream>
#include <system_error>

std::string GroundItems::Encode(const EntityList& entities)
{
    Json::Value list(Json::arrayValue);
    for (const auto& entity : entities.Entities())
    {
        // A drop picked up is only marked not alive, so it can still be listed here and must not
        // be saved. The type test is what allows the static_cast below.
        if (!entity->alive || !entity->body || entity->type != EntityType::CollectItem) continue;
        const auto& drop = static_cast<const CollectItem&>(*entity);
        const ItemStack stack = drop.Stack();
        if (stack.Empty()) continue;
        Json::Value entry = ItemSlotList::EntryOf(stack);
        // The cell a drop is made at lies half a cell left of its body and one cell under it.
        const b2Vec2 p = entity->body->GetPosition();
        // A body at (12.5, -41) is written as x 12, y 40.
        entry["x"] = static_cast<double>(p.x) - 0.5;
        entry["y"] = -static_cast<double>(p.y) - 1.0;
        list.append(entry);
    }
    return ItemSlotList::ToText(list);
}

bool GroundItems::Load(EntityList& entities, const ItemRegistry& items, const std::filesystem::path& file,
                       uint32_t worldWidth, uint32_t worldHeight, Torvane::FileNotes* notes)
{
    std::error_code ec;
    // When the check itself fails, ec is set and the file goes on to be read, so an unreachable
    // file is not taken for an empty one.
    if (!std::filesystem::exists(file, ec) && !ec) return true; // nothing was lying around
    const auto setAside =
        [&](const std::string& why, Torvane::FileNote::Action action, std::vector<std::string> what)
    {
        std::cout << "Refused ground items " << file.string() << ": " << why << std::endl;
        const bool moved = Torvane::SetAsideBadFile(file);
        if (notes) notes->push_back({file.string(), action, moved, std::move(what)});
        return moved;
    };
    const auto refuse = [&](const std::string& why)
    { return setAside(why, Torvane::FileNote::Action::Refused, {}); };
    const std::optional<std::string> text = Torvane::ReadWholeFile(file);
    if (!text) return refuse("it cannot be read");
    Json::Value list;
    std::string error;
    if (!ItemSlotList::Parse(*text, list, error)) return refuse("not valid JSON (" + error + ")");
    if (!list.isArray()) return refuse("not a list of drops");
    // A drop lies where a body can be: a little beyond the world's edges at most.
    const auto inWorld = [worldWidth, worldHeight](double x, double y)
    {
        // NaN and infinity are turned away first, even when a world size of 0 skips the bounds.
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (worldWidth == 0 || worldHeight == 0) return true;
        return WorldHeader::PointInWorld(sf::Vector2f(static_cast<float>(x), -static_cast<float>(y)),
                                         static_cast<int32_t>(worldWidth), static_cast<int32_t>(worldHeight));
    };
    std::vector<std::string> leftOut, repaired;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& entry = list[i];
        const std::string where = "[" + std::to_string(i) + "]";
        ItemStack stack;
        bool mended = false;
        // The order matters: x and y are looked up only in an object and converted only when
        // numeric.
        const bool placed =
            entry.isObject() && entry["x"].isNumeric() && entry["y"].isNumeric() &&
            inWorld(entry["x"].asDouble(), entry["y"].asDouble()) &&
            ItemSlotList::ReadEntry(items, entry, stack, &mended) == ItemSlotList::EntryResult::Restored;
        // The drop carries what the stack carries (a staff's spells).
        if (!placed || !entities.Add<CollectItem>(static_cast<float>(entry["x"].asDouble()),
                                                  static_cast<float>(entry["y"].asDouble()), stack))
        {
            leftOut.push_back(where);
            continue;
        }
        // Reached only once the drop is in the list, so an entry left out is never also reported
        // as repaired.
        if (mended) repaired.push_back(where + ".spells");
    }
    if (!repaired.empty())
    {
        std::cout << "Repaired out-of-range values in ground items " << file.string() << ":";
        for (const std::string& what : repaired)
            std::cout << " " << what;
        std::cout << std::endl;
        if (notes) notes->push_back({file.string(), Torvane::FileNote::Action::Repaired, false, repaired});
    }
    // With five entries and the third bad, four drops are added, "[2]" is noted and the file is
    // moved aside.
    if (!leftOut.empty())
        return setAside(std::to_string(leftOut.size()) + " of its drops cannot be read",
                        Torvane::FileNote::Action::PartlyRead, leftOut);
    return true;
}
