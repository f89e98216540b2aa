#include "SafeFile.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Torvane
{
namespace
{
std::filesystem::path TempPathFor(const std::filesystem::path& file)
{
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

} // namespace

#ifndef _WIN32
bool WriteAndSync(const std::filesystem::path& path, std::string_view data)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0)
        {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
#else
bool WriteAndSync(const std::filesystem::path& path, std::string_view data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    return static_cast<bool>(out);
}

void SyncFolder(const std::filesystem::path&) {}
#endif

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::ostream& log)
{
    const std::filesystem::path tmp = TempPathFor(file);
    if (!WriteAndSync(tmp, data))
    {
        log << "Failed to open file for writing: " << file.string() << std::endl;
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec)
    {
        log << "Failed to replace file: " << file.string() << " (" << ec.message() << ")" << std::endl;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

bool SyncFile(const std::filesystem::path& file)
{
#ifndef _WIN32
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    (void)file;
    return true;
#endif
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return data;
}

bool SetAsideBadFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return true;
    std::filesystem::path bad = file;
    bad += ".bad";
    std::filesystem::rename(file, bad, ec);
    if (ec)
    {
        std::cout << "Could not set aside " << file.string() << ": " << ec.message() << std::endl;
        return false;
    }
    std::cout << "Kept the unreadable file as " << bad.string() << std::endl;
    return true;
}
bool MayWriteSaveFile(const std::filesystem::path& file, bool refusedAndKept, std::ostream& errors)
{
    if (refusedAndKept)
    {
        std::cout << "Not saving over the unreadable file " << file.string() << std::endl;
        return false;
    }
    if (!file.has_parent_path()) return true;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
    {
        errors << "Failed to open file for writing: " << file.string() << " (" << ec.message() << ")"
               << std::endl;
        return false;
    }
    return true;
}
} // namespace Torvane
