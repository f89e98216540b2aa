#include "entities/BossRemoval.h"

#include "entities/Entity.h"
#include "entities/EntityList.h"

int RemoveLivingBosses(EntityList& entities)
{
    int removed = 0;
    for (const uint32_t boss : {EntityType::HadesBoss, EntityType::Creator})
        for (size_t i = 0, n = entities.Entities().size(); i < n; ++i)
        {
            Entity& entity = *entities.Entities()[i];
            if (!entity.IsAliveAs(boss)) continue;
            // One beaten a moment ago (a fire ball still in flight when the player died) has its
            // loot to drop: it goes with it, never without.
            if (entity.body) entity.FinishDying();
            if (!entity.alive) continue;
            entity.alive = false;
            ++removed;
        }
    return removed;
}
