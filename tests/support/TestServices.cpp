#include "support/TestServices.h"

#include "engine/ResourceManager.h"
#include "world/blocks/BlockRegistry.h"

namespace testsupport
{
ModelServices Services(uint64_t seed)
{
    static OwnServices shared;
    shared.random.Seed(seed);
    return shared.Bundle();
}

ModelServices OwnServices::Bundle()
{
    return ModelServices{Torvane::ResourceManager::Instance(), sounds, random, BlockRegistry::Get()};
}
} // namespace testsupport
