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
#include <sys/file.h>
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
    // Close-on-exec: a program the game started must not keep the lock after the game is gone.
    do
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        problem = "cannot open " + file.string() + ": " + std::strerror(errno);
        return state = State::Unavailable;
    }
    int locked = 0;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return state = State::Held;
    const int error = errno;
    CloseFile();
    if (error == EWOULDBLOCK) return state = State::InUse;
    problem = "cannot lock " + file.string() + ": " + std::strerror(error);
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
