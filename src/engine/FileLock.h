#pragma once
// An advisory lock on one file, so that two copies of the game never work on the same folder at
// once. The lock belongs to the open file: the system drops it when the holder closes it or
// ends, however it ends (a crash or a kill included), so no stale lock is ever left behind. The
// file itself holds nothing and is never removed.
//
// POSIX: flock() on the file kept open for as long as the lock is held. Two FileLock objects of
// one process on the same file exclude each other too (each opens the file on its own). Windows:
// LockFileEx on the first byte. Elsewhere the lock is never taken and reports Unavailable.
//
// The file is never opened through a symbolic link (nor made where one leads): a link at its
// name is removed (what it leads to is not touched) and the file made in its place, by one game
// at a time, so that two games starting together still end with one holder.
#include <filesystem>
#include <string>

namespace Torvane
{
class FileLock
{
public:
    enum class State
    {
        Free,        // not taken (yet)
        Held,        // this object holds it
        InUse,       // someone else holds it; nothing was changed
        Unavailable, // the file could not be opened or locked at all (see Problem)
    };

    explicit FileLock(std::filesystem::path file);
    ~FileLock(); // releases
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock when nobody holds it, making the file (and its folder) when missing. Once
    // held, later calls change nothing. A refusal can be tried again later.
    State Acquire();
    void Release();

    State GetState() const { return state; }
    bool Held() const { return state == State::Held; }
    const std::filesystem::path& File() const { return file; }
    // Why the lock was Unavailable, for the log.
    const std::string& Problem() const { return problem; }

private:
    void CloseFile();
#if !defined(_WIN32)
    enum class Opened
    {
        Open,   // `fd` is the lock file
        Again,  // it changed meanwhile: try again
        Failed, // `error` (or `problem`) says why
    };
    Opened OpenLockFile(int& error);
    // Removes a symbolic link at the lock's name, so that the file can be made there. False
    // (with `problem`) when it cannot.
    bool ReplaceLink();
    // Whether the lock's name still leads to the open file.
    bool NamesOpenFile() const;
#endif

    std::filesystem::path file;
    State state = State::Free;
    std::string problem;
#if defined(_WIN32)
    void* handle = nullptr;
#else
    int fd = -1;
#endif
};
} // namespace Torvane
