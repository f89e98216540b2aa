#pragma once
// Where particles put their sprite when they draw. Thousands of particles drawn one sprite at a
// time cost a draw call each; the canvas gathers their quads instead, one vertex array per
// texture and blend mode, and draws each array once (Flush): the plainly drawn groups in the
// order their first quad came, then the additive glow over them. The arrays keep their memory
// from one frame to the next.
#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <vector>

class ParticleCanvas
{
public:
    ParticleCanvas() = default;

    // The sprite as it is now (texture, rectangle, transform, colour), with the blend mode.
    void Draw(const sf::Sprite& sprite, const sf::BlendMode& blend = sf::BlendAlpha);
    // Draws what was gathered onto the target and starts again empty.
    void Flush(sf::RenderTarget& target);

    // How many quads are waiting.
    size_t Pending() const;

private:
    struct Group
    {
        const sf::Texture* texture = nullptr;
        sf::BlendMode blend;
        sf::VertexArray quads{sf::Triangles};
    };

    std::vector<Group> groups;
};
