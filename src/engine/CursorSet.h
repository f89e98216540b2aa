#pragma once
// The game's three image cursors: 0 the pointer, 1 the selector (over things that can be used),
// 2 the pickaxe (over blocks that can be mined). Images of any size become 32x32 cursors with
// the hotspot at (12, 8), in full colour where the system allows it (see ImageCursor).
#include "ImageCursor.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Torvane
{
class CursorSet
{
public:
    static constexpr unsigned kSize = 32;
    static constexpr unsigned kHotspotX = 12;
    static constexpr unsigned kHotspotY = 8;

    CursorSet() = default;
    CursorSet(const CursorSet&) = delete;
    CursorSet& operator=(const CursorSet&) = delete;
    // Puts the system arrow back on the game window first, so that the window never shows a
    // cursor that is gone.
    ~CursorSet();

    // Replaces the three cursors; true only when all three loaded. A failed one leaves its slot
    // empty and the others still work.
    bool Load(const std::string& pointerPath, const std::string& selectorPath,
              const std::string& pickaxePath);
    // The image at path (read directly, not through the cache) as a cursor, or null.
    static std::unique_ptr<ImageCursor> LoadCursor(const std::string& path);
    // The 32x32 picture of a cursor made from source: nearest-neighbour, on opaque black.
    static sf::Image ScaleToCursor(const sf::Image& source);

    // The cursor of that index, or null for an empty slot or an index other than 0, 1, 2.
    const ImageCursor* Get(int index) const;
    // current = index; shows that cursor on the game window when it exists, else leaves the
    // window's cursor as it is.
    void Show(int index);

    int current = 0;
    std::unique_ptr<ImageCursor> pointer;
    std::unique_ptr<ImageCursor> selector;
    std::unique_ptr<ImageCursor> pickaxe;

private:
    void Release();
};
} // namespace Torvane
