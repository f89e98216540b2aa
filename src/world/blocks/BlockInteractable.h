#pragma once
// Base of the blocks tied to a record of the world's stations or to a world event. It adds no
// operation of its own; it lets code tell these kinds apart.
#include "world/blocks/Block.h"

class BlockInteractable : public Block
{
};
