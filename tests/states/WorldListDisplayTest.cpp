// The world list on disk fixtures: rows and pages, each row's buttons, renaming and deleting
// with what the file system does to them, the tutorial copy, and a second game started while
// another holds the saves.
#include "ScreenTestKit.h"
#include "engine/FileLock.h"
#include "engine/Fnv1a.h"
#include "engine/ResourceManager.h"
#include "states/StateLoading.h"
#include "states/StateSelectWorld.h"
#include "engine/Localization.h"
#include "world/WorldHeader.h"
#include "world/WorldNames.h"

#include <algorithm>
#include <map>

namespace fs = std::filesystem;
using screentest::Screens;

namespace
{
void MakeWorldAt(const fs::path& folder)
{
    fs::create_directories(folder / "Regions");
    WorldHeader header;
    header.width = 4096;
    header.height = 2048;
    testsupport::WriteFile(folder / "settings.bin", header.Encode());
}

void MakeWorld(const std::string& name)
{
    MakeWorldAt(fs::path("Saves/Worlds") / name);
}

std::vector<std::string> Entries(const fs::path& folder = "Saves/Worlds")
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void ClearHover(WorldEntry& row)
{
    for (auto* button :
         {&row.playButton, &row.renameButton, &row.deleteButton, &row.confirmButton, &row.asideButton})
        button->hovered = false;
}

// Every button of the screen unhovered, whatever the last frame saw.
void Unhover(StateSelectWorld& screen)
{
    for (auto* button : {&screen.createButton, &screen.tutorialButton, &screen.upArrow, &screen.downArrow,
                         &screen.noticeAsideButton})
        button->hovered = false;
    screen.backButton.hovered = false;
    for (WorldEntry& row : screen.worlds)
        ClearHover(row);
}

// The save that moved something in "Kept" counted, but its inventory cannot be put in place (a
// folder stands where it goes; a full disk or a file the game may not write does the same) while
// the player's own file waits staged. `landed` lists the world's files that are in place already.
std::string WaitingSave(const std::vector<std::string>& landed = {})
{
    testsupport::WriteFile("Saves/Player.json", "old player");
    testsupport::WriteFile("Saves/Player.json.saving", "new player");
    testsupport::WriteFile("Saves/Worlds/Kept/Inventory.json.saving", "new inventory");
    testsupport::WriteFile("Saves/Worlds/Kept/Inventory.json/in the way", "x");
    std::vector<testsupport::RawJournalEntry> entries{{'W', "Player.json", 0, ""},
                                                      {'W', "Worlds/Kept/Inventory.json", 0, ""}};
    for (const std::string& file : landed)
    {
        testsupport::WriteFile("Saves/Worlds/Kept/" + file, "new " + file);
        entries.push_back({'W', "Worlds/Kept/" + file, 0, ""});
    }
    const std::string journal = testsupport::SaveJournalBytes(entries);
    testsupport::WriteFile("Saves/save.journal", journal);
    return journal;
}

std::string Flat(const Torvane::UIText& text)
{
    sf::String shown = text.text.getString();
    shown.replace("\n", " ");
    return shown.toAnsiString();
}
} // namespace

class WorldList : public Screens
{
protected:
    explicit WorldList(bool linkAssets = true) : Screens(linkAssets) {}

    std::shared_ptr<StateSelectWorld> Screen()
    {
        return Torvane::Game::Instance().GetState<StateSelectWorld>();
    }

    void Open() { Start<StateSelectWorld>(); }

    void SetAsideFromTheRow(const std::vector<std::string>& landed, bool mixed);

    // Presses on a row's button as the row's hover flag says.
    void PressRow(size_t visibleRow, Torvane::SpriteButton WorldEntry::*button)
    {
        auto screen = Screen();
        ASSERT_TRUE(screen);
        Unhover(*screen);
        (screen->worlds[screen->firstVisible + visibleRow].*button).hovered = true;
        Press();
    }
};

TEST_F(WorldList, FoldersWithAHeaderAreListedAndTheDamagedOnesSaySo)
{
    MakeWorld("Complete");
    fs::create_directories("Saves/Worlds/NoHeader/Regions"); // a creation that never finished
    MakeWorld("NoRegions");
    fs::remove("Saves/Worlds/NoRegions/Regions");
    MakeWorld("ShortHeader");
    testsupport::WriteFile("Saves/Worlds/ShortHeader/settings.bin", "x");
    testsupport::WriteFile("Saves/Worlds/file", "x");
    // A header of 3 GB (a sparse file) is refused without being read, and a folder in its place
    // is refused too.
    MakeWorld("HugeHeader");
    fs::resize_file("Saves/Worlds/HugeHeader/settings.bin", uintmax_t{3} << 30);
    MakeWorld("FolderHeader");
    fs::remove("Saves/Worlds/FolderHeader/settings.bin");
    fs::create_directories("Saves/Worlds/FolderHeader/settings.bin");
    // Links received with a world lead out of the saves: none is followed.
    MakeWorldAt("Elsewhere");
    fs::create_directory_symlink(fs::absolute("Elsewhere"), "Saves/Worlds/LinkedFolder");
    MakeWorld("LinkedHeader");
    fs::remove("Saves/Worlds/LinkedHeader/settings.bin");
    fs::create_symlink(fs::absolute("Elsewhere/settings.bin"), "Saves/Worlds/LinkedHeader/settings.bin");
    MakeWorld("LinkedRegions");
    fs::remove("Saves/Worlds/LinkedRegions/Regions");
    fs::create_directory_symlink(fs::absolute("Elsewhere/Regions"), "Saves/Worlds/LinkedRegions/Regions");
    Open();
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 8u);
    const struct
    {
        const char* name;
        bool damaged;
        const char* text; // the key of the line under the name
    } rows[] = {
        {"Complete", false, ""},
        {"FolderHeader", true, "selectworld.damaged.header"},
        {"HugeHeader", true, "selectworld.damaged.header"},
        {"LinkedFolder", true, "selectworld.damaged.link"},
        {"LinkedHeader", true, "selectworld.damaged.header"},
        {"LinkedRegions", true, "selectworld.damaged.link"},
        {"NoRegions", true, "selectworld.damaged.regions"},
        {"ShortHeader", true, "selectworld.damaged.header"},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const WorldEntry& row = screen->worlds[i];
        EXPECT_EQ(row.Name(), rows[i].name);
        EXPECT_EQ(row.Damaged(), rows[i].damaged) << rows[i].name;
        if (rows[i].damaged)
        {
            EXPECT_EQ(row.damageText.text.getString(), Torvane::Localization::Get(rows[i].text))
                << rows[i].name;
        }
    }
    EXPECT_NE(capture.Out().find("World ShortHeader cannot be played"), std::string::npos) << capture.Out();
    EXPECT_NE(capture.Out().find("HugeHeader/settings.bin is refused, it is larger than such a file can be"),
              std::string::npos)
        << capture.Out();
    EXPECT_EQ(screen->background.getTexture(),
              &Torvane::ResourceManager::Instance().GetTexture("UI/SelectCreateWorld/Background_Worlds.png"));

    // A damaged world is not started; it can still be renamed or deleted.
    Unhover(*screen);
    WorldEntry& damaged = screen->worlds[2];
    damaged.playButton.hovered = true;
    EXPECT_EQ(damaged.OnClick(), WorldEntryAction::None);
    ClearHover(damaged);
    damaged.deleteButton.hovered = true;
    damaged.OnClick();
    EXPECT_TRUE(damaged.deletePending);
}

TEST_F(WorldList, AnEmptyListShowsItsTextAndNoArrows)
{
    Open();
    auto screen = Screen();
    EXPECT_TRUE(fs::is_directory("Saves/Worlds")); // made on the way in
    EXPECT_TRUE(screen->worlds.empty());
    EXPECT_TRUE(screen->upArrow.disabled);
    EXPECT_TRUE(screen->downArrow.disabled);
    EXPECT_EQ(screen->background.getTexture(),
              &Torvane::ResourceManager::Instance().GetTexture("UI/SelectCreateWorld/Background.png"));
    EXPECT_FALSE(screen->journalSetAside);
}

TEST_F(WorldList, DeletingALinkedWorldRemovesTheLinksOnly)
{
    // What a link leads to is not the player's to lose from this list.
    MakeWorldAt("Elsewhere");
    testsupport::WriteFile("Elsewhere/Regions/0_0.bin", "a region elsewhere");
    fs::create_directories("Saves/Worlds");
    fs::create_directory_symlink(fs::absolute("Elsewhere"), "Saves/Worlds/LinkedFolder");
    MakeWorld("LinkedRegions");
    fs::remove("Saves/Worlds/LinkedRegions/Regions");
    fs::create_directory_symlink(fs::absolute("Elsewhere/Regions"), "Saves/Worlds/LinkedRegions/Regions");
    Open();
    for (int i = 0; i < 2; ++i)
    {
        PressRow(0, &WorldEntry::deleteButton);
        PressRow(0, &WorldEntry::confirmButton);
    }
    EXPECT_TRUE(Screen()->worlds.empty());
    EXPECT_TRUE(fs::is_empty("Saves/Worlds"));
    EXPECT_EQ(testsupport::ReadFile("Elsewhere/Regions/0_0.bin"), "a region elsewhere");
    EXPECT_TRUE(fs::exists("Elsewhere/settings.bin"));
}

TEST_F(WorldList, WorldsKeptOnAnotherDiskAreListedRenamedAndDeletedThere)
{
    // The player keeps the worlds, or the whole saves, on another disk and links the folder: every
    // world there is listed as it is. Renaming and deleting stay inside each world's own folder:
    // a link inside a world, or a world that is a link, goes as the link.
    const struct
    {
        const char* what;
        const char* disk;   // where the worlds really are
        const char* linked; // the link made
        void (*link)();
    } layouts[] = {
        {"the worlds folder linked", "Disk/Worlds", "Saves/Worlds",
         []
         {
             fs::create_directories("Saves");
             fs::create_directory_symlink(fs::absolute("Disk/Worlds"), "Saves/Worlds");
         }},
        {"the saves folder linked", "Disk/Saves/Worlds", "Saves",
         [] { fs::create_directory_symlink(fs::absolute("Disk/Saves"), "Saves"); }},
    };
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.what);
        const fs::path disk = layout.disk;
        fs::remove_all("Saves");
        fs::remove_all("Disk");
        fs::remove_all("Outside");
        MakeWorldAt(disk / "Alpha");
        MakeWorldAt(disk / "Beta");
        testsupport::WriteFile("Outside/region.bin", "outside");
        fs::create_symlink(fs::absolute("Outside/region.bin"), disk / "Beta/Regions/1_0.bin");
        MakeWorldAt("Outside/World");
        fs::create_directory_symlink(fs::absolute("Outside/World"), disk / "Linked");
        layout.link();
        Open();
        auto screen = Screen();
        ASSERT_EQ(screen->worlds.size(), 3u);
        EXPECT_FALSE(screen->worlds[0].Damaged()) << screen->worlds[0].Name();
        EXPECT_FALSE(screen->worlds[1].Damaged()) << screen->worlds[1].Name();
        EXPECT_TRUE(screen->worlds[2].Damaged()) << "a world that is a link";
        EXPECT_NE(capture.Out().find("World Linked cannot be played: Saves/Worlds/Linked is a symbolic link"),
                  std::string::npos)
            << capture.Out();

        PressRow(0, &WorldEntry::renameButton);
        Screen()->worlds[0].renameBox.value = "Gamma";
        PressRow(0, &WorldEntry::renameButton);
        EXPECT_EQ(Entries(disk), (std::vector<std::string>{"Beta", "Gamma", "Linked"}));
        for (size_t row : {0, 1})
        {
            PressRow(row, &WorldEntry::deleteButton);
            PressRow(row, &WorldEntry::confirmButton);
        }
        EXPECT_EQ(Entries(disk), (std::vector<std::string>{"Gamma"}));
        EXPECT_TRUE(fs::is_symlink(layout.linked));
        EXPECT_EQ(testsupport::ReadFile("Outside/region.bin"), "outside");
        EXPECT_TRUE(fs::exists("Outside/World/settings.bin"));
        EXPECT_TRUE(fs::is_directory("Outside/World/Regions"));
        ASSERT_EQ(Screen()->worlds.size(), 1u);
        EXPECT_FALSE(Screen()->worlds[0].Damaged());
    }
}

TEST_F(WorldList, AWorldWhoseLastSaveCouldNotFinishWaitsForItAndItIsTriedOnEachVisit)
{
    // The last save of "Kept" counted, but its inventory could not be put in place (a folder
    // stands where it goes; a full disk or a file that cannot be written does the same). The row
    // says so and the world is not played nor renamed; the save is tried again on each visit.
    MakeWorld("Kept");
    MakeWorld("Other");
    testsupport::WriteFile("Saves/Worlds/Kept/Inventory.json.saving", "new inventory");
    testsupport::WriteFile("Saves/Worlds/Kept/Inventory.json/in the way", "x");
    const std::string journal = testsupport::SaveJournalBytes({{'W', "Worlds/Kept/Inventory.json", 0, ""}});
    testsupport::WriteFile("Saves/save.journal", journal);
    Open();
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 2u);
    EXPECT_TRUE(screen->worlds[0].Damaged());
    EXPECT_EQ(screen->worlds[0].damageText.text.getString(),
              Torvane::Localization::Get("selectworld.damaged.unfinished"));
    EXPECT_FALSE(screen->worlds[1].Damaged());
    EXPECT_FALSE(screen->journalSetAside);
    EXPECT_TRUE(testsupport::ReadFile("Saves/save.journal") == journal) << "kept for the next try";
    EXPECT_NE(capture.Out().find("World Kept cannot be played: its last save is not finished"),
              std::string::npos)
        << capture.Out();

    // Its plate tries the save again (still blocked: the list stays); it is neither renamed nor
    // deleted, whatever is pressed where those buttons are on other rows.
    PressRow(0, &WorldEntry::playButton);
    EXPECT_EQ(Current(), "Select World");
    EXPECT_TRUE(Screen()->worlds[0].Waiting());
    for (Torvane::SpriteButton WorldEntry::*button :
         {&WorldEntry::renameButton, &WorldEntry::deleteButton, &WorldEntry::confirmButton})
    {
        PressRow(0, button);
        Screen()->worlds[0].renameBox.value = "Moved";
        PressRow(0, button);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Kept", "Other"}));

    // Another visit while the way is still blocked: the same. Once it is clear, the save finishes
    // and the world is listed as any other.
    for (const bool cleared : {false, true})
    {
        SCOPED_TRACE(cleared ? "cleared" : "still blocked");
        if (cleared) fs::remove_all("Saves/Worlds/Kept/Inventory.json");
        Torvane::Game::Instance().SetState<StateSelectWorld>();
        Frames(1);
        screen = Screen();
        ASSERT_EQ(screen->worlds.size(), 2u);
        EXPECT_EQ(screen->worlds[0].Damaged(), !cleared);
        EXPECT_EQ(fs::exists("Saves/save.journal"), !cleared);
    }
    EXPECT_EQ(testsupport::ReadFile("Saves/Worlds/Kept/Inventory.json"), "new inventory");
}

TEST_F(WorldList, AJournalNoSaveWroteIsKeptAsideAndTheListSaysSo)
{
    // A journal whole by its hash whose patch lies a terabyte into a region file: replayed, it
    // would make the file a terabyte long. Nothing of it is replayed, not even its good entry.
    MakeWorld("Kept");
    const std::string region(590400, 'r');
    testsupport::WriteFile("Saves/Worlds/Kept/Regions/0_0.bin", region);
    testsupport::WriteFile("Saves/Player.json", "old");
    testsupport::WriteFile("Saves/Player.json.saving", "new");
    const std::string journal = testsupport::SaveJournalBytes(
        {{'W', "Player.json", 0, ""},
         {'P', "Worlds/Kept/Regions/0_0.bin", uint64_t{1} << 40, std::string(9225, 'n')}});
    testsupport::WriteFile("Saves/save.journal", journal);
    Open();
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 1u);
    EXPECT_TRUE(screen->journalSetAside);
    EXPECT_EQ(screen->journalText.text.getString(),
              Torvane::Localization::Get("selectworld.journalsetaside"));
    EXPECT_TRUE(testsupport::ReadFile("Saves/save.journal.bad") == journal);
    EXPECT_FALSE(fs::exists("Saves/save.journal"));
    EXPECT_EQ(testsupport::ReadFile("Saves/Player.json"), "old");
    ASSERT_EQ(fs::file_size("Saves/Worlds/Kept/Regions/0_0.bin"), region.size());
    EXPECT_TRUE(testsupport::ReadFile("Saves/Worlds/Kept/Regions/0_0.bin") == region);
    EXPECT_NE(capture.Out().find("Found a damaged save journal: Saves/save.journal"), std::string::npos);

    // Said for as long as the screen stays, though the list is made again after a rename.
    PressRow(0, &WorldEntry::renameButton);
    Screen()->worlds[0].renameBox.value = "Renamed";
    PressRow(0, &WorldEntry::renameButton);
    ASSERT_EQ(Screen()->worlds[0].Name(), "Renamed");
    EXPECT_TRUE(Screen()->journalSetAside);
}

// Above the list: which file, why, and what the player can do. From the world's row, after a
// notice of what is lost and a confirmation, the save is set aside: the player's own file is
// finished, the world keeps its previous save (or, when part of the new one is in its files
// already, it is marked), the journal is kept, and another world opens.
void WorldList::SetAsideFromTheRow(const std::vector<std::string>& landed, bool mixed)
{
    MakeWorld("Kept");
    MakeWorld("Other");
    const std::string journal = WaitingSave(landed);
    Open();
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 2u);
    const std::string told = Flat(screen->waitingText);
    for (const std::string& part :
         {std::string("\"Kept\""),
          "Inventory.json: " + Torvane::Localization::Get("save.reason.inway").toAnsiString(),
          Torvane::Localization::Get("save.advice.inway").toAnsiString(),
          Torvane::Localization::Get("selectworld.waiting.aside").toAnsiString()})
        EXPECT_NE(told.find(part), std::string::npos) << part << " in: " << told;
    EXPECT_NE(capture.Out().find("The save waits for Saves/Worlds/Kept/Inventory.json: "), std::string::npos);
    ASSERT_TRUE(screen->worlds[0].Waiting());
    ASSERT_TRUE(screen->worlds[0].CanSetAside());

    // Asked once: the notice says what is lost; a click elsewhere calls it off.
    PressRow(0, &WorldEntry::asideButton);
    EXPECT_TRUE(Screen()->worlds[0].asidePending);
    const std::string question = Torvane::Localization::Get("selectworld.aside.question").toAnsiString();
    EXPECT_NE(Flat(Screen()->waitingText).find(question.substr(0, question.find('"'))), std::string::npos)
        << Flat(Screen()->waitingText);
    Unhover(*Screen());
    Press();
    EXPECT_FALSE(Screen()->worlds[0].asidePending);
    EXPECT_EQ(Flat(Screen()->waitingText), told);
    EXPECT_TRUE(testsupport::ReadFile("Saves/save.journal") == journal) << "set aside unasked";

    PressRow(0, &WorldEntry::asideButton);
    PressRow(0, &WorldEntry::asideButton);
    screen = Screen();
    EXPECT_FALSE(fs::exists("Saves/save.journal"));
    EXPECT_EQ(testsupport::ReadFile("Saves/Player.json"), "new player");
    EXPECT_TRUE(fs::exists("Saves/Worlds/Kept/Inventory.json/in the way")) << "part of the world was removed";
    const fs::path kept = mixed ? "Saves/Worlds/Kept/MixedSave.journal" : "Saves/save.journal.aside";
    EXPECT_TRUE(testsupport::ReadFile(kept) == journal);
    ASSERT_EQ(screen->worlds.size(), 2u);
    EXPECT_FALSE(screen->unfinishedSave);
    EXPECT_FALSE(screen->worlds[0].Waiting());
    EXPECT_EQ(screen->worlds[0].Damaged(), mixed);
    if (mixed)
    {
        // What keeps the save kept in its folder from finishing there, under the damage.
        const std::string note = Flat(screen->worlds[0].damageText);
        EXPECT_EQ(note.find(Torvane::Localization::Get("selectworld.damaged.mixed").toAnsiString()), 0u) << note;
        EXPECT_NE(note.find("Inventory.json: " + Torvane::Localization::Get("save.reason.inway").toAnsiString()),
                  std::string::npos)
            << note;
        EXPECT_TRUE(screen->worlds[0].TriesKeptSave());
    }
    const std::string result = Flat(screen->actionText);
    EXPECT_NE(result.find(kept.generic_string()), std::string::npos) << result;

    HoldLoading();
    PressRow(1, &WorldEntry::playButton);
    auto loading = Torvane::Game::Instance().GetState<StateLoading>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->worldName, "Other");
}

TEST_F(WorldList, ASaveThatWaitsIsToldAndSetAsideFromItsRowTheWorldKeepingItsPreviousSave)
{
    SetAsideFromTheRow({}, false);
}

TEST_F(WorldList, ASaveThatWaitsIsToldAndSetAsideFromItsRowTheWorldMarkedWhenItMixesTwo)
{
    SetAsideFromTheRow({"all_interactables.json"}, true);
}

TEST_F(WorldList, WhenThePlayersOwnFileIsInTheWayItIsNamedAndTheWorldsRowTriesAgain)
{
    // Nothing can be set aside without the player's own files: the list names the file and why,
    // and once it is cleared, the world's row finishes the save and opens the world, the save once.
    MakeWorld("Kept");
    WaitingSave();
    fs::remove_all("Saves/Worlds/Kept/Inventory.json");
    fs::remove("Saves/Player.json");
    testsupport::WriteFile("Saves/Player.json/in the way", "x");
    Open();
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 1u);
    ASSERT_TRUE(screen->worlds[0].Waiting());
    EXPECT_FALSE(screen->worlds[0].CanSetAside());
    const std::string told = Flat(screen->waitingText);
    EXPECT_NE(told.find("Saves/Player.json: " + Torvane::Localization::Get("save.reason.inway").toAnsiString()),
              std::string::npos)
        << told;
    EXPECT_NE(told.find(Torvane::Localization::Get("selectworld.waiting.retry").toAnsiString()), std::string::npos)
        << told;
    PressRow(0, &WorldEntry::asideButton);
    EXPECT_TRUE(fs::exists("Saves/save.journal"));

    // Still in the way: the row tries, and the list stays.
    PressRow(0, &WorldEntry::playButton);
    EXPECT_EQ(Current(), "Select World");
    fs::remove_all("Saves/Player.json");
    HoldLoading();
    PressRow(0, &WorldEntry::playButton);
    auto loading = Torvane::Game::Instance().GetState<StateLoading>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->worldName, "Kept");
    EXPECT_EQ(testsupport::ReadFile("Saves/Player.json"), "new player");
    EXPECT_EQ(testsupport::ReadFile("Saves/Worlds/Kept/Inventory.json"), "new inventory");
    EXPECT_FALSE(fs::exists("Saves/save.journal"));
    EXPECT_FALSE(fs::exists("Saves/Player.json.saving"));
}

TEST_F(WorldList, AWorldThatMixesTwoSavesSaysWhatIsInTheWayAndComesBackOnceItIsClear)
{
    // "Kept" was left mixing two saves (its stations in place, its inventory not: a folder stands
    // where it goes), the save kept in its folder. Its row says what is in the way, and its plate
    // tries again, as each showing of the list does; once clear, that save is finished there and
    // the world is played: its inventory the save's, the player's own file as a later save left it.
    MakeWorld("Kept");
    testsupport::WriteFile("Saves/Worlds/Kept/all_interactables.json", "new stations");
    testsupport::WriteFile("Saves/Worlds/Kept/Inventory.json.saving", "new inventory");
    testsupport::WriteFile("Saves/Worlds/Kept/Inventory.json/in the way", "x");
    testsupport::WriteFile("Saves/Worlds/Kept/MixedSave.journal",
                           testsupport::SaveJournalBytes({{'W', "Player.json", 0, ""},
                                                          {'W', "Worlds/Kept/Inventory.json", 0, ""},
                                                          {'W', "Worlds/Kept/all_interactables.json", 0, ""}}));
    testsupport::WriteFile("Saves/Player.json", "later player");
    Open();
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 1u);
    ASSERT_TRUE(screen->worlds[0].Damaged());
    EXPECT_TRUE(screen->worlds[0].TriesKeptSave());
    const std::string note = Flat(screen->worlds[0].damageText);
    for (const std::string& part :
         {Torvane::Localization::Get("selectworld.damaged.mixed").toAnsiString(),
          "Inventory.json: " + Torvane::Localization::Get("save.reason.inway").toAnsiString()})
        EXPECT_NE(note.find(part), std::string::npos) << part << " in: " << note;
    PressRow(0, &WorldEntry::playButton);
    EXPECT_EQ(Current(), "Select World") << "played while its files mix two saves";
    EXPECT_TRUE(Screen()->worlds[0].Damaged());
    EXPECT_TRUE(fs::exists("Saves/Worlds/Kept/MixedSave.journal"));
    const auto tries = [&]
    {
        const std::string log = capture.Out();
        size_t count = 0;
        for (size_t at = log.find("Failed to finish the kept save"); at != std::string::npos;
             at = log.find("Failed to finish the kept save", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(tries(), 2u) << "tried when the list was shown, then from the row";

    fs::remove_all("Saves/Worlds/Kept/Inventory.json");
    HoldLoading();
    PressRow(0, &WorldEntry::playButton);
    auto loading = Torvane::Game::Instance().GetState<StateLoading>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->worldName, "Kept");
    EXPECT_EQ(testsupport::ReadFile("Saves/Worlds/Kept/Inventory.json"), "new inventory");
    EXPECT_EQ(testsupport::ReadFile("Saves/Worlds/Kept/all_interactables.json"), "new stations");
    EXPECT_FALSE(fs::exists("Saves/Worlds/Kept/MixedSave.journal"));
    EXPECT_EQ(testsupport::ReadFile("Saves/Player.json"), "later player");
}

TEST_F(WorldList, ASaveWaitingForAWorldWhoseFolderIsNotThereIsToldAndItsNoticeSetsItAside)
{
    // The worlds' disk is not mounted: "Gone" has no folder, so no row. The save that waits for it
    // is not finished, the notice says which folder is missing, and itself offers the set-aside
    // (for a world gone for good), asked, then confirmed. Set aside, the player's file takes it,
    // and the refusal the list was opened with, which that save caused, goes with it.
    MakeWorld("Other");
    testsupport::WriteFile("Saves/Player.json", "old player");
    testsupport::WriteFile("Saves/Player.json.saving", "new player");
    const std::string journal = testsupport::SaveJournalBytes(
        {{'W', "Player.json", 0, ""}, {'W', "Worlds/Gone/Inventory.json", 0, ""}});
    testsupport::WriteFile("Saves/save.journal", journal);
    Open();
    Torvane::Game::Instance().SetState<StateSelectWorld>(
        std::string("the last save of the world \"Gone\" could not be finished: no world is opened or made until it "
                    "is, or until it is set aside from the world list"));
    Frames(1);
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 1u);
    ASSERT_EQ(screen->unfinishedSave, std::optional<std::string>("Gone"));
    EXPECT_TRUE(testsupport::ReadFile("Saves/save.journal") == journal);
    EXPECT_EQ(testsupport::ReadFile("Saves/Player.json"), "old player") << "finished without its world";
    const std::string told = Flat(screen->waitingText);
    EXPECT_NE(told.find("Saves/Worlds/Gone"), std::string::npos) << told;
    ASSERT_TRUE(screen->OffersSetAsideInNotice());
    EXPECT_FALSE(screen->failure.empty());

    const auto pressNotice = [&]
    {
        Unhover(*Screen());
        Screen()->noticeAsideButton.hovered = true;
        Press();
    };
    pressNotice();
    EXPECT_TRUE(Screen()->noticeAsidePending);
    const std::string question = Torvane::Localization::Get("selectworld.aside.gone.question").toAnsiString();
    EXPECT_NE(Flat(Screen()->waitingText).find(question.substr(0, question.find('"'))), std::string::npos)
        << Flat(Screen()->waitingText);
    Unhover(*Screen());
    Press();
    EXPECT_FALSE(Screen()->noticeAsidePending);
    EXPECT_TRUE(fs::exists("Saves/save.journal")) << "set aside unasked";

    pressNotice();
    pressNotice();
    screen = Screen();
    EXPECT_FALSE(fs::exists("Saves/save.journal"));
    EXPECT_TRUE(testsupport::ReadFile("Saves/save.journal.aside") == journal);
    EXPECT_EQ(testsupport::ReadFile("Saves/Player.json"), "new player");
    EXPECT_FALSE(screen->unfinishedSave);
    EXPECT_FALSE(screen->OffersSetAsideInNotice());
    EXPECT_TRUE(screen->failure.empty()) << "the refusal stays above the set-aside: " << screen->failure;
    EXPECT_NE(Flat(screen->actionText).find("Saves/save.journal.aside"), std::string::npos) << Flat(screen->actionText);
}

TEST_F(WorldList, ADeleteThatCannotRemoveTheWholeWorldRemovesNothingAndSaysSo)
{
    // Its Regions folder is one the game may not change (received read-only): the world stays
    // listed whole, its name taken, and the list says what and why. Once it may, it goes whole.
    MakeWorld("Road");
    MakeWorld("Other");
    testsupport::WriteFile("Saves/Worlds/Road/Regions/0_0.bin", "region");
    fs::permissions("Saves/Worlds/Road/Regions", fs::perms(0555));
    const auto before = testsupport::FolderContents("Saves/Worlds");
    Open();
    PressRow(1, &WorldEntry::deleteButton);
    {
        testsupport::OrdinaryUser user;
        PressRow(1, &WorldEntry::confirmButton);
    }
    fs::permissions("Saves/Worlds/Road/Regions", fs::perms(0755));
    EXPECT_EQ(testsupport::FolderContents("Saves/Worlds"), before) << "part of the world was removed";
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 2u);
    EXPECT_EQ(screen->worlds[1].Name(), "Road");
    EXPECT_FALSE(screen->worlds[1].Damaged());
    EXPECT_TRUE(IsWorldNameTaken("Saves/Worlds", "road")) << "the creation screen would take its name";
    const std::string told = Flat(screen->actionText);
    EXPECT_NE(told.find("\"Road\""), std::string::npos) << told;
    EXPECT_NE(told.find("Regions: " + Torvane::Localization::Get("save.reason.denied").toAnsiString()),
              std::string::npos)
        << told;
    EXPECT_NE(capture.Out().find("Failed to delete World Road: Saves/Worlds/Road/Regions: permission denied"),
              std::string::npos)
        << capture.Out();

    PressRow(1, &WorldEntry::deleteButton);
    PressRow(1, &WorldEntry::confirmButton);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Other"});
    ASSERT_EQ(Screen()->worlds.size(), 1u);
}

TEST_F(WorldList, ADeleteCutShortIsPutBackWholeAndTheListSaysSo)
{
    // Killed right after it moved the world aside: a world whose Regions folder the game may not
    // change cannot go whole, so the next list puts it back under its name, whole, lists it and
    // says why; a world that can go goes, and nothing is told of it.
    MakeWorld("Road");
    MakeWorld("Gone");
    MakeWorld("Other");
    testsupport::WriteFile("Saves/Worlds/Road/Regions/0_0.bin", "region");
    fs::permissions("Saves/Worlds/Road/Regions", fs::perms(0555));
    const auto road = testsupport::FolderContents("Saves/Worlds/Road");
    for (const char* world : {"Road", "Gone"})
    {
        const fs::path aside = fs::path("Saves/Worlds/.deleting-") += world;
        fs::create_directory(aside);
        fs::rename(fs::path("Saves/Worlds") / world, aside / world);
    }
    {
        testsupport::OrdinaryUser user;
        Open();
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Other", "Road"}));
    ASSERT_TRUE(fs::exists("Saves/Worlds/Road/Regions")) << "the world was not put back";
    fs::permissions("Saves/Worlds/Road/Regions", fs::perms(0755));
    EXPECT_EQ(testsupport::FolderContents("Saves/Worlds/Road"), road) << "the world put back is not whole";
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 2u);
    EXPECT_EQ(screen->worlds[1].Name(), "Road");
    EXPECT_FALSE(screen->worlds[1].Damaged());
    const std::string told = Flat(screen->deletesText);
    EXPECT_NE(told.find("\"Road\" was not deleted"), std::string::npos) << told;
    EXPECT_NE(told.find("Regions: " + Torvane::Localization::Get("save.reason.denied").toAnsiString()),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("Gone"), std::string::npos) << told;
    EXPECT_NE(capture.Out().find("Put back World Road as Saves/Worlds/Road"), std::string::npos) << capture.Out();
}

TEST_F(WorldList, WhatADeleteCouldNotRemoveIsToldEachTimeTheListIsShownWhileItStays)
{
    // The rest of a world whose removal had begun, with a folder in it the game may not change
    // (root's rules keep an immutable file the same way): told on every showing, where it lies
    // and why, until it can go; then nothing is told.
    MakeWorldAt("Saves/Worlds/.deleted-Road/Road");
    testsupport::WriteFile("Saves/Worlds/.deleted-Road/Road/Regions/0_0.bin", "region");
    fs::permissions("Saves/Worlds/.deleted-Road/Road/Regions", fs::perms(0555));
    MakeWorld("Other");
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE("visit " + std::to_string(visit));
        {
            testsupport::OrdinaryUser user;
            Open();
        }
        auto screen = Screen();
        ASSERT_EQ(screen->worlds.size(), 1u);
        const std::string told = Flat(screen->deletesText);
        EXPECT_NE(told.find("\"Road\""), std::string::npos) << told;
        EXPECT_NE(told.find("Saves/Worlds/.deleted-Road/Road/Regions/0_0.bin: " +
                            Torvane::Localization::Get("save.reason.denied").toAnsiString()),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find("stays in Saves/Worlds/.deleted-Road"), std::string::npos) << told;
    }
    fs::permissions("Saves/Worlds/.deleted-Road/Road/Regions", fs::perms(0755));
    Open();
    EXPECT_EQ(Entries(), std::vector<std::string>{"Other"});
    EXPECT_TRUE(Screen()->deletesNotice.isEmpty()) << Flat(Screen()->deletesText);
}

TEST_F(WorldList, WorldsKeptOnADiskThatIsNotConnectedAreToldAndNothingIsWrittenThere)
{
    // The link to the worlds, or to the whole saves, leads to a folder that is not there: the list
    // says where it leads, lists nothing, makes nothing there and refuses new worlds.
    Open();
    for (const char* link : {"Saves/Worlds", "Saves"})
    {
        SCOPED_TRACE(link);
        fs::remove_all("Saves");
        fs::remove_all("Disk");
        fs::create_directories("Saves");
        fs::create_directories("Disk");
        if (std::string(link) == "Saves") fs::remove("Saves");
        const fs::path target = fs::absolute("Disk/Gone");
        fs::create_directory_symlink(target, link);
        Torvane::Game::Instance().SetState<StateSelectWorld>();
        Frames(1);
        auto screen = Screen();
        ASSERT_TRUE(screen->unreachable);
        EXPECT_TRUE(screen->worlds.empty());
        const std::string told = Flat(screen->unreachableText);
        EXPECT_NE(told.find(std::string(link) + " "), std::string::npos) << told;
        EXPECT_NE(told.find(target.string()), std::string::npos) << told;
        for (Torvane::SpriteButton StateSelectWorld::*button :
             {&StateSelectWorld::createButton, &StateSelectWorld::tutorialButton})
        {
            EXPECT_TRUE(((*Screen()).*button).disabled);
            Unhover(*Screen());
            ((*Screen()).*button).hovered = true;
            Press();
            EXPECT_EQ(Current(), "Select World");
        }
        EXPECT_TRUE(fs::is_empty("Disk")) << "something was made where the link leads";
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(WorldList, RowsComeFourToAPageInNameOrder)
{
    for (const char* name : {"E", "C", "A", "D", "B"})
        MakeWorld(name);
    Open();
    auto screen = Screen();
    ASSERT_EQ(screen->worlds.size(), 5u);
    EXPECT_EQ(screen->worlds[0].Name(), "A");
    EXPECT_EQ(screen->worlds[4].Name(), "E");
    EXPECT_TRUE(screen->upArrow.disabled);
    EXPECT_FALSE(screen->downArrow.disabled);

    // Rows 95 units apart, the first one's play plate left of the middle; at 1280 x 720 the unit is
    // 11 / 15 of a 1920 x 1080 pixel, where the rows' notes come out at their readable size (69.7
    // pixels apart).
    const sf::Vector2f first = screen->worlds[0].playButton.sprite.getPosition();
    EXPECT_NEAR(first.x, 592.3f, 0.5f);
    EXPECT_NEAR(first.y, 255.1f, 0.5f);
    EXPECT_NEAR(screen->worlds[3].playButton.sprite.getPosition().y - first.y, 209.0f, 0.5f);

    Unhover(*screen);
    screen->downArrow.hovered = true;
    Press();
    EXPECT_EQ(screen->firstVisible, 4u);
    Frames(1);
    EXPECT_FALSE(screen->upArrow.disabled);
    EXPECT_TRUE(screen->downArrow.disabled);
    // The lone row of page two sits where the first row of a page goes.
    EXPECT_NEAR(screen->worlds[4].playButton.sprite.getPosition().y, 255.1f, 0.5f);

    // Deleting it brings the first page back.
    PressRow(0, &WorldEntry::deleteButton);
    EXPECT_TRUE(screen->worlds[4].deletePending);
    PressRow(0, &WorldEntry::confirmButton);
    screen = Screen();
    EXPECT_NE(capture.Out().find("Deleted World: E\n"), std::string::npos) << capture.Out();
    EXPECT_FALSE(fs::exists("Saves/Worlds/E"));
    EXPECT_EQ(screen->worlds.size(), 4u);
    EXPECT_EQ(screen->firstVisible, 0u);
    Frames(1);
    EXPECT_TRUE(screen->downArrow.disabled);
}

TEST_F(WorldList, ARowAnswersClicksByItsButtonsAndModes)
{
    MakeWorld("World");
    Open();
    WorldEntry& row = Screen()->worlds[0];
    using A = WorldEntryAction;
    const struct
    {
        Torvane::SpriteButton WorldEntry::*hovered; // null: a click elsewhere
        bool renameMode, deletePending;
        A action;
        bool renameModeAfter, deletePendingAfter;
    } cases[] = {
        {&WorldEntry::playButton, false, false, A::Play, false, false},
        {&WorldEntry::playButton, true, false, A::Rename, false, false}, // no play while renaming
        {&WorldEntry::renameButton, false, false, A::None, true, false},
        {&WorldEntry::renameButton, true, false, A::Rename, false, false},
        {&WorldEntry::deleteButton, false, false, A::None, false, true},
        {&WorldEntry::confirmButton, false, true, A::Delete, false, true},
        {&WorldEntry::confirmButton, false, false, A::Rename, false, false},
        {nullptr, true, true, A::Rename, false, false},
    };
    for (const auto& c : cases)
    {
        ClearHover(row);
        if (c.hovered) (row.*c.hovered).hovered = true;
        row.renameMode = c.renameMode;
        row.deletePending = c.deletePending;
        row.renameBox.value = "World";
        EXPECT_EQ(row.OnClick(), c.action);
        EXPECT_EQ(row.renameMode, c.renameModeAfter);
        EXPECT_EQ(row.renameBox.active, c.renameModeAfter);
        EXPECT_EQ(row.deletePending, c.deletePendingAfter);
    }

    // Leaving rename mode with an empty box renames nothing.
    ClearHover(row);
    row.renameMode = true;
    row.renameBox.value.clear();
    row.renameButton.hovered = true;
    EXPECT_EQ(row.OnClick(), A::None);
}

TEST_F(WorldList, RenamingMovesTheFolderToAFreeName)
{
    MakeWorld("Alpha");
    MakeWorld("Beta");
    Open();
    const struct
    {
        std::string typed;
        std::vector<std::string> after;
        const char* logLine;
    } cases[] = {
        {"Alpha", {"Alpha", "Beta"}, nullptr}, // its own name
        {"Gamma", {"Beta", "Gamma"}, "Renamed World from: Alpha to Gamma\n"},
        {"beta", {"Beta", "beta-"}, "Renamed World from: Gamma to beta-\n"}, // taken in any case
        {"..", {"Beta", "beta-"}, "Refused world name \"..\""},
        {" lead", {"Beta", "beta-"}, "Refused world name \" lead\""},
        {"BETA-", {"BETA-", "Beta"}, "Renamed World from: beta- to BETA-\n"}, // its own name, recased
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        auto screen = Screen();
        // The row that is not "Beta".
        const size_t index = screen->worlds[0].Name() == "Beta" ? 1 : 0;
        const size_t logBefore = capture.Out().size();
        PressRow(index, &WorldEntry::renameButton);
        WorldEntry& row = screen->worlds[index];
        ASSERT_TRUE(row.renameMode);
        row.renameBox.value.clear();
        Type(c.typed);
        PressRow(index, &WorldEntry::renameButton);
        EXPECT_EQ(Entries(), c.after);
        if (c.logLine)
            EXPECT_NE(capture.Out().find(c.logLine, logBefore), std::string::npos) << capture.Out();
        else
            for (const char* line : {"Renamed World", "Refused", "Failed"})
                EXPECT_EQ(capture.Out().find(line, logBefore), std::string::npos) << capture.Out();
        EXPECT_EQ(Current(), "Select World");
    }
}

TEST_F(WorldList, TheRenameBoxTakesSixteenCharactersAndNoSlashes)
{
    MakeWorld("Alpha");
    Open();
    PressRow(0, &WorldEntry::renameButton);
    WorldEntry& row = Screen()->worlds[0];
    row.renameBox.value.clear();
    Type("a/b\\c0123456789ABCDEFGH");
    EXPECT_EQ(row.renameBox.value, "abc0123456789ABC");
}

TEST_F(WorldList, AClickAfterARenameStopsThere)
{
    MakeWorld("A");
    MakeWorld("B");
    Open();
    auto screen = Screen();
    PressRow(0, &WorldEntry::renameButton);
    screen->worlds[0].renameBox.value = "C";
    // The next press lands on the second row's play button: the first row commits its name, the
    // list is rebuilt, and the press ends there instead of playing a row that has moved.
    PressRow(1, &WorldEntry::playButton);
    EXPECT_NE(capture.Out().find("Renamed World from: A to C\n"), std::string::npos) << capture.Out();
    EXPECT_EQ(Current(), "Select World");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(WorldList, FileSystemFailuresAreLoggedAndTheScreenStays)
{
    MakeWorld("Gone");
    MakeWorld("Kept");
    Open();
    // The folder disappears behind the screen's back.
    fs::remove_all("Saves/Worlds/Gone");
    auto screen = Screen();
    PressRow(0, &WorldEntry::renameButton);
    screen->worlds[0].renameBox.value = "New";
    PressRow(0, &WorldEntry::renameButton);
    EXPECT_NE(capture.Out().find("Failed to rename World Gone to New: "), std::string::npos) << capture.Out();
    EXPECT_EQ(Current(), "Select World");
    // The list shows what is really there.
    ASSERT_EQ(Screen()->worlds.size(), 1u);
    EXPECT_EQ(Screen()->worlds[0].Name(), "Kept");
}

TEST_F(WorldList, WorldsThatCannotBeListedLeaveAnEmptyScreen)
{
    // A file where the worlds folder should be.
    testsupport::WriteFile("Saves/Worlds", "");
    Open();
    EXPECT_TRUE(Screen()->worlds.empty());
    EXPECT_NE(capture.Out().find("Failed to list Saves/Worlds"), std::string::npos) << capture.Out();
}

TEST_F(WorldList, PlayingARowOpensTheLoadingScreenForIt)
{
    MakeWorld("Mine");
    Open();
    HoldLoading();
    PressRow(0, &WorldEntry::playButton);
    auto loading = Torvane::Game::Instance().GetState<StateLoading>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->worldName, "Mine");
    EXPECT_EQ(loading->seed, 0);
    EXPECT_FALSE(loading->bonusChest);
    EXPECT_EQ(loading->sizeClass, 0);
}

TEST_F(WorldList, EscapeAndBackGoToTheMainMenu)
{
    Open();
    Key(sf::Keyboard::Escape);
    EXPECT_EQ(Current(), "Main Menu");
    Torvane::Game::Instance().SetState<StateSelectWorld>();
    Unhover(*Screen());
    Screen()->backButton.hovered = true;
    Press();
    EXPECT_EQ(Current(), "Main Menu");
}

class TutorialCopy : public WorldList
{
protected:
    // The fixture makes its own "Assets/", with a tutorial world of its own beside the real ones.
    TutorialCopy() : WorldList(false) {}
    void SetUp() override
    {
        WorldList::SetUp();
        screentest::MakeAssetsFolder();
    }
    void MakeTutorial()
    {
        fs::create_directories("Assets/TutorialWorld/Regions");
        testsupport::WriteFile("Assets/TutorialWorld/Regions/0_0.bin", "region");
        testsupport::WriteFile("Assets/TutorialWorld/settings.bin", "header");
    }
    void PressTutorial()
    {
        Unhover(*Screen());
        Screen()->tutorialButton.hovered = true;
        Press();
    }
};

TEST_F(TutorialCopy, WithoutATutorialWorldNothingChanges)
{
    Open();
    PressTutorial();
    EXPECT_NE(capture.Out().find("Tutorial World not found: Assets/TutorialWorld\n"), std::string::npos);
    EXPECT_EQ(Current(), "Select World");
    EXPECT_TRUE(Entries().empty());
}

TEST_F(TutorialCopy, EachCopyGetsAFreeNameAndIsLoadedAtOnce)
{
    MakeTutorial();
    MakeWorld("Tutorial");
    Open();
    HoldLoading();
    PressTutorial();
    EXPECT_NE(capture.Out().find("Copied Tutorial World to: \"Saves/Worlds/Tutorial-\"\n"), std::string::npos)
        << capture.Out();
    EXPECT_EQ(testsupport::ReadFile("Saves/Worlds/Tutorial-/Regions/0_0.bin"), "region");
    auto loading = Torvane::Game::Instance().GetState<StateLoading>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->worldName, "Tutorial-");
    EXPECT_EQ(loading->seed, 0);
    EXPECT_EQ(loading->sizeClass, 0);
}

TEST_F(TutorialCopy, AFailedCopyLeavesNoHalfWorld)
{
    MakeTutorial();
    // A link to nothing cannot be copied.
    fs::create_symlink("missing.bin", "Assets/TutorialWorld/Regions/1_0.bin");
    Open();
    PressTutorial();
    EXPECT_NE(capture.Out().find("Failed to copy Tutorial World to \"Saves/Worlds/Tutorial\": "),
              std::string::npos)
        << capture.Out();
    EXPECT_EQ(Current(), "Select World");
    EXPECT_TRUE(Entries().empty());
}

TEST_F(TutorialCopy, WhileASaveWaitsTheTutorialIsRefusedBeforeAnythingIsCopied)
{
    MakeTutorial();
    MakeWorld("Kept");
    const std::string journal = WaitingSave();
    Open();
    const auto before = testsupport::FolderContents("Saves");
    for (int press = 0; press < 2; ++press)
    {
        PressTutorial();
        EXPECT_EQ(Current(), "Select World");
    }
    EXPECT_EQ(testsupport::FolderContents("Saves"), before) << "something was copied";
    EXPECT_EQ(Flat(Screen()->actionText), Torvane::Localization::Get("selectworld.waiting.nonew").toAnsiString());
    EXPECT_EQ(capture.Out().find("Copied Tutorial World"), std::string::npos);
    // Once the save can finish, the next press copies it.
    fs::remove_all("Saves/Worlds/Kept/Inventory.json");
    HoldLoading();
    PressTutorial();
    EXPECT_NE(capture.Out().find("Copied Tutorial World to: \"Saves/Worlds/Tutorial\""), std::string::npos);
}

// ---- a second game started beside the first ----------------------------------------------------

namespace
{
// Every entry under "Saves" with what it holds (a folder as "<folder>"): whether anything changed.
std::map<std::string, std::string> SavesOnDisk()
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator("Saves"))
        entries[entry.path().generic_string()] =
            entry.is_directory() ? "<folder>" : testsupport::ReadFile(entry.path());
    return entries;
}

// A save the other game is making right now: its journal is in place and the player's file is
// still staged beside the old one.
void SaveUnderWay()
{
    testsupport::WriteFile("Saves/Player.json", "old player");
    testsupport::WriteFile("Saves/Player.json.saving", "new player");
    std::string journal = "CDKSAVE1";
    const auto put = [&journal](uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            journal += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::string file = "Player.json";
    put(1, 4);
    journal += 'W';
    put(file.size(), 4);
    journal += file;
    put(Torvane::Fnv1a(journal), 8);
    testsupport::WriteFile("Saves/save.journal", journal);
}
} // namespace

class SecondGame : public WorldList
{
protected:
    void SetUp() override
    {
        WorldList::SetUp();
        MakeWorld("Mine");
        SaveUnderWay();
        ASSERT_EQ(other.Acquire(), Torvane::FileLock::State::Held);
        before = SavesOnDisk();
        Torvane::Game::Instance().SetSavesLock("Saves/session.lock");
    }

    // The first game, holding the saves.
    Torvane::FileLock other{"Saves/session.lock"};
    std::map<std::string, std::string> before;
};

TEST_F(SecondGame, TheWorldListListsRecoversAndChangesNothingUntilTheSavesAreFree)
{
    Open();
    auto screen = Screen();
    EXPECT_TRUE(screen->savesInUse);
    EXPECT_TRUE(screen->worlds.empty());
    // Broken into rows across the list's width.
    sf::String shown = screen->inUseText.text.getString();
    shown.replace("\n", " ");
    EXPECT_EQ(shown, Torvane::Localization::Get("selectworld.inuse"));
    EXPECT_NE(capture.Out().find("The saves are in use by another game"), std::string::npos);
    // No new world, no copy of the tutorial; each press asks for the saves again.
    for (Torvane::SpriteButton StateSelectWorld::*button :
         {&StateSelectWorld::createButton, &StateSelectWorld::tutorialButton})
    {
        EXPECT_TRUE(((*screen).*button).disabled);
        Unhover(*screen);
        ((*screen).*button).hovered = true;
        Press();
        EXPECT_EQ(Current(), "Select World");
        EXPECT_TRUE(Screen()->savesInUse);
    }
    Frames(3);
    EXPECT_EQ(SavesOnDisk(), before) << "the other game's save was touched";

    // The other game has quit: the next press finds the saves free, finishes the save it left
    // and lists the worlds; a third game is now kept out by this one.
    other.Release();
    Unhover(*screen);
    screen->createButton.hovered = true;
    Press();
    EXPECT_EQ(Current(), "Select World");
    screen = Screen();
    EXPECT_FALSE(screen->savesInUse);
    EXPECT_FALSE(screen->createButton.disabled);
    ASSERT_EQ(screen->worlds.size(), 1u);
    EXPECT_EQ(testsupport::ReadFile("Saves/Player.json"), "new player");
    EXPECT_FALSE(fs::exists("Saves/save.journal"));
    EXPECT_EQ(other.Acquire(), Torvane::FileLock::State::InUse);
}

TEST_F(SecondGame, NoWorldIsEnteredWhileTheSavesAreInUse)
{
    // As if this game had left its list just before the other one took the saves.
    Torvane::Game& game = Torvane::Game::Instance();
    game.SetSafeStateFactory([&game] { return game.Build<StateSelectWorld>(game.LoadFailure()); });
    game.SetState<StateLoading>("Mine", 0, false, 0);
    game.SetRunning(true);
    game.Init();
    for (int i = 0; i < 2000 && Current() == "Loading Screen"; ++i)
        Frames(1);
    ASSERT_EQ(Current(), "Select World");
    const std::string shown = Screen()->failureText.text.getString().toAnsiString();
    EXPECT_NE(shown.find("the saves are in use by another game"), std::string::npos) << shown;
    game.Shutdown();
    EXPECT_EQ(SavesOnDisk(), before) << "the other game's save was touched";
}
