#pragma once
// The one record of user settings, read from and written to "Settings.cfg" in the working folder.
//
// The file is a fixed sequence of 25 lines read by position: the keys and section headers are
// there for people and are not looked at when reading. A value that does not parse, or that is
// out of its range, leaves the field as it was, so a hand-edited file cannot produce a 0 x 0
// window or a volume of 4 billion.
#include <SFML/Window/VideoMode.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace Torvane
{
// 0 = "EN_US", 1 = "FR_FR" (also the language file's name).
using Language = uint32_t;

class Settings
{
public:
    static Settings& Instance(); // created on first use with the defaults
    static bool Exists();
    static void Destroy(); // deletes the record (Shutdown saves first)

    void Load(); // reads "Settings.cfg"; writes it when there is none
    void Save(); // writes "Settings.cfg" (aside, then renamed over the old one)

    // Same operations on another file (tests).
    void LoadFrom(const std::filesystem::path& file);
    bool SaveTo(const std::filesystem::path& file) const;

    // The file's text for the current values.
    std::string ToText() const;
    // Reads the file's text into the record, line by line.
    void FromText(const std::string& text);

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
    uint32_t ControllerIndex = 0; // not saved
    float ControllerDeadZone = 50.0f;
    sf::VideoMode DesktopMode; // not saved; the display size in fullscreen

    // Largest window side accepted from the file; anything bigger cannot hold a scene texture.
    static constexpr uint32_t MaxWindowSide = 16384;
    // The smallest window the screens are laid out for: below it the panels no longer fit beside
    // each other. A smaller size from the file is refused and the window is not let shrink below it.
    static constexpr uint32_t MinWindowWidth = 800;
    static constexpr uint32_t MinWindowHeight = 600;
    // Largest simulation distance accepted from the file, in chunks: the world streams at most
    // this many chunks around the player.
    static constexpr float MaxSimulationDistance = 127.0f;
    // Largest camera zoom and UI scale factor accepted from the file; the screens offer far less.
    static constexpr float MaxScale = 16.0f;

private:
    Settings();
};
} // namespace Torvane
