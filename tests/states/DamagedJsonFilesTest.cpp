// Every JSON save file read with a document the JSON library cannot take (nested past its depth
// limit, or holding a value of a kind the reading does not expect) is refused like any other
// damaged file: one line, the file moved aside as "<name>.bad", nothing of it used, and no
// exception out of the load.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "player/Player.h"
#include "player/SkillTree.h"
#include "states/Tutorial.h"
#include "stations/InteractableStore.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
const std::string kWorld = "Saves/Worlds/W";

std::string Nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

struct FileKind
{
    const char* name;
    std::string path;
    std::string refusedLine; // the start of the line that names the refused file
    // Loads the file and says whether what was loaded is still the fresh default.
    std::function<bool()> loadKeepsDefaults;
};

std::vector<FileKind> Kinds()
{
    return {
        {"Player", "Saves/Player.json", "Refused player file Saves/Player.json",
         []
         {
             Player player;
             player.Load("Saves/Player.json");
             return player.Level() == 1 && player.Experience() == 0 && player.Health() == 100.0f;
         }},
        {"SkillTree", "Saves/SkillTree.json", "Refused skill tree file Saves/SkillTree.json",
         []
         {
             SkillTree tree;
             tree.Load("Saves/SkillTree.json");
             return tree.Save("Saves/Fresh.json") &&
                    ReadFile("Saves/Fresh.json").find("\"remainingPoints\" : 0") != std::string::npos;
         }},
        {"Inventory", kWorld + "/Inventory.json", "Refused slot list " + kWorld + "/Inventory.json",
         []
         {
             Inventory inventory{testsupport::Items()};
             inventory.LoadInventory(kWorld + "/Inventory.json");
             for (const ItemStack& slot : inventory.inventorySlots)
                 if (!slot.Empty()) return false;
             return true;
         }},
        {"Stations", kWorld + "/all_interactables.json",
         "Refused interactable save file " + kWorld + "/all_interactables.json",
         []
         {
             InteractableStore store{testsupport::Services()};
             store.Load(nullptr, kWorld);
             return store.Stations().empty();
         }},
        {"Tutorial", kWorld + "/TutoProgress.json",
         "Refused tutorial progress " + kWorld + "/TutoProgress.json",
         []
         {
             Tutorial tutorial;
             tutorial.Load(kWorld);
             return tutorial.step == 0;
         }},
    };
}

struct Damage
{
    const char* name;
    std::string text;
};
} // namespace

TEST(DamagedJsonFiles, AreRefusedAndSetAsideWithoutEndingTheLoad)
{
    const Damage damages[] = {
        {"arrays nested past the library's limit", Nested("[", "]", 1200)},
        {"objects nested past the library's limit", Nested("{\"a\":", "}", 1200)},
        {"a deep member inside an object", "{\"step\": " + Nested("[", "]", 5000) + "}"},
    };
    for (const FileKind& kind : Kinds())
        for (const Damage& damage : damages)
        {
            SCOPED_TRACE(std::string(kind.name) + ": " + damage.name);
            TempWorkDir dir(false);
            std::filesystem::create_directories(kWorld);
            WriteFile(kind.path, damage.text);
            CaptureOutput out;
            bool defaults = false;
            ASSERT_NO_THROW(defaults = kind.loadKeepsDefaults());
            EXPECT_TRUE(defaults);
            EXPECT_NE(out.Out().find(kind.refusedLine), std::string::npos) << out.Out();
            EXPECT_FALSE(std::filesystem::exists(kind.path));
            EXPECT_EQ(ReadFile(kind.path + ".bad"), damage.text) << "the player's file is kept whole";
        }
}
