#pragma once
// One picture cursor. SFML 2.5 turns picture cursors into two-colour bitmaps on X11, which leaves
// the game's coloured cursors black and white; where the X cursor library is available the
// picture is handed to the X server whole (full colour, alpha kept), and only where it is not
// does the cursor go through SFML.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Cursor.hpp>
#include <SFML/Window/Window.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Torvane
{
class ImageCursor
{
public:
    // The cursor of a picture with its hotspot, or null when the system refuses it.
    static std::unique_ptr<ImageCursor> FromPixels(const sf::Image& pixels, sf::Vector2u hotspot);

    ImageCursor(const ImageCursor&) = delete;
    ImageCursor& operator=(const ImageCursor&) = delete;
    ~ImageCursor();

    // Shows the cursor on the window (nothing when the window is closed).
    void ApplyTo(sf::Window& window) const;
    // Waits until the X server has taken every cursor request sent so far, so that none still on
    // its way names a window about to be closed.
    static void Settle();
    // Opens the cursors' connection now rather than with the first cursor (see
    // FrameInput::Connect).
    static void Connect();
    // True when the cursor keeps the picture's colours and alpha.
    bool IsFullColour() const { return xCursor != 0; }

    // The picture as the X server takes colour cursors: one 0xAARRGGBB word per pixel, row by
    // row, colour multiplied by alpha.
    static std::vector<uint32_t> ToPremultipliedArgb(const sf::Image& pixels);

private:
    ImageCursor() = default;

    unsigned long xCursor = 0;          // the X server's cursor, when full colour
    std::unique_ptr<sf::Cursor> bitmap; // SFML's cursor otherwise
};
} // namespace Torvane
