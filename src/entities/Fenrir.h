#pragma once
// A second slime, called up only by its summoning item: it looks, moves and hits like a slime of
// its biome's colour, silently, and fades away without loot when it dies.
#include "entities/Slime.h"

class Fenrir : public Slime
{
public:
    explicit Fenrir(sf::Vector2f position);

    // Unlike the slime, it answers no point: only its label follows the mouse.
    bool Contains(sf::Vector2f) override { return false; }
    // The death step: gone, with no loot, experience, cloud or tutorial step.
    void DropLoot() override;
};
