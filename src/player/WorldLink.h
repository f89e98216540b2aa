#pragma once
// What the player, the block cursor and the usable items ask of the world, its contact listener,
// its entity list and its particle emitter, in one place.
#include <SFML/System/Vector2.hpp>
#include <box2d/box2d.h>

#include <cstdint>
#include <string>

class World;
class Inventory;

namespace worldlink
{
// Set while a "Player" fixture touches a "Ground" fixture, and the latest such contact's normal.
bool PlayerOnGround(const World& world);
b2Vec2 GroundNormal(const World& world);
// Where later respawns go (Box2D units).
b2Vec2 RespawnPoint(const World& world);
// The Creator's arena point, in cells.
sf::Vector2i CreatorPoint(const World& world);
// Whether a live Creator is in the entity list, and calling one at a cell position.
bool CreatorAlive(World& world);
void SpawnCreator(World& world, float x, float y);

// Particles in the world's emitter, at cell points (y down).
void EmitRunParticles(World& world, int count, sf::Vector2f point, const std::string& texturePath, int direction);
void EmitJumpParticles(World& world, int count, sf::Vector2f point);
void EmitBreakParticles(World& world, sf::Vector2f point, const std::string& texturePath);

// Cell editing.
bool SetBlock(World& world, uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data);
bool SetBlockData(World& world, uint16_t x, uint16_t y, int layer, uint8_t data);
void BreakBlock(World& world, uint16_t x, uint16_t y, int layer);

// Whether a live entity lies under a window point, or stands with its body in a cell.
bool EntityContains(World& world, sf::Vector2f windowPoint);
bool EntityBodyInCell(World& world, int x, int y);

// The player's inventory that the world was given.
Inventory* WorldInventory(World& world);
} // namespace worldlink
