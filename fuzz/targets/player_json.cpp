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
    // Only numbers the game could have written come out of a load.
    if (!std::isfinite(player.Health()) || player.Health() < 0.0f || player.Health() > player.MaxHealth())
        std::abort();
    if (player.Level() < 1 || player.Experience() < 0) std::abort();
    const bool saved = player.Save(path);
    fuzzing::CheckNotLost(path, std::string(fuzzing::AsText(data, size)), saved);
    return 0;
}
