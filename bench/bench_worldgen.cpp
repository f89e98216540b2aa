// Whole world generation per size class, from Generate to built regions ("world.png" included,
// no map picture kept), as the loading task runs it; then the world picture's encoders on their own. It runs
// in the game's run folder, whose "Assets/Structures" the structure stage reads (and where "world.png" is
// written, as the game does).
//   build/bench/bench_worldgen --benchmark_filter=Generate/1
// Peak memory (peak_rss_mb) is the process's high-water mark: run one size class per process to
// read it for that class.
#include "BenchServices.h"
#include "level/World.h"
#include "world/Region.h"
#include "world/WorldSettings.h"
#include "world/gen/WorldGenerator.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Clock.hpp>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// VmHWM of this process in MiB.
double PeakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
        {
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            return kib / 1024.0;
        }
    }
    return 0.0;
}

// Keeps the stage timings the generator prints out of the benchmark's table, unless
// CINDRAKE_BENCH_VERBOSE is set.
struct QuietStdout
{
    std::ostringstream sink;
    std::streambuf* old = std::getenv("CINDRAKE_BENCH_VERBOSE") ? nullptr : std::cout.rdbuf(sink.rdbuf());
    ~QuietStdout()
    {
        if (old) std::cout.rdbuf(old);
    }
};

// The structure templates are read below "Assets/" in the working folder.
void EnterRunFolder()
{
    std::filesystem::current_path(std::filesystem::path(CINDRAKE_ASSETS_DIR).parent_path());
}

// The settings of the benchmark's world of the size class in range(0); false (the run marked as
// failed) when they could not be made.
bool BenchSettings(benchmark::State& state, WorldSettings& settings)
{
    EnterRunFolder();
    settings.sizeClass = (int32_t)state.range(0);
    if (settings.Init(1337)) return true;
    state.SkipWithError("world settings failed");
    return false;
}

void BM_Generate(benchmark::State& state)
{
    WorldSettings settings;
    if (!BenchSettings(state, settings)) return;
    const double cells = (double)settings.width * settings.height;
    for (auto _ : state)
    {
        QuietStdout quiet;
        std::vector<Region> regions;
        WorldGenerator generator;
        generator.Generate(settings);
        sf::Clock regionClock;
        generator.BuildRegions(regions);
        std::cout << "Regions built in : " << regionClock.getElapsedTime().asSeconds() << std::endl;
        benchmark::DoNotOptimize(regions.data());
        state.PauseTiming();
        regions.clear();
        regions.shrink_to_fit();
        state.ResumeTiming();
    }
    state.counters["cells_per_s"] = benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mb"] = PeakResidentMiB();
}
BENCHMARK(BM_Generate)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Processor seconds of this process so far, every thread included.
double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Generate and BuildRegions on one thread: the work a one-core machine does, measured as the
// processor time of the whole process (the CPU column), so that other programs on a busy machine
// do not count. build_cpu_s is BuildRegions' share.
void BM_GenerateOneThread(benchmark::State& state)
{
    WorldSettings settings;
    if (!BenchSettings(state, settings)) return;
    double build = 0.0;
    for (auto _ : state)
    {
        QuietStdout quiet;
        std::vector<Region> regions;
        WorldGenerator generator;
        generator.threads = 1;
        generator.Generate(settings);
        const double before = ProcessCpuSeconds();
        generator.BuildRegions(regions);
        build = ProcessCpuSeconds() - before;
        benchmark::DoNotOptimize(regions.data());
        state.PauseTiming();
        regions.clear();
        regions.shrink_to_fit();
        state.ResumeTiming();
    }
    state.counters["build_cpu_s"] = build;
}
// A new world of a size class made as the game makes it (World::Init: generation, the region
// files written and saved), into a folder under the system's temporary folder. The CPU column is
// the processor time of the whole process; run it on one core to read the one-core figure:
//   taskset -c 0 build/bench/bench_worldgen --benchmark_filter=CreateWorld
void BM_CreateWorld(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "cindrake-bench-create";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::error_code ec;
    // The folder outlives the build that made it: a link left by another build (perhaps one since
    // removed, so that no structure could be read) is pointed at this build's assets.
    const std::filesystem::path assets(CINDRAKE_ASSETS_DIR);
    if (std::filesystem::is_symlink("Assets", ec) && std::filesystem::read_symlink("Assets", ec) != assets)
        std::filesystem::remove("Assets", ec);
    if (!std::filesystem::exists("Assets", ec))
        std::filesystem::create_directory_symlink(assets, "Assets", ec);
    if (!std::filesystem::exists("Assets/Structures", ec))
    {
        state.SkipWithError("no structures under Assets: build the assets first");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove_all("Saves", ec);
        state.ResumeTiming();
        QuietStdout quiet;
        World world{BenchServices()};
        if (!world.Init(nullptr, nullptr, "Made", 1337, 0, static_cast<uint8_t>(state.range(0))))
            state.SkipWithError("the world was not made");
        state.PauseTiming();
        world.Abandon(); // nothing more to save
        state.ResumeTiming();
    }
    state.counters["peak_rss_mb"] = PeakResidentMiB();
}
BENCHMARK(BM_CreateWorld)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK(BM_GenerateOneThread)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The world picture of a generated world: our palette encoder against SFML's RGBA one.
class PictureFixture
{
public:
    explicit PictureFixture(int sizeClass)
    {
        EnterRunFolder();
        settings.sizeClass = sizeClass;
        settings.Init(1337);
        QuietStdout quiet;
        generator.Generate(settings, map);
    }
    WorldSettings settings;
    WorldGenerator generator;
    sf::Image map;
};

void BM_WorldPicturePalette(benchmark::State& state)
{
    PictureFixture world((int)state.range(0));
    for (auto _ : state)
        world.generator.SaveWorldPicture("bench_world.png");
}
BENCHMARK(BM_WorldPicturePalette)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void BM_WorldPictureSfml(benchmark::State& state)
{
    PictureFixture world((int)state.range(0));
    for (auto _ : state)
        world.map.saveToFile("bench_world_sfml.png");
}
BENCHMARK(BM_WorldPictureSfml)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace
