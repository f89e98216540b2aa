#include "stations/MagiqueModule.h"

#include "items/Item.h"

MagiqueModule::MagiqueModule(Inventory* inventory) : inventory(inventory) {}

MagiqueModule::~MagiqueModule()
{
    delete slot;
}
