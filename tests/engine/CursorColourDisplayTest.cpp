// Picture cursors on a real X server: what the server shows must be the picture's own colours
// and alpha, not a two-colour bitmap.
#include "engine/CursorSet.h"
#include "engine/DisplayLoss.h"
#include "engine/Game.h"
#include "engine/ImageCursor.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

// After every SFML header: Xlib's macros (None, Status...) would break them.
#ifdef CINDRAKE_HAVE_XFIXES
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#endif

#ifdef CINDRAKE_HAVE_XFIXES
namespace
{
void SavePicture(const std::string& path, sf::Color left, sf::Color right)
{
    sf::Image image;
    image.create(64, 64, left);
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 32; x < 64; ++x)
            image.setPixel(x, y, right);
    ASSERT_TRUE(image.saveToFile(path));
}

// The cursor the X server shows under the pointer, as premultiplied ARGB words.
std::vector<uint32_t> ShownCursor(sf::Vector2u& size)
{
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return pixels;
    XSync(display, False);
    if (XFixesCursorImage* image = XFixesGetCursorImage(display))
    {
        size = {image->width, image->height};
        for (unsigned i = 0; i < size.x * size.y; ++i)
            pixels.push_back(static_cast<uint32_t>(image->pixels[i]));
        XFree(image);
    }
    XCloseDisplay(display);
    return pixels;
}

// The server takes the window's cursor (and the pointer's move into the window) when it gets to
// them, which on a busy machine can be after this test's first look: the test looks again until
// the cursor under the pointer is the expected picture, or gives up after many looks.
std::vector<uint32_t> CursorOnceShown(sf::RenderWindow& window, uint32_t leftPixel, sf::Vector2u& size)
{
    std::vector<uint32_t> shown;
    for (int look = 0; look < 1000; ++look)
    {
        sf::Mouse::setPosition({200, 200}, window);
        shown = ShownCursor(size);
        if (size == sf::Vector2u(32, 32) && shown.size() > 5 * 32 + 3 && shown[5 * 32 + 3] == leftPixel)
            return shown;
        sf::Event event;
        while (window.pollEvent(event))
        {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return shown;
}
} // namespace

TEST(CursorColour, PictureCursorsKeepTheirColoursAndAlpha)
{
    testsupport::TempWorkDir dir{false};
    // Left half opaque orange, right half half-transparent blue.
    SavePicture("Cursor.png", sf::Color(255, 128, 0), sf::Color(0, 0, 255, 128));
    SavePicture("Selector.png", sf::Color::Green, sf::Color::Green);
    SavePicture("Pickor.png", sf::Color::Red, sf::Color(255, 255, 255, 0));
    sf::RenderWindow& window = Torvane::Game::Instance().GetWindow();
    window.create(sf::VideoMode(400, 400), "cursors", sf::Style::Titlebar);
    {
        Torvane::CursorSet cursors;
        ASSERT_TRUE(cursors.Load("Cursor.png", "Selector.png", "Pickor.png"));
        ASSERT_TRUE(cursors.Get(0)->IsFullColour());
        sf::Mouse::setPosition({200, 200}, window);

        cursors.Show(0);
        sf::Vector2u size;
        std::vector<uint32_t> shown = CursorOnceShown(window, 0xFFFF8000u, size);
        ASSERT_EQ(size, sf::Vector2u(32, 32));
        EXPECT_EQ(shown.at(5 * 32 + 3), 0xFFFF8000u);  // left half
        EXPECT_EQ(shown.at(5 * 32 + 20), 0x80000080u); // right half, alpha kept

        cursors.Show(2);
        shown = CursorOnceShown(window, 0xFFFF0000u, size);
        EXPECT_EQ(shown.at(5 * 32 + 3), 0xFFFF0000u);
        EXPECT_EQ(shown.at(5 * 32 + 20), 0x00000000u); // see-through stays see-through
    }
    window.close();
    testsupport::CaptureOutput quiet;
    Torvane::Game::Instance().Shutdown();
}

// The window a cursor was sent to may be closed by its owner before the server gets to the cursor
// (a switch to or from fullscreen makes a new window). The server answers that with an error on
// the cursors' connection, which must not end the game as Xlib's own handler would.
TEST(CursorColour, ACursorSentToAWindowAlreadyClosedEndsNothing)
{
    EXPECT_EXIT(
        {
            Torvane::DisplayLoss::Install(); // as the game starts
            sf::Image picture;
            picture.create(16, 16, sf::Color::Red);
            const auto cursor = Torvane::ImageCursor::FromPixels(picture, {0, 0});
            if (!cursor || !cursor->IsFullColour()) std::exit(3);
            sf::Window window(sf::VideoMode(100, 100), "closed under its cursor", sf::Style::Titlebar);
            // Its owner's connection lets the window go; SFML still holds it as open.
            Display* owner = XOpenDisplay(nullptr);
            XDestroyWindow(owner, window.getSystemHandle());
            XSync(owner, False);
            cursor->ApplyTo(window);
            Torvane::ImageCursor::Settle(); // the server's answer comes back here
            std::fputs("went on\n", stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "went on");
}
#endif
