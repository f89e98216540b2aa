#pragma once
// A list of particles drawn with one reusable sprite. The world owns one for effects in the world
// (updated after the entities, drawn after the player); bosses and spells own their own, some of
// which draw all their particles at once through a fragment shader (subclasses fill in
// LoadShader and ApplyUniforms).
//
// An emitter draws its particles' random parameters from the model's seeded source and finds
// their textures in the model's resources: both come with the services its owner hands it, at
// construction or (for an emitter that is a member of an entity, made before the entity has its
// world) through Use before the first emission.
#include "entities/Particle.h"
#include "items/ModelServices.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct WorldView;
namespace sf
{
class Texture;
}

class ParticleEmitter
{
public:
    // An emitter without its services yet: it may not emit nor draw before Use.
    ParticleEmitter() = default;
    explicit ParticleEmitter(const ModelServices& services) { Use(services); }
    virtual ~ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    // Adds `count` particles of class T at the cell point (x, y), y down: each is built with the
    // further arguments, placed at the point, given its Init and appended. A count of 0 or less
    // adds nothing. E.g. Emit<BreakParticle>(x, y, 25, block.GetTexturePath()).
    // Past the frame budget (see SetFrameBudget), a particle takes the place of one emitted
    // earlier in the frame, or of none.
    template <class T, class... A> void Emit(float x, float y, int count, const A&... args)
    {
        if (count <= 0) return;
        Torvane::Random& draws = RandomSource();
        for (int i = 0; i < count; ++i)
        {
            const size_t slot = BudgetSlot();
            if (slot == kNoSlot) continue;
            auto particle = std::make_unique<T>(args...);
            particle->position = sf::Vector2f(x, y);
            particle->Init(sf::Vector2f(x, y), draws);
            if (slot < particles.size())
                particles[slot] = std::move(particle);
            else
                particles.push_back(std::move(particle));
        }
    }
    // At most `budget` particles emitted between two Updates (0: no limit). When a frame asks for
    // more (a blast breaking a hundred blocks), those kept are an even draw among all it asked
    // for, so that every burst of the frame still shows some.
    void SetFrameBudget(size_t budget) { frameBudget = budget; }
    // Takes the random source and the resources of these services (kept by reference: they
    // outlive the emitter).
    void Use(const ModelServices& services);
    bool HasServices() const { return random != nullptr; }
    size_t FrameBudget() const { return frameBudget; }
    // Appends a particle its owner has built and initialised.
    void Append(std::unique_ptr<Particle> particle);

    // Runs every particle's Update, ages it by dt, and removes those whose age reached their
    // lifetime.
    void Update(float dt, const WorldView& view);
    // Draws the particles straight onto the target.
    void Draw(sf::RenderTarget& target, const WorldView& view);
    // Draws the particles into the render texture and puts that on the target through the shader.
    // Without a shader (none loaded, or shaders unsupported) the particles are drawn plainly.
    void RenderToTexture(sf::RenderTarget& target, const WorldView& view);

    size_t Size() const { return particles.size(); }
    bool Empty() const { return particles.empty(); }
    const std::deque<std::unique_ptr<Particle>>& Particles() const { return particles; }

    // Loads the shader and creates the render texture; sets shaderReady on success.
    virtual void LoadShader();
    // Sets the shader's uniforms before the composite is drawn.
    virtual void ApplyUniforms();

protected:
    void DrawParticles(sf::RenderTarget& target, const WorldView* view);
    const sf::Texture& TextureOf(const std::string& name);
    // The services' random source and resources; an emitter used before Use throws
    // std::logic_error (a fault of its owner, not of the player's game).
    Torvane::Random& RandomSource();
    Torvane::ResourceManager& Resources();

    std::deque<std::unique_ptr<Particle>> particles;
    sf::Sprite particleSprite;
    sf::Sprite compositeSprite;
    // Made by shader emitters when they load their shader (a plain emitter needs no graphics
    // context until it draws).
    std::unique_ptr<sf::RenderTexture> renderTexture;
    std::unique_ptr<sf::Shader> shader;
    bool shaderReady = false;
    bool shaderTried = false; // a failed load is not retried every frame
    // The size of the target the emitter last composited onto; a shader emitter makes its
    // render texture at this size.
    sf::Vector2u targetSize;

private:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    // Where the next emitted particle goes: the end of the list, the index of one emitted earlier
    // this frame that it replaces, or kNoSlot when it is dropped.
    size_t BudgetSlot();

    size_t frameBudget = 0;
    size_t askedThisFrame = 0;
    std::vector<size_t> emittedThisFrame; // indices in `particles`
    Torvane::Random* random = nullptr;
    Torvane::ResourceManager* resources = nullptr;

    std::unordered_map<std::string, const sf::Texture*> textures;
    ParticleCanvas canvas; // gathers the particles' quads into one draw per texture
};
