#include "TexturePixels.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

namespace Torvane
{
void ReplacePixels(sf::Texture& texture, const std::uint8_t* pixels)
{
    const sf::Vector2u size = texture.getSize();
    if (!pixels || size.x == 0 || size.y == 0 || texture.getNativeHandle() == 0) return;
    // SFML remembers which texture it last bound: that binding is put back as it was.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y),
                    GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}
} // namespace Torvane
