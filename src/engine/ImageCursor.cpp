#include "ImageCursor.h"

#include "DisplayLoss.h"

#include <algorithm>

#ifdef CINDRAKE_HAVE_XCURSOR
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <mutex>
#endif

namespace Torvane
{
#ifdef CINDRAKE_HAVE_XCURSOR
namespace
{
// The cursors' connection once opened (always under displayMutex).
Display* openedDisplay = nullptr;

// The connection that owns the colour cursors. It stays open for the whole run: an X cursor
// lives only as long as the connection that made it, and a window may still show one when its
// owner goes away. Null when there is no display or it cannot make colour cursors.
Display* CursorDisplay()
{
    static Display* display = []() -> Display*
    {
        const char* name = std::getenv("DISPLAY");
        // Not once the display is lost or let go: a server that does not answer would keep the
        // new connection waiting for good.
        if (!name || !*name || DisplayLoss::Lost()) return nullptr;
        Display* d = XOpenDisplay(nullptr);
        if (d && !XcursorSupportsARGB(d))
        {
            XCloseDisplay(d);
            d = nullptr;
        }
        // Its end with the display must not end the game before it has saved.
        DisplayLoss::Watch(d);
        // Its requests name windows SFML owns: one closed just before its cursor arrives is no
        // fault of the game's.
        DisplayLoss::IgnoreErrorsOn(d);
        openedDisplay = d;
        return d;
    }();
    return display;
}

std::mutex displayMutex;
} // namespace
#endif

std::vector<uint32_t> ImageCursor::ToPremultipliedArgb(const sf::Image& pixels)
{
    const sf::Vector2u size = pixels.getSize();
    std::vector<uint32_t> argb;
    argb.reserve(static_cast<size_t>(size.x) * size.y);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
        {
            const sf::Color c = pixels.getPixel(x, y);
            const auto mul = [a = c.a](uint32_t v) { return (v * a + 127) / 255; };
            argb.push_back(uint32_t(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b));
        }
    return argb;
}

std::unique_ptr<ImageCursor> ImageCursor::FromPixels(const sf::Image& pixels, sf::Vector2u hotspot)
{
    const sf::Vector2u size = pixels.getSize();
    if (size.x == 0 || size.y == 0) return nullptr;
    std::unique_ptr<ImageCursor> cursor(new ImageCursor());
#ifdef CINDRAKE_HAVE_XCURSOR
    {
        std::lock_guard lock(displayMutex);
        if (Display* display = CursorDisplay())
            if (XcursorImage* image = XcursorImageCreate(static_cast<int>(size.x), static_cast<int>(size.y)))
            {
                image->xhot = hotspot.x;
                image->yhot = hotspot.y;
                const std::vector<uint32_t> argb = ToPremultipliedArgb(pixels);
                std::copy(argb.begin(), argb.end(), image->pixels);
                cursor->xCursor = XcursorImageLoadCursor(display, image);
                XcursorImageDestroy(image);
                XFlush(display);
            }
    }
    if (cursor->xCursor != 0) return cursor;
#endif
    cursor->bitmap = std::make_unique<sf::Cursor>();
    if (!cursor->bitmap->loadFromPixels(pixels.getPixelsPtr(), size, hotspot)) return nullptr;
    return cursor;
}

ImageCursor::~ImageCursor()
{
#ifdef CINDRAKE_HAVE_XCURSOR
    // A window still showing the cursor keeps it on the server until it is given another one.
    if (xCursor != 0)
    {
        std::lock_guard lock(displayMutex);
        if (Display* display = CursorDisplay())
        {
            XFreeCursor(display, xCursor);
            XFlush(display);
        }
    }
#endif
}

void ImageCursor::Connect()
{
#ifdef CINDRAKE_HAVE_XCURSOR
    std::lock_guard lock(displayMutex);
    CursorDisplay();
#endif
}

void ImageCursor::Settle()
{
#ifdef CINDRAKE_HAVE_XCURSOR
    std::lock_guard lock(displayMutex);
    // Nothing to wait for before the first colour cursor.
    if (openedDisplay) XSync(openedDisplay, False);
#endif
}

void ImageCursor::ApplyTo(sf::Window& window) const
{
    if (!window.isOpen()) return;
#ifdef CINDRAKE_HAVE_XCURSOR
    if (xCursor != 0)
    {
        std::lock_guard lock(displayMutex);
        if (Display* display = CursorDisplay())
        {
            XDefineCursor(display, window.getSystemHandle(), xCursor);
            XFlush(display);
        }
        return;
    }
#endif
    if (bitmap) window.setMouseCursor(*bitmap);
}
} // namespace Torvane
