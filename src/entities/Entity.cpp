#include "entities/Entity.h"

#include "world/World.h"

#include <box2d/box2d.h>

#include <algorithm>

Entity::Entity(sf::Vector2f spawnPosition) : spawnPosition(spawnPosition) {}

Entity::~Entity()
{
    DestroyBody();
}

sf::Sprite Entity::LoadSprite()
{
    return sf::Sprite();
}

bool Entity::Contains(sf::Vector2f)
{
    return false;
}

void Entity::DestroyBody()
{
    if (body && world) world->GetB2World().DestroyBody(body);
    body = nullptr;
}

void Entity::TakeHit(float damage)
{
    health = std::max(0.0f, health - damage);
    hurtFlash = 0.1f;
}
