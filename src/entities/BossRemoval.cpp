#include "entities/BossRemoval.h"

#include "entities/Entity.h"
#include "entities/EntityList.h"

int RemoveLivingBosses(EntityList& entities)
{
    int removed = 0;
    for (const uint32_t boss : {EntityType::HadesBoss, EntityType::Creator})
        for (const auto& entity : entities.Entities())
            if (entity->IsAliveAs(boss))
            {
                entity->alive = false;
                ++removed;
            }
    return removed;
}
