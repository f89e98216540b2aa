// Every line of every tutorial hint (the way out of the camp and the tutorial's end too), in both
// languages, fits on the pop-up's picture, left of its
// badge (the picture's last sixteenth), at the text size of the common window sizes.
#include "engine/Localization.h"
#include "engine/MultilineText.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "states/TutorialPopup.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

TEST(TutorialHints, EveryLineFitsOnThePopUp)
{
    testsupport::TempWorkDir dir;
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    const sf::Font& font = resources.GetFont("Fonts/Rexlia-Rg.ttf");
    const sf::Vector2u picture = resources.GetTexture(TutorialPopup::kWaiting).getSize();
    ASSERT_GT(picture.x, 0u);
    for (const Torvane::Language language : {0u, 1u})
    {
        Torvane::Localization::Instance().Load(language);
        for (const sf::Vector2u window : {sf::Vector2u(1920, 1080), sf::Vector2u(1280, 720)})
        {
            // The text starts a margin in from the picture's left edge; as much is kept before the badge.
            const float margin = Torvane::UIScale(10.0f, window, 1.0f);
            const auto size = static_cast<unsigned>(Torvane::UIScale(20.0f, window, 1.0f));
            const float room = static_cast<float>(picture.x) * 15.0f / 16.0f - 2.0f * margin;
            std::vector<const char*> keys;
            for (unsigned step = 0; step < Tutorial::kFinished; ++step)
                keys.push_back(TutorialPopup::KeyOf(step));
            keys.push_back(TutorialPopup::kLeaveKey);
            keys.push_back(TutorialPopup::kOverKey);
            for (const char* key : keys)
            {
                const auto lines = Torvane::MultilineText::SplitLines(Torvane::Localization::Get(key));
                EXPECT_LE(margin + static_cast<float>(lines.size() * size) * 1.2f,
                          static_cast<float>(picture.y))
                    << Torvane::Localization::CodeOf(language) << " " << key << ": " << lines.size()
                    << " lines";
                for (const sf::String& line : lines)
                    EXPECT_LE(sf::Text(line, font, size).getLocalBounds().width, room)
                        << Torvane::Localization::CodeOf(language) << " " << key << " at " << window.x
                        << " x " << window.y << ": \"" << line.toAnsiString() << "\"";
            }
        }
    }
    Torvane::Localization::Instance().Load(0);
}
