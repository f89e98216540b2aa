// "TutoProgress.json": any bytes are read or refused, the tutorial runs on from what was read (a
// step past the last one reads as finished), and a refused file is never written over.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "states/Tutorial.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    const std::filesystem::path folder = "Saves/Worlds/W";
    fuzzing::ClearScratch();
    fuzzing::WriteInput(folder / "TutoProgress.json", data, size);

    Tutorial tutorial;
    tutorial.Load(folder);
    if (tutorial.step > Tutorial::kFinished) std::abort();
    tutorial.Update(3.0f, 0.0f, 0.0f);
    const bool saved = tutorial.Save(folder);
    fuzzing::CheckNotLost(folder / "TutoProgress.json", std::string(fuzzing::AsText(data, size)), saved);
    return 0;
}
