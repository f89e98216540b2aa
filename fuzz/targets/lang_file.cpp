// A ".lang" file: any bytes load into the table, and every key read back is well-formed text.
#include "FuzzSupport.h"
#include "engine/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    fuzzing::WriteInput("Fuzz.lang", data, size);
    Torvane::Localization& table = Torvane::Localization::Instance();
    table.LoadFile("Fuzz.lang", "EN_US");

    // Look up the key of every line, as the screens would, so the text conversion sees each value.
    const std::string_view text = fuzzing::AsText(data, size);
    size_t start = 0;
    for (int lines = 0; start < text.size() && lines < 64; ++lines)
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const size_t eq = line.find('=');
        std::string key(line.substr(0, eq == std::string_view::npos ? line.size() : eq));
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t' || key.back() == '\r')) key.pop_back();
        while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.erase(key.begin());
        const sf::String shown = Torvane::Localization::Get(key);
        (void)shown.toUtf8();
        start = end + 1;
    }
    return 0;
}
