#pragma once
// Deleting a world from the world list, whole or not at all. The world's folder is first moved
// aside, under its own name, into a folder of the worlds folder that no world can be listed as
// (".deleting-<name>": a world's name never starts with a dot), so that from then on it is no
// longer listed and its name is free. It is then checked: a world that cannot be removed whole (a
// folder in it the game may not change, a file the system keeps from being removed) is moved back
// before anything of it goes, and stays listed as it was. Only then is its folder marked as being
// removed (".deleting-" becomes ".deleted-") and removed.
//
// A delete cut short (the game killed, the power lost) is finished by the same rule the next time
// the list is shown: a world found whole aside is checked and moved back, or removed; what was
// being removed is removed. What cannot be removed or moved back stays where it is and is told,
// each time, until it can.
//
// A world is removed as its own folder and nothing else: a world that is a symbolic link goes as
// the link, a link inside it as the link, and what they lead to is not touched.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace WorldRemoval
{
// A world moved aside whole, not yet checked: ".deleting-<name>/<name>".
inline constexpr std::string_view kAsidePrefix = ".deleting-";
// What is left of a world whose removal has begun: ".deleted-<name>/<name>".
inline constexpr std::string_view kRemovingPrefix = ".deleted-";

struct Outcome
{
    enum class Result
    {
        Deleted,    // nothing of it is left
        NotDeleted, // nothing of it was removed: it is listed as before
        Partly,     // its removal began, but not all of it could go: the rest stays in `left`
        Aside,      // nothing of it was removed, but it could not be moved back: it waits in `left`
    };
    Result result = Result::NotDeleted;
    // What stood in the way, and why.
    std::filesystem::path file;
    std::error_code reason;
    // Where what stays lies (Partly, Aside).
    std::filesystem::path left;
};

// Deletes the world folder `folder` (a child of the worlds folder).
Outcome Delete(const std::filesystem::path& folder);

// Whether a name in the worlds folder is a world being deleted, never one to list.
bool IsAside(std::string_view name);

// What became of one delete that was cut short.
struct CutDelete
{
    enum class Result
    {
        Removed,    // it could go whole, and is gone
        PutBack,    // found whole but it cannot go whole: moved back and listed, at `folder`
        LeftAside,  // found whole but it could not be moved back: it waits whole at `folder`
        RemainsLeft // its removal had begun and not all of the rest could go: it stays at `folder`
    };
    Result result = Result::Removed;
    std::string world; // the world's name
    std::filesystem::path folder;
    // What stands in the way (of removing it, or of moving it back), and why.
    std::filesystem::path file;
    std::error_code reason;
};

// Finishes what deletes cut short (by a kill, or by a file that could not be removed then) left
// aside in the worlds folder, each by the rule a delete follows, and says what became of each.
std::vector<CutDelete> FinishCutDeletes(const std::filesystem::path& worldsFolder);
} // namespace WorldRemoval
