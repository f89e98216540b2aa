/*
 * Fills per-category track lists from folders or single files and picks one track from them by a
 * random number. Adding creates the category's entry even when no track is found, so the readers
 * treat an absent category and an empty list alike.
 */
#include "states/MusicTracks.h"

#include <algorithm>
#include <iostream>

void MusicTracks::AddFolder(int category, const std::filesystem::path& folder)
{
    std::vector<std::string>& list = lists[category];
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
    {
        std::cout << "No music in " << folder.string() << ": " << ec.message() << std::endl;
        return;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(ec))
    {
        if (ec) break;
        list.push_back(it->path().string());
    }
    // A failed increment also ends the loop, so the error is checked again here; tracks read
    // before it stay in the list.
    if (ec)
        std::cout << "Stopped reading music folder " << folder.string() << ": " << ec.message() << std::endl;
}

void MusicTracks::AddFile(int category, const std::filesystem::path& file)
{
    std::vector<std::string>& list = lists[category];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
    {
        std::cout << "No music file " << file.string() << std::endl;
        return;
    }
    list.push_back(file.string());
}

std::optional<std::string> MusicTracks::Pick(int category, const std::function<int()>& random) const
{
    const auto found = lists.find(category);
    if (found == lists.end() || found->second.empty()) return std::nullopt;
    const size_t count = found->second.size();
    // A negative draw becomes 0 before the cast could wrap it to a huge number. The remainder
    // keeps the index in range: a draw of 7 among 3 tracks takes index 1.
    const size_t index = static_cast<size_t>(std::max(0, random())) % count;
    return found->second[index];
}

size_t MusicTracks::Count(int category) const
{
    const auto found = lists.find(category);
    return found == lists.end() ? 0 : found->second.size();
}
