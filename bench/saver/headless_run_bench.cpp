// The whole program run headless in saver mode, `larko --headless --screen=640x480 --ticks=N /s`, as a
// child process: its wall time and its peak resident size. A short run and a million-tick run are measured
// side by side; the difference between their peaks, per tick, is what a run keeps and never gives back.
// Both run on an empty Windows directory, so that no control.ini of the user's changes what is measured.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;  // ru_maxrss of the child alone
};

ChildRun RunHeadless(long ticks) {
    std::vector<std::string> args = {LARKO_PROGRAM, "--headless", "--screen=640x480",
                                     "--ticks=" + std::to_string(ticks), "/s"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, LARKO_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

// An empty Windows directory for the children, from construction to the end of the scope.
class EmptyWindowsDirectory {
public:
    EmptyWindowsDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "larko-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        setenv("LARKO_WINDIR", path_.c_str(), 1);
    }
    ~EmptyWindowsDirectory() {
        if (path_.empty()) return;
        unsetenv("LARKO_WINDIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    EmptyWindowsDirectory(const EmptyWindowsDirectory&) = delete;
    EmptyWindowsDirectory& operator=(const EmptyWindowsDirectory&) = delete;
    bool Made() const { return !path_.empty(); }

private:
    std::string path_;
};

void HeadlessSaverRun(benchmark::State& state) {
    const EmptyWindowsDirectory windowsDirectory;
    if (!windowsDirectory.Made()) {
        state.SkipWithError("cannot make a temporary Windows directory");
        return;
    }
    const long shortTicks = 10'000;
    const long longTicks = state.range(0);
    ChildRun brief;
    ChildRun full;
    for (auto _ : state) {
        brief = RunHeadless(shortTicks);
        full = RunHeadless(longTicks);
        if (!brief.ok || !full.ok) {
            state.SkipWithError("the headless run failed");
            return;
        }
        state.SetIterationTime(full.seconds);
    }
    state.counters["ticks_per_s"] = static_cast<double>(longTicks) / full.seconds;
    state.counters["peak_KiB"] = static_cast<double>(full.peakKiB);
    state.counters["peak_KiB_10k_ticks"] = static_cast<double>(brief.peakKiB);
    state.counters["kept_B_per_tick"] =
        static_cast<double>(full.peakKiB - brief.peakKiB) * 1024.0 / static_cast<double>(longTicks - shortTicks);
}
BENCHMARK(HeadlessSaverRun)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
