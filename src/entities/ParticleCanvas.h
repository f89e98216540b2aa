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

#include <functional>
#include <vector>

namespace sf
{
class Shader;
}

class ParticleCanvas
{
public:
    ParticleCanvas() = default;

    // The sprite as it is now (texture, rectangle, transform, colour), with the blend mode.
    void Draw(const sf::Sprite& sprite, const sf::BlendMode& blend = sf::BlendAlpha);
    // A sprite that needs a shader with uniforms of its own: drawn alone, after the plain groups
    // and before the additive glow, in the order given; `prepare` sets the uniforms just before.
    void DrawShaded(const sf::Sprite& sprite, sf::Shader& shader, std::function<void(sf::Shader&)> prepare);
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

    struct Shaded
    {
        sf::Sprite sprite;
        sf::Shader* shader = nullptr;
        std::function<void(sf::Shader&)> prepare;
    };

    std::vector<Group> groups;
    std::vector<Shaded> shaded;
};
