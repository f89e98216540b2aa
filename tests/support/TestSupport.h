#pragma once
// Shared helpers for the test programs.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace Torvane
{
class Settings;
}

namespace testsupport
{
// The generated asset tree of this build.
std::filesystem::path AssetsDir();
// The repository's root (for tests that read source or hand-written assets).
std::filesystem::path SourceDir();

// A fresh temporary folder, made the working folder for the life of the object, with the
// generated "Assets/" linked into it (unless withAssets is false). Removed afterwards.
// Each test program starts its tests in one of these, with the generated assets.
class TempWorkDir
{
public:
    explicit TempWorkDir(bool withAssets = true);
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    std::filesystem::path previous;
};

// While alive, files are checked as an ordinary user's: run as root (whom permissions do not bind,
// as on the build machines), the process's effective user and group become "nobody"'s and the
// working folder is handed to it; run as anyone else, nothing changes. Put back as it was when it
// ends (the folder stays nobody's, which root may still remove).
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool switched = false;
    unsigned savedGroup = 0;
    std::vector<unsigned> savedGroups;
};

// Captures what is written to std::cout and std::cerr while alive.
class CaptureOutput
{
public:
    CaptureOutput();
    ~CaptureOutput();
    CaptureOutput(const CaptureOutput&) = delete;
    CaptureOutput& operator=(const CaptureOutput&) = delete;

    std::string Out() const { return out.str(); }
    std::string Err() const { return err.str(); }

private:
    std::ostringstream out, err;
    std::streambuf* oldOut;
    std::streambuf* oldErr;
};

// Keeps the settings (Settings::Instance) as it finds them and puts them back when it goes: a test
// that sets a window or an interface size for the screens it draws leaves the next test the
// settings it found.
class KeepSettings
{
public:
    KeepSettings();
    ~KeepSettings();
    KeepSettings(const KeepSettings&) = delete;
    KeepSettings& operator=(const KeepSettings&) = delete;

private:
    std::unique_ptr<Torvane::Settings> kept; // none when no record was made
};

// Holds a background load until the test lets it go.
class Gate
{
public:
    void Wait()
    {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return open; });
    }
    void Open()
    {
        std::lock_guard lock(mutex);
        open = true;
        cv.notify_all();
    }
    void Close()
    {
        std::lock_guard lock(mutex);
        open = false;
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
};

// Whether a TempWorkDir without the generated assets was made since the last call: the resource
// cache may then hold what was read (or found missing) in "Assets/" of a test's own, by the same
// paths the generated tree has.
bool OtherAssetsSinceLastAsked();

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& data);

// Everything under a folder, by path ('/'-separated): a file's bytes (past 4 KiB its size and
// hash, past 64 MiB its size alone), "-> <target>" for a symbolic link (never followed),
// "<folder>" for a folder. Nothing when the folder is not there. Two equal
// results mean nothing under it was written, grown, made or removed.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);

// One entry of a save journal as it lies on disk: 'W' (a whole file) or 'P' (bytes in place).
struct RawJournalEntry
{
    char kind = 'W';
    std::string path; // relative to the journal's folder
    uint64_t offset = 0;
    std::string bytes; // a patch's
};
// The bytes of a save journal holding the entries, with its closing hash (docs/formats.md): any
// journal a test wants, whole as far as its hash goes.
std::string SaveJournalBytes(const std::vector<RawJournalEntry>& entries);
} // namespace testsupport
