#include "entities/ParticleEmitter.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "world/WorldView.h"

#include <SFML/Graphics/Texture.hpp>

#include <stdexcept>
#include <vector>

void ParticleEmitter::Use(const ModelServices& services)
{
    random = &services.random;
    resources = &services.resources;
}

Torvane::Random& ParticleEmitter::RandomSource()
{
    if (!random) throw std::logic_error("a particle emitter was used before it was given its services");
    return *random;
}

Torvane::ResourceManager& ParticleEmitter::Resources()
{
    if (!resources) throw std::logic_error("a particle emitter was used before it was given its services");
    return *resources;
}

void ParticleEmitter::Append(std::unique_ptr<Particle> particle)
{
    if (particle) particles.push_back(std::move(particle));
}

size_t ParticleEmitter::BudgetSlot()
{
    ++askedThisFrame;
    if (frameBudget == 0) return particles.size();
    if (emittedThisFrame.size() < frameBudget)
    {
        emittedThisFrame.push_back(particles.size());
        return particles.size();
    }
    // Reservoir sampling: the n-th particle asked for is kept with chance budget / n, in the place
    // of one kept so far.
    const size_t draw = static_cast<size_t>(RandomSource().Below(static_cast<int>(askedThisFrame)));
    return draw < frameBudget ? emittedThisFrame[draw] : kNoSlot;
}

void ParticleEmitter::Update(float dt, const WorldView& view)
{
    askedThisFrame = 0;
    emittedThisFrame.clear();
    for (size_t i = 0; i < particles.size(); ++i)
    {
        Particle& particle = *particles[i];
        particle.Update(dt, particleSprite, &view);
        particle.age += dt;
    }
    // In one pass: erasing one by one would move the rest of the list for every particle gone.
    std::erase_if(particles, [](const std::unique_ptr<Particle>& p) { return p->age >= p->lifetime; });
}

const sf::Texture& ParticleEmitter::TextureOf(const std::string& name)
{
    // One cache lookup per texture name instead of one per particle per frame.
    auto it = textures.find(name);
    if (it == textures.end()) it = textures.emplace(name, &Resources().GetTexture(name)).first;
    return *it->second;
}

void ParticleEmitter::DrawParticles(sf::RenderTarget& target, const WorldView* view)
{
    for (const auto& particle : particles)
    {
        // Each particle asks for its texture once; the name does not change after Init.
        if (!particle->texture) particle->texture = &TextureOf(particle->textureName);
        particleSprite.setTexture(*particle->texture);
        particleSprite.setPosition(particle->position);
        particleSprite.setTextureRect(particle->textureRect);
        particle->Draw(canvas, particleSprite, view);
    }
    canvas.Flush(target);
}

void ParticleEmitter::Draw(sf::RenderTarget& target, const WorldView& view)
{
    DrawParticles(target, &view);
}

void ParticleEmitter::RenderToTexture(sf::RenderTarget& target, const WorldView& view)
{
    if (particles.empty()) return;
    targetSize = target.getSize();
    if (!shaderReady && !shaderTried)
    {
        shaderTried = true;
        LoadShader();
    }
    if (!shaderReady || !renderTexture || !shader || renderTexture->getSize().x == 0 ||
        renderTexture->getSize().y == 0)
    {
        // Without the shader pass the particles are still shown.
        DrawParticles(target, &view);
        return;
    }
    renderTexture->clear(sf::Color::Transparent);
    DrawParticles(*renderTexture, &view);
    renderTexture->display();
    compositeSprite.setTexture(renderTexture->getTexture());
    ApplyUniforms();
    target.draw(compositeSprite, sf::RenderStates(shader.get()));
}

void ParticleEmitter::LoadShader() {}

void ParticleEmitter::ApplyUniforms() {}
