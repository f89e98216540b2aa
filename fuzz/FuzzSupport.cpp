/*
 * Gives the process a throwaway working directory and swallows its console output. Setup must run
 * first: it fills `scratch`, which ClearScratch empties, and makes it the current directory,
 * against which WriteInput resolves relative paths. A target can then clear, write and load for
 * each input.
 */
#include "FuzzSupport.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <unistd.h>

namespace fuzzing
{
namespace
{
class NullBuffer : public std::streambuf
{
protected:
    // Reports success even for EOF, so the stream never sets its badbit.
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::filesystem::path scratch;
} // namespace

ModelServices Services(const ItemRegistry& items)
{
    static Torvane::SoundPlayer sounds(Torvane::SoundPlayer::Mode::Silent);
    static Torvane::Random random(1);
    return ModelServices{Torvane::ResourceManager::Instance(), sounds, random, items};
}

bool Setup()
{
    static const bool done = []
    {
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "cindrake-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
        {
            std::perror("mkdtemp");
            std::abort();
        }
        scratch = pattern;
        std::filesystem::current_path(scratch);
        // The folder goes when the process ends normally; a crash leaves it for a look.
        std::atexit([] {
            // Error codes keep the exit handler from throwing, which would terminate the process.
            std::error_code ec;
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
            std::filesystem::remove_all(scratch, ec);
        });
        static NullBuffer quiet;
        if (!std::getenv("CINDRAKE_FUZZ_VERBOSE"))
        {
            std::cout.rdbuf(&quiet);
            std::cerr.rdbuf(&quiet);
        }
        return true;
    }();
    return done;
}

void WriteInput(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    // "Saves/Player.json" needs "Saves" made first; a bare "Fuzz.lang" has no parent.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ClearScratch()
{
    // Removes the entries, not the folder, which is still the working directory.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch, ec))
        std::filesystem::remove_all(entry.path(), ec);
}
} // namespace fuzzing
