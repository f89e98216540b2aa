#pragma once
// The player as the world sees it now lives with the entities; this stands in for the block hooks
// that still include it here.
#include "entities/WorldPlayer.h"
