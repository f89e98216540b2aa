/*
 * Adapts Slime through settings and its death step.
 */
#include "entities/Fenrir.h"

Fenrir::Fenrir(sf::Vector2f position) : Slime(position)
{
    // Slime's constructor has already run, so these values win.
    type = EntityType::Fenrir;
    innerColliders = false;
    withSounds = false;
}

void Fenrir::DropLoot()
{
    Die({}, false);
}
