#include "stations/MoldMaker.h"

#include "items/Item.h"

MoldMaker::MoldMaker(Inventory* inventory) : inventory(inventory) {}

MoldMaker::~MoldMaker()
{
    delete resultSlot;
    delete startSlot;
}
