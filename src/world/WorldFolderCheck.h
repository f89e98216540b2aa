#pragma once
// What the world list needs to know of a folder under "Saves/Worlds" before offering it for play.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

struct WorldFolderCheck
{
    enum class State
    {
        NotAWorld,     // no header: never a world (or a creation that did not finish)
        Playable,      // a header that reads and a Regions folder
        HeaderRefused, // the header is there but cannot be used
        NoRegions,     // the header is there but the Regions folder is not
        Linked,        // the world folder or its Regions folder is a symbolic link
        MixedSave,     // a save that could not be finished was set aside part-way: its files mix two saves
    };
    // The journal of a save set aside part-way, kept in the world's folder: its presence is what
    // marks the world's files as mixing two saves (some of the one set aside, some of the one
    // before), which no play may go on from.
    static constexpr const char* kMixedSaveJournal = "MixedSave.journal";
    State state = State::NotAWorld;
    std::string why; // for the log: what is wrong with a damaged world

    // Looks at the folder "<saves>/Worlds/<name>" without changing anything in it. The worlds
    // folder and the saves folder may be links (the player's choice of disk); nothing from the
    // world's own folder down is followed.
    static WorldFolderCheck Inspect(const std::filesystem::path& folder);
    // A damaged world is listed (so the player sees it and can rename or delete it) but not played.
    bool Listed() const { return state != State::NotAWorld; }
    bool Damaged() const { return state != State::NotAWorld && state != State::Playable; }

    // A folder on the way to the worlds ("Saves", "Saves/Worlds") that is a symbolic link whose
    // target cannot be reached (a disk not connected, a folder moved or not readable): where it
    // leads and why. Nothing may be written there, nor a save that names the worlds replayed.
    struct UnreachableLink
    {
        std::filesystem::path link;
        std::filesystem::path target;
        std::error_code reason;
    };
    static std::optional<UnreachableLink> UnreachableWorldsFolder(const std::filesystem::path& worldsFolder);
};
