// Throughput of the pursuit model: ticks per second as the window runs them, re-targeting after each catch.
#include "saver/pursuit/pursuit_model.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void RunTicks(benchmark::State& state) {
    PursuitState pursuit;
    InitialisePursuit(pursuit, {960, 540}, static_cast<std::uint16_t>(state.range(0)));
    SeedRandom(pursuit, 13);
    std::int64_t catches = 0;
    for (auto _ : state) {
        if (pursuit.caught == 1) {
            Retarget(pursuit, 1920, 1080);
        }
        const StepResult result = StepPursuer(pursuit);
        if (result.kind == StepKind::Moved) {
            CommitMove(pursuit, result);
        } else {
            ++catches;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["catches"] = benchmark::Counter(static_cast<double>(catches), benchmark::Counter::kIsRate);
}

// The default step, the largest the settings dialog offers, and an out-of-range one from control.ini.
BENCHMARK(RunTicks)->Arg(9)->Arg(20)->Arg(400);

}  // namespace
