#pragma once
// The player's progression tree: a root and 24 skills bought with the skill points earned by
// levelling up. Buying a skill runs its effect once, which raises one of the player's values. One
// tree serves every world; it is kept in "Saves/SkillTree.json". The panel that shows it (and
// through which the player buys) belongs to the screens; this is the tree's data and rules.
#include "engine/FileNotes.h"
#include "engine/SaveTransaction.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class Player;
struct PlayerSkills;

// One row of the skill table.
struct SkillInfo
{
    int32_t tier;   // depth below the root (0 for the root)
    int32_t cost;   // skill points
    int32_t parent; // index of the parent node, -1 for the root
    const char* name;
    const char* description; // its last line gives the cost
    const char* icon;        // texture path
};

// A node's progress: bought, and whether its effect already ran.
struct SkillNode
{
    bool purchased = false;
    bool effectApplied = false;
};

class SkillTree
{
public:
    static constexpr int kNodeCount = 25;
    static const std::array<SkillInfo, kNodeCount>& Table();

    // Builds the tree for a player (the root bought, the points taken from the player) and reads
    // "Saves/SkillTree.json", running the effects of the saved skills on the player.
    void Init(Player& player);
    // The same without reading any file.
    void Build(Player& player);
    void InitializeSkillEffects();

    // The points are the player's unspent skill points, copied on every panel update.
    void RefreshPoints();
    int32_t Points() const { return points; }

    const std::vector<SkillNode>& Nodes() const { return nodes; }
    bool IsPurchased(int index) const;
    // Whether a node could be bought now: not the root, not bought, affordable, parent bought.
    bool CanBuy(int index) const;
    // Whether the node's parent is bought (or it has none).
    bool ParentPurchased(int index) const;
    // Buys a node when CanBuy: takes the points (also from the player) and marks it bought. The
    // effect runs at the next ApplyPendingEffects.
    bool Buy(int index);
    // Runs the effect of every bought node whose effect has not run yet, in index order.
    void ApplyPendingEffects();

    // {"purchasedSkills": [...], "remainingPoints": n}, written aside and renamed. False when
    // nothing was written (the reason is logged).
    bool Save(const std::string& path, Torvane::SaveTransaction* save = nullptr);
    // A missing file changes nothing. A file that cannot be read as a skill tree (not JSON, not an
    // object, indices that are not whole numbers) is refused whole with one log line, set aside as
    // "<file>.bad" and never written over; indices out of range or repeated are skipped, and
    // points below none or above what levels can give are brought into range. What was refused
    // or repaired is told in LoadNotes.
    void Load(const std::string& path);
    const Torvane::FileNotes& LoadNotes() const { return loadNotes; }

    // The most unspent points a player can hold: a point for every level past the first, and the
    // level stops at the largest count.
    static constexpr int32_t kMaxPoints = INT32_MAX - 1;

private:
    Player* player = nullptr;
    int32_t points = 0;
    std::map<int, void (*)(PlayerSkills&)> effects; // by node index; the root has none
    std::vector<SkillNode> nodes;
    std::set<std::string> protectedFiles;
    Torvane::FileNotes loadNotes;
};
