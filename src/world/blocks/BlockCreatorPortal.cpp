/*
 * Gives the portal cell a full-size sensor body of the CreatorPortal kind, so that touching it can
 * be told from touching ground.
 */
#include "world/blocks/BlockCreatorPortal.h"

#include "world/blocks/BlockHost.h"

b2Body* BlockCreatorPortal::CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data)
{
    // Collider below returns a box for every data byte, hence no empty check.
    const std::optional<CellCollider> collider = Collider(data);
    const b2Vec2 at = collider->BodyPosition(cell);
    return host.MakeStaticBody({at.x, at.y}, collider->Shape(), collider->sensor,
                               BlockHost::BodyKind::CreatorPortal);
}

std::optional<CellCollider> BlockCreatorPortal::Collider(uint8_t) const
{
    CellCollider portal = CellCollider::Box(b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    portal.sensor = true;
    return portal;
}
