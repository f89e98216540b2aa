#pragma once
// A small world for the mobs: chunk (0, 0) loaded and empty, and a player that records what the
// mobs do to it.
#include "EntityTestKit.h"

#include "entities/CollectItem.h"
#include "entities/Mob.h"

#include <string>
#include <vector>

namespace mobtest
{
class TargetPlayer : public entitytest::StandInPlayer
{
public:
    using StandInPlayer::StandInPlayer;
    void TakeDamage(float damage) override { hits.push_back(damage); }
    void GainExperience(int32_t points) override
    {
        xp += points;
        ++rewards;
    }
    void Poison() override { ++poisons; }
    void SetOnFire() override { ++fires; }

    // Moves the player to a Box2D point.
    void MoveTo(b2Vec2 p) { GetBody()->SetTransform(p, 0.0f); }

    std::vector<float> hits;
    int32_t xp = 0;
    int rewards = 0;
    int poisons = 0;
    int fires = 0;
};

class MobWorld : public entitytest::EntityWorld
{
protected:
    MobWorld() { small.Load(0, 0); }

    // The mob's body point (Box2D) plus an offset, for placing the player.
    static b2Vec2 Near(const Mob& mob, float dx, float dy = 0.0f)
    {
        return mob.body->GetPosition() + b2Vec2(dx, dy);
    }

    // Runs the list for `seconds` in frames of dt.
    void Run(float seconds, float dt = 0.02f)
    {
        for (float t = 0.0f; t < seconds; t += dt)
            list.Update(dt, view);
    }

    // The live drops in the list, by item name.
    std::vector<std::string> Drops() const
    {
        std::vector<std::string> names;
        for (const auto& e : list.Entities())
            if (e->alive && e->type == EntityType::CollectItem)
                names.push_back(static_cast<const CollectItem&>(*e).itemName);
        return names;
    }

    TargetPlayer player{small.world, b2Vec2(-100.0f, 100.0f)};
};
} // namespace mobtest
