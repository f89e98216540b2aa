/*
 * Collects a frame's particle sprites and draws them in few calls. Sprites with the same texture
 * and blend mode share one vertex array, while shaded ones wait in a list of their own. Nothing
 * reaches the target until Flush, so textures and shaders must stay alive until then.
 */
#include "entities/ParticleCanvas.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <cstdlib>

void ParticleCanvas::Draw(const sf::Sprite& sprite, const sf::BlendMode& blend)
{
    const sf::IntRect rect = sprite.getTextureRect();
    const sf::Texture* texture = sprite.getTexture();
    if (!texture || rect.width == 0 || rect.height == 0) return;

    Group* group = nullptr;
    // Only texture and blend decide the group, so sprites of different groups overlap in the order
    // the groups were created, not in the order of the Draw calls.
    for (Group& g : groups)
        if (g.texture == texture && g.blend == blend)
        {
            group = &g;
            break;
        }
    if (!group)
    {
        groups.push_back(Group{texture, blend, sf::VertexArray(sf::Triangles)});
        group = &groups.back();
    }

    const sf::Transform& transform = sprite.getTransform();
    // A negative width or height mirrors the texture: the shape keeps its positive size while
    // right or bottom falls before left or top.
    const auto w = static_cast<float>(std::abs(rect.width));
    const auto h = static_cast<float>(std::abs(rect.height));
    const auto left = static_cast<float>(rect.left);
    const auto top = static_cast<float>(rect.top);
    const auto right = left + static_cast<float>(rect.width);
    const auto bottom = top + static_cast<float>(rect.height);
    const sf::Color colour = sprite.getColor();
    const sf::Vertex corners[4] = {
        sf::Vertex(transform.transformPoint(0.0f, 0.0f), colour, sf::Vector2f(left, top)),
        sf::Vertex(transform.transformPoint(0.0f, h), colour, sf::Vector2f(left, bottom)),
        sf::Vertex(transform.transformPoint(w, 0.0f), colour, sf::Vector2f(right, top)),
        sf::Vertex(transform.transformPoint(w, h), colour, sf::Vector2f(right, bottom)),
    };
    // Two triangles sharing the diagonal between corners 1 and 2, six vertices a sprite; Pending
    // divides by that six.
    for (int i : {0, 1, 2, 2, 1, 3})
        group->quads.append(corners[i]);
}

void ParticleCanvas::DrawShaded(const sf::Sprite& sprite, sf::Shader& shader,
                                std::function<void(sf::Shader&)> prepare)
{
    const sf::IntRect rect = sprite.getTextureRect();
    if (!sprite.getTexture() || rect.width == 0 || rect.height == 0) return;
    shaded.push_back(Shaded{sprite, &shader, std::move(prepare)});
}

void ParticleCanvas::Flush(sf::RenderTarget& target)
{
    // Plain groups first, then the shaded sprites, then the additive glow over them.
    for (bool additive : {false, true})
    {
        if (additive)
        {
            for (Shaded& s : shaded)
            {
                // Runs just before its own sprite is drawn, so sprites sharing a shader can each
                // set their own parameters.
                if (s.prepare) s.prepare(*s.shader);
                target.draw(s.sprite, sf::RenderStates(s.shader));
            }
            shaded.clear();
        }
        for (Group& g : groups)
        {
            if ((g.blend == sf::BlendAdd) != additive || g.quads.getVertexCount() == 0) continue;
            sf::RenderStates states(g.blend);
            states.texture = g.texture;
            target.draw(g.quads, states);
        }
    }
    // Only the vertices go; the groups stay, so later sprites with the same texture and blend find
    // them again.
    for (Group& g : groups)
        g.quads.clear();
}

size_t ParticleCanvas::Pending() const
{
    size_t quads = 0;
    for (const Group& g : groups)
        quads += g.quads.getVertexCount() / 6;
    return quads + shaded.size();
}
