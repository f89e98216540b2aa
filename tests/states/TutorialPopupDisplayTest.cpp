// The tutorial's pop-up follows the tutorial: the hint of the current step slides in, the done
// picture shows once the step's action is performed, the next hint replaces it when the step
// advances, and an untouched hint slides out after its hold time. It is sized with the interface,
// keeps to the window's right edge and never covers a boss's health bar.
#include "DrawnArea.h"
#include "TextFit.h"
#include "engine/Localization.h"
#include "engine/MultilineText.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "entities/BossParts.h"
#include "entities/CrabBoss.h"
#include "entities/Creator.h"
#include "entities/HadesBoss.h"
#include "states/TutorialPopup.h"
#include "support/TestSupport.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const TutorialPopup::Screen kUsual{{1280, 720}, 1.0f};

float RightEdge(const TutorialPopup& popup)
{
    return popup.Frame().left + popup.Frame().width;
}
} // namespace

TEST(TutorialPopup, FollowsTheTutorialStepByStep)
{
    testsupport::TempWorkDir dir;
    Torvane::Localization::Instance().Load(0);
    ASSERT_NE(Torvane::Localization::Get("tutorial.move"), "tutorial.move");
    Tutorial tutorial;
    TutorialPopup popup;
    popup.Init(tutorial, kUsual);
    ASSERT_FALSE(popup.text.lines.empty());
    EXPECT_EQ(popup.text.lines[0], Torvane::Localization::Get("tutorial.move"));
    EXPECT_TRUE(popup.showing);
    EXPECT_FLOAT_EQ(popup.popup.getPosition().x, 1280.0f);
    // The picture is drawn at the interface's unit: two thirds of its size in a 1280 x 720 window.
    const sf::Vector2u picture = popup.popup.getTexture()->getSize();
    EXPECT_FLOAT_EQ(popup.Frame().width, static_cast<float>(picture.x) * 1280.0f / 1920.0f);

    popup.Update(3.0f, tutorial, kUsual); // slid in: its right edge near the window's
    EXPECT_NEAR(RightEdge(popup), 1280.0f - TutorialPopup::kMargin, 0.01f);

    tutorial.Trigger(0);
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_TRUE(popup.doneImage);
    tutorial.Update(tutorial.advanceDelay, 0.0f, 0.0f);
    ASSERT_EQ(tutorial.step, 1u);
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_FALSE(popup.doneImage);
    EXPECT_EQ(popup.shownStep, 1u);
    EXPECT_EQ(popup.text.lines[0], Torvane::Localization::Get("tutorial.jump"));

    // Untouched for five minutes: it slides back out and hides.
    popup.Update(3.0f, tutorial, kUsual);
    popup.Update(300.0f, tutorial, kUsual);
    EXPECT_TRUE(popup.returning);
    popup.Update(3.0f, tutorial, kUsual);
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_FALSE(popup.showing);
}

// The skill tree opened, the way out of the camp slides in and stays however long the player
// takes; out of the camp, the pop-up says on its done picture that the tutorial is over, for a few
// seconds, and goes.
TEST(TutorialPopup, TellsTheWayOutUntilThePlayerIsOutThenThatTheTutorialIsOver)
{
    testsupport::TempWorkDir dir;
    testsupport::CaptureOutput quiet;
    Torvane::Localization::Instance().Load(0);
    const auto shows = [](const TutorialPopup& popup, const char* key)
    {
        const std::vector<sf::String> lines =
            Torvane::MultilineText::SplitLines(Torvane::Localization::Get(key));
        return !lines.empty() && !popup.text.lines.empty() && popup.text.lines.front() == lines.front();
    };
    Tutorial tutorial;
    tutorial.step = Tutorial::kSkillTreeStep;
    TutorialPopup popup;
    popup.Init(tutorial, kUsual);
    popup.Update(3.0f, tutorial, kUsual);
    EXPECT_TRUE(shows(popup, "tutorial.skilltree"));

    tutorial.On(events::SkillTreeOpened{});
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_TRUE(popup.doneImage);
    tutorial.Update(tutorial.advanceDelay, 0.0f, 0.0f);
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_TRUE(shows(popup, TutorialPopup::kLeaveKey));
    EXPECT_FALSE(popup.doneImage);
    popup.Update(3.0f, tutorial, kUsual);
    popup.Update(1000.0f, tutorial, kUsual); // long after the other hints would have gone
    popup.Update(3.0f, tutorial, kUsual);
    EXPECT_TRUE(popup.showing);
    EXPECT_FALSE(popup.returning);
    EXPECT_NEAR(RightEdge(popup), 1280.0f - TutorialPopup::kMargin, 0.01f);

    tutorial.PlayerOutsideCamp(true);
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_TRUE(popup.over);
    EXPECT_TRUE(popup.doneImage);
    EXPECT_TRUE(shows(popup, TutorialPopup::kOverKey));
    popup.Update(3.0f, tutorial, kUsual);
    EXPECT_FALSE(popup.returning);
    popup.Update(TutorialPopup::kOverHold + 0.1f, tutorial, kUsual);
    EXPECT_TRUE(popup.returning);
    popup.Update(3.0f, tutorial, kUsual);
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_FALSE(popup.showing);

    // A world entered finished says nothing.
    TutorialPopup entered;
    entered.Init(tutorial, kUsual);
    EXPECT_FALSE(entered.over);
    EXPECT_TRUE(entered.text.lines.empty());
}

TEST(TutorialPopup, StepsPastTheLastShowNoHint)
{
    testsupport::TempWorkDir dir;
    Tutorial tutorial;
    tutorial.step = Tutorial::kFinished;
    TutorialPopup popup;
    popup.Init(tutorial, kUsual);
    EXPECT_TRUE(popup.text.lines.empty());
    EXPECT_STREQ(TutorialPopup::KeyOf(13), "tutorial.skilltree");
    EXPECT_STREQ(TutorialPopup::KeyOf(14), "");
    EXPECT_STREQ(TutorialPopup::KeyOf(99), "");
    tutorial.step = 20; // a file holding a step past the end: the text stays as it was
    popup.Update(0.1f, tutorial, kUsual);
    EXPECT_TRUE(popup.text.lines.empty());
    EXPECT_TRUE(popup.showing);
}

// A window made narrower or wider, or another interface size, keeps the pop-up at the window's
// right edge with its text on it, whether it is still sliding in or already shown.
TEST(TutorialPopup, FollowsAResizedWindow)
{
    testsupport::TempWorkDir dir;
    Tutorial tutorial;
    const TutorialPopup::Screen narrow{{800, 720}, 1.0f}, large{{1920, 1080}, 1.25f};
    TutorialPopup popup;
    popup.Init(tutorial, kUsual);
    popup.Update(3.0f, tutorial, kUsual);
    for (const TutorialPopup::Screen& screen : {narrow, large, kUsual})
    {
        popup.Update(0.1f, tutorial, screen);
        SCOPED_TRACE(screen.window.x);
        EXPECT_NEAR(RightEdge(popup), static_cast<float>(screen.window.x) - TutorialPopup::kMargin, 0.01f);
        EXPECT_NEAR(popup.text.position.x - popup.popup.getPosition().x, 3.0f + popup.Unit(10.0f), 0.01f);
        EXPECT_TRUE(popup.showing);
        EXPECT_FALSE(popup.returning);
    }

    // Mid-slide: it arrives where a pop-up laid out for the new screen would.
    TutorialPopup fresh;
    fresh.Init(tutorial, large);
    fresh.Update(3.0f, tutorial, large);
    TutorialPopup sliding;
    sliding.Init(tutorial, kUsual);
    sliding.Update(0.5f, tutorial, kUsual);
    sliding.Update(0.1f, tutorial, large);
    sliding.Update(3.0f, tutorial, large);
    EXPECT_FLOAT_EQ(sliding.popup.getPosition().x, fresh.popup.getPosition().x);
    EXPECT_EQ(sliding.Frame(), fresh.Frame());
}

// Every hint of either language (the way out of the camp and the tutorial's end too) is broken
// into lines that lie on the pop-up's picture, shadow and all, at a readable size, at every interface size,
// in the usual window, the smallest the settings allow and large screens.
TEST(TutorialPopup, EveryHintLiesOnItsPicture)
{
    testsupport::TempWorkDir dir;
    for (const Torvane::Language language : {0u, 1u})
    {
        Torvane::Localization::Instance().Load(language);
        for (const sf::Vector2u window :
             {sf::Vector2u(1280, 720), sf::Vector2u(800, 600), sf::Vector2u(1920, 1080),
              sf::Vector2u(800, 1280), sf::Vector2u(3840, 2160)})
            for (const float scale : {0.75f, 1.0f, 1.25f})
            {
                const TutorialPopup::Screen screen{window, scale};
                Tutorial tutorial;
                TutorialPopup popup;
                popup.Init(tutorial, screen);
                // Every step's hint, then the way out of the camp, then the tutorial's end.
                for (unsigned stage = 0; stage <= Tutorial::kFinished + 1; ++stage)
                {
                    tutorial.step = std::min(stage, Tutorial::kFinished);
                    tutorial.leavingCamp = stage == Tutorial::kFinished;
                    if (tutorial.leavingCamp) tutorial.step = Tutorial::kSkillTreeStep;
                    SCOPED_TRACE(std::to_string(stage) + " in " + std::to_string(language) + " at " +
                                 std::to_string(window.x) + " " + std::to_string(scale));
                    popup.Update(3.0f, tutorial, screen);
                    ASSERT_FALSE(popup.text.lines.empty());
                    fit::ExpectReadable("hint", popup.text.line.text);
                    const float shadow = static_cast<float>(popup.text.characterSize) / 10.0f;
                    for (size_t i = 0; i < popup.text.lines.size(); ++i)
                    {
                        sf::Text line(popup.text.lines[i], *popup.text.line.text.getFont(),
                                      popup.text.characterSize);
                        line.setPosition(popup.text.position.x,
                                         popup.text.position.y +
                                             static_cast<float>(i) *
                                                 static_cast<float>(popup.text.characterSize) * 1.2f *
                                                 popup.text.lineSpacing);
                        sf::FloatRect drawn = line.getGlobalBounds();
                        drawn.width += shadow;
                        drawn.height += shadow;
                        EXPECT_TRUE(drawn::Within(drawn, popup.Frame()))
                            << std::string(popup.text.lines[i]) << " " << drawn::Describe(drawn) << " off "
                            << drawn::Describe(popup.Frame());
                    }
                }
            }
    }
    Torvane::Localization::Instance().Load(0);
}

// With a boss alive its bar is at the top centre of the window and the pop-up at the top right:
// at every interface size, in the usual window and the smallest the settings allow, the pop-up
// goes under the bar, picture and text, and the bar's "health / max" fits on the bar. With the
// boss gone the pop-up is back at the top.
TEST(TutorialPopup, NeverCoversABossBar)
{
    testsupport::TempWorkDir dir;
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    struct Boss
    {
        const char* name;
        const boss::BarLook& look;
        float maxHealth;
    };
    const Boss bosses[] = {{"crab", boss::kCrabBar, CrabBoss::kMaxHealth},
                           {"Hades", boss::kHadesBar, HadesBoss::kMaxHealth},
                           {"Creator", boss::kCreatorBar, Creator::kMaxHealth}};
    const sf::Vector2u windows[] = {{1280, 720}, {800, 600}};
    for (const sf::Vector2u window : windows)
    {
        drawn::Canvas canvas;
        ASSERT_TRUE(canvas.Make(window));
        for (const float scale : {0.75f, 1.0f, 1.25f})
        {
            const TutorialPopup::Screen screen{window, scale};
            WorldView view;
            view.viewport = window;
            view.uiScale = scale;
            for (const Boss& b : bosses)
            {
                SCOPED_TRACE(std::string(b.name) + " in " + std::to_string(window.x) + "x" +
                             std::to_string(window.y) + " at " + std::to_string(scale));
                boss::Bar bar;
                bar.Load(resources, b.look);
                const drawn::Box barBox = canvas.Covered("bar", [&](sf::RenderTarget& t)
                                                         { bar.Draw(t, view, b.maxHealth, b.maxHealth); });
                const sf::FloatRect frame = bar.Frame();
                // Where the sandbox looks for it.
                EXPECT_TRUE(drawn::Within(frame, boss::BarFrame(resources, b.look, window, scale), 0.01f) &&
                            drawn::Within(boss::BarFrame(resources, b.look, window, scale), frame, 0.01f))
                    << drawn::Describe(frame);
                EXPECT_TRUE(drawn::Within(bar.TextBounds(), frame))
                    << "text " << drawn::Describe(bar.TextBounds()) << " off its bar "
                    << drawn::Describe(frame);
                EXPECT_GE(static_cast<float>(bar.TextSize()), fit::kReadableSize);
                EXPECT_TRUE(barBox.Inside(frame, drawn::Canvas::kStep)) << drawn::Describe(barBox);

                // The longest hint of either language, fully slid in.
                for (const Torvane::Language language : {0u, 1u})
                {
                    Torvane::Localization::Instance().Load(language);
                    Tutorial tutorial;
                    tutorial.step = 4;
                    TutorialPopup popup;
                    popup.Init(tutorial, screen);
                    popup.Update(3.0f, tutorial, screen);
                    popup.KeepBelow(boss::BarFrame(resources, b.look, window, scale).top +
                                    boss::BarFrame(resources, b.look, window, scale).height);
                    const drawn::Box popupBox =
                        canvas.Covered("pop-up", [&](sf::RenderTarget& t) { popup.Draw(t); });
                    EXPECT_FALSE(popup.Frame().intersects(frame))
                        << drawn::Describe(popup.Frame()) << " on the bar " << drawn::Describe(frame);
                    EXPECT_FALSE(popupBox.Meets(barBox))
                        << drawn::Describe(popupBox) << " meets " << drawn::Describe(barBox);
                    EXPECT_TRUE(popupBox.Inside(popup.Frame(), drawn::Canvas::kStep))
                        << "the hint leaves its picture: " << drawn::Describe(popupBox);
                    EXPECT_TRUE(popupBox.Inside(drawn::WindowRect(window), 0.0f))
                        << drawn::Describe(popupBox);

                    popup.KeepBelow(0.0f); // the boss is gone
                    EXPECT_FLOAT_EQ(popup.Frame().top, TutorialPopup::kMargin);
                }
            }
        }
    }
    Torvane::Localization::Instance().Load(0);
}
