#pragma once
// Replacing a small texture's pixels every few frames without flushing the graphics driver.
// sf::Texture::update ends with a flush so that other threads' contexts see the new pixels at
// once; under a software renderer that flush hands the frame drawn so far to the renderer's
// threads there and then, which costs the drawing thread more than the pixels do.
#include <cstdint>

namespace sf
{
class Texture;
}

namespace Torvane
{
// Writes the whole texture (RGBA, its own size) for drawing on the calling thread's context, which
// must be active (as while a frame is drawn). The texture bound before is bound again after.
void ReplacePixels(sf::Texture& texture, const std::uint8_t* pixels);
} // namespace Torvane
