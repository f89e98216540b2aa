#pragma once
// Deleting a world from the world list, whole or not at all. The world's folder is first moved
// aside under a name no world can have (".deleting-<name>" in the worlds folder: a world's name
// never starts with a dot), so that from then on it is no longer listed and its name is free; only
// then is it removed. A world that cannot be removed whole (a folder in it the game may not change)
// is moved back before anything of it goes, and stays listed as it was.
//
// A world is removed as its own folder and nothing else: a world that is a symbolic link goes as
// the link, a link inside it as the link, and what they lead to is not touched.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace WorldRemoval
{
inline constexpr std::string_view kAsidePrefix = ".deleting-";

struct Outcome
{
    enum class Result
    {
        Deleted,    // nothing of it is left
        NotDeleted, // nothing of it was removed: it is listed as before
        Partly,     // moved aside, but not all of it could be removed: the rest goes later
    };
    Result result = Result::NotDeleted;
    // What stood in the way, and why.
    std::filesystem::path file;
    std::error_code reason;
};

// Deletes the world folder `folder` (a child of the worlds folder).
Outcome Delete(const std::filesystem::path& folder);

// Whether a name in the worlds folder is a world being deleted, never one to list.
bool IsAside(std::string_view name);

// Removes what deletes cut short (by a kill, or by a file that could not be removed then) left
// aside in the worlds folder; what still cannot be removed stays for the next time.
void FinishCutDeletes(const std::filesystem::path& worldsFolder);
} // namespace WorldRemoval
