// Stamping a structure template into the live world: the blocks go through SetBlock, so every
// block's placement hook runs and cells in chunks that are not loaded are lost; the template's
// chests, warps, droppers and spawners become records of the world's store.
#include "level/World.h"

#include "engine/Random.h"
#include "world/StructureStations.h"
#include "world/StructureTemplate.h"

#include <iostream>
#include <optional>

void World::PlaceStructure(uint32_t x, uint32_t y, const std::string& name)
{
    const std::optional<StructureTemplate> structure = StructureTemplate::Load(name);
    if (!structure) return;
    const std::optional<StructurePlacement> placement =
        StructurePlacement::Fit(*structure, x, y, GetWidth(), GetHeight());
    if (!placement)
    {
        std::cout << "structure = " << name << " echec " << std::endl;
        return;
    }

    placement->ForEachBlock(*structure, [this](int layer, StructureCell cell, uint16_t id, uint8_t data)
                            { SetBlock(id, cell.x, cell.y, layer, data); });

    StructureStationRules rules;
    rules.roll = [this] { return services.random.Below(100); };
    AddStructureStations(interactables.get(), inventory, *structure, *placement, rules);
}
