/*
 * Supplies the services a test's model runs on. Blocks() decides which block registry is in force,
 * and Bundle() asks it at each call, so a bundle carries the registry that was in place when the
 * bundle was made.
 */
#include "support/TestServices.h"

#include "engine/ResourceManager.h"
#include "support/Catalogue.h"
#include "support/TestSupport.h"
#include "world/blocks/BlockRegistry.h"

#include <memory>

namespace testsupport
{
namespace
{
BlockRegistry* inPlace = nullptr;
} // namespace

BlockRegistry& Blocks()
{
    // Returning here leaves the shared registry unmade until a call finds none in place.
    if (inPlace) return *inPlace;
    // Made as the game's owner of a world makes it, on first use, for the whole program.
    static const std::unique_ptr<BlockRegistry::Holder> shared = []
    {
        // Swallows what the making prints; the streams are back before Blocks() returns.
        CaptureOutput quiet;
        return std::make_unique<BlockRegistry::Holder>();
    }();
    return shared->blocks;
}

BlockRegistry* UseBlocks(BlockRegistry* registry)
{
    BlockRegistry* before = inPlace;
    inPlace = registry;
    return before;
}

const ItemRegistry& Items()
{
    return Catalogue();
}

BlockRegistry* BlocksInPlace()
{
    return inPlace;
}

ModelServices Services(uint64_t seed)
{
    static OwnServices shared;
    shared.random.Seed(seed);
    return shared.Bundle();
}

ModelServices OwnServices::Bundle()
{
    return ModelServices{Torvane::ResourceManager::Instance(), sounds, random, *items, &Blocks()};
}
} // namespace testsupport
