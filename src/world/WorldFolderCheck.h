#pragma once
// What the world list needs to know of a folder under "Saves/Worlds" before offering it for play.
#include <filesystem>
#include <string>

struct WorldFolderCheck
{
    enum class State
    {
        NotAWorld,     // no header: never a world (or a creation that did not finish)
        Playable,      // a header that reads and a Regions folder
        HeaderRefused, // the header is there but cannot be used
        NoRegions,     // the header is there but the Regions folder is not
        Linked,        // the world folder or its Regions folder is a symbolic link
    };
    State state = State::NotAWorld;
    std::string why; // for the log: what is wrong with a damaged world

    // Looks at the folder "<saves>/Worlds/<name>" without changing anything in it. The worlds
    // folder and the saves folder may be links (the player's choice of disk); nothing from the
    // world's own folder down is followed.
    static WorldFolderCheck Inspect(const std::filesystem::path& folder);
    // A damaged world is listed (so the player sees it and can rename or delete it) but not played.
    bool Listed() const { return state != State::NotAWorld; }
    bool Damaged() const { return state != State::NotAWorld && state != State::Playable; }
};
