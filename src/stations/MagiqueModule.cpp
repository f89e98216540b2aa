#include "stations/MagiqueModule.h"

MagiqueModule::MagiqueModule(Inventory* inventory) : inventory(inventory) {}
