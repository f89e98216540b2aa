#pragma once
// The whole item catalogue, filled once for the program and never changed afterwards: the tests,
// the panels' random play and the fuzz targets read their items from it.
#include "items/ItemRegistry.h"

namespace testsupport
{
inline const ItemRegistry& Catalogue()
{
    static ItemRegistry made;
    static const bool filled = (RegisterItems(made), true);
    (void)filled;
    return made;
}
} // namespace testsupport
