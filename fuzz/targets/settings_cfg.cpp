// "Settings.cfg": whatever the file holds, the record keeps values inside their ranges, and what
// it writes back reads back to the same record.
#include "FuzzSupport.h"
#include "engine/Settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    Torvane::Settings::Destroy(); // each input starts from the defaults
    Torvane::Settings& settings = Torvane::Settings::Instance();
    settings.FromText(std::string(fuzzing::AsText(data, size)));

    const std::string written = settings.ToText();
    settings.FromText(written);
    if (settings.ToText() != written) std::abort(); // a value the file accepted did not survive a save
    if (settings.WindowWidth > Torvane::Settings::MaxWindowSide ||
        settings.WindowHeight > Torvane::Settings::MaxWindowSide || settings.MasterVolume > 100 ||
        settings.MusicVolume > 100 || settings.UIVolume > 100 || settings.SFXVolume > 100 ||
        settings.GraphicsPreset > 2 || !(settings.UIScale > 0.0f) || !(settings.CameraZoom > 0.0f) ||
        !(settings.SimulationDistance > 0.0f) || !(settings.ControllerDeadZone >= 0.0f) ||
        !(settings.ControllerDeadZone <= 100.0f))
        std::abort();
    return 0;
}
