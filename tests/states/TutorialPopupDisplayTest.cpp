// The tutorial's pop-up follows the tutorial: the hint of the current step slides in, the done
// picture shows once the step's action is performed, the next hint replaces it when the step
// advances, and an untouched hint slides out after its hold time.
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "states/TutorialPopup.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(TutorialPopup, FollowsTheTutorialStepByStep)
{
    testsupport::TempWorkDir dir;
    Torvane::Localization::Instance().Load(0);
    ASSERT_NE(Torvane::Localization::Get("tutorial.move"), "tutorial.move");
    Tutorial tutorial;
    TutorialPopup popup;
    popup.Init(tutorial, 1280);
    ASSERT_FALSE(popup.text.lines.empty());
    EXPECT_EQ(popup.text.lines[0], Torvane::Localization::Get("tutorial.move"));
    EXPECT_TRUE(popup.showing);
    EXPECT_FLOAT_EQ(popup.popup.getPosition().x, 1280.0f);

    popup.Update(3.0f, tutorial, 1280); // slid in: its right edge near the window's
    const float shownAt = popup.popup.getPosition().x;
    EXPECT_LT(shownAt, 1280.0f - 600.0f);

    tutorial.Trigger(0);
    popup.Update(0.1f, tutorial, 1280);
    EXPECT_TRUE(popup.doneImage);
    tutorial.Update(tutorial.advanceDelay, 0.0f, 0.0f);
    ASSERT_EQ(tutorial.step, 1u);
    popup.Update(0.1f, tutorial, 1280);
    EXPECT_FALSE(popup.doneImage);
    EXPECT_EQ(popup.shownStep, 1u);
    EXPECT_EQ(popup.text.lines[0], Torvane::Localization::Get("tutorial.jump"));

    // Untouched for five minutes: it slides back out and hides.
    popup.Update(3.0f, tutorial, 1280);
    popup.Update(300.0f, tutorial, 1280);
    EXPECT_TRUE(popup.returning);
    popup.Update(3.0f, tutorial, 1280);
    popup.Update(0.1f, tutorial, 1280);
    EXPECT_FALSE(popup.showing);
}

TEST(TutorialPopup, StepsPastTheLastShowNoHint)
{
    testsupport::TempWorkDir dir;
    Tutorial tutorial;
    tutorial.step = Tutorial::kFinished;
    TutorialPopup popup;
    popup.Init(tutorial, 1280);
    EXPECT_TRUE(popup.text.lines.empty());
    EXPECT_STREQ(TutorialPopup::KeyOf(13), "tutorial.skilltree");
    EXPECT_STREQ(TutorialPopup::KeyOf(14), "");
    EXPECT_STREQ(TutorialPopup::KeyOf(99), "");
    tutorial.step = 20; // a file holding a step past the end: the text stays as it was
    popup.Update(0.1f, tutorial, 1280);
    EXPECT_TRUE(popup.text.lines.empty());
    EXPECT_TRUE(popup.showing);
}

// A window made narrower or wider keeps the pop-up at its right edge, whether it is still sliding
// in or already shown.
TEST(TutorialPopup, FollowsAResizedWindow)
{
    testsupport::TempWorkDir dir;
    Tutorial tutorial;
    TutorialPopup popup;
    popup.Init(tutorial, 1280);
    popup.Update(3.0f, tutorial, 1280);
    const float shownAt = popup.popup.getPosition().x;
    const float textAt = popup.text.position.x;
    popup.Update(0.1f, tutorial, 800);
    EXPECT_FLOAT_EQ(popup.popup.getPosition().x, shownAt - 480.0f);
    EXPECT_FLOAT_EQ(popup.text.position.x, textAt - 480.0f);
    EXPECT_TRUE(popup.showing);
    EXPECT_FALSE(popup.returning);

    // Mid-slide: it arrives where a pop-up laid out for the new width would.
    TutorialPopup fresh;
    fresh.Init(tutorial, 1920);
    fresh.Update(3.0f, tutorial, 1920);
    TutorialPopup sliding;
    sliding.Init(tutorial, 1280);
    sliding.Update(0.5f, tutorial, 1280);
    sliding.Update(0.1f, tutorial, 1920);
    sliding.Update(3.0f, tutorial, 1920);
    EXPECT_FLOAT_EQ(sliding.popup.getPosition().x, fresh.popup.getPosition().x);
}
