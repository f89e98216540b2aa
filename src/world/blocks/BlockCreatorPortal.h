#pragma once
// The portal to the Creator's arena: a sensor the player walks into.
#include "world/blocks/BlockInteractable.h"

class BlockCreatorPortal : public BlockInteractable
{
public:
    b2Body* CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data) override;
    std::optional<CellCollider> Collider(uint8_t data) const override;
};
