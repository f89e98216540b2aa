/*
 * Isolates a test from the rest of its process and reads or builds the files it checks. The scoped
 * classes take over something process-wide (working folder, effective user, stream buffers,
 * settings) when made and hand it back when destroyed, so nested ones of a kind must end in
 * reverse order. FolderContents reads through ReadFile and shortens large files with the same
 * Fnv1a hash that closes the journals of SaveJournalBytes.
 */
#include "TestSupport.h"

#include "engine/Fnv1a.h"
#include "engine/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace testsupport
{
std::filesystem::path AssetsDir()
{
    return CINDRAKE_ASSETS_DIR;
}

std::filesystem::path SourceDir()
{
    return CINDRAKE_SOURCE_DIR;
}

namespace
{
bool otherAssets = false;
} // namespace

bool OtherAssetsSinceLastAsked()
{
    // Asking clears the flag, so a second call returns false until another folder is made without
    // the assets.
    return std::exchange(otherAssets, false);
}

TempWorkDir::TempWorkDir(bool withAssets)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "cindrake-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    // mkdtemp has written the real name over the X's in pattern.
    path = pattern;
    if (withAssets)
        std::filesystem::create_directory_symlink(AssetsDir(), path / "Assets");
    else
        otherAssets = true;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
}

TempWorkDir::~TempWorkDir()
{
    // Error codes, since a destructor must not throw. The process leaves the folder before it is
    // removed, and remove_all deletes the "Assets" link, not the tree behind it.
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(path, ec);
}

OrdinaryUser::OrdinaryUser()
{
    if (::geteuid() != 0) return;
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody) throw std::runtime_error("no user nobody to run as");
    // The folder and everything in it become the user's, as the game's own folder would be.
    const auto give = [nobody](const std::filesystem::path& path)
    {
        // lchown changes a link itself and the iterator below does not enter linked folders, so
        // the generated assets keep their owner.
        if (::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + path.string() + " to nobody");
    };
    give(std::filesystem::current_path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::current_path()))
        give(entry.path());
    // A size of 0 asks only for the number of groups.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) != count) throw std::runtime_error("getgroups failed");
    savedGroups.assign(groups.begin(), groups.end());
    savedGroup = ::getegid();
    // The user goes last: once it is not root, the process may no longer change its groups. The
    // destructor takes root back first for the same reason.
    if (::setgroups(0, nullptr) != 0 || ::setegid(nobody->pw_gid) != 0 || ::seteuid(nobody->pw_uid) != 0)
        throw std::runtime_error("cannot act as nobody");
    switched = true;
}

OrdinaryUser::~OrdinaryUser()
{
    if (!switched) return;
    const std::vector<gid_t> groups(savedGroups.begin(), savedGroups.end());
    if (::seteuid(0) != 0 || ::setegid(savedGroup) != 0 || ::setgroups(groups.size(), groups.data()) != 0)
        std::abort(); // a test process that cannot be root again would pass what it should not
}

// rdbuf(new) returns the buffer it replaces. The header declares out and err before the saved
// pointers, so both exist by then.
CaptureOutput::CaptureOutput() : oldOut(std::cout.rdbuf(out.rdbuf())), oldErr(std::cerr.rdbuf(err.rdbuf())) {}

CaptureOutput::~CaptureOutput()
{
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
}

KeepSettings::KeepSettings()
{
    // With no record, kept stays null, and the destructor then destroys whichever record the test
    // made.
    if (Torvane::Settings::Exists()) kept = std::make_unique<Torvane::Settings>(Torvane::Settings::Instance());
}

KeepSettings::~KeepSettings()
{
    if (kept)
        Torvane::Settings::Instance() = *kept;
    else
        Torvane::Settings::Destroy();
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const std::string& data)
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << data;
}

std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> contents;
    std::error_code ec;
    // symlink_status does not follow links, so a folder that is itself a link gives an empty map,
    // as a missing one does.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return contents;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    {
        const fs::file_status status = fs::symlink_status(it->path());
        const std::string path = it->path().generic_string();
        // Links are sorted out first, so file_size and ReadFile never follow one.
        if (fs::is_symlink(status))
            contents[path] = "-> " + fs::read_symlink(it->path()).generic_string();
        else if (fs::is_directory(status))
            contents[path] = "<folder>";
        else if (const uintmax_t size = fs::file_size(it->path()); size > (64u << 20))
            contents[path] = std::to_string(size) + " bytes"; // not read: a file grown by a fault
        else
        {
            // A large file by its size and hash: a failure then prints a line, not the file.
            const std::string bytes = ReadFile(it->path());
            // 4096 bytes are kept whole; 4097 become "4097 bytes, FNV-1a " and the hash.
            contents[path] = bytes.size() <= 4096 ? bytes
                                                  : std::to_string(bytes.size()) + " bytes, FNV-1a " +
                                                        std::to_string(Torvane::Fnv1a(bytes));
        }
    }
    return contents;
}

std::string SaveJournalBytes(const std::vector<RawJournalEntry>& entries)
{
    std::string out = "CDKSAVE1";
    const auto put = [&out](uint64_t value, size_t bytes)
    {
        // Lowest byte first: 258 in 4 bytes goes out as 02 01 00 00.
        for (size_t i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(entries.size(), 4);
    for (const RawJournalEntry& entry : entries)
    {
        out.push_back(entry.kind);
        put(entry.path.size(), 4);
        out += entry.path;
        // Offset and bytes are written for 'P' alone; in another kind they are ignored.
        if (entry.kind == 'P')
        {
            put(entry.offset, 8);
            put(entry.bytes.size(), 8);
            out += entry.bytes;
        }
    }
    // The hash covers all before it, the leading tag included. No entries give 8 + 4 + 8 = 20
    // bytes.
    put(Torvane::Fnv1a(out), 8);
    return out;
}
} // namespace testsupport
