#include "FileLock.h"

#include <system_error>
#include <utility>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#define CINDRAKE_POSIX_LOCK 1
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Torvane
{
FileLock::FileLock(std::filesystem::path file) : file(std::move(file)) {}

FileLock::~FileLock()
{
    Release();
}

void FileLock::Release()
{
    // Closing the file is what lets the lock go.
    CloseFile();
    state = State::Free;
}

FileLock::State FileLock::Acquire()
{
    if (state == State::Held) return state;
    CloseFile();
    problem.clear();

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
    {
        problem = "cannot make " + file.parent_path().string() + ": " + ec.message();
        return state = State::Unavailable;
    }

#if defined(CINDRAKE_POSIX_LOCK)
    // A few rounds at most: each is lost only to another game making the file, or removing a link
    // at its name, at the same moment.
    for (int round = 0; round < 8; ++round)
    {
        int error = 0;
        const Opened opened = OpenLockFile(error);
        if (opened == Opened::Again) continue;
        if (opened == Opened::Failed)
        {
            if (problem.empty()) problem = "cannot open " + file.string() + ": " + std::strerror(error);
            return state = State::Unavailable;
        }
        int locked = 0;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0)
        {
            error = errno;
            CloseFile();
            if (error == EWOULDBLOCK) return state = State::InUse;
            problem = "cannot lock " + file.string() + ": " + std::strerror(error);
            return state = State::Unavailable;
        }
        // The lock counts only on the file that has the name now: one that lost its name meanwhile
        // is no longer the one another game would find.
        if (NamesOpenFile()) return state = State::Held;
        CloseFile();
    }
    problem = "cannot keep hold of " + file.string() + ": it keeps being replaced";
    return state = State::Unavailable;
#elif defined(_WIN32)
    HANDLE opened = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
    {
        problem = "cannot open " + file.string() + " (error " + std::to_string(::GetLastError()) + ")";
        return state = State::Unavailable;
    }
    handle = opened;
    OVERLAPPED at = {};
    if (::LockFileEx(opened, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return state = State::Held;
    const DWORD error = ::GetLastError();
    CloseFile();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return state = State::InUse;
    problem = "cannot lock " + file.string() + " (error " + std::to_string(error) + ")";
    return state = State::Unavailable;
#else
    problem = "file locks are not supported on this system";
    return state = State::Unavailable;
#endif
}

#if defined(CINDRAKE_POSIX_LOCK)
FileLock::Opened FileLock::OpenLockFile(int& error)
{
    // Close-on-exec: a program the game started must not keep the lock after the game is gone.
    // Never through a symbolic link: it could lead anywhere, and the file would be made there.
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    do
        fd = ::open(file.c_str(), kFlags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT)
    {
        // Made only where nothing is, not even a link: O_EXCL never follows one.
        fd = ::open(file.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno == EEXIST) return Opened::Again; // another game made it first
    }
    if (fd < 0 && errno == ELOOP) return ReplaceLink() ? Opened::Again : Opened::Failed;
    if (fd < 0)
    {
        error = errno;
        return Opened::Failed;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        CloseFile();
        error = EINVAL;
        return Opened::Failed;
    }
    return Opened::Open;
}

bool FileLock::ReplaceLink()
{
    // Games that find the link take turns, holding a lock on the folder: each looks at the name
    // again while no other may change it, and removes it only when it is still a link. So a lock
    // file another game has just made in its place is never removed. The lock file is then made
    // like a missing one.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int turn = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int locked = -1;
    if (turn >= 0)
    {
        do
            locked = ::flock(turn, LOCK_EX);
        while (locked != 0 && errno == EINTR);
    }
    if (locked != 0)
    {
        problem = file.string() + " is a symbolic link, and " + folder.string() +
                  " cannot be locked to replace it: " + std::strerror(errno);
        if (turn >= 0) ::close(turn);
        return false;
    }
    bool done = true;
    struct stat at = {};
    if (::lstat(file.c_str(), &at) == 0 && S_ISLNK(at.st_mode))
    {
        done = ::unlink(file.c_str()) == 0 || errno == ENOENT;
        if (done)
            std::cout << "Removed the symbolic link at " << file.string()
                      << ": the lock file is made in its place" << std::endl;
        else
            problem = file.string() + " is a symbolic link and cannot be removed: " + std::strerror(errno);
    }
    ::close(turn); // the next game's turn
    return done;
}

bool FileLock::NamesOpenFile() const
{
    struct stat named = {}, held = {};
    return ::lstat(file.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}
#endif

void FileLock::CloseFile()
{
#if defined(CINDRAKE_POSIX_LOCK)
    if (fd >= 0) ::close(fd);
    fd = -1;
#elif defined(_WIN32)
    if (handle) ::CloseHandle(static_cast<HANDLE>(handle));
    handle = nullptr;
#endif
}
} // namespace Torvane
