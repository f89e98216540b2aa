// First cut: the record and its lifetime. Reading and writing "Settings.cfg" come with the
// settings work.
#include "Settings.h"

namespace Torvane
{
namespace
{
Settings* instance = nullptr;
}

Settings::Settings() : DesktopMode(sf::VideoMode::getDesktopMode()) {}

Settings& Settings::Instance()
{
    if (!instance)
        instance = new Settings();
    return *instance;
}

bool Settings::Exists()
{
    return instance != nullptr;
}

void Settings::Destroy()
{
    delete instance;
    instance = nullptr;
}

void Settings::Load() {}
void Settings::Save() {}
void Settings::LoadFrom(const std::filesystem::path&) {}
bool Settings::SaveTo(const std::filesystem::path&) const { return false; }
} // namespace Torvane
