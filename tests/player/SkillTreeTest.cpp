// The skill tree: the table's shape, buying (parents, costs, points), the effects, levels giving
// points, and "Saves/SkillTree.json" with its bad files.
#include "player/SkillTree.h"
#include "PlayerTestKit.h"
#include "player/Player.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
// The tests run a skill tree against a player and compare the two: the tree's purchases and points
// with the player's points and skill values. Buying spends points at once, while the bought skill
// reaches the player in a separate pass, ApplyPendingEffects. The file tests share one relative
// path, so each enters a temporary work directory before it saves or loads, and captures the
// output where the printed message matters.
const std::string kPath = "Saves/SkillTree.json";

struct Tree
{
    // The points go to the player before Build, so the tree starts with them. Points the player
    // gains later reach the tree through RefreshPoints, as the levelling test shows.
    explicit Tree(int32_t points = 0)
    {
        player.SetSkillPoints(points);
        tree.Build(player);
    }
    Player player;
    SkillTree tree;
};
} // namespace

TEST(SkillTable, SevenChainsUnderTheRootAndFlightUnderWindMastery)
{
    const auto& table = SkillTree::Table();
    std::vector<int> rootChildren;
    // Starts at 1 because node 0 is the root and has no parent to look up.
    for (int i = 1; i < SkillTree::kNodeCount; ++i)
    {
        const SkillInfo& s = table[i];
        // These two checks are ASSERTs because the parent is used as an index into the table just
        // below; with EXPECT a bad value would still be read.
        ASSERT_GE(s.parent, 0);
        ASSERT_LT(s.parent, i) << "a parent comes before its children";
        EXPECT_EQ(s.tier, table[s.parent].tier + 1) << s.name;
        // The cost stands both in the number and at the end of the text, so changing one without
        // the other fails here.
        EXPECT_TRUE(std::string(s.description).ends_with("Cost: " + std::to_string(s.cost))) << s.name;
        if (s.parent == 0) rootChildren.push_back(i);
    }
    // Node 10 is absent because it hangs under node 4, not under the root.
    EXPECT_EQ(rootChildren, (std::vector<int>{1, 4, 7, 13, 16, 19, 22}));
    EXPECT_EQ(table[10].parent, 4);
    EXPECT_EQ(table[12].tier, 4);
}

TEST(SkillBuying, RespectsParentsCostsAndPoints)
{
    struct Case
    {
        const char* what;
        int32_t points;
        std::vector<int> bought; // bought first, in order
        int index;
        bool buys;
        // For a refused attempt this is what the earlier purchases left: with 5 points and node 1
        // bought for 1, a second try at node 1 must leave 4.
        int32_t left; // points after the attempt
    };
    // The costs follow from the rows: node 1 costs 1, node 4 costs 3 and node 10 costs 1, so 4
    // points pay for node 4 and then node 10 with nothing over.
    const Case cases[] = {
        {"a first-tier skill", 1, {}, 1, true, 0},
        {"too few points", 2, {}, 4, false, 2},
        {"exactly enough", 3, {}, 4, true, 0},
        {"parent not bought", 5, {}, 2, false, 5},
        {"parent bought", 2, {1}, 2, true, 0},
        {"flight after Wind Mastery", 4, {4}, 10, true, 0},
        {"flight before it", 4, {}, 10, false, 4},
        {"the root is never bought", 5, {}, 0, false, 5},
        {"nothing bought twice", 5, {1}, 1, false, 4},
        {"out of range", 5, {}, 25, false, 5},
        {"negative", 5, {}, -1, false, 5},
    };
    for (const Case& c : cases)
    {
        Tree t(c.points);
        // A failed setup purchase would make the expected result and remaining points meaningless,
        // so it ends the test.
        for (int b : c.bought)
            ASSERT_TRUE(t.tree.Buy(b)) << c.what;
        EXPECT_EQ(t.tree.Buy(c.index), c.buys) << c.what;
        // The tree and the player each report a number of points, and a purchase or a refusal must
        // leave both the same.
        EXPECT_EQ(t.tree.Points(), c.left) << c.what;
        EXPECT_EQ(t.player.SkillPoints(), c.left) << c.what;
    }
}

TEST(SkillBuying, EachEffectRunsOnceAfterThePurchase)
{
    // Nodes 1, 4 and 10 take 1 + 3 + 1 points, which leaves 5 for nodes 16, 17 and 18.
    Tree t(10);
    ASSERT_TRUE(t.tree.Buy(1));
    EXPECT_EQ(t.player.Skills().hpBonus, 0) << "the effect waits for the pending pass";
    t.tree.ApplyPendingEffects();
    // The second pass must find nothing to do; running the effect again would raise the bonus to
    // 50.
    t.tree.ApplyPendingEffects();
    EXPECT_EQ(t.player.Skills().hpBonus, 25);

    ASSERT_TRUE(t.tree.Buy(4));
    ASSERT_TRUE(t.tree.Buy(10));
    // One pass has to apply both purchases, the jump of node 4 and the glide of node 10.
    t.tree.ApplyPendingEffects();
    EXPECT_EQ(t.player.Skills().extraJumps, 1);
    EXPECT_TRUE(t.player.Skills().canGlide);
    EXPECT_FALSE(t.player.Skills().canDash);

    // Night Vision costs a point and changes no value.
    ASSERT_TRUE(t.tree.Buy(16));
    ASSERT_TRUE(t.tree.Buy(17));
    t.tree.ApplyPendingEffects();
    EXPECT_EQ(t.player.Skills().reachBonus, 2);
    // Read after nodes 16 and 17 are paid for, so the difference below is the cost of node 18
    // alone.
    const int32_t before = t.tree.Points();
    ASSERT_TRUE(t.tree.Buy(18));
    t.tree.ApplyPendingEffects();
    EXPECT_EQ(t.tree.Points(), before - 1);
}

TEST(SkillBuying, LevellingUpGivesPointsTheTreeSees)
{
    // The level rule runs in the player's frame.
    playertest::PlayerWorld w;
    w.Start(40.0f);
    SkillTree tree;
    tree.Build(w.player);
    const int32_t before = tree.Points();
    // Exactly the experience the current level asks for, so one frame gives one level and one
    // point.
    w.player.Vitals().SetExperience(Player::XpToNext(w.player.Level()));
    w.Frame();
    // The point was given to the player after Build, so the tree has to fetch it before its own
    // count is checked.
    tree.RefreshPoints();
    EXPECT_EQ(tree.Points(), before + 1);
    EXPECT_TRUE(tree.CanBuy(1));
}

TEST(SkillFile, RoundTripRunsEachSavedEffectOnce)
{
    TempWorkDir dir(false);
    {
        Tree t(5);
        ASSERT_TRUE(t.tree.Buy(1));
        ASSERT_TRUE(t.tree.Buy(4));
        t.tree.ApplyPendingEffects();
        CaptureOutput out;
        ASSERT_TRUE(t.tree.Save(kPath));
        EXPECT_EQ(out.Out(), "Skill tree saved to Saves/SkillTree.json\n");
    }
    // The root is listed first although it is never bought. Of 5 points, nodes 1 and 4 took 1 + 3,
    // so 1 remains. The comparison covers the whole text, so a change of layout fails too.
    EXPECT_EQ(ReadFile(kPath), "{\n\t\"purchasedSkills\" : \n\t[\n\t\t0,\n\t\t1,\n\t\t4\n\t],\n"
                               "\t\"remainingPoints\" : 1\n}\n");

    // Nothing is saved between the rounds, so the second load also proves that the first left the
    // file as it was.
    for (int round = 0; round < 2; ++round)
    {
        // This player starts with 0 points, so the 1 expected below can only come from the file.
        Tree t;
        CaptureOutput out;
        t.tree.Load(kPath);
        EXPECT_EQ(out.Out(), "Skill tree loaded from Saves/SkillTree.json\n");
        EXPECT_EQ(t.player.SkillPoints(), 1);
        EXPECT_EQ(t.player.Skills().hpBonus, 25);
        EXPECT_EQ(t.player.Skills().extraJumps, 1);
        EXPECT_TRUE(t.tree.IsPurchased(4));
        // Load has already applied the effects; if it also left them pending, this pass would make
        // the bonus 50.
        t.tree.ApplyPendingEffects();
        EXPECT_EQ(t.player.Skills().hpBonus, 25) << "a loaded skill's effect does not run again";
    }
}

TEST(SkillFile, MissingFileKeepsTheBareTreeAndSavesTheRoot)
{
    TempWorkDir dir(false);
    Tree t(3);
    CaptureOutput out;
    t.tree.Load(kPath);
    EXPECT_EQ(out.Out(), "");
    // Without a file the player's own points stand and are not reset to 0.
    EXPECT_EQ(t.tree.Points(), 3);
    ASSERT_TRUE(t.tree.Save(kPath));
    EXPECT_NE(ReadFile(kPath).find("\"purchasedSkills\" : \n\t[\n\t\t0\n\t]"), std::string::npos);
}

TEST(SkillFile, OddIndicesAreSkippedAndParentsAreNotCheckedOnLoad)
{
    TempWorkDir dir(false);
    std::filesystem::create_directories("Saves");
    // Index 1 appears twice, 30 and -2 lie outside the table, 3 comes without its parent 2, and
    // "other" is an unknown key. None of these makes the load refuse the file.
    WriteFile(kPath, R"({"purchasedSkills": [0, 1, 1, 30, -2, 3], "remainingPoints": 4, "other": true})");
    Tree t;
    t.tree.Load(kPath);
    EXPECT_EQ(t.player.Skills().hpBonus, 25 + 50) << "node 1 once, node 3 although node 2 is not bought";
    EXPECT_FALSE(t.tree.IsPurchased(2));
    // The gap can still be filled: node 1, the parent of node 2, is bought and 4 points are there.
    EXPECT_TRUE(t.tree.CanBuy(2));
    EXPECT_EQ(t.player.SkillPoints(), 4);
}

TEST(SkillFile, AnUnreadableFileIsRefusedKeptAsideAndNeverSavedOver)
{
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", "{\"purchasedSkills\": [0, 1"},
        {"not an object", "[0, 1, 4]"},
        {"points not a number", R"({"purchasedSkills": [0], "remainingPoints": "many"})"},
        {"an index not a number", R"({"purchasedSkills": [0, "one"], "remainingPoints": 1})"},
    };
    for (const auto& [what, text] : cases)
    {
        TempWorkDir dir(false);
        std::filesystem::create_directories("Saves");
        WriteFile(kPath, text);
        // The starting 2 points differ from the 1 in the last case's file, so a load that took the
        // points before refusing would show.
        Tree t(2);
        CaptureOutput out;
        t.tree.Load(kPath);
        EXPECT_NE(out.Out().find("Refused skill tree file Saves/SkillTree.json"), std::string::npos) << what;
        EXPECT_EQ(t.player.SkillPoints(), 2) << what;
        EXPECT_EQ(t.player.Skills().hpBonus, 0) << what;
        EXPECT_EQ(ReadFile(kPath + ".bad"), text) << what << ": the player's file is kept";
        ASSERT_TRUE(t.tree.Save(kPath)) << what << ": the bad file went aside, a new one may be written";
        // The new save must leave the copy set aside untouched.
        EXPECT_EQ(ReadFile(kPath + ".bad"), text) << what;
    }
}

TEST(SkillFile, ARefusedFileThatCannotBeSetAsideIsNeverWritten)
{
    TempWorkDir dir(false);
    std::filesystem::create_directories("Saves");
    WriteFile(kPath, "not json");
    // A directory where the ".bad" copy would go makes the move fail.
    std::filesystem::create_directories(kPath + ".bad/x");
    Tree t;
    CaptureOutput out;
    t.tree.Load(kPath);
    // The refused file is still at this path and is its only copy, so Save has to fail rather than
    // replace it.
    EXPECT_FALSE(t.tree.Save(kPath));
    EXPECT_EQ(ReadFile(kPath), "not json");
}

TEST(SkillFile, SavedIsSaidOnlyOfASaveThatCounts)
{
    // Saved with the rest of the game: staging it is not saving it. A save that does not count
    // (an earlier one is not finished yet, so nothing of it is written) says nothing of the kind.
    const struct
    {
        const char* what;
        bool earlierSaveWaits;
        bool saved;
    } cases[] = {
        {"a save that counts", false, true},
        {"a save that writes nothing", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        // The leftover journal has the same path as the transaction below and is there before the
        // transaction is made.
        if (c.earlierSaveWaits) WriteFile("Saves/save.journal", "an earlier save");
        Tree t(5);
        CaptureOutput out;
        Torvane::SaveTransaction save("Saves/save.journal");
        // With a transaction, Save only stages the file: both the message and the file itself wait
        // for Commit.
        t.tree.Save(kPath, &save);
        EXPECT_EQ(out.Out().find("Skill tree saved"), std::string::npos) << "said before the save counts";
        EXPECT_EQ(save.Commit(), c.saved);
        EXPECT_EQ(out.Out().find("Skill tree saved to Saves/SkillTree.json\n") != std::string::npos, c.saved)
            << out.Out();
        // The file on disk must agree with the message: present after a commit that counts, absent
        // after one that does not.
        EXPECT_EQ(std::filesystem::exists(kPath), c.saved);
    }
}
