#include "support/TestServices.h"

#include "engine/ResourceManager.h"
#include "support/TestSupport.h"
#include "world/blocks/BlockRegistry.h"

namespace testsupport
{
namespace
{
// The registry the test made (worldtest::RegistryScope); when it made none, one with the whole id
// table is made now, as the game's owner of a world does, and kept until a test makes its own.
BlockRegistry* Blocks()
{
    if (BlockRegistry* made = BlockRegistry::Get()) return made;
    CaptureOutput quiet;
    BlockRegistry& registry = BlockRegistry::Create();
    registry.RegisterAll();
    return &registry;
}
} // namespace

const ItemRegistry& Items()
{
    static const ItemRegistry& catalogue = []() -> const ItemRegistry&
    {
        static ItemRegistry made;
        RegisterItems(made);
        return made;
    }();
    return catalogue;
}

ModelServices Services(uint64_t seed)
{
    static OwnServices shared;
    shared.random.Seed(seed);
    return shared.Bundle();
}

ModelServices OwnServices::Bundle()
{
    return ModelServices{Torvane::ResourceManager::Instance(), sounds, random, *items, Blocks()};
}
} // namespace testsupport
