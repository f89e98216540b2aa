/*
 * Loads a fragment shader with its render texture and feeds it uniforms, so that an emitter's
 * particles can be composited in one pass. ParticleEmitter::RenderToTexture drives this: it
 * records the target size, calls LoadShader on the first draw that has particles, and once
 * shaderReady is set renders them off screen and calls ApplyUniforms just before the composite.
 */
#include "entities/ShaderEmitters.h"

#include "engine/ResourceManager.h"

#include <SFML/Graphics/Glsl.hpp>

#include <iostream>

void ShaderEmitter::LoadShader()
{
    if (!sf::Shader::isAvailable()) return;
    auto loaded = std::make_unique<sf::Shader>();
    if (!loaded->loadFromFile("Assets/" + shaderFile, sf::Shader::Fragment))
    {
        std::cout << "Failed to load Shader: " << shaderFile << std::endl;
        return;
    }
    if (!backgroundTexture.empty())
        loaded->setUniform("textureBackGround", Resources().GetTexture(backgroundTexture));
    if (targetSize.x == 0 || targetSize.y == 0) return;
    auto texture = std::make_unique<sf::RenderTexture>();
    if (!texture->create(targetSize.x, targetSize.y, sf::ContextSettings(0, 0, 0, 1, 1))) return;
    // The members are assigned only after both loads have succeeded, so an early return leaves no
    // half-made pass behind.
    shader = std::move(loaded);
    renderTexture = std::move(texture);
    shaderReady = true;
}

// Needs shader and renderTexture to exist, which RenderToTexture checks before it calls
// ApplyUniforms.
void ShaderEmitter::ApplyCommonUniforms()
{
    const sf::Texture& texture = renderTexture->getTexture();
    shader->setUniform("texture1", texture);
    shader->setUniform("textureSize1", sf::Glsl::Vec2(static_cast<float>(texture.getSize().x),
                                                      static_cast<float>(texture.getSize().y)));
    shader->setUniform("outlineThickness", outlineThickness);
    shader->setUniform("outlineColor", sf::Glsl::Vec4(outlineColor));
    // Whether the particles are filled with the picture named for them: a sampler nobody bound
    // reads whatever texture is drawn, here the particles themselves.
    shader->setUniform("backgroundWeight", backgroundTexture.empty() ? 0.0f : 1.0f);
}

MagicEmitter::MagicEmitter() : ShaderEmitter("Shaders/magic_fire.frag") {}

void MagicEmitter::LoadShader()
{
    ShaderEmitter::LoadShader();
    if (!shaderReady) return;
    age = 0.0f;
}

void MagicEmitter::ApplyUniforms()
{
    if (frameElapsed) age += frameElapsed();
    shader->setUniform("age", age);
    ApplyCommonUniforms();
}

void OutlineEmitter::ApplyUniforms()
{
    ApplyCommonUniforms();
}
