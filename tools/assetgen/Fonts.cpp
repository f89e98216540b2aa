// Fonts come from Debian font packages, copied under the names the game loads.
#include "AssetGen.h"

#include <stdexcept>

namespace
{
// Copies four installed fonts into the asset tree, with kFonts pairing each path the game loads
// with the system file that supplies it.
struct FontCopy
{
    const char* target;
    const char* source;
};

constexpr FontCopy kFonts[] = {
    {"Fonts/ReadexPro-Regular.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"},
    {"Fonts/ReadexPro-Bold.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"},
    {"Fonts/RenegadePursuit.ttf", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf"},
    {"Fonts/Rexlia-Rg.ttf", "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf"},
};
} // namespace

ASSETGEN(fonts, "fonts")
{
    for (const auto& f : kFonts)
    {
        const auto target = assetgen::Prepare(assets, f.target);
        // Overwriting lets a repeated run replace earlier copies; a source that is not installed
        // makes copy_file throw, so later entries are not copied.
        std::filesystem::copy_file(f.source, target, std::filesystem::copy_options::overwrite_existing);
    }
}
