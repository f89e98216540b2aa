// The notice shown on entering a world: one line per file a loader refused, left part of,
// repaired or made again, naming the file and what was done, in the player's language.
#include "states/LoadNotice.h"
#include "engine/Localization.h"
#include "support/TestSupport.h"
#include "world/WorldHeader.h"

#include <gtest/gtest.h>

using Action = Torvane::FileNote::Action;

namespace
{
// Builds the notice with the language loaded at that moment. The text is turned into UTF-8 bytes
// so that accented letters compare equal to the literals below, which a conversion to the local
// character set could not ensure.
std::string Shown(const Torvane::FileNotes& notes)
{
    const sf::String text = sandbox::LoadNoticeText(notes, &Torvane::Localization::Get);
    const auto utf8 = text.toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

// Loads the language file from the source tree, so the test checks the wording in assets/Lang:
// "EN_US" reads EN_US.lang. The callers assert the result, since a failed load would leave the
// comparison to some other text.
bool Speak(const char* code)
{
    return Torvane::Localization::Instance().LoadFile(
        testsupport::SourceDir() / "assets/Lang" / (std::string(code) + ".lang"), code);
}
} // namespace

TEST(LoadNotice, NamesEachFileAndWhatWasDoneInThePlayersLanguage)
{
    // The flag after the action changes the wording: for a refused or partly read file, true tells
    // of the .bad copy and false that the file will not be saved over; for one made again, true
    // means damaged and false missing. Of six unread parts four are named and the rest counted, 6
    // - 4 giving "(+2)".
    const Torvane::FileNotes notes = {
        {"Saves/Player.json", Action::Repaired, false, {"LVL", "Xp"}},
        {"Saves/Worlds/W/Hotbar.json", Action::Refused, true, {}},
        {"Saves/SkillTree.json", Action::Refused, false, {}},
        {"Saves/Worlds/W/Inventory.json",
         Action::PartlyRead,
         true,
         {"[0]", "[1]", "[2]", "[3]", "[4]", "[5]"}},
        {"Saves/Worlds/W/all_interactables.json", Action::PartlyRead, false, {"chests[0]"}},
        {"Saves/Worlds/W/settings.bin",
         Action::Repaired,
         false,
         {WorldHeader::kPlayerField, WorldHeader::kHadesField}},
        {"Saves/Worlds/W/Regions/1_0.bin", Action::MadeAgain, true, {}},
        {"Saves/Worlds/W/Regions/2_0.bin", Action::MadeAgain, false, {}},
    };
    struct Language
    {
        const char* code;
        std::string lines;
    };
    // The whole text is compared, so the order of the notes, the punctuation and the lack of a
    // final line break all count. The .bad name is given without its directory. The two
    // WorldHeader fields appear as translated words, while names such as LVL are printed
    // unchanged.
    const Language languages[] = {
        {"EN_US",
         "Saves/Player.json: LVL, Xp outside what the game makes, brought back into range\n"
         "Saves/Worlds/W/Hotbar.json could not be read: it was kept as Hotbar.json.bad"
         " and the game goes on without it\n"
         "Saves/SkillTree.json could not be read: the game goes on without it and will not save over it\n"
         "Saves/Worlds/W/Inventory.json: [0], [1], [2], [3] (+2) could not be read and were left out;"
         " the whole file was kept as Inventory.json.bad\n"
         "Saves/Worlds/W/all_interactables.json: chests[0] could not be read and were left out;"
         " the file will not be saved over\n"
         "Saves/Worlds/W/settings.bin: player position, Hades defeated outside what the game makes,"
         " brought back into range\n"
         "Saves/Worlds/W/Regions/1_0.bin was damaged: it was kept as 1_0.bin.bad"
         " and made again from the world's seed\n"
         "Saves/Worlds/W/Regions/2_0.bin was missing: it was made again from the world's seed"},
        {"FR_FR", "Saves/Player.json : LVL, Xp hors de ce que fait le jeu, ramenés dans les limites\n"
                  "Saves/Worlds/W/Hotbar.json est illisible : il a été gardé sous le nom Hotbar.json.bad"
                  " et le jeu continue sans lui\n"
                  "Saves/SkillTree.json est illisible : le jeu continue sans lui et ne l'écrasera pas\n"
                  "Saves/Worlds/W/Inventory.json : [0], [1], [2], [3] (+2) illisibles, laissés de côté ;"
                  " le fichier entier a été gardé sous le nom Inventory.json.bad\n"
                  "Saves/Worlds/W/all_interactables.json : chests[0] illisibles, laissés de côté ;"
                  " le fichier ne sera pas écrasé\n"
                  "Saves/Worlds/W/settings.bin : position du joueur, Hadès vaincu hors de ce que fait le jeu,"
                  " ramenés dans les limites\n"
                  "Saves/Worlds/W/Regions/1_0.bin était endommagé : il a été gardé sous le nom 1_0.bin.bad"
                  " et refait à partir de la graine du monde\n"
                  "Saves/Worlds/W/Regions/2_0.bin manquait : il a été refait à partir de la graine du monde"},
    };
    for (const Language& language : languages)
    {
        testsupport::CaptureOutput quiet;
        ASSERT_TRUE(Speak(language.code));
        EXPECT_EQ(Shown(notes), language.lines) << language.code;
        // An empty list must give an empty string in both languages, with no heading or line break
        // left over.
        EXPECT_EQ(Shown({}), "") << "nothing to tell, no notice";
    }
}

TEST(LoadNotice, AWorldNameOutsideAsciiIsShownAsItIs)
{
    testsupport::CaptureOutput quiet;
    // The loaded language is shared by the whole process and the test above ends in French, so
    // English is loaded again here.
    ASSERT_TRUE(Speak("EN_US"));
    // The path's bytes must be read as UTF-8: ê is two bytes, and taking each byte for a character
    // would show two wrong letters in its place.
    EXPECT_EQ(
        Shown({{"Saves/Worlds/Forêt/TutoProgress.json", Action::Repaired, false, {"step"}}}),
        "Saves/Worlds/Forêt/TutoProgress.json: step outside what the game makes, brought back into range");
}
