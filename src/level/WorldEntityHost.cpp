// The world as the host of its entities: the operations entities ask of it that the world has no
// other use for.
#include "level/World.h"

#include "world/CellColliders.h"
#include "world/blocks/BlockAltar.h"

void World::KeepColliders(CellColliders& colliders, const std::vector<ColliderSource>& sources)
{
    colliders.Keep(*this, sources);
}

void World::OpenCastle()
{
    BlockAltar::OpenCastle(*this);
}

void World::CloseCastle()
{
    BlockAltar::CloseCastle(*this);
}
