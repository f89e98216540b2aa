// The end of the tutorial in play: R opens the skill tree and completes the last step; the way out
// of the camp is then told for as long as the player stays in it, and once the player is out, the
// tutorial is finished, saved so, and the hint says it is over.
#include "SandboxTestKit.h"
#include "engine/Settings.h"
#include "support/TestSupport.h"

#include <box2d/b2_body.h>

TEST_F(SandboxScreens, TheWayOutIsToldUntilThePlayerHasLeftTheCampThenTheTutorialIsOver)
{
    Torvane::Settings::Instance().ShowTutorialHints = true;
    Enter("Leaving");
    ASSERT_TRUE(sandbox) << capture.Out();
    sandbox->tutorial.step = Tutorial::kSkillTreeStep;
    Frames(1);

    Key(sf::Keyboard::R);
    ASSERT_TRUE(sandbox->skillTreeOpen);
    for (int i = 0; i < 3; ++i)
        sandbox->Update(1.0f); // fixed steps: the advance delay is over
    Key(sf::Keyboard::R);
    ASSERT_FALSE(sandbox->skillTreeOpen);
    EXPECT_TRUE(sandbox->tutorial.leavingCamp);
    EXPECT_EQ(sandbox->tutorial.step, Tutorial::kSkillTreeStep);

    // In the camp the way out stays told (the player is held at the start, frame after frame).
    b2Body* body = sandbox->player.body;
    ASSERT_NE(body, nullptr);
    const sf::Vector2f spawn = sandbox->world.SpawnPoint();
    for (int i = 0; i < 240; ++i)
    {
        body->SetTransform(b2Vec2(spawn.x, spawn.y), 0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        sandbox->Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(sandbox->tutorial.leavingCamp);
    EXPECT_TRUE(sandbox->tutorialPopup.showing);
    EXPECT_TRUE(sandbox->tutorialPopup.shownLeaving);
    ASSERT_TRUE(sandbox->SaveGameData());
    EXPECT_NE(testsupport::ReadFile(sandbox->world.Folder() / "TutoProgress.json").find("\"step\" : 13"),
              std::string::npos);

    // Out past the camp: finished at once, saved so, and said.
    body->SetTransform(b2Vec2(spawn.x - Tutorial::kCampReach - 2.0f, spawn.y), 0.0f);
    sandbox->Update(1.0f / 60.0f);
    EXPECT_EQ(sandbox->tutorial.step, Tutorial::kFinished);
    EXPECT_FALSE(sandbox->tutorial.leavingCamp);
    EXPECT_TRUE(sandbox->tutorialPopup.over);
    EXPECT_TRUE(sandbox->tutorialPopup.showing);
    ASSERT_TRUE(sandbox->SaveGameData());
    EXPECT_NE(testsupport::ReadFile(sandbox->world.Folder() / "TutoProgress.json").find("\"step\" : 14"),
              std::string::npos);

    // The line is drawn: the frame differs from one drawn without the pop-up.
    const sf::Vector2u size = Torvane::Game::Instance().DisplaySize();
    for (int i = 0; i < 4; ++i)
        sandbox->Update(1.0f); // slid in
    sf::RenderTexture with, without;
    ASSERT_TRUE(with.create(size.x, size.y));
    ASSERT_TRUE(without.create(size.x, size.y));
    sandbox->Render(with);
    with.display();
    sandbox->tutorialPopup.over = false;
    sandbox->Render(without);
    without.display();
    sandbox->tutorialPopup.over = true;
    const sf::Image a = with.getTexture().copyToImage(), b = without.getTexture().copyToImage();
    const sf::FloatRect area = sandbox->tutorialPopup.Frame();
    int differ = 0;
    for (int y = std::max(0, static_cast<int>(area.top)); y < static_cast<int>(area.top + area.height); ++y)
        for (int x = std::max(0, static_cast<int>(area.left));
             x < static_cast<int>(std::min(area.left + area.width, static_cast<float>(size.x))); ++x)
            differ += a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                      b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    EXPECT_GT(differ, 200) << "pixels of the pop-up";

    // It goes after a few seconds, and the tutorial says nothing more.
    for (int i = 0; i < 20; ++i)
        sandbox->Update(1.0f);
    EXPECT_FALSE(sandbox->tutorialPopup.showing);
}
