// "Saves/Player.json": any bytes are read or refused, a refused file is never written over, and
// what is read gives a player the game can run.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "player/Player.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    const std::string path = "Saves/Player.json";
    fuzzing::ClearScratch();
    fuzzing::WriteInput(path, data, size);

    Player player;
    player.Load(path);
    if (!std::isfinite(player.Health())) std::abort();
    const bool saved = player.Save(path);
    fuzzing::CheckNotLost(path, std::string(fuzzing::AsText(data, size)), saved);
    return 0;
}
