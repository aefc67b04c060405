// A bot plays runs of course 1 through the game manager and the real card objects, without
// drawing: settles per second, and the card objects that exist (the pools keep at most four).
#include "RunHarness.h"

#include <benchmark/benchmark.h>

static void BM_BotPlaysCourseOneRuns(benchmark::State& state) {
    RunHarness harness(42);
    auto randomSide = [](UICard&) { return engine::Random::Range(0, 2) == 1; };
    int64_t settles = 0, runs = 0;
    size_t maxCards = 0;
    for (auto _ : state) {
        RunHarness::Outcome out = harness.PlayRun(1, randomSide);
        settles += out.settles;
        ++runs;
        maxCards = std::max(maxCards, RunHarness::CardObjects());
    }
    state.counters["settles_per_s"] = benchmark::Counter(double(settles), benchmark::Counter::kIsRate);
    state.counters["settles_per_run"] = double(settles) / double(runs);
    state.counters["max_card_objects"] = double(maxCards);
}
BENCHMARK(BM_BotPlaysCourseOneRuns)->Iterations(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
