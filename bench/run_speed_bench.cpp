// qvx7-run's speed: a scenario that keeps the instrument running for a
// simulated minute at the default pass time, parsed once and run from program
// start each iteration, reported as simulated seconds per wall second ("simulated_s", a rate).

#include <benchmark/benchmark.h>

#include <sstream>

#include "host/headless/runner.h"
#include "host/headless/scenario.h"

namespace {

void BM_RunSimulatedMinute(benchmark::State &state)
{
    const ParsedScenario parsed = ParseScenario("slider pressure 1472\n"
                                                "slider rpm 2400\n"
                                                "on\n"
                                                "wait 30s\n"
                                                "press select\n"
                                                "wait 30s\n",
                                                "bench");
    std::ostringstream out;
    std::ostringstream errors;
    for (auto _ : state) {
        if (Runner(parsed.scenario, 1, out, errors).Run() != ExitHeld) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
    }
    state.counters["simulated_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RunSimulatedMinute)->Unit(benchmark::kMillisecond);

}  // namespace
