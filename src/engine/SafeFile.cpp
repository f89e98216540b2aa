#include "SafeFile.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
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

// Keeps the system's reason of the call that just failed (errno), when the caller wants it.
void Fail(std::error_code* why, int error)
{
    if (why) *why = std::error_code(error, std::generic_category());
}
} // namespace

#ifndef _WIN32
namespace
{
// Writes all of `bytes` at `offset` (or at the file position when `offset` is negative).
bool WriteFully(int fd, std::string_view bytes, off_t offset = -1)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0)
    {
        const ssize_t n = offset < 0 ? ::write(fd, p, left) : ::pwrite(fd, p, left, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO; // no room was made and no reason given
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
        if (offset >= 0) offset += n;
    }
    return true;
}

bool IsRegularFile(int fd)
{
    struct stat info = {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

bool WriteAndSync(const std::filesystem::path& path, std::string_view data, std::error_code* why,
                  const std::filesystem::path& replacing)
{
    // The permissions the player gave the file it replaces (looked at before anything is written).
    struct stat old = {};
    const bool keepMode = !replacing.empty() && ::lstat(replacing.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // Always a new file: an old one at the name may have a second hard link (a backup made while
    // a save was staged), and truncating it would change that copy too. Never through a link, and
    // never waiting on a pipe that no one reads.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST)
    {
        // What is there goes (a link as the link); what it leads to or shares stays.
        if (::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), kFlags, 0644);
    }
    if (fd < 0)
    {
        Fail(why, errno);
        return false;
    }
    if (!IsRegularFile(fd))
    {
        ::close(fd);
        Fail(why, EISDIR);
        return false;
    }
    if (!WriteFully(fd, data))
    {
        Fail(why, errno);
        ::close(fd);
        return false;
    }
    if (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0)
    {
        Fail(why, errno);
        ::close(fd);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) Fail(why, errno);
    if (::close(fd) != 0)
    {
        Fail(why, errno);
        return false;
    }
    return synced;
}

namespace
{
bool WriteRuns(int fd, const std::vector<BytesAt>& runs, std::error_code* why)
{
    for (const BytesAt& run : runs)
    {
        constexpr auto kLargest = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
        if (run.offset > kLargest - run.bytes.size())
        {
            Fail(why, EFBIG);
            return false;
        }
        if (!WriteFully(fd, run.bytes, static_cast<off_t>(run.offset)))
        {
            Fail(why, errno);
            return false;
        }
    }
    return true;
}

// Copies the open file `from` to "<file>.saving", writes the runs into the copy, and renames the
// copy over `file`: the file's other links keep the old bytes.
bool PatchPrivateCopy(int from, const struct stat& info, const std::filesystem::path& file,
                      const std::vector<BytesAt>& runs, std::error_code* why)
{
    std::filesystem::path copy = file;
    copy += kPrivateCopySuffix;
    // A copy left by a kill, or anything else at its name, is not written into.
    ::unlink(copy.c_str());
    const int to =
        ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (to < 0)
    {
        Fail(why, errno);
        return false;
    }
    bool ok = ::fchmod(to, info.st_mode & 07777) == 0;
    if (!ok) Fail(why, errno);
    char buffer[1 << 16];
    for (off_t at = 0; ok;)
    {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
        {
            ok = n == 0;
            if (!ok) Fail(why, errno);
            break;
        }
        ok = WriteFully(to, std::string_view(buffer, static_cast<size_t>(n)), at);
        if (!ok) Fail(why, errno);
        at += n;
    }
    ok = ok && WriteRuns(to, runs, why);
    if (ok && ::fsync(to) != 0)
    {
        Fail(why, errno);
        ok = false;
    }
    if (::close(to) != 0 && ok)
    {
        Fail(why, errno);
        ok = false;
    }
    if (ok && ::rename(copy.c_str(), file.c_str()) != 0)
    {
        Fail(why, errno);
        ok = false;
    }
    if (!ok)
    {
        ::unlink(copy.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}
} // namespace

bool WriteInPlace(const std::filesystem::path& file, const std::vector<BytesAt>& runs, std::error_code* why)
{
    // Looked at before anything is opened for writing: a file shared with another name is never
    // opened for writing at all.
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (in < 0)
    {
        Fail(why, errno);
        return false;
    }
    struct stat info = {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode))
    {
        Fail(why, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        ::close(in);
        return false;
    }
    if (info.st_nlink > 1)
    {
        const bool copied = PatchPrivateCopy(in, info, file, runs, why);
        ::close(in);
        return copied;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
    {
        const int error = errno;
        // A file the game may not write (received read-only, from an archive or a disc) in a folder
        // it may: it is replaced by a patched copy, as a shared one is. Its folder decides, as it
        // does for every file written whole.
        // A copy that cannot be made tells its own reason (a full disk, a folder it may not write).
        std::error_code copyFailure;
        const bool tried = error == EACCES || error == EPERM;
        const bool copied = tried && PatchPrivateCopy(in, info, file, runs, &copyFailure);
        if (!copied) Fail(why, tried && copyFailure ? copyFailure.value() : error);
        ::close(in);
        return copied;
    }
    ::close(in);
    // Still the file looked at, with no other name given to it meanwhile.
    struct stat now = {};
    const bool same = ::fstat(fd, &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino &&
                      now.st_nlink == 1;
    if (!same) Fail(why, EBUSY);
    const bool written = same && WriteRuns(fd, runs, why);
    const bool synced = written && ::fsync(fd) == 0;
    if (written && !synced) Fail(why, errno);
    if (::close(fd) != 0 && synced)
    {
        Fail(why, errno);
        return false;
    }
    return synced;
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

std::optional<std::vector<int>> ReadBytesAt(const std::filesystem::path& file, const std::vector<uint64_t>& offsets)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    if (!IsRegularFile(fd))
    {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<int> bytes;
    bytes.reserve(offsets.size());
    // One call a byte: a stream would read a whole buffer around each of them.
    for (const uint64_t offset : offsets)
    {
        unsigned char byte = 0;
        const ssize_t n = ::pread(fd, &byte, 1, static_cast<off_t>(offset));
        if (n < 0)
        {
            ::close(fd);
            return std::nullopt;
        }
        bytes.push_back(n == 1 ? byte : -1);
    }
    ::close(fd);
    return bytes;
}
#else
bool WriteAndSync(const std::filesystem::path& path, std::string_view data, std::error_code* why,
                  const std::filesystem::path& replacing)
{
    std::error_code ec;
    const std::filesystem::file_status old =
        replacing.empty() ? std::filesystem::file_status() : std::filesystem::symlink_status(replacing, ec);
    // Always a new file: what is at the name (a link, a file sharing its bytes with another name)
    // goes, what it leads to or shares stays.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) &&
        !std::filesystem::remove(path, ec))
    {
        if (why) *why = ec;
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
    {
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
    }
    if (!out) Fail(why, EIO);
    const bool written = static_cast<bool>(out);
    out.close();
    if (written && std::filesystem::is_regular_file(old))
        std::filesystem::permissions(path, old.permissions(), std::filesystem::perm_options::replace, ec);
    return written;
}

void SyncFolder(const std::filesystem::path&) {}

namespace
{
bool WriteRunsInto(const std::filesystem::path& file, const std::vector<BytesAt>& runs)
{
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) return false;
    for (const BytesAt& run : runs)
    {
        out.seekp(static_cast<std::streamoff>(run.offset));
        out.write(run.bytes.data(), static_cast<std::streamsize>(run.bytes.size()));
    }
    out.flush();
    return static_cast<bool>(out);
}
} // namespace

bool WriteInPlace(const std::filesystem::path& file, const std::vector<BytesAt>& runs, std::error_code* why)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    if (!std::filesystem::is_regular_file(status) || ec)
    {
        Fail(why, ec ? ec.value() : EINVAL);
        return false;
    }
    const uintmax_t links = std::filesystem::hard_link_count(file, ec);
    if (ec)
    {
        if (why) *why = ec;
        return false;
    }
    // A file of its own that may be written is patched; one shared with another name, or one the
    // game may not write, is replaced by a private copy that gets the runs and takes its name.
    const bool writable = (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
    if (links == 1 && writable)
    {
        if (WriteRunsInto(file, runs)) return true;
        Fail(why, EIO);
        return false;
    }
    std::filesystem::path copy = file;
    copy += kPrivateCopySuffix;
    std::filesystem::remove(copy, ec);
    bool ok = std::filesystem::copy_file(file, copy, ec) && !ec;
    if (ok) std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    ok = ok && !ec && WriteRunsInto(copy, runs);
    if (ok && !writable)
        std::filesystem::permissions(copy, status.permissions(), std::filesystem::perm_options::replace, ec);
    if (ok) std::filesystem::rename(copy, file, ec);
    ok = ok && !ec;
    if (!ok)
    {
        if (why) *why = ec ? ec : std::make_error_code(std::errc::io_error);
        std::filesystem::remove(copy, ec);
    }
    return ok;
}

std::optional<std::vector<int>> ReadBytesAt(const std::filesystem::path& file, const std::vector<uint64_t>& offsets)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    std::ifstream in;
    // Unbuffered: a buffered stream would read a whole buffer around each byte.
    in.rdbuf()->pubsetbuf(nullptr, 0);
    in.open(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<int> bytes;
    bytes.reserve(offsets.size());
    for (const uint64_t offset : offsets)
    {
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        char byte = 0;
        const bool read = static_cast<bool>(in.get(byte));
        if (in.bad()) return std::nullopt;
        bytes.push_back(read ? static_cast<unsigned char>(byte) : -1);
    }
    return bytes;
}
#endif

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::ostream& log,
                     std::error_code* why)
{
    const std::filesystem::path tmp = TempPathFor(file);
    std::error_code reason;
    if (!WriteAndSync(tmp, data, &reason, file))
    {
        log << "Failed to open file for writing: " << file.string() << " (" << reason.message() << ")" << std::endl;
        if (why) *why = reason;
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec)
    {
        log << "Failed to replace file: " << file.string() << " (" << ec.message() << ")" << std::endl;
        if (why) *why = ec;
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

const char* DescribeReadFailure(ReadFailure failure)
{
    switch (failure)
    {
    case ReadFailure::None: return "it was read";
    case ReadFailure::Missing: return "it is missing";
    case ReadFailure::NotAFile: return "it is not a file";
    case ReadFailure::Unreadable: return "it cannot be read";
    case ReadFailure::TooLarge: return "it is larger than such a file can be";
    case ReadFailure::Link: return "it is a symbolic link";
    }
    return "it cannot be read";
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, uintmax_t maxBytes,
                                         ReadFailure* failure, Links links)
{
    ReadFailure unused = ReadFailure::None;
    ReadFailure& why = failure ? *failure : unused;
    why = ReadFailure::None;
    std::error_code ec;
    const std::filesystem::file_status status = links == Links::Follow
                                                    ? std::filesystem::status(file, ec)
                                                    : std::filesystem::symlink_status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found)
    {
        why = ReadFailure::Missing;
        return std::nullopt;
    }
    if (ec)
    {
        why = ReadFailure::Unreadable;
        return std::nullopt;
    }
    if (std::filesystem::is_symlink(status))
    {
        why = ReadFailure::Link;
        return std::nullopt;
    }
    // A folder opens as a stream on some systems and fails only at the first read; a pipe or a
    // device may never end.
    if (!std::filesystem::is_regular_file(status))
    {
        why = ReadFailure::NotAFile;
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
    {
        why = ReadFailure::Unreadable;
        return std::nullopt;
    }
    if (size > maxBytes)
    {
        why = ReadFailure::TooLarge;
        return std::nullopt;
    }
    try
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
        {
            why = ReadFailure::Unreadable;
            return std::nullopt;
        }
        std::string data;
        data.reserve(static_cast<size_t>(size));
        // The file may grow while it is read: the limit holds for what is read, not what was listed.
        char buffer[1 << 16];
        for (;;)
        {
            in.read(buffer, sizeof buffer);
            const auto got = static_cast<size_t>(in.gcount());
            if (data.size() + got > maxBytes)
            {
                why = ReadFailure::TooLarge;
                return std::nullopt;
            }
            data.append(buffer, got);
            if (!in) break;
        }
        if (in.bad())
        {
            why = ReadFailure::Unreadable;
            return std::nullopt;
        }
        return data;
    }
    catch (const std::exception&)
    {
        // A read error the stream reports by throwing, or no memory for the file.
        why = ReadFailure::Unreadable;
        return std::nullopt;
    }
}

bool SetAsideBadFile(const std::filesystem::path& file)
{
    std::error_code ec;
    // A link is set aside itself, even one that leads nowhere.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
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

std::optional<std::filesystem::path> LinkBelow(const std::filesystem::path& root,
                                               const std::filesystem::path& path)
{
    const std::filesystem::path base = root.lexically_normal();
    const std::filesystem::path full = path.lexically_normal();
    auto part = full.begin();
    std::filesystem::path at;
    // The parts `path` shares with `root` are not looked at.
    for (auto rootPart = base.begin(); rootPart != base.end() && part != full.end(); ++rootPart)
    {
        if (rootPart->empty() || *rootPart == ".") continue;
        if (*rootPart != *part) break;
        at /= *part++;
    }
    for (; part != full.end(); ++part)
    {
        if (part->empty() || *part == ".") continue;
        at /= *part;
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(at, ec);
        // Nothing below a part that is not there can be a link.
        if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
        if (std::filesystem::is_symlink(status)) return at;
    }
    return std::nullopt;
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
