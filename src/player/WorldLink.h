#pragma once
// What the player, the block cursor and the usable items ask of the world's entities and
// particles beyond the world's own operations.
#include <SFML/System/Vector2.hpp>

#include <string>

class World;
class Inventory;

namespace worldlink
{
// Whether a live Creator is in the world's entity list, and calling one at a cell position.
bool CreatorAlive(World& world);
void SpawnCreator(World& world, float x, float y);

// Particles in the world's emitter, at cell points (y down).
void EmitRunParticles(World& world, int count, sf::Vector2f point, const std::string& texturePath,
                      int direction);
void EmitJumpParticles(World& world, int count, sf::Vector2f point);
void EmitBreakParticles(World& world, sf::Vector2f point, const std::string& texturePath);
// The player's spell aura (40 sparks a draw while gravity is flipped or full power works) and
// the flames and bubbles of its own burn, lava and poison ticks.
void EmitGravityParticles(World& world, sf::Vector2f point);
void EmitPowerUpParticles(World& world, sf::Vector2f point);
void EmitBurnParticles(World& world, int count, sf::Vector2f point);
void EmitPoisonParticles(World& world, int count, sf::Vector2f point);

// Whether a live entity lies under a window point, or has its body in a cell.
bool EntityContains(World& world, sf::Vector2f windowPoint);
bool EntityBodyInCell(World& world, int x, int y);

// The player's inventory: the one the world was given (null when none was).
Inventory* PlayerInventory(World& world);
} // namespace worldlink
