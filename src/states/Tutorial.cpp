/*
 * Moves the tutorial on in two stages: an event or the player's velocity only marks the current
 * step as done, and Update changes the step once the delay has run out. On and Update both go
 * through Trigger, so an action that belongs to another step has no effect. The last hint's step
 * does not count up but sets leavingCamp, which PlayerOutsideCamp turns into the finished state.
 * Load and Save carry the step number alone, and a file that Load could neither use nor set aside
 * blocks Save.
 */
#include "states/Tutorial.h"

#include "engine/SafeFile.h"
#include "entities/Entity.h"
#include "items/ItemSlotList.h"
#include "world/blocks/BlockId.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

namespace
{
// The progress is one number: anything far larger is refused unread.
constexpr uintmax_t kMaxProgressBytes = 64u << 10;
std::filesystem::path ProgressFile(const std::filesystem::path& worldFolder)
{
    // Load and Save both take the path from here, so the one Load puts in protectedFiles matches
    // the one Save looks up for the same folder.
    return worldFolder / "TutoProgress.json";
}
} // namespace

bool Tutorial::OutsideCamp(sf::Vector2f player, sf::Vector2f spawn)
{
    // The camp is a square and its edge belongs to it: with the spawn at x 100, a player at 112 is
    // inside and one at 112.5 is out. Being 11 off on both axes is still inside.
    return std::fabs(player.x - spawn.x) > kCampReach || std::fabs(player.y - spawn.y) > kCampReach;
}

void Tutorial::Trigger(unsigned n)
{
    // While the way out is told, the skill tree's step is done already.
    if (step != n || advancePending || leavingCamp) return;
    // The step itself stays until Update counts the delay down. Repeating the action meanwhile is
    // refused above, so it cannot restart the timer.
    advancePending = true;
    advanceTimer = advanceDelay;
}

void Tutorial::PlayerOutsideCamp(bool outside)
{
    // Out of the camp, the tutorial is over at once: saved from then on as finished.
    if (!leavingCamp || !outside) return;
    leavingCamp = false;
    step = kFinished;
    std::cout << "Tutorial finished: the player left the camp" << std::endl;
}

void Tutorial::On(const GameEvent& event)
{
    if (const auto* broken = std::get_if<events::BlockBroken>(&event))
    {
        // One broken block may call Trigger up to three times. At most one call matches the step,
        // as Trigger leaves the step unchanged: a stone wall broken at step 8 completes 8, and its
        // Trigger(10) is ignored.
        if (broken->id == BlockId::Stone || broken->id == BlockId::Deep_Stone ||
            broken->id == BlockId::Demon_Stone)
            Trigger(8);
        if (broken->layer == 1) Trigger(10);
        if (std::find(TreeTrunkBlocks.begin(), TreeTrunkBlocks.end(), broken->id) != TreeTrunkBlocks.end())
            Trigger(2);
    }
    else if (const auto* placed = std::get_if<events::BlockPlaced>(&event))
        Trigger(placed->layer == 0 ? 3 : 4);
    else if (std::holds_alternative<events::ItemCrafted>(event))
        Trigger(5);
    else if (std::holds_alternative<events::InventoryArranged>(event))
        Trigger(6);
    else if (std::holds_alternative<events::ItemMoulded>(event))
        Trigger(7);
    else if (std::holds_alternative<events::ItemSmelted>(event))
        Trigger(9);
    else if (const auto* killed = std::get_if<events::MobKilled>(&event))
    {
        if (killed->type == EntityType::Slime) Trigger(11);
    }
    else if (std::holds_alternative<events::ItemEaten>(event))
        Trigger(12);
    else if (std::holds_alternative<events::SkillTreeOpened>(event))
        Trigger(13);
}

void Tutorial::Update(float dt, float velocityX, float velocityY)
{
    // Sideways speed counts in both directions, vertical speed only when positive.
    if (std::fabs(velocityX) > 0.1f && step == 0) Trigger(0);
    if (velocityY > 0.1f && step == 1) Trigger(1);
    if (!advancePending) return;
    // The frame that triggers a step here already counts: with a delay of 2.0 and frames of 0.5,
    // the step is done on the fourth call, when the timer reaches exactly 0.
    advanceTimer -= dt;
    if (advanceTimer > 0.0f) return;
    advancePending = false;
    std::cout << "Tutorial step " << step << " done" << std::endl;
    // The skill tree's step done, the way out is told before the tutorial ends.
    if (step == kSkillTreeStep)
        leavingCamp = true;
    else
        ++step;
}

void Tutorial::Load(const std::filesystem::path& worldFolder)
{
    loadNotes.clear();
    const std::filesystem::path file = ProgressFile(worldFolder);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return; // a new world starts at step 0

    const auto refuse = [this, &file](const std::string& why)
    {
        std::cout << "Refused tutorial progress " << file.string() << ": " << why << std::endl;
        const bool setAside = Torvane::SetAsideBadFile(file);
        // Save refuses a file listed here, so the bad file still in place is not overwritten. One
        // that was set aside leaves its name free for the next save.
        if (!setAside) protectedFiles.insert(file);
        loadNotes.push_back({file.string(), Torvane::FileNote::Action::Refused, setAside, {}});
    };
    // The progress is one number.
    Torvane::ReadFailure failure = Torvane::ReadFailure::None;
    const std::optional<std::string> text = Torvane::ReadWholeFile(file, kMaxProgressBytes, &failure);
    if (!text)
    {
        refuse(Torvane::DescribeReadFailure(failure));
        return;
    }
    Json::Value root;
    std::string error;
    if (!ItemSlotList::Parse(*text, root, error))
    {
        refuse(error);
        return;
    }
    if (!root.isObject())
    {
        refuse("it is not a JSON object");
        return;
    }
    if (!root.isMember("step"))
    {
        step = 0;
        return;
    }
    const Json::Value& value = root["step"];
    // A number such as 3.0 passes as whole, 3.5 does not.
    if (!value.isIntegral())
    {
        refuse("its step is not a whole number");
        return;
    }
    // The steps run from the first to finished and no further: a step outside them is the
    // nearest one (past the end, finished; below the start, the first).
    const bool negative = value.isInt64() && value.asInt64() < 0;
    // The sign is settled first because asUInt64 throws on a negative number. The comparison is
    // made in 64 bits, before the cast: 4294967299 cut to 32 bits would pass for step 3.
    const bool pastTheEnd = !negative && (!value.isUInt64() || value.asUInt64() > kFinished);
    step = negative ? 0u : pastTheEnd ? kFinished : static_cast<unsigned>(value.asUInt64());
    if (negative || pastTheEnd)
    {
        std::cout << "Repaired out-of-range values in tutorial progress " << file.string() << ": step"
                  << std::endl;
        // Only the step in memory is corrected here: -3 becomes 0 and 20 becomes 14. The file
        // changes with the next Save.
        loadNotes.push_back({file.string(), Torvane::FileNote::Action::Repaired, false, {"step"}});
    }
}

bool Tutorial::Save(const std::filesystem::path& worldFolder, Torvane::SaveTransaction* save)
{
    const std::filesystem::path file = ProgressFile(worldFolder);
    if (protectedFiles.count(file)) return false;
    std::error_code ec;
    if (!std::filesystem::is_directory(worldFolder, ec)) return false; // nothing to save into
    Json::Value root(Json::objectValue);
    // A pending advance is not stored: saved during the delay of step 5, the file says 5.
    root["step"] = step;
    std::ostringstream out;
    out << root << std::endl;
    return Torvane::SaveFile(save, file, out.str());
}
