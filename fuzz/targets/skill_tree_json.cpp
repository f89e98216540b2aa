// "Saves/SkillTree.json": any bytes are read or refused, the effects run on the player only for
// skills the tree has, and a refused file is never written over.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "player/Player.h"
#include "player/SkillTree.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    const std::string path = "Saves/SkillTree.json";
    fuzzing::ClearScratch();
    fuzzing::WriteInput(path, data, size);

    Player player;
    SkillTree tree;
    tree.Build(player);
    tree.Load(path);
    if (player.SkillPoints() < 0 || player.SkillPoints() > SkillTree::kMaxPoints) std::abort();
    tree.ApplyPendingEffects();
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
        (void)tree.CanBuy(i);
    const bool saved = tree.Save(path);
    fuzzing::CheckNotLost(path, std::string(fuzzing::AsText(data, size)), saved);
    return 0;
}
