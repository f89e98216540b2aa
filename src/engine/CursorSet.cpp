/*
 * Loads image files into three cursor slots and shows one of them on the game's window. Load
 * empties the slots through Release, then reads, scales and converts each picture independently.
 * Replacing loaded cursors puts the system arrow up, so Show must be called again before a new one
 * appears.
 */
#include "CursorSet.h"

#include "Game.h"
#include "SystemCursors.h"

#include <filesystem>

namespace Torvane
{
CursorSet::~CursorSet()
{
    Release();
}

void CursorSet::Release()
{
    // The window may still be using one of these cursors, so the arrow goes up before they are
    // freed.
    if ((pointer || selector || pickaxe) && Game::Exists())
        SystemCursors::Apply(Game::Instance().GetWindow(), sf::Cursor::Arrow);
    pickaxe.reset();
    selector.reset();
    pointer.reset();
}

sf::Image CursorSet::ScaleToCursor(const sf::Image& source)
{
    sf::Image out;
    out.create(kSize, kSize, sf::Color(0, 0, 0, 255));
    const sf::Vector2u size = source.getSize();
    if (size.x == 0 || size.y == 0) return out;
    // Multiplying before dividing keeps the index in range without losing precision: in a 64-wide
    // source, column 31 reads 64 * 31 / 32 = 62.
    for (unsigned y = 0; y < kSize; ++y)
        for (unsigned x = 0; x < kSize; ++x)
            out.setPixel(x, y, source.getPixel(size.x * x / kSize, size.y * y / kSize));
    return out;
}

std::unique_ptr<ImageCursor> CursorSet::LoadCursor(const std::string& path)
{
    // A missing file is an expected case (the slot stays empty), so it is not worth a message.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    sf::Image image;
    if (!image.loadFromFile(path)) return nullptr;
    return ImageCursor::FromPixels(ScaleToCursor(image), {kHotspotX, kHotspotY});
}

bool CursorSet::Load(const std::string& pointerPath, const std::string& selectorPath,
                     const std::string& pickaxePath)
{
    Release();
    pointer = LoadCursor(pointerPath);
    selector = LoadCursor(selectorPath);
    pickaxe = LoadCursor(pickaxePath);
    return pointer && selector && pickaxe;
}

const ImageCursor* CursorSet::Get(int index) const
{
    switch (index)
    {
    case 0:
        return pointer.get();
    case 1:
        return selector.get();
    case 2:
        return pickaxe.get();
    default:
        return nullptr;
    }
}

void CursorSet::Show(int index)
{
    current = index;
    const ImageCursor* cursor = Get(index);
    if (!cursor || !Game::Exists()) return;
    cursor->ApplyTo(Game::Instance().GetWindow());
}
} // namespace Torvane
