#pragma once
// The one record of user settings, read from and written to "Settings.cfg" in the working folder.
#include <SFML/Window/VideoMode.hpp>

#include <cstdint>
#include <filesystem>

namespace Torvane
{
// 0 = "EN_US", 1 = "FR_FR" (also the language file's name).
using Language = uint32_t;

class Settings
{
public:
    static Settings& Instance();   // created on first use with the defaults
    static bool Exists();
    static void Destroy();         // deletes the record (Shutdown saves first)

    void Load();                   // reads "Settings.cfg"; writes it when it cannot be opened
    void Save();                   // writes "Settings.cfg" (aside, then renamed)

    // Same operations on another file (tests).
    void LoadFrom(const std::filesystem::path& file);
    bool SaveTo(const std::filesystem::path& file) const;

    Torvane::Language Language = 0;
    uint32_t GraphicsPreset = 1;
    float SimulationDistance = 2.0f;
    float CameraZoom = 1.0f;
    float UIScale = 1.0f;
    bool ShowTutorialHints = true;
    bool Fullscreen = false;
    bool VSync = false;
    uint32_t FPSLimit = 60;
    uint32_t WindowWidth = 0;
    uint32_t WindowHeight = 0;
    uint32_t MasterVolume = 70;
    uint32_t MusicVolume = 100;
    uint32_t UIVolume = 100;
    uint32_t SFXVolume = 100;
    uint32_t ControllerIndex = 0;      // not saved
    float ControllerDeadZone = 50.0f;
    sf::VideoMode DesktopMode;         // not saved; the display size in fullscreen

private:
    Settings();
};
} // namespace Torvane
