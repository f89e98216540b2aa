#pragma once
// The track lists of the sandbox's music and ambience, by category, and the choice of a random
// track. A folder that is missing or empty gives its category no track: the choice then answers
// nothing and the stream stays silent instead of dividing by an empty list.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MusicCategory
{
enum : int
{
    Surface = 1,
    Underground = 5,
    Hades = 7,
    Creator = 8,
};
// The music's category: a boss's track while one lives (Hades first), else by depth.
inline int Of(bool hadesAlive, bool creatorAlive, bool onSurface)
{
    if (hadesAlive) return Hades;
    if (creatorAlive) return Creator;
    return onSurface ? Surface : Underground;
}
} // namespace MusicCategory

class MusicTracks
{
public:
    // Appends every entry of `folder` in directory order; a missing or unreadable folder adds
    // nothing and says so once on the console.
    void AddFolder(int category, const std::filesystem::path& folder);
    // Appends one file; a missing file is left out with a line on the console.
    void AddFile(int category, const std::filesystem::path& file);

    // A track of the category drawn with `random` (any non-negative number); nothing when the
    // category has no track.
    std::optional<std::string> Pick(int category, const std::function<int()>& random) const;
    size_t Count(int category) const;

    std::map<int, std::vector<std::string>> lists;
};
