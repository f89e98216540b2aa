/*
 * Tracks which nodes of a fixed 25-row table a player has bought and turns each purchase into a
 * change of that player's PlayerSkills. One number ties it together: a row's index in kSkills is
 * also its place in nodes, its key in effects and what the save file stores. Build has to run
 * before Load, CanBuy or Buy, since it sizes the nodes they check against. Buy only marks a node
 * and ApplyPendingEffects runs its effect later, while Load does both at once; effectApplied keeps
 * these two paths from raising the same value twice.
 */
#include "player/SkillTree.h"

#include "engine/JsonText.h"
#include "engine/SafeFile.h"
#include "player/Player.h"

#include <json/json.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{
// The tree is a few dozen nodes, a name and a flag each: anything far larger is refused unread.
constexpr uintmax_t kMaxFileBytes = 1u << 20;
// Texts as the game has always shown them.
constexpr std::array<SkillInfo, SkillTree::kNodeCount> kSkills = {{
    {0, 0, -1, "SkillTree", "", "UI/SkillTree/UI_Skilltree.png"},
    {1, 1, 0, "Giant's Life Energy", "Gives +25 HP\nCost: 1", "UI/SkillTree/Life/Life_1.png"},
    {2, 1, 1, "Collosus's Life Energy", "Gives +25 HP\nCost: 1", "UI/SkillTree/Life/Life_2.png"},
    {3, 1, 2, "Titan's Life Energy", "Gives +50 HP\nCost: 1", "UI/SkillTree/Life/Life_3.png"},
    {1, 3, 0, "Wind Mastery", "Give the player a second jump in mid air\nCost: 3",
     "UI/SkillTree/Jump/jump_1.png"},
    {2, 3, 4, "Mystic Feather", "Take less from fall damage\nCost: 3", "UI/SkillTree/Jump/jump_2.png"},
    {3, 3, 5, "Sky Walker", "Give the player a third jump in mid air\nCost: 3",
     "UI/SkillTree/Jump/jump_3.png"},
    {1, 3, 0, "Renegative Cell", "Give +0.2% passive life regeneration\nCost: 3",
     "UI/SkillTree/Regen/Regen_1.png"},
    {2, 3, 7, "Ameliored Renegarative Cell", "Give +0.3% passive life regeneration\nCost: 3",
     "UI/SkillTree/Regen/Regen_2.png"},
    {3, 3, 8, "Ultimate Life Form", "Give +0.4% passive life regeneration\nCost: 3",
     "UI/SkillTree/Regen/Regen_3.png"},
    {2, 1, 4, "Basic Wings", "Grant the power of flying for 1.5 second\nCost: 1",
     "UI/SkillTree/Fly/Fly_1.png"},
    {3, 1, 10, "Angel's Wings", "The fly last 0.5 second more\nCost: 1", "UI/SkillTree/Fly/Fly_2.png"},
    {4, 1, 11, "God's Wings", "The fly last 0.5 second more\nCost: 1", "UI/SkillTree/Fly/Fly_3.png"},
    {1, 1, 0, "Running Shoes", "Give a 25% boost to your speed\nCost: 1",
     "UI/SkillTree/Movement/Movement_1.png"},
    {2, 1, 13, "Hermes Boots", "Grant you a dash\nCost: 1", "UI/SkillTree/Movement/Movement_2.png"},
    {3, 1, 14, "Ameliored Hermes Boots", "The cooldown for the dash is 25% faster\nCost: 1",
     "UI/SkillTree/Movement/Movement_3.png"},
    {1, 1, 0, "Stronger Arms", "Mine 25% faster\nCost: 1", "UI/SkillTree/Mine/Mine_1.png"},
    {2, 1, 16, "Streching Arms", "+2 to your range\nCost: 1", "UI/SkillTree/Mine/Mine_2.png"},
    {3, 1, 17, "Night Vision", "Give more light\nCost: 1", "UI/SkillTree/Mine/Mine_3.png"},
    {1, 1, 0, "Art of the Sword", "Give a 25% damage boost\nCost: 1", "UI/SkillTree/Attack/Attack_1.png"},
    {2, 1, 19, "Sword Knowledge", "Give a 25% attack speed boost\nCost: 1",
     "UI/SkillTree/Attack/Attack_2.png"},
    {3, 1, 20, "Dodge", "Give 1% chance to take no damage\nCost: 1", "UI/SkillTree/Attack/Attack_3.png"},
    {1, 1, 0, "Sorcerer Apprentice", "Give +25% Energy\nCost: 1", "UI/SkillTree/Etheria/Etheria_1.png"},
    {2, 1, 22, "Magic Power", "Give 0.5% chance to do 5x your damage\nCost: 1",
     "UI/SkillTree/Etheria/Etheria_2.png"},
    {3, 1, 23, "Basic Sorcerer", "give a 100% faster regeneration of Energy\nCost: 1",
     "UI/SkillTree/Etheria/Etheria_3.png"},
}};
} // namespace

const std::array<SkillInfo, SkillTree::kNodeCount>& SkillTree::Table()
{
    return kSkills;
}

void SkillTree::Init(Player& playerRef)
{
    // Load treats an index past the end of nodes as out of range and a bought node as a repeat, so
    // it needs the fresh, full-sized tree that Build leaves.
    Build(playerRef);
    Load("Saves/SkillTree.json");
}

void SkillTree::Build(Player& playerRef)
{
    player = &playerRef;
    points = player->SkillPoints();
    InitializeSkillEffects();
    // This also clears every effectApplied, so skills loaded after a Build run their effects
    // again, on top of whatever the player's PlayerSkills hold by then.
    nodes.assign(kNodeCount, SkillNode{});
    // With the root bought, the first node of each branch, whose parent is 0, can be bought from
    // the start.
    nodes[0].purchased = true;
}

// The numeric effects add to a value instead of setting it, so a branch piles up: nodes 1, 2 and 3
// together raise hpBonus by 25 + 25 + 50 = 100. Running one twice would count it twice, hence the
// effectApplied check wherever they are called.
void SkillTree::InitializeSkillEffects()
{
    effects.clear();
    effects[1] = [](PlayerSkills& s) { s.hpBonus += 25; };
    effects[2] = [](PlayerSkills& s) { s.hpBonus += 25; };
    effects[3] = [](PlayerSkills& s) { s.hpBonus += 50; };
    effects[4] = [](PlayerSkills& s) { s.extraJumps += 1; };
    effects[5] = [](PlayerSkills& s) { s.fallDamageReduction += 0.5f; };
    effects[6] = [](PlayerSkills& s) { s.extraJumps += 1; };
    effects[7] = [](PlayerSkills& s) { s.regenBonus += 0.2f; };
    effects[8] = [](PlayerSkills& s) { s.regenBonus += 0.3f; };
    effects[9] = [](PlayerSkills& s) { s.regenBonus += 0.4f; };
    effects[10] = [](PlayerSkills& s) { s.canGlide = true; };
    effects[11] = [](PlayerSkills& s) { s.glideTimeBonus += 0.5f; };
    effects[12] = [](PlayerSkills& s) { s.glideTimeBonus += 0.5f; };
    effects[13] = [](PlayerSkills& s) { s.speedBonus += 0.25f; };
    effects[14] = [](PlayerSkills& s) { s.canDash = true; };
    effects[15] = [](PlayerSkills& s) { s.dashCooldownReduction += 0.25f; };
    effects[16] = [](PlayerSkills& s) { s.miningSpeedBonus += 0.25f; };
    effects[17] = [](PlayerSkills& s) { s.reachBonus += 2; };
    effects[18] = [](PlayerSkills&) {}; // more light: nothing to raise yet
    effects[19] = [](PlayerSkills& s) { s.damageBonus += 0.25f; };
    effects[20] = [](PlayerSkills& s) { s.attackSpeedBonus += 0.25f; };
    effects[21] = [](PlayerSkills& s) { s.dodgeChance += 0.1f; };
    effects[22] = [](PlayerSkills& s) { s.manaBonus += 0.25f; };
    effects[23] = [](PlayerSkills& s) { s.critChance += 0.05f; };
    effects[24] = [](PlayerSkills& s) { s.manaRegen += 0.5f; };
}

// CanBuy and Buy work on this copy, and Buy writes its remainder back to the player, so the copy
// has to be current before a purchase.
void SkillTree::RefreshPoints()
{
    if (player) points = player->SkillPoints();
}

bool SkillTree::IsPurchased(int index) const
{
    // The range test comes first, so any index is accepted, and before Build, when nodes is empty,
    // the answer is false.
    return index >= 0 && index < static_cast<int>(nodes.size()) && nodes[index].purchased;
}

bool SkillTree::ParentPurchased(int index) const
{
    // Checked against the table's size because kSkills is read next; IsPurchased does its own
    // check on nodes for the parent.
    if (index < 0 || index >= kNodeCount) return false;
    const int parent = kSkills[index].parent;
    return parent < 0 || IsPurchased(parent);
}

bool SkillTree::CanBuy(int index) const
{
    if (index <= 0 || index >= static_cast<int>(nodes.size())) return false;
    // With 3 points, node 4 (cost 3, parent 0) passes and leaves 0 points; node 5 then has its
    // parent but fails on 3 <= 0.
    return !nodes[index].purchased && kSkills[index].cost <= points && ParentPurchased(index);
}

bool SkillTree::Buy(int index)
{
    if (!CanBuy(index)) return false;
    // The copy and the player's own count change together, so a later RefreshPoints does not bring
    // the spent points back.
    points -= kSkills[index].cost;
    if (player) player->SetSkillPoints(points);
    nodes[index].purchased = true;
    return true;
}

void SkillTree::ApplyPendingEffects()
{
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
    {
        SkillNode& node = nodes[i];
        // Nodes whose effect has already run are passed over, which makes it harmless to call this
        // repeatedly.
        if (!node.purchased || node.effectApplied) continue;
        const auto effect = effects.find(i);
        // The root ends here on every pass, having no effect. Without a player the node stays
        // pending, because the flag is set only after this test.
        if (effect == effects.end() || !player) continue;
        node.effectApplied = true;
        // The effect works on a local copy that is handed back whole, so each effect sees what the
        // ones before it raised.
        PlayerSkills raised = player->Skills();
        effect->second(raised);
        player->SetSkills(raised);
    }
}

bool SkillTree::Save(const std::string& path, Torvane::SaveTransaction* save)
{
    const std::filesystem::path file(path);
    // Load puts a path in protectedFiles when it refused the file and could not move it away. The
    // match is on the exact string, so both must be given the same spelling.
    if (!Torvane::MayWriteSaveFile(file, protectedFiles.count(path) > 0, std::cerr)) return false;
    Json::Value root(Json::objectValue);
    root["remainingPoints"] = player ? player->SkillPoints() : points;
    Json::Value bought(Json::arrayValue);
    // The root is listed too: with nodes 1 and 4 bought the array is [0, 1, 4]. Load expects that
    // leading 0 and does not count it as a repeat.
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (nodes[i].purchased) bought.append(i);
    root["purchasedSkills"] = bought;
    std::ostringstream text;
    text << root << std::endl;
    if (!Torvane::SaveFile(save, file, text.str(), std::cerr)) return false;
    // Staged is not saved: said once the save it is part of counts.
    const auto saved = [path] { std::cout << "Skill tree saved to " << path << std::endl; };
    if (save)
        save->OnCommitted(saved);
    else
        saved();
    return true;
}

void SkillTree::Load(const std::string& path)
{
    // Cleared before the early return below, so a missing file leaves no notes from an earlier
    // Load.
    loadNotes.clear();
    std::error_code ec;
    // Only a definite absence returns here. If the check itself fails, ec is set and the read
    // below goes ahead, so that the failure is reported as a refusal.
    if (!std::filesystem::exists(path, ec) && !ec) return; // a new player: the root only

    // A file that cannot be read as a skill tree is refused whole and kept aside, so that the
    // bare tree this play starts with never replaces the player's purchases.
    const auto refuse = [this, &path](const std::string& why)
    {
        std::cout << "Refused skill tree file " << path << ": " << why << std::endl;
        const bool setAside = Torvane::SetAsideBadFile(path);
        // The file is still in its place, so its path is remembered for Save. No method removes it
        // again, so it holds for the life of this tree.
        if (!setAside) protectedFiles.insert(path);
        loadNotes.push_back({path, Torvane::FileNote::Action::Refused, setAside, {}});
    };
    // The tree's few dozen nodes, each a name and whether it was bought.
    Torvane::ReadFailure failure = Torvane::ReadFailure::None;
    const std::optional<std::string> text = Torvane::ReadWholeFile(path, kMaxFileBytes, &failure);
    if (!text)
    {
        refuse(Torvane::DescribeReadFailure(failure));
        return;
    }
    Json::Value root;
    std::string error;
    // Text after the object has always been accepted here.
    if (!Torvane::ParseJson(*text, root, error, Torvane::JsonTail::Anything))
    {
        refuse("not valid JSON (" + error + ")");
        return;
    }
    if (!root.isObject())
    {
        refuse("not a JSON object");
        return;
    }
    const Json::Value& remaining = root["remainingPoints"];
    if (root.isMember("remainingPoints") && !remaining.isConvertibleTo(Json::intValue))
    {
        refuse("\"remainingPoints\" is not a whole number");
        return;
    }
    const Json::Value& bought = root["purchasedSkills"];
    // The whole array is checked before points, nodes or the player change, so a refusal halfway
    // through cannot leave some skills applied. Null needs its own test because JsonCpp counts it
    // as convertible to int, and it would be read as 0, the root.
    if (bought.isArray())
        for (const Json::Value& index : bought)
            if (!index.isConvertibleTo(Json::intValue) || index.isNull())
            {
                refuse("\"purchasedSkills\" holds something that is not a whole number");
                return;
            }

    // Numbers the game never writes are brought back into its range; the rest of the file counts.
    std::vector<std::string> repaired;
    if (root.isMember("remainingPoints"))
    {
        points = remaining.asInt();
        if (points < 0 || points > kMaxPoints)
        {
            // A stored -5 becomes 0, and 2147483647 becomes 2147483646, the value of kMaxPoints.
            points = std::clamp(points, 0, kMaxPoints);
            repaired.push_back("remainingPoints");
        }
        // The player gets the clamped number as well, since Save and RefreshPoints both read the
        // player's count.
        if (player) player->SetSkillPoints(points);
    }
    if (bought.isArray())
    {
        bool rootListed = false, skipped = false;
        // Parents are not consulted here, so a child may be listed before its parent. A list of
        // [0, 3, 3, 40] buys node 3 once and skips the second 3 and the 40.
        for (const Json::Value& value : bought)
        {
            const int index = value.asInt();
            // The root is bought before the file is read; the game lists it once.
            if (index == 0 && !rootListed)
            {
                rootListed = true;
                continue;
            }
            // Out of range or listed twice: skipped, the rest still counts.
            if (index < 0 || index >= static_cast<int>(nodes.size()) || nodes[index].purchased)
            {
                skipped = true;
                continue;
            }
            nodes[index].purchased = true;
            const auto effect = effects.find(index);
            // The effect runs right away and is marked, so the next ApplyPendingEffects leaves it
            // alone. Without a player it stays unmarked and pending.
            if (effect != effects.end() && player && !nodes[index].effectApplied)
            {
                PlayerSkills raised = player->Skills();
                effect->second(raised);
                player->SetSkills(raised);
                nodes[index].effectApplied = true;
            }
        }
        // The member is named once, however many entries were skipped.
        if (skipped) repaired.push_back("purchasedSkills");
    }
    if (!repaired.empty())
    {
        std::cout << "Repaired out-of-range values in skill tree file " << path << ":";
        for (const std::string& member : repaired)
            std::cout << " " << member;
        std::cout << std::endl;
        loadNotes.push_back({path, Torvane::FileNote::Action::Repaired, false, repaired});
    }
    std::cout << "Skill tree loaded from " << path << std::endl;
}
