#include "Settings.h"

#include "SafeFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace Torvane
{
namespace
{
Settings* instance = nullptr;

const std::filesystem::path kSettingsFile = "Settings.cfg";
// A settings file is a few dozen short lines: anything far larger is not one.
constexpr uintmax_t kMaxSettingsBytes = 64u << 10;
const char* const kHeader = "Well well well... What do we have here?";

// Reads the file's lines one after the other; lines past the end read as empty.
class LineReader
{
public:
    explicit LineReader(const std::string& text)
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
    }

    std::string Next() { return at < lines.size() ? lines[at++] : std::string(); }
    void Skip(int count)
    {
        for (int i = 0; i < count; ++i)
            Next();
    }

private:
    std::vector<std::string> lines;
    size_t at = 0;
};

// The text after the line's first "=", or nothing when the line has none.
std::optional<std::string> ValueOf(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return line.substr(eq + 1);
}

std::string FirstWord(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string word;
    in >> word;
    return word;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// Unsigned decimal as the stream reads it (leading blanks, optional "+", digits up to the first
// other character), but a minus sign or a value past 32 bits does not parse instead of wrapping.
std::optional<uint32_t> ParseUnsigned(const std::string& text)
{
    size_t i = text.find_first_not_of(" \t\r\n\f\v");
    if (i == std::string::npos) return std::nullopt;
    if (text[i] == '+') ++i;
    uint64_t value = 0;
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin || value > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<float> ParseFloat(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(in >> value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A boolean is written 1 or 0; anything else does not parse.
std::optional<bool> ParseBool(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    long value = 0;
    if (!(in >> value) || (value != 0 && value != 1)) return std::nullopt;
    return value == 1;
}

// The preset is read from the start of its first word (optional sign, then digits; "2abc" reads
// 2); a word that does not start with a number, or a number past 64 bits, does not parse. Unlike
// atoi, a huge value never wraps into the range of the presets.
std::optional<int64_t> ParsePreset(const std::string& text)
{
    const std::string word = FirstWord(text);
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    if (i >= word.size() || word[i] < '0' || word[i] > '9') return std::nullopt;
    int64_t value = 0;
    if (std::from_chars(word.data() + i, word.data() + word.size(), value).ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

template <class T, class Parse, class Valid>
void ReadValue(LineReader& lines, T& field, Parse parse, Valid valid)
{
    const auto value = ValueOf(lines.Next());
    if (!value || IsBlank(*value)) return;
    const auto parsed = parse(*value);
    if (parsed && valid(*parsed)) field = static_cast<T>(*parsed);
}

void ReadUnsigned(LineReader& lines, uint32_t& field, uint32_t min, uint32_t max)
{
    ReadValue(lines, field, ParseUnsigned, [&](uint32_t v) { return v >= min && v <= max; });
}

// Above zero and at most `max`: the callers turn these into sizes and chunk counts, where a
// value like 1e30 has no meaning and no integer to become.
void ReadPositive(LineReader& lines, float& field, float max)
{
    ReadValue(lines, field, ParseFloat, [max](float v) { return v > 0.0f && v <= max; });
}

void ReadBool(LineReader& lines, bool& field)
{
    ReadValue(lines, field, ParseBool, [](bool) { return true; });
}

// Asking X11 for the desktop without a display ends the process, and the record is also used
// where no window will ever be opened (tools, logic tests). The desktop is asked once per run:
// every question is a new connection to the display server.
sf::VideoMode QueryDesktopMode()
{
    static const sf::VideoMode desktop = []
    {
#if defined(__unix__) && !defined(__APPLE__)
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return sf::VideoMode();
#endif
        return sf::VideoMode::getDesktopMode();
    }();
    return desktop;
}
} // namespace

Settings::Settings() : DesktopMode(QueryDesktopMode()) {}

Settings& Settings::Instance()
{
    if (!instance) instance = new Settings();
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

void Settings::Load()
{
    LoadFrom(kSettingsFile);
}

void Settings::Save()
{
    SaveTo(kSettingsFile);
}

void Settings::LoadFrom(const std::filesystem::path& file)
{
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec) || ec;
    if (!present)
    {
        // First start: the file is made from the current values.
        SaveTo(file);
        return;
    }
    // The file is a few dozen short lines. It is no save of a world: a link the player made to it
    // is followed.
    ReadFailure failure = ReadFailure::None;
    const auto text = ReadWholeFile(file, kMaxSettingsBytes, &failure, Links::Follow);
    if (!text)
    {
        // Keep what the player had: the unreadable file is set aside before anything replaces it.
        std::cout << "Failed to read Settings file: " << file.string() << " (" << DescribeReadFailure(failure) << ")"
                  << std::endl;
        if (SetAsideBadFile(file)) SaveTo(file);
        return;
    }
    FromText(*text);
    std::cout << "Loaded Settings." << std::endl;
}

void Settings::FromText(const std::string& text)
{
    constexpr uint32_t kAny = std::numeric_limits<uint32_t>::max();
    LineReader lines(text);

    lines.Skip(3);
    if (const auto value = ValueOf(lines.Next())) Language = FirstWord(*value) == "FR_FR" ? 1 : 0;
    ReadValue(lines, GraphicsPreset, ParsePreset, [](int64_t v) { return v >= 0 && v <= 2; });
    ReadPositive(lines, SimulationDistance, MaxSimulationDistance);
    ReadPositive(lines, CameraZoom, MaxScale);
    ReadPositive(lines, UIScale, MaxScale);
    ReadBool(lines, ShowTutorialHints);

    lines.Skip(2);
    ReadBool(lines, Fullscreen);
    ReadBool(lines, VSync);
    ReadUnsigned(lines, FPSLimit, 0, kAny);
    ReadUnsigned(lines, WindowWidth, MinWindowWidth, MaxWindowSide);
    ReadUnsigned(lines, WindowHeight, MinWindowHeight, MaxWindowSide);

    lines.Skip(2);
    ReadUnsigned(lines, MasterVolume, 0, 100);
    ReadUnsigned(lines, MusicVolume, 0, 100);
    ReadUnsigned(lines, UIVolume, 0, 100);
    ReadUnsigned(lines, SFXVolume, 0, 100);

    lines.Skip(2);
    ReadValue(lines, ControllerDeadZone, ParseFloat, [](float v) { return v >= 0.0f && v <= 100.0f; });
}

std::string Settings::ToText() const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << kHeader << "\n"
        << "\n"
        << "[General]\n"
        << "Language=" << (Language == 1 ? "FR_FR" : "EN_US") << "\n"
        << "GraphicsPreset=" << static_cast<int32_t>(GraphicsPreset) << "\n"
        << "SimulationDistance=" << SimulationDistance << "\n"
        << "CameraZoom=" << CameraZoom << "\n"
        << "UIScale=" << UIScale << "\n"
        << "ShowTutorialHints=" << ShowTutorialHints << "\n"
        << "\n"
        << "[Display]\n"
        << "Fullscreen=" << Fullscreen << "\n"
        << "VSync=" << VSync << "\n"
        << "FPSLimit=" << FPSLimit << "\n"
        << "WindowWidth=" << WindowWidth << "\n"
        << "WindowHeight=" << WindowHeight << "\n"
        << "\n"
        << "[Sound]\n"
        << "MasterVolume=" << MasterVolume << "\n"
        << "MusicVolume=" << MusicVolume << "\n"
        << "UIVolume=" << UIVolume << "\n"
        << "SFXVolume=" << SFXVolume << "\n"
        << "\n"
        << "[Input]\n"
        << "ControllerDeadZone=" << ControllerDeadZone << "\n";
    return out.str();
}

bool Settings::SaveTo(const std::filesystem::path& file) const
{
    if (!WriteFileAtomic(file, ToText()))
    {
        std::cerr << "Failed to save to Settings file." << std::endl;
        return false;
    }
    std::cout << "Saved Settings." << std::endl;
    return true;
}
} // namespace Torvane
