// A private-profile read of a key that the file lacks, the read that goes furthest, in files of every shape:
// the few lines a control.ini has, a 2 GiB sparse file with the settings at the top (its holes are not read),
// and 64 MiB of one line on disk (read through, in the memory of the names sought). The peak resident size of
// the process is shown beside the time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_environment.h"
#include "win16/kernel/kernel.h"

namespace {

constexpr const char* kSettings = "[ScreenSaver.Larko]\nMiliSecond=90\nDistance=9\nPWProtected=1\n";

class WindowsDirectory {
public:
    WindowsDirectory() : dir_(test_support::MakeTemporaryDirectory("larko-bench-")) {
        test_support::SetEnv("LARKO_WINDIR", dir_);
    }
    ~WindowsDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        test_support::UnsetEnv("LARKO_WINDIR");
    }
    std::string Ini() const { return dir_ + "/control.ini"; }

private:
    std::string dir_;
};

void ReadMissingKey(benchmark::State& state, const WindowsDirectory&) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileInt("ScreenSaver.Larko", "Missing", 7, "control.ini"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void SmallFile(benchmark::State& state) {
    const WindowsDirectory dir;
    std::ofstream(dir.Ini(), std::ios::binary) << kSettings << "[ScreenSaver]\nPassword=\n";
    ReadMissingKey(state, dir);
}
BENCHMARK(SmallFile);

void SparseFileOf2GiB(benchmark::State& state) {
    const WindowsDirectory dir;
    std::ofstream(dir.Ini(), std::ios::binary) << kSettings;
    std::filesystem::resize_file(dir.Ini(), 2ull << 30);
    ReadMissingKey(state, dir);
}
BENCHMARK(SparseFileOf2GiB);

void OneLineOf64MiB(benchmark::State& state) {
    const WindowsDirectory dir;
    {
        std::ofstream out(dir.Ini(), std::ios::binary);
        out << kSettings << "Other=";
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) out << block;
    }
    ReadMissingKey(state, dir);
}
BENCHMARK(OneLineOf64MiB)->Unit(benchmark::kMillisecond);

}  // namespace
