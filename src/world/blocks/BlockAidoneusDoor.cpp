#include "world/blocks/BlockAidoneusDoor.h"

#include "world/blocks/BlockAltar.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

void BlockAidoneusDoor::Update(BlockHost& host, uint16_t, uint16_t, uint8_t, UpdatedCells&)
{
    // The door follows the boss: shut while Hades lives, open once he is gone. The stamp replaces
    // every door cell, so the next update of the new cells finds nothing to change.
    const bool hades = host.HadesLives();
    if (id == BlockId::Aidoneus_Door_Open && hades)
        BlockAltar::CloseCastle(host);
    else if (id == BlockId::Aidoneus_Door_Close && !hades)
        BlockAltar::OpenCastle(host);
}
