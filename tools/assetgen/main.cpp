// assetgen <Assets dir> [name filter...]
// Runs every registered generator (or those whose name contains one of the filters).
#include "AssetGen.h"

#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/Audio/SoundFileWriter.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <iostream>
#include <mutex>
#include <thread>

namespace assetgen
{
// A local static is built on the first call, so a Register constructor running during static
// start-up finds the list ready, whatever order the source files are initialised in.
std::vector<Generator>& Generators()
{
    static std::vector<Generator> list;
    return list;
}

// Kept apart for generators that need the others' output or cannot share the process: the tutorial
// world, for one, changes the current directory, which all threads share.
std::vector<Generator>& LastGenerators()
{
    static std::vector<Generator> list;
    return list;
}

Register::Register(std::string name, GeneratorFn fn)
{
    Generators().push_back({std::move(name), std::move(fn)});
}

Register::Register(std::string name, GeneratorFn fn, bool last)
{
    (last ? LastGenerators() : Generators()).push_back({std::move(name), std::move(fn)});
}

// Folders that already exist are no error, so generators may share one. relPath must be relative,
// since an absolute one would replace assets in the join.
std::filesystem::path Prepare(const std::filesystem::path& assets, const std::string& relPath)
{
    std::filesystem::path full = assets / relPath;
    std::filesystem::create_directories(full.parent_path());
    return full;
}
} // namespace assetgen

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: assetgen <Assets dir> [filter...]\n";
        return 2;
    }
    // Made absolute so that it still holds when a generator changes the current directory.
    const std::filesystem::path assets = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(assets);

    std::vector<assetgen::Generator> todo;
    for (const auto& g : assetgen::Generators())
    {
        // Without filters everything runs; otherwise one case-sensitive substring match is enough.
        bool wanted = argc == 2;
        for (int i = 2; i < argc && !wanted; ++i)
            wanted = g.name.find(argv[i]) != std::string::npos;
        if (wanted) todo.push_back(g);
    }
    // Start order then does not depend on registration order, though finishing order still varies.
    std::sort(todo.begin(), todo.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    auto worker = [&]
    {
        // The atomic increment hands an index to one worker only. Each worker stops on its first
        // index past the end: 3 jobs and 2 threads leave next at 5.
        for (size_t i = next++; i < todo.size(); i = next++)
        {
            const auto start = std::chrono::steady_clock::now();
            // An exception leaving a thread's function would end the whole program, so a failure
            // is logged and counted here and the worker takes the next job.
            try
            {
                todo[i].run(assets);
            }
            catch (const std::exception& e)
            {
                std::lock_guard lock(logMutex);
                std::cerr << "assetgen: " << todo[i].name << " failed: " << e.what() << "\n";
                ++failures;
                continue;
            }
            // Measured before taking the lock, so waiting to print is not counted.
            const double secs =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::lock_guard lock(logMutex);
            std::cout << "assetgen: " << todo[i].name << " (" << secs << " s)\n";
        }
    };
    // SFML fills its table of sound file writers on first use, unguarded: fill it here, before the
    // workers write their sounds side by side.
    delete sf::SoundFileFactory::createWriterFromFilename("warm-up.ogg");
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();

    // The pool has been joined, so these run one at a time on the main thread, in registration
    // order. A filter that picks only one of these leaves it to work with what is already on disk.
    for (const auto& g : assetgen::LastGenerators())
    {
        bool wanted = argc == 2;
        for (int i = 2; i < argc && !wanted; ++i)
            wanted = g.name.find(argv[i]) != std::string::npos;
        if (!wanted) continue;
        const auto start = std::chrono::steady_clock::now();
        try
        {
            g.run(assets);
        }
        catch (const std::exception& e)
        {
            std::cerr << "assetgen: " << g.name << " failed: " << e.what() << "\n";
            ++failures;
            continue;
        }
        std::cout << "assetgen: " << g.name << " ("
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                  << " s)\n";
    }
    // 1 means at least one generator failed, while 2 is kept for wrong usage.
    return failures == 0 ? 0 : 1;
}
