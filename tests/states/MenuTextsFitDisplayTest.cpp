// Every text the menu screens draw (the menus' buttons and footer, the settings' tabs, labels and
// values, a world's name, the delete confirmation and what is wrong with a damaged world, the
// notices over the world list, the world creation's labels, tips and typed texts, the credits and
// the loading screen's status, and whatever a screen comes to draw besides) is readable (TextFit.h)
// and inside the window, and runs into none of the others, at every interface size, in every
// window of the other fit tests, in both languages: each screen is drawn and every text it drew is
// checked. The texts named here are also checked on their own boxes (a button's label on its
// picture, a world's name on its plate left of the play mark, a typed text on its field).
#include "ScreenTestKit.h"
#include "TextFit.h"
#include "engine/DrawnTexts.h"
#include "engine/FileLock.h"
#include "engine/Localization.h"
#include "states/StateCreateWorld.h"
#include "states/StateCredits.h"
#include "states/MenuBackground.h"
#include "states/PauseMenu.h"
#include "states/StateLoading.h"
#include "states/StateMainMenu.h"
#include "states/StateSelectWorld.h"
#include "states/StateSettings.h"
#include "world/WorldHeader.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using drawn::Describe;
using fit::Covered;
using fit::ExpectReadableOn;

namespace
{
const sf::Vector2i kAway(-1000, -1000); // a mouse over nothing

// A text and the box it must lie on.
struct OnBox
{
    std::string what;
    const Torvane::UIText* text;
    sf::FloatRect box;
};

// Something drawn that must not meet the others of its group.
struct Part
{
    std::string what;
    sf::FloatRect rect;
};

Part PartOf(const std::string& what, const Torvane::UIText& text)
{
    return {what, Covered(text)};
}

Part PartOf(const std::string& what, const sf::Sprite& sprite)
{
    return {what, sprite.getGlobalBounds()};
}

// What a screen shows: its texts on their boxes, and groups of parts of which no two meet.
struct Shown
{
    std::vector<OnBox> texts;
    std::vector<std::vector<Part>> apart;

    void Check(sf::Vector2u window) const
    {
        for (const OnBox& shown : texts)
        {
            ExpectReadableOn(shown.what, *shown.text, shown.box);
            EXPECT_TRUE(drawn::Within(shown.box, drawn::WindowRect(window)))
                << shown.what << "'s box " << Describe(shown.box) << " leaves the window";
        }
        for (const std::vector<Part>& group : apart)
            for (size_t i = 0; i < group.size(); ++i)
                for (size_t j = i + 1; j < group.size(); ++j)
                    EXPECT_FALSE(group[i].rect.intersects(group[j].rect))
                        << group[i].what << " " << Describe(group[i].rect) << " meets " << group[j].what
                        << " " << Describe(group[j].rect);
    }
};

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

// The loading screen without its background load: no world is built.
class QuietLoading : public StateLoading
{
public:
    explicit QuietLoading(const Torvane::Context& context) : StateLoading(context, "World", 1, false, 0) {}

protected:
    void StartBackgroundLoad() override {}
};

// A world's plate left of its divider, before the play mark: where its name and notes go (the
// divider is the 95th of the plate's 114 columns).
sf::FloatRect NameField(const WorldEntry& row)
{
    sf::FloatRect plate = row.playButton.sprite.getGlobalBounds();
    plate.width *= 94.0f / 114.0f;
    return plate;
}
} // namespace

class MenuTextsFit : public screentest::Screens
{
protected:
    void SetUp() override
    {
        screentest::Screens::SetUp();
        ASSERT_TRUE(canvas.create(16, 16)); // where texts are placed does not depend on the target
    }

    // Each size is checked in both languages: the next test finds the texts in English again.
    void TearDown() override
    {
        screentest::Screens::TearDown();
        Torvane::Localization::Instance().Load(0);
    }

    // Draws `screen` as the game does and checks every text it drew.
    void ExpectEveryText(const std::string& what, Torvane::GameState& screen, sf::Vector2u window,
                         const fit::Rules& rules = {})
    {
        Torvane::DrawnTexts drawn;
        screen.Render(canvas);
        EXPECT_GT(fit::ExpectEveryTextReadable(what, drawn, window, rules), 0u) << what << " drew no text";
    }

    sf::RenderTexture canvas;

    // `check` with the window and the settings of each case: every window, both languages, each
    // interface size.
    void EverySize(const std::function<void(sf::Vector2u)>& check)
    {
        Torvane::Game& game = Torvane::Game::Instance();
        Torvane::Settings& settings = Torvane::Settings::Instance();
        for (const sf::Vector2u window : fit::kWindows)
        {
            game.GetWindow().create(sf::VideoMode(window.x, window.y), "fit", sf::Style::None);
            ASSERT_EQ(game.GetWindow().getSize(), window);
            for (const unsigned language : {0u, 1u})
            {
                settings.Language = language;
                Torvane::Localization::Instance().Load(language);
                for (const float scale : fit::kScales)
                {
                    SCOPED_TRACE(fit::Case(window, scale) + (language ? " in French" : " in English"));
                    fit::UseWindow(window, scale);
                    check(window);
                }
            }
        }
    }

    Torvane::Context Context() { return Torvane::Game::Instance().GetContext(); }

    // No image cursor is set on the window: it is set through a display connection of its own,
    // and the window it names is replaced by the next case's.
    static void WithoutCursors(Torvane::CursorSet& cursors) { cursors.Load("", "", ""); }

    // The list's panel, as its pixels are drawn, keeps clear of the back button's.
    static void ExpectClearOfTheWayBack(StateSelectWorld& screen, sf::Vector2u window)
    {
        drawn::Canvas area;
        ASSERT_TRUE(area.Make(window));
        const drawn::Box panel =
            area.Covered("the panel", [&](sf::RenderTarget& t) { t.draw(screen.background); });
        const drawn::Box back = area.Covered("the back button", [&](sf::RenderTarget& t) { screen.backButton.Draw(t); });
        EXPECT_FALSE(panel.Meets(back)) << Describe(panel) << " meets " << Describe(back);
    }

    static void Type(Torvane::TextInputBox& box, const std::string& text)
    {
        box.active = true;
        for (char c : text)
            box.OnTextEntered(static_cast<unsigned char>(c));
    }
};

TEST_F(MenuTextsFit, TheMainMenu)
{
    EverySize(
        [&](sf::Vector2u window)
        {
            StateMainMenu menu(Context());
            menu.Init();
            WithoutCursors(menu.cursors);
            menu.OnResize(window);
            menu.UpdateAt(0.016f, kAway);
            Shown shown;
            std::vector<Part> parts{PartOf("the title", menu.title)};
            for (const auto& [what, text] :
                 {std::pair{"play", &menu.playButton.label},
                  std::pair{"settings", &menu.settingsButton.label},
                  std::pair{"quit", &menu.quitButton.label}, std::pair{"footer", &menu.footerText}})
            {
                shown.texts.push_back({what, text, drawn::WindowRect(window)});
                parts.push_back(PartOf(what, *text));
            }
            shown.apart.push_back(parts);
            shown.Check(window);
            ExpectEveryText("the main menu", menu, window);
        });
}

// Each tab: its labels and its widgets' texts, none running into another row or into a widget.
TEST_F(MenuTextsFit, TheSettingsScreen)
{
    EverySize(
        [&](sf::Vector2u window)
        {
            StateSettings screen(Context());
            screen.Init();
            WithoutCursors(screen.cursors);
            screen.OnResize(window);
            const sf::FloatRect whole = drawn::WindowRect(window);
            for (const SettingsTab tab : {SettingsTab::General, SettingsTab::Display, SettingsTab::Audio})
            {
                SCOPED_TRACE("tab " + std::to_string(static_cast<int>(tab)));
                screen.tab = tab;
                screen.UpdateAt(0.016f, kAway);
                Shown shown;
                std::vector<Part> parts{PartOf("the title", screen.title),
                                        {"the separator", screen.separator.getGlobalBounds()}};
                shown.texts.push_back({"the title", &screen.title, whole});
                for (const Torvane::SettingsCategoryTab& t : screen.tabs)
                {
                    shown.texts.push_back({"a tab's name", &t.label, t.tab.getGlobalBounds()});
                    parts.push_back(PartOf("a tab", t.tab));
                }
                for (const auto& [what, button] :
                     {std::pair{"credits", &screen.creditsButton}, std::pair{"back", &screen.backButton}})
                {
                    shown.texts.push_back({what, &button->label, button->background.getGlobalBounds()});
                    parts.push_back(PartOf(what, button->background));
                }
                const auto label = [&](const Torvane::UIText& text)
                {
                    shown.texts.push_back({"label", &text, whole});
                    parts.push_back(PartOf(text.text.getString().toAnsiString(), text));
                };
                const auto selector = [&](const Torvane::OptionSelector& s)
                {
                    for (const Torvane::UIText* text : {&s.label, &s.previousArrow.label, &s.nextArrow.label})
                    {
                        shown.texts.push_back({"option", text, whole});
                        parts.push_back(PartOf("option " + text->text.getString().toAnsiString(), *text));
                    }
                };
                const auto slider = [&](const Torvane::SettingsSlider& s)
                {
                    shown.texts.push_back({"value", &s.valueText, whole});
                    parts.push_back(
                        PartOf("value " + s.valueText.text.getString().toAnsiString(), s.valueText));
                    parts.push_back(PartOf("slider", s.bar));
                };
                const auto box = [&](const Torvane::SpriteButton& b)
                { parts.push_back(PartOf("box", b.sprite)); };
                switch (tab)
                {
                case SettingsTab::General:
                    for (const Torvane::UIText* text :
                         {&screen.languageLabel, &screen.simulationLabel, &screen.zoomLabel,
                          &screen.uiScaleLabel, &screen.hintsLabel})
                        label(*text);
                    selector(screen.languageSelector);
                    slider(screen.simulationSlider);
                    slider(screen.zoomSlider);
                    selector(screen.uiScaleSelector);
                    box(screen.hintsBox);
                    break;
                case SettingsTab::Display:
                    for (const Torvane::UIText* text :
                         {&screen.fullscreenLabel, &screen.fpsLabel, &screen.vsyncLabel})
                        label(*text);
                    box(screen.fullscreenBox);
                    selector(screen.fpsSelector);
                    box(screen.vsyncBox);
                    break;
                case SettingsTab::Audio:
                    for (size_t i = 0; i < screen.volumeSliders.size(); ++i)
                    {
                        label(screen.volumeLabels[i]);
                        slider(screen.volumeSliders[i]);
                    }
                    break;
                }
                for (const Part& part : parts)
                    EXPECT_TRUE(drawn::Within(part.rect, whole)) << part.what << " " << Describe(part.rect);
                shown.apart.push_back(parts);
                shown.Check(window);
                ExpectEveryText("the settings", screen, window);
            }
        });
}

// Rows as they are, each waiting for its delete to be confirmed, each being renamed with the
// widest name a world can have typed in; names of sixteen wide letters; a damaged world of each
// kind.
TEST_F(MenuTextsFit, TheWorldList)
{
    fs::create_directories("Saves/Worlds/Broken/Regions");
    testsupport::WriteFile("Saves/Worlds/Broken/settings.bin", "x");
    MakeWorldAt("Elsewhere");
    fs::create_directories("Saves/Worlds");
    fs::create_directory_symlink(fs::absolute("Elsewhere"), "Saves/Worlds/LinkedFolder");
    MakeWorld("NoRegions");
    fs::remove("Saves/Worlds/NoRegions/Regions");
    const std::string wide(WorldEntry::kMaxNameLength, 'W');
    MakeWorld(wide);
    MakeWorld(std::string(WorldEntry::kMaxNameLength, 'm'));
    enum class Mode
    {
        AsListed,
        ConfirmingDelete,
        Renaming
    };
    EverySize(
        [&](sf::Vector2u window)
        {
            StateSelectWorld screen(Context());
            screen.Init();
            WithoutCursors(screen.cursors);
            screen.OnResize(window);
            ASSERT_EQ(screen.worlds.size(), 5u);
            for (const uint32_t first : {0u, StateSelectWorld::kRowsPerPage})
                for (const Mode mode : {Mode::AsListed, Mode::ConfirmingDelete, Mode::Renaming})
                {
                    SCOPED_TRACE("page from " + std::to_string(first) + ", mode " +
                                 std::to_string(static_cast<int>(mode)));
                    screen.firstVisible = first;
                    screen.LayoutEntries();
                    for (size_t i = first; i < screen.worlds.size() && i < first + 4; ++i)
                    {
                        WorldEntry& row = screen.worlds[i];
                        row.deletePending = mode == Mode::ConfirmingDelete;
                        row.renameMode = mode == Mode::Renaming;
                        row.renameBox.value.clear();
                        if (mode == Mode::Renaming) Type(row.renameBox, wide);
                    }
                    screen.UpdateAt(0.016f, kAway);

                    Shown shown;
                    std::vector<Part> parts{PartOf("create", screen.createButton.sprite),
                                            PartOf("tutorial", screen.tutorialButton.sprite),
                                            PartOf("back", screen.backButton.background)};
                    shown.texts.push_back(
                        {"create", &screen.createLabel, screen.createButton.sprite.getGlobalBounds()});
                    shown.texts.push_back(
                        {"tutorial", &screen.tutorialLabel, screen.tutorialButton.sprite.getGlobalBounds()});
                    shown.texts.push_back(
                        {"back", &screen.backButton.label, screen.backButton.background.getGlobalBounds()});
                    for (const Torvane::SpriteButton* arrow : {&screen.upArrow, &screen.downArrow})
                        if (!arrow->disabled) parts.push_back(PartOf("arrow", arrow->sprite));
                    for (size_t i = first; i < screen.worlds.size() && i < first + 4; ++i)
                    {
                        const WorldEntry& row = screen.worlds[i];
                        parts.push_back(PartOf(row.Name() + "'s plate", row.playButton.sprite));
                        if (row.deletePending)
                        {
                            parts.push_back(PartOf("confirm", row.confirmButton.sprite));
                            shown.texts.push_back({"confirmation", &row.confirmText,
                                                   row.confirmButton.sprite.getGlobalBounds()});
                        }
                        else
                        {
                            parts.push_back(PartOf("rename", row.renameButton.sprite));
                            parts.push_back(PartOf("delete", row.deleteButton.sprite));
                        }
                        if (row.renameMode)
                            shown.texts.push_back({"typed name", &row.renameBox.label, NameField(row)});
                        else
                        {
                            shown.texts.push_back({"name", &row.nameText, NameField(row)});
                            if (row.Damaged())
                            {
                                shown.texts.push_back({"damage", &row.damageText, NameField(row)});
                                EXPECT_FALSE(Covered(row.nameText).intersects(Covered(row.damageText)))
                                    << row.Name() << "'s note meets its name";
                            }
                        }
                    }
                    shown.apart.push_back(parts);
                    shown.Check(window);
                    ExpectEveryText("the world list", screen, window);
                }
        });
}

// A failure to open the world chosen last and a save journal kept aside, told over the list; the
// saves held by another game, told in the list's place; no world at all.
TEST_F(MenuTextsFit, TheWorldListsNotices)
{
    MakeWorld("Mine");
    const std::string failure = "Failed to open Region: Saves/Worlds/Mine/Regions/-12_3.bin (it is shorter "
                                "than its own header says it is, and nothing in it could be read)";
    Torvane::FileLock other{"Saves/session.lock"};
    for (const char* situation : {"failure and journal", "in use", "no world"})
    {
        SCOPED_TRACE(situation);
        const bool inUse = std::string(situation) == "in use";
        if (inUse)
        {
            ASSERT_EQ(other.Acquire(), Torvane::FileLock::State::Held);
            Torvane::Game::Instance().SetSavesLock("Saves/session.lock");
        }
        if (std::string(situation) == "no world") fs::remove_all("Saves/Worlds/Mine");
        EverySize(
            [&](sf::Vector2u window)
            {
                StateSelectWorld screen(Context(), inUse ? std::string() : failure);
                screen.journalSetAside = !inUse;
                screen.Init();
                WithoutCursors(screen.cursors);
                screen.OnResize(window);
                screen.UpdateAt(0.016f, kAway);
                ASSERT_EQ(screen.savesInUse, inUse);
                const sf::FloatRect whole = drawn::WindowRect(window);
                Shown shown;
                std::vector<Part> parts{PartOf("create", screen.createButton.sprite),
                                        PartOf("tutorial", screen.tutorialButton.sprite),
                                        PartOf("back", screen.backButton.background)};
                for (const WorldEntry& row : screen.worlds)
                    parts.push_back(PartOf(row.Name() + "'s plate", row.playButton.sprite));
                const auto notice = [&](const char* what, const Torvane::UIText& text)
                {
                    shown.texts.push_back({what, &text, whole});
                    parts.push_back(PartOf(what, text));
                };
                if (inUse)
                {
                    // Within the panel's width.
                    notice("in use", screen.inUseText);
                    EXPECT_TRUE(
                        drawn::Within(Covered(screen.inUseText), screen.background.getGlobalBounds()));
                }
                else if (screen.worlds.empty())
                    notice("no world", screen.emptyText);
                if (!inUse)
                {
                    notice("failure", screen.failureText);
                    notice("journal", screen.journalText);
                    // The panel keeps inside the window below them.
                    const sf::FloatRect panel = screen.background.getGlobalBounds();
                    EXPECT_LE(screen.centreY + 236.0f * screen.unit, static_cast<float>(window.y))
                        << "panel " << Describe(panel);
                    ExpectClearOfTheWayBack(screen, window);
                }
                shown.apart.push_back(parts);
                shown.Check(window);
                ExpectEveryText("the world list's notices", screen, window);
            });
        if (inUse) other.Release();
    }
}

// The name and the seed typed as long as they may be, each on its field; the tips beside their
// labels; the size's choices between their arrows.
TEST_F(MenuTextsFit, TheWorldCreationScreen)
{
    EverySize(
        [&](sf::Vector2u window)
        {
            StateCreateWorld screen(Context());
            screen.Init();
            screen.OnResize(window);
            Type(screen.nameBox, std::string(StateCreateWorld::kMaxTextLength, 'W'));
            Type(screen.seedBox, "-" + std::string(StateCreateWorld::kMaxTextLength - 1, '8'));
            // The widest of the sizes' names.
            screen.sizeSelector.index = 3;
            screen.sizeSelector.label.SetString(Torvane::Localization::Get("createworld.size.giant"));
            screen.sizeSelector.SetPosition(screen.sizeSelector.position);
            const sf::FloatRect panel = screen.background.getGlobalBounds();
            Shown shown;
            shown.texts.push_back({"title", &screen.titleText, screen.banner.getGlobalBounds()});
            std::vector<Part> parts{PartOf("banner", screen.banner),
                                    PartOf("chest box", screen.bonusChestBox.sprite)};
            for (const Torvane::UIText* text :
                 {&screen.nameLabel, &screen.nameTip, &screen.seedLabel, &screen.seedTip, &screen.sizeLabel,
                  &screen.bonusChestLabel, &screen.sizeSelector.label,
                  &screen.sizeSelector.previousArrow.label, &screen.sizeSelector.nextArrow.label})
            {
                shown.texts.push_back({"label", text, panel});
                parts.push_back(PartOf(text->text.getString().toAnsiString(), *text));
            }
            for (const Torvane::TextInputBox* box : {&screen.nameBox, &screen.seedBox})
            {
                shown.texts.push_back({"typed", &box->label, box->background.getGlobalBounds()});
                parts.push_back(PartOf("field", box->background));
            }
            for (const auto& [what, button] :
                 {std::pair{"create", &screen.createButton}, std::pair{"cancel", &screen.cancelButton}})
            {
                shown.texts.push_back({what, &button->label, button->background.getGlobalBounds()});
                parts.push_back(PartOf(what, button->background));
            }
            shown.apart.push_back(parts);
            shown.Check(window);
            ExpectEveryText("the world creation", screen, window);
        });
}

// The credits' lines across the window, each clear of the next as they scroll; the loading screen's
// every status in the window.
TEST_F(MenuTextsFit, TheCreditsAndTheLoadingScreen)
{
    HoldLoading();
    EverySize(
        [&](sf::Vector2u window)
        {
            StateCredits credits(Context());
            credits.Init();
            credits.OnResize(window);
            ASSERT_FALSE(credits.lines.empty());
            // Across the window; up and down they scroll through it.
            const sf::FloatRect across(0.0f, -1e7f, static_cast<float>(window.x), 2e7f);
            Shown shown;
            for (size_t i = 0; i < credits.lines.size(); ++i)
            {
                if (credits.source[i].text.empty()) continue;
                shown.texts.push_back({"credits line", &credits.lines[i], across});
                // Their letters, that is: a heading fills its row, and the shadow of its lowest
                // letters may touch the accents of the next line as the rows were drawn for.
                if (i + 1 < credits.lines.size())
                    shown.apart.push_back(
                        {{credits.source[i].text, credits.lines[i].text.getGlobalBounds()},
                         {credits.source[i + 1].text, credits.lines[i + 1].text.getGlobalBounds()}});
            }
            for (const OnBox& line : shown.texts)
                ExpectReadableOn(line.what, *line.text, line.box);
            for (const std::vector<Part>& pair : shown.apart)
                EXPECT_FALSE(pair[0].rect.intersects(pair[1].rect))
                    << pair[0].what << " meets " << pair[1].what;
            // As they scroll through the window, their letters apart (above).
            fit::Rules scrolling;
            scrolling.inWindow = false;
            scrolling.apart = false;
            ExpectEveryText("the credits", credits, window, scrolling);

            QuietLoading loading(Context());
            loading.Init();
            loading.OnResize(window);
            for (const char* key :
                 {"loading.loading", "loading.items", "loading.genworld", "loading.player", "loading.music",
                  "loading.gen.biomes", "loading.gen.height", "loading.gen.caves", "loading.gen.unify",
                  "loading.sometime", "loading.longtime", "loading.verylongtime"})
            {
                ASSERT_NE(loading.StatusText(), nullptr);
                loading.statusText->setString(Torvane::Localization::Get(key));
                ExpectEveryText(key, loading, window);
                ExpectReadableOn(key, *loading.StatusText(), drawn::WindowRect(window));
            }
        });
}

// A save that waits, told over the list with its file, why and what to do (or, while its row asks,
// what setting it aside loses), under a failure to open a world and over what became of a delete;
// the waiting row's button and its label; a world whose files mix two saves; the worlds on a disk
// that is not connected, told in the list's place.
TEST_F(MenuTextsFit, TheWorldListsSaveNotices)
{
    const std::string wide(WorldEntry::kMaxNameLength, 'W');
    const std::string failure = "Failed to open World: " + wide +
                                ": the last save of the world \"" + wide + "\" could not be finished "
                                "(Saves/save.journal), Saves/Worlds/" + wide + "/all_interactables.json: "
                                "something else stands where the file goes";
    const auto wait = [&](bool playersFile)
    {
        fs::remove_all("Saves");
        MakeWorld(wide);
        MakeWorld("Mixed");
        testsupport::WriteFile("Saves/Worlds/Mixed/MixedSave.journal", "kept");
        const std::string blocked = playersFile ? "Player.json" : "Worlds/" + wide + "/all_interactables.json";
        testsupport::WriteFile("Saves/" + blocked + ".saving", "new");
        testsupport::WriteFile("Saves/" + blocked + "/in the way", "x");
        testsupport::WriteFile("Saves/save.journal",
                               testsupport::SaveJournalBytes({{'W', blocked, 0, ""},
                                                              {'W', "Worlds/" + wide + "/Inventory.json", 0, ""}}));
    };
    enum class Situation
    {
        Waiting,
        Asking,
        PlayersFile,
        Unreachable
    };
    for (const Situation situation :
         {Situation::Waiting, Situation::Asking, Situation::PlayersFile, Situation::Unreachable})
    {
        SCOPED_TRACE("situation " + std::to_string(static_cast<int>(situation)));
        wait(situation == Situation::PlayersFile);
        if (situation == Situation::Unreachable)
        {
            fs::remove_all("Saves/Worlds");
            fs::create_directory_symlink(fs::absolute("Disk/" + wide + "/" + wide + "/Worlds"), "Saves/Worlds");
        }
        EverySize(
            [&](sf::Vector2u window)
            {
                StateSelectWorld screen(Context(), failure);
                sf::String deleteFailed = Torvane::Localization::Get("selectworld.deletefailed");
                Torvane::FillField(deleteFailed, "{world}", wide);
                Torvane::FillField(deleteFailed, "{why}", "Regions/" + wide + ".bin: permission denied");
                screen.actionNotice = deleteFailed;
                screen.Init();
                WithoutCursors(screen.cursors);
                if (situation == Situation::Asking)
                {
                    ASSERT_FALSE(screen.worlds.empty());
                    screen.worlds[1].asidePending = true;
                    screen.worlds[1].asideText.SetString(Torvane::Localization::Get("selectworld.aside.sure"));
                }
                screen.OnResize(window);
                screen.UpdateAt(0.016f, kAway);
                const sf::FloatRect whole = drawn::WindowRect(window);
                Shown shown;
                std::vector<Part> parts{PartOf("create", screen.createButton.sprite),
                                        PartOf("tutorial", screen.tutorialButton.sprite),
                                        PartOf("back", screen.backButton.background)};
                for (const auto& [what, text] : {std::pair{"failure", &screen.failureText},
                                                 std::pair{"delete failed", &screen.actionText}})
                {
                    shown.texts.push_back({what, text, whole});
                    parts.push_back(PartOf(what, *text));
                }
                if (situation == Situation::Unreachable)
                {
                    ASSERT_TRUE(screen.unreachable);
                    shown.texts.push_back({"unreachable", &screen.unreachableText, whole});
                    EXPECT_TRUE(drawn::Within(fit::Covered(screen.unreachableText), screen.background.getGlobalBounds()))
                        << "the unreachable worlds' text leaves the panel";
                }
                else
                {
                    ASSERT_EQ(screen.worlds.size(), 2u);
                    ASSERT_TRUE(screen.unfinishedSave);
                    shown.texts.push_back({"waiting", &screen.waitingText, whole});
                    parts.push_back(PartOf("waiting", screen.waitingText));
                    for (const WorldEntry& row : screen.worlds)
                    {
                        parts.push_back(PartOf(row.Name() + "'s plate", row.playButton.sprite));
                        shown.texts.push_back({"note", &row.damageText, NameField(row)});
                        if (row.Waiting() && row.CanSetAside())
                        {
                            parts.push_back(PartOf("set aside", row.asideButton.sprite));
                            shown.texts.push_back(
                                {"set aside's label", &row.asideText, row.asideButton.sprite.getGlobalBounds()});
                        }
                    }
                    EXPECT_EQ(screen.worlds[0].Name(), "Mixed");
                    EXPECT_TRUE(screen.worlds[1].Waiting());
                    EXPECT_EQ(screen.worlds[1].CanSetAside(), situation != Situation::PlayersFile);
                }
                // The panel keeps inside the window below the notices.
                EXPECT_LE(screen.centreY + 236.0f * screen.unit, static_cast<float>(window.y))
                    << "panel " << Describe(screen.background.getGlobalBounds());
                ExpectClearOfTheWayBack(screen, window);
                shown.apart.push_back(parts);
                shown.Check(window);
            });
    }
}

// The pause menu's warning that the save failed and, under it, the file and why, between the title
// and the buttons.
TEST_F(MenuTextsFit, ThePauseMenusSaveWarningAndItsReason)
{
    const std::string reason = "Regions/" + std::string(WorldEntry::kMaxNameLength, 'W') +
                               "_1.bin: " + Torvane::Localization::Get("save.reason.inway").toAnsiString();
    EverySize(
        [&](sf::Vector2u window)
        {
            PauseMenu pause;
            pause.Init();
            pause.Layout(window);
            pause.ShowSaveFailed(Torvane::Localization::Get("save.reason.inway"));
            pause.ShowSaveFailed(sf::String::fromUtf8(reason.begin(), reason.end()));
            pause.Update(0.016f, kAway);
            const sf::FloatRect whole = drawn::WindowRect(window);
            Shown shown;
            shown.texts.push_back({"title", &pause.title, whole});
            shown.texts.push_back({"save failed", &pause.saveFailed, whole});
            shown.texts.push_back({"why", &pause.saveFailedReason, whole});
            for (const Torvane::ImageButton* button : {&pause.resumeButton, &pause.quitButton})
                shown.texts.push_back({"button", &button->label, button->background.getGlobalBounds()});
            shown.apart.push_back({PartOf("title", pause.title), PartOf("save failed", pause.saveFailed),
                                   PartOf("why", pause.saveFailedReason),
                                   PartOf("resume", pause.resumeButton.background),
                                   PartOf("quit", pause.quitButton.background)});
            shown.Check(window);
        });
}

// Every text of the menu screens stands out from what it is read on, kReadableContrast at least
// (TextFit.h), on each scene of the menu background and at two places of its scroll: the menus'
// buttons, the settings, the world list with every notice it tells over the list (why a world did
// not open, a journal kept aside, the save that waits with its reason and what to do, the
// question and the answer of its set-aside, a delete that failed), the world creation, the credits
// and the loading screen's status. The frame is drawn without its letters, and each text's colour
// is measured against the pixels under its bounds.
TEST_F(MenuTextsFit, EveryTextStandsOutOnEveryBackground)
{
    // The main menu as it is read once its fade from black is over: the fade's black would stand
    // under its words for the first half second only.
    struct KeepFadeIn
    {
        bool was = menuFadeIn;
        ~KeepFadeIn() { menuFadeIn = was; }
    } keepFadeIn;
    menuFadeIn = false;
    HoldLoading();
    const std::string wide(WorldEntry::kMaxNameLength, 'W');
    MakeWorld("Mixed");
    MakeWorld(wide);
    const std::string blocked = "Worlds/" + wide + "/all_interactables.json";
    testsupport::WriteFile("Saves/" + blocked + ".saving", "new");
    testsupport::WriteFile("Saves/" + blocked + "/in the way", "x");
    testsupport::WriteFile("Saves/save.journal", testsupport::SaveJournalBytes({{'W', blocked, 0, ""}}));
    const std::string failure = "Failed to open World: " + wide + ": something else stands where the file goes";
    sf::RenderTexture picture;
    const size_t scenes = MenuBackground::DefaultEntries().size();
    double least = 1e9;
    for (const sf::Vector2u window : {sf::Vector2u(800, 600), sf::Vector2u(1366, 768)})
    {
        Torvane::Game::Instance().GetWindow().create(sf::VideoMode(window.x, window.y), "fit", sf::Style::None);
        for (const unsigned language : {0u, 1u})
        {
            Torvane::Settings::Instance().Language = language;
            Torvane::Localization::Instance().Load(language);
            fit::UseWindow(window, 1.0f);
            for (uint32_t scene = 0; scene < scenes; ++scene)
                for (const float scroll : {0.0f, -700.0f})
                {
                    SCOPED_TRACE(fit::Case(window, 1.0f) + (language ? " in French" : " in English") + ", scene " +
                                 MenuBackground::DefaultEntries()[scene].name + " scrolled " +
                                 std::to_string(scroll));
                    MenuBackground::State().shownIndex = scene;
                    MenuBackground::State().scroll = scroll;
                    const auto check = [&](const std::string& what, Torvane::GameState& screen)
                    {
                        least = std::min(least, fit::ExpectEveryTextContrasted(
                                                    what, picture, window,
                                                    [&](sf::RenderTarget& t) { screen.Render(t); }));
                    };

                    StateMainMenu menu(Context());
                    menu.Init();
                    WithoutCursors(menu.cursors);
                    menu.OnResize(window);
                    menu.UpdateAt(0.016f, kAway);
                    check("the main menu", menu);

                    StateSelectWorld list(Context(), failure);
                    list.journalSetAside = true;
                    sf::String deleteFailed = Torvane::Localization::Get("selectworld.deletefailed");
                    Torvane::FillField(deleteFailed, "{world}", wide);
                    Torvane::FillField(deleteFailed, "{why}", "Regions/" + wide + ".bin: permission denied");
                    list.actionNotice = deleteFailed;
                    list.Init();
                    WithoutCursors(list.cursors);
                    list.OnResize(window);
                    list.UpdateAt(0.016f, kAway);
                    ASSERT_TRUE(list.unfinishedSave);
                    check("the world list's notices", list);
                    // Its set-aside asked, then done.
                    ASSERT_EQ(list.worlds.size(), 2u);
                    list.worlds[1].asidePending = true;
                    list.worlds[1].asideText.SetString(Torvane::Localization::Get("selectworld.aside.sure"));
                    list.OnResize(window);
                    check("the world list asking to set the save aside", list);
                    list.actionNotice = Torvane::Localization::Get("selectworld.aside.done");
                    list.actionText.SetString(list.actionNotice);
                    list.OnResize(window);
                    check("the world list with the set-aside done", list);

                    StateCreateWorld create(Context());
                    create.Init();
                    create.OnResize(window);
                    check("the world creation", create);

                    QuietLoading loading(Context());
                    loading.Init();
                    loading.OnResize(window);
                    loading.statusText->setString(Torvane::Localization::Get("loading.genworld"));
                    check("the loading screen", loading);
                }
        }
    }
    RecordProperty("least_contrast", std::to_string(least));
}
