#pragma once
// The fire ball: charges for two seconds at the caster's hand (flames drawn in towards it), then
// flies straight ahead in the direction the caster faced until it touches ground or a creature.
// There it bursts: every entity within the blast radius loses 1000 health, and the plain terrain
// cells (dirt, grass, stones, sand, snow, obsidian) within the radius break on the main layer
// and the wall behind it, dropping their items. Liquids, ores, plants and built blocks survive.
//
// The caster pays for the ball before it is made; the ball itself takes nothing.
#include "entities/Entity.h"
#include "entities/ShaderEmitters.h"

#include <SFML/System/Clock.hpp>
#include <box2d/b2_math.h>

#include <cstdint>

class FireSpell : public Entity
{
public:
    static constexpr float kManaCost = 25.0f;
    static constexpr float kChargeTime = 2.0f;    // seconds at the hand before it flies
    static constexpr float kHandFlameTime = 1.0f; // flames gather during the first second
    static constexpr float kGlowStart = 0.5f;     // the glow at the hand from then on
    static constexpr float kSpeed = 10.0f;        // cells per second
    static constexpr float kBlastDamage = 1000.0f;
    static constexpr int kBlastRadius = 5;

    // `position` is the caster's body in cells (y down); `facing` is -1 (left) or 1 (right).
    FireSpell(sf::Vector2f position, int facing);

    void Init() override;
    void Update(float dt, const WorldView& view, sf::Sprite* sharedSprite) override;
    void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* sharedSprite) override;

    // The burst at a Box2D point: the damage to every live entity within the blast radius, then
    // the cells of the disc of that radius around the point's cell.
    static void Blast(EntityHost& world, b2Vec2 centre);
    // Whether the burst breaks a block of this id.
    static bool BreaksInBlast(uint16_t id);

    float chargeTimer = 0.0f; // seconds since the cast, stopped (at 0) once launched
    bool centreStarted = false;
    bool launched = false;
    bool exploding = false; // set when the ball touches ground or a creature
    int facing = 1;
    float time = 0.0f; // the ember shader's clock

private:
    // Where the caster's hand is, in cells (y down): the caster's body, 3 cells ahead.
    sf::Vector2f CastPoint() const;
    void DrawEmbers(sf::RenderTarget& target, const WorldView& view);

    MagicEmitter handEmitter;
    MagicEmitter trailEmitter;
    sf::Sprite embersSprite;
    sf::Clock sinceUpdate; // restarted at each update: the flames' shader time
};
