// The respawn button clears the arena bosses (Hades and the Creator) and nothing else, not even
// the crab.
#include "EntityTestKit.h"

#include "entities/BossRemoval.h"

using namespace entitytest;

TEST_F(EntityWorld, RespawnRemovesOnlyALivingHadesOrCreator)
{
    const uint32_t types[] = {EntityType::HadesBoss, EntityType::Slime,    EntityType::Creator,
                              EntityType::CrabBoss,  EntityType::Crow,     EntityType::CollectItem,
                              EntityType::Fenrir,    EntityType::HadesBoss};
    std::vector<Probe*> probes;
    for (uint32_t type : types)
        probes.push_back(list.Add<Probe>(10.0f, 10.0f, type));

    EXPECT_EQ(RemoveLivingBosses(list), 3);
    for (const Probe* p : probes)
    {
        const bool boss = p->type == EntityType::HadesBoss || p->type == EntityType::Creator;
        EXPECT_EQ(p->alive, !boss) << "type " << p->type;
    }
    EXPECT_EQ(RemoveLivingBosses(list), 0) << "a boss already gone is not counted again";
}
