#pragma once
// Shared helpers for the test programs.
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

namespace testsupport
{
// The generated asset tree of this build.
std::filesystem::path AssetsDir();
// The repository's root (for tests that read source or hand-written assets).
std::filesystem::path SourceDir();

// A fresh temporary folder, made the working folder for the life of the object, with the
// generated "Assets/" linked into it (unless withAssets is false). Removed afterwards.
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

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& data);
} // namespace testsupport
