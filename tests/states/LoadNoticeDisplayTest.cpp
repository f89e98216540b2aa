// The notice of the files repaired or set aside on entering a world lies inside the window, from
// its top down, below the boss bars and the hint pop-up, at a readable size, at every interface
// size and window size; it tells the first files, the player's own first, and counts the rest.
#include "DrawnArea.h"
#include "TextFit.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "entities/BossParts.h"
#include "states/LoadNotice.h"
#include "states/TutorialPopup.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Action = Torvane::FileNote::Action;

namespace
{
// Notes as the loaders make them: the player's file first, then the world's, long paths and all.
Torvane::FileNotes Notes(size_t count)
{
    Torvane::FileNotes notes = {{"Saves/Player.json", Action::Repaired, false, {"LVL", "Xp"}}};
    for (size_t i = 1; i < count; ++i)
        notes.push_back({"Saves/Worlds/A world with a long name/Regions/" + std::to_string(i) + "_0.bin",
                         i % 2 ? Action::MadeAgain : Action::PartlyRead,
                         true,
                         {"[0]", "[1]", "[2]"}});
    return notes;
}

// Five files are told whole; past five, four and the count of the rest. Written out here rather
// than read from the notice, so that a cap changed there is caught.
constexpr size_t kMostShown = 5;

std::string Utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

TEST(LoadNotice, LiesInTheWindowBelowTheBarsAndTheHintAndCountsWhatItDoesNotShow)
{
    testsupport::TempWorkDir dir;
    testsupport::CaptureOutput quiet;
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    const sf::Vector2u windows[] = {{800, 600}, {1280, 720}, {1920, 1080}, {800, 1280}, {3840, 2160}};
    for (const Torvane::Language language : {0u, 1u})
    {
        Torvane::Localization::Instance().Load(language);
        for (const sf::Vector2u window : windows)
            for (const float scale : {0.75f, 1.0f, 1.25f})
                for (const bool bars : {false, true})
                    for (const bool hint : {false, true})
                    {
                        // The lowest of the boss bars, and the pop-up with its longest hint under them.
                        float below = 0.0f;
                        if (bars)
                            for (const boss::BarLook* look :
                                 {&boss::kCrabBar, &boss::kHadesBar, &boss::kCreatorBar})
                            {
                                const sf::FloatRect frame = boss::BarFrame(resources, *look, window, scale);
                                below = std::max(below, frame.top + frame.height);
                            }
                        sf::FloatRect popupFrame;
                        if (hint)
                        {
                            Tutorial tutorial;
                            tutorial.step = 11;
                            TutorialPopup popup;
                            popup.Init(tutorial, {window, scale});
                            popup.Update(3.0f, tutorial, {window, scale});
                            popup.KeepBelow(below);
                            popupFrame = popup.Frame();
                            below = popupFrame.top + popupFrame.height;
                        }
                        for (const size_t count : {1u, 5u, 6u, 8u, 20u})
                        {
                            SCOPED_TRACE(std::to_string(count) + " notes in " + std::to_string(window.x) +
                                         "x" + std::to_string(window.y) + " at " + std::to_string(scale) +
                                         (bars ? " under the bars" : "") + (hint ? " under the hint" : "") +
                                         " in language " + std::to_string(language));
                            sandbox::LoadNotice notice;
                            notice.Set(sandbox::LoadNoticeLines(Notes(count), &Torvane::Localization::Get),
                                       &Torvane::Localization::Get);
                            notice.Layout(window, scale, below);
                            ASSERT_FALSE(notice.rows.empty());
                            const sf::FloatRect area = notice.Bounds();
                            EXPECT_TRUE(drawn::Within(area, drawn::WindowRect(window), 0.0f))
                                << drawn::Describe(area);
                            EXPECT_GE(area.top, below) << drawn::Describe(area);
                            EXPECT_FALSE(area.intersects(popupFrame)) << drawn::Describe(area);
                            for (const Torvane::UIText& row : notice.rows)
                                fit::ExpectReadable("notice", row.text);

                            // The player's file first; a few files, then how many more there are.
                            EXPECT_EQ(
                                Utf8(notice.rows.front().text.getString()).rfind("Saves/Player.json", 0), 0u);
                            const size_t shown = notice.FilesShown();
                            EXPECT_GE(shown, 1u);
                            EXPECT_LE(shown, kMostShown);
                            const std::string last = Utf8(notice.rows.back().text.getString());
                            if (window.y >= 720)
                                EXPECT_EQ(shown, count <= kMostShown ? count : kMostShown - 1);
                            if (shown < count)
                            {
                                EXPECT_GE(count - shown, 2u) << "one file is told rather than counted";
                                std::string more = Utf8(Torvane::Localization::Get("notice.more"));
                                more = more.substr(0, more.find("{count}")) + std::to_string(count - shown);
                                std::string told;
                                for (const Torvane::UIText& row : notice.rows)
                                    told += Utf8(row.text.getString()) + " ";
                                EXPECT_NE(told.find(more), std::string::npos) << told;
                            }
                        }
                    }
    }
    Torvane::Localization::Instance().Load(0);
}
