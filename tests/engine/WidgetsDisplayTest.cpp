// Widgets on a real window: hover, growth, cursors, focus, toggles, slider and tab layout.
#include "engine/CursorSet.h"
#include "engine/Game.h"
#include "engine/ImageButton.h"
#include "engine/OptionSelector.h"
#include "engine/Settings.h"
#include "engine/SettingsCategoryTab.h"
#include "engine/SettingsSlider.h"
#include "engine/SpriteButton.h"
#include "engine/SystemCursors.h"
#include "engine/TextButton.h"
#include "engine/TextInputBox.h"
#include "engine/UIScale.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
using namespace Torvane;

namespace
{
constexpr const char* kFont = "Fonts/ReadexPro-Regular.ttf";

// Cuts the middle down to a whole pixel, so 12.5 becomes 12. The result serves as a mouse position
// because the window's default view maps pixels to world points one to one.
sf::Vector2i Centre(const sf::FloatRect& r)
{
    return {static_cast<int>(r.left + r.width / 2), static_cast<int>(r.top + r.height / 2)};
}

// The left half has one colour and the right half, from column w / 2 on, the other, so a widget
// that shows half a picture can be told by its half. The folder is made first, as saving a picture
// does not create it.
void SavePicture(const std::string& path, unsigned w, unsigned h, sf::Color left, sf::Color right)
{
    sf::Image image;
    image.create(w, h, left);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = w / 2; x < w; ++x)
            image.setPixel(x, y, right);
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(image.saveToFile(path));
}

// A working folder whose Assets/ holds the real fonts and widget frames plus small test pictures,
// and the game window open at 1920 x 1080 (so UIScale(x) == x).
class Widgets : public ::testing::Test
{
protected:
    // Made before SetUp runs and removed after TearDown, so the relative paths of a test are used
    // while this folder is there.
    testsupport::TempWorkDir dir{false};

    void SetUp() override
    {
        // The folder has to exist before the links and pictures below can be put in it.
        fs::create_directories("Assets");
        fs::create_directory_symlink(testsupport::AssetsDir() / "Fonts", "Assets/Fonts");
        fs::create_directory_symlink(testsupport::AssetsDir() / "UI", "Assets/UI");
        SavePicture("Assets/Test/Toggle.png", 64, 32, sf::Color::Red, sf::Color::Blue);
        SavePicture("Assets/Test/Button.png", 200, 60, sf::Color::White, sf::Color::White);
        SavePicture("Assets/Test/Icon.png", 100, 100, sf::Color::Green, sf::Color::Green);
        // The settings are shared by the whole process, so the scale is set here and not taken as
        // found. Both it and the window size go into UIScale, so both must be in place before a
        // widget is built.
        Settings::Instance().UIScale = 1.0f;
        Game::Instance().GetWindow().create(sf::VideoMode(1920, 1080), "widgets", sf::Style::None);
        ASSERT_FLOAT_EQ(UIScale(30.0f), 30.0f);
        // A cursor no widget ever sets, to see whether a widget set one.
        SystemCursors::Apply(sf::Cursor::Wait);
    }
    void TearDown() override
    {
        // The game made for its window ends with the test, in the test's folder.
        testsupport::CaptureOutput quiet;
        // The check comes first so that a game is shut down only if there is one.
        if (Game::Exists()) Game::Instance().Shutdown();
    }
};
} // namespace

TEST_F(Widgets, TextButtonGrowsOnHoverAndShrinksFromTheFarEnd)
{
    TextButton button(kFont, "test.caption", {400, 300}, 30);
    EXPECT_EQ(button.label.text.getString(), sf::String("test.caption")); // a missing key shows itself

    button.Update(0.1f, {0, 0});
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(button.label.text.getScale(), sf::Vector2f(1, 1));
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Wait); // first update away: nothing changes

    // Measured while the label is at rest. The label grows about its own position, so this point
    // stays over it for the whole run.
    const sf::Vector2i over = Centre(button.label.text.getGlobalBounds());
    button.Update(0.1f, over);
    EXPECT_TRUE(button.hovered);
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Hand);
    // The run goes from 1.0 to 1.25 in 0.25 s. At 0.4 of it OutCirc gives sqrt(1 - 0.6 * 0.6) =
    // 0.8, and 1 + 0.25 * 0.8 = 1.2.
    EXPECT_NEAR(button.label.text.getScale().x, 1.2f, 1e-4f); // OutCirc at 0.4 of the run
    // 0.1 s and 0.2 s together pass the 0.25 s of the run, so the scale stops at its end and the
    // animation is over.
    button.Update(0.2f, over);
    EXPECT_FLOAT_EQ(button.label.text.getScale().x, 1.25f);
    EXPECT_FALSE(button.animating);
    // The label stays centred on its position while it grows.
    const sf::FloatRect grown = button.label.text.getGlobalBounds();
    EXPECT_NEAR(grown.left + grown.width / 2, 400.0f, 1.0f);

    button.Update(0.05f, {0, 0}); // leaving: from 1.25 back towards 1.0
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Arrow);
    // 0.05 s is 0.2 of the way back, where OutCirc gives 0.6: 1.25 - 0.25 * 0.6 = 1.1.
    EXPECT_NEAR(button.label.text.getScale().x, 1.1f, 1e-4f);
    button.Update(1.0f, {0, 0});
    EXPECT_FLOAT_EQ(button.label.text.getScale().x, 1.0f);
}

TEST_F(Widgets, LeavingHalfWayJumpsToTheHoverScale)
{
    TextButton button(kFont, "test.caption", {400, 300}, 30);
    const sf::Vector2i over = Centre(button.label.text.getGlobalBounds());
    button.Update(0.05f, over);
    ASSERT_LT(button.label.text.getScale().x, 1.25f);
    // A step of no time shows the jump by itself: the scale was about 1.15, and leaving restarts
    // the run from its far end before any shrinking is done.
    button.Update(0.0f, {0, 0});
    EXPECT_FLOAT_EQ(button.label.text.getScale().x, 1.25f);
}

TEST_F(Widgets, DisabledButtonShowsNotAllowedAndDoesNotGrow)
{
    TextButton button(kFont, "test.caption", {400, 300}, 30);
    button.disabled = true;
    const sf::Vector2i over = Centre(button.label.text.getGlobalBounds());
    // Five updates make 0.5 s, twice the length of the growth, so a button that grew at all would
    // show it by now.
    for (int i = 0; i < 5; ++i)
        button.Update(0.1f, over);
    EXPECT_TRUE(button.hovered);
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::NotAllowed);
    EXPECT_EQ(button.label.text.getScale(), sf::Vector2f(1, 1));
    button.Update(0.1f, {0, 0});
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Arrow);
}

TEST_F(Widgets, ImageButtonSizeScalesItsBackground)
{
    ImageButton button(kFont, "Test/Button.png", "test.caption", {600, 400});
    // Size 45 gives a scale of 1.5, at which the background is drawn at its own size. The growth
    // checked below is therefore measured from 1.0.
    button.SetSize(45);
    EXPECT_FLOAT_EQ(button.scale, 1.5f);
    EXPECT_FLOAT_EQ(button.background.getScale().x, 1.0f);
    EXPECT_FALSE(button.Update(0.1f, {0, 0}));
    EXPECT_TRUE(button.Update(0.1f, {600, 400}));
    // One second is long enough to end the run. The picture and its caption must arrive at the
    // same scale, or the caption would drift against its frame.
    button.Update(1.0f, {600, 400});
    EXPECT_NEAR(button.background.getScale().x, 1.1f, 1e-5f);
    EXPECT_NEAR(button.label.text.getScale().x, 1.1f, 1e-5f);
    button.SetPosition({100, 100});
    EXPECT_EQ(button.background.getPosition(), sf::Vector2f(100, 100));
    EXPECT_EQ(button.label.position, sf::Vector2f(100, 100));
}

TEST_F(Widgets, SpriteButtonTogglesHalvesAndHoversThroughTheView)
{
    SpriteButton button("Test/Toggle.png", {500, 500}, 1.0f, false);
    // The picture is 64 x 32 and holds both states side by side: the left 32 columns are the
    // untoggled one, the right 32 the toggled one. The origin counts from the shown half, so it
    // stays at (16, 16) and the button does not move when toggled.
    EXPECT_EQ(button.sprite.getTextureRect(), sf::IntRect(0, 0, 32, 32));
    EXPECT_EQ(button.sprite.getOrigin(), sf::Vector2f(16, 16));
    button.SetToggled(true);
    EXPECT_EQ(button.sprite.getTextureRect(), sf::IntRect(32, 0, 32, 32));
    EXPECT_EQ(button.sprite.getOrigin(), sf::Vector2f(16, 16));

    sf::RenderWindow& window = Game::Instance().GetWindow();
    EXPECT_TRUE(button.Update({500, 500}));
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Hand);
    // Scroll the view: the same window pixel is now another world point.
    sf::View view = window.getDefaultView();
    view.move(1000, 0);
    window.setView(view);
    EXPECT_FALSE(button.Update({500, 500}));
    // Update takes window pixels and goes through the view. With the view moved by 1000, pixel
    // -500 is world point 500, where the button is, while pixel 500 is now world point 1500.
    EXPECT_TRUE(button.Update({-500, 500}));
    window.setView(window.getDefaultView());
}

TEST_F(Widgets, TextInputBoxFocusFollowsTheClickAndGreysWhenUnfocused)
{
    TextInputBox box(kFont, "test.placeholder", {300, 300}, true, 30);
    box.SetPosition({300, 300});
    // The background starts 10 pixels left of the text's position and 7 above it, which leaves
    // room around the text.
    EXPECT_EQ(box.background.getPosition(), sf::Vector2f(290, 293));
    EXPECT_FLOAT_EQ(box.background.getScale().x, 30.0f / 25.0f);

    const sf::FloatRect bg = box.background.getGlobalBounds();
    box.OnMousePressed({sf::Mouse::Left, static_cast<int>(bg.left + 5), static_cast<int>(bg.top + 5)});
    EXPECT_TRUE(box.active);
    box.OnTextEntered('W');
    // Three pixels beyond the right edge, and with the right button: a press outside takes the
    // focus away whichever of the two buttons made it. The letter typed next must then be dropped.
    box.OnMousePressed(
        {sf::Mouse::Right, static_cast<int>(bg.left + bg.width + 3), static_cast<int>(bg.top + 5)});
    EXPECT_FALSE(box.active);
    box.OnTextEntered('x');
    EXPECT_EQ(box.value, "W");

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(800, 600));
    // The label's colour and text are brought up to date by Draw, so each change of state below is
    // followed by a Draw before it is checked.
    box.Draw(target);
    EXPECT_EQ(box.label.colour, sf::Color(176, 176, 176, 255));
    box.active = true;
    box.Draw(target);
    EXPECT_EQ(box.label.colour, sf::Color::White);

    // The owner clears the value: the placeholder comes back.
    box.value.clear();
    box.Draw(target);
    EXPECT_EQ(box.label.text.getString(), sf::String("test.placeholder"));

    // A box that keeps its text colour greys only its placeholder when unfocused.
    box.keepTextColour = true;
    box.activeColour = sf::Color::Red;
    box.active = false;
    box.Draw(target);
    EXPECT_EQ(box.label.colour, sf::Color(176, 176, 176, 255));
    // The same unfocused box, now with a value: the grey was for the placeholder, and the typed
    // text keeps the active colour.
    box.value = "W";
    box.Draw(target);
    EXPECT_EQ(box.label.colour, sf::Color::Red);
}

TEST_F(Widgets, SliderShowsItsValueAndUsesTheResizeCursor)
{
    SettingsSlider slider(kFont, {200, 200}, 250.0f, 0.0f, 100.0f, 5.0f, 0);
    EXPECT_FLOAT_EQ(slider.ratio, 1.0f); // beyond the range: the thumb sits at the nearer end
    EXPECT_GT(slider.barWidth, 0.0f);
    // The bar and the anchor are moved together; the thumb is placed from the anchor while the
    // mouse is tested against the bar, so moving one alone would part them.
    slider.bar.setPosition(400, 200);
    slider.anchor = {400, 200};
    slider.ratio = slider.RatioOf(70.0f);

    const sf::Vector2i overBar = Centre(slider.bar.getGlobalBounds());
    slider.Update(overBar);
    EXPECT_TRUE(slider.hovered);
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::SizeHorizontal);
    EXPECT_EQ(slider.valueText.text.getString(), sf::String("70"));
    // 70 in a range of 0 to 100 is a ratio of 0.7. Update places the thumb, so its position is
    // read only after that call.
    EXPECT_FLOAT_EQ(slider.thumb.getPosition().x, 400 + slider.barWidth / 1.5f * 0.7f);

    ASSERT_TRUE(slider.OnMousePressed({sf::Mouse::Left, overBar.x, overBar.y}));
    // The middle of the bar was cut to a whole pixel, so the press may fall a little short of one
    // half; the step of 5 brings the value to exactly 50.
    EXPECT_FLOAT_EQ(slider.ValueFromRatio(slider.ratio), 50.0f);
    slider.Update({0, 0});
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Arrow);

    // A value below the range puts the thumb at the lower end. The step is 0 here, which must
    // still give a usable value, shown with one decimal.
    SettingsSlider fine(kFont, {200, 200}, 0.1f, 0.5f, 2.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(fine.ratio, 0.0f);
    fine.ratio = fine.RatioOf(0.5f);
    fine.Update({0, 0});
    EXPECT_EQ(fine.valueText.text.getString(), sf::String("0.5"));
}

TEST_F(Widgets, OptionSelectorStepsWithTheHoveredArrow)
{
    OptionSelector selector(kFont, {"opt.a", "opt.b", "opt.c"}, 0, {300, 300});
    EXPECT_EQ(selector.label.text.getString(), sf::String("opt.a"));
    EXPECT_LT(selector.previousArrow.label.position.x, selector.label.position.x);
    EXPECT_GT(selector.nextArrow.label.position.x, selector.label.position.x);

    const sf::Vector2i previous = Centre(selector.previousArrow.label.text.getGlobalBounds());
    // OnClick takes no position: it acts on the arrow that the last Update found under the mouse,
    // so an Update must come before each click.
    selector.Update(0.016f, previous);
    EXPECT_TRUE(selector.OnClick());
    // Stepping back from the first of three options wraps round to the last, index 2; the next
    // step forward wraps to 0 again.
    EXPECT_EQ(selector.index, 2u);
    EXPECT_EQ(selector.label.text.getString(), sf::String("opt.c"));

    // Measured again after the step, because the arrows stand on either side of a label whose text
    // has just changed.
    const sf::Vector2i next = Centre(selector.nextArrow.label.text.getGlobalBounds());
    selector.Update(0.016f, next);
    EXPECT_TRUE(selector.OnClick());
    EXPECT_EQ(selector.index, 0u);

    selector.Update(0.016f, {0, 0});
    EXPECT_FALSE(selector.OnClick());
    EXPECT_EQ(selector.index, 0u);
}

TEST_F(Widgets, CategoryTabSlidesWhileHovered)
{
    SettingsCategoryTab tab(kFont, "Test/Icon.png", "settings.tab", {100, 500}, 1.0f);
    EXPECT_FLOAT_EQ(tab.tab.getPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(tab.icon.getPosition().x, 108.0f);
    // The icon stands 8 pixels and the label 85 pixels to the right of the tab's edge. After the
    // slide of 50 the label is at 150 + 85 = 235, so it has moved along with the tab.
    EXPECT_FLOAT_EQ(tab.label.position.x, 185.0f);
    EXPECT_FLOAT_EQ(tab.icon.getScale().x, 0.35f);

    const sf::Vector2i over = Centre(tab.tab.getGlobalBounds());
    tab.Update(0.1f, over);
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Hand);
    tab.Update(1.0f, over);
    EXPECT_FLOAT_EQ(tab.tab.getPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(tab.label.position.x, 235.0f);
    tab.Update(1.0f, {1900, 10});
    tab.Update(1.0f, {1900, 10});
    EXPECT_FLOAT_EQ(tab.tab.getPosition().x, 100.0f);
}

TEST_F(Widgets, CursorSetLoadsWhatExistsAndRestoresTheArrowWhenGone)
{
    SavePicture("Cursors/Cursor.png", 64, 64, sf::Color::White, sf::Color::Black);
    SavePicture("Cursors/Pickor.png", 16, 16, sf::Color::Yellow, sf::Color::Black);
    {
        CursorSet cursors;
        // Selector.png was not written, so Load reports a failure but still keeps the two pictures
        // it could read. The slots follow the order of the arguments, which leaves slot 1 empty.
        EXPECT_FALSE(cursors.Load("Cursors/Cursor.png", "Cursors/Selector.png", "Cursors/Pickor.png"));
        EXPECT_NE(cursors.Get(0), nullptr);
        EXPECT_EQ(cursors.Get(1), nullptr);
        EXPECT_NE(cursors.Get(2), nullptr);
        cursors.Show(2);
        EXPECT_EQ(cursors.current, 2);
        cursors.Show(1); // empty slot: the window keeps its cursor
        // 7 is beyond the three slots, and asking for it must do no harm.
        cursors.Show(7);
        // Set as the last thing in the block, so that the arrow seen after it can only come from
        // the set's destruction.
        SystemCursors::Apply(sf::Cursor::Wait);
    }
    EXPECT_EQ(SystemCursors::LastApplied(), sf::Cursor::Arrow);
}
