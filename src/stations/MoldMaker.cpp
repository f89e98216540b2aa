#include "stations/MoldMaker.h"

MoldMaker::MoldMaker(Inventory* inventory) : inventory(inventory) {}
