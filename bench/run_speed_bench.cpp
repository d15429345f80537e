// qvx7-run as its users run it: the program itself, started as a process on
// bench/ten_minutes.scn at the default pass time and timed by the wall clock
// from start to exit. Reported as simulated seconds per wall second
// ("simulated_s", a rate) and the largest resident size the program reached
// ("peak_rss_kb").
//
// The resident size comes from GNU time, which runs the program: a child's
// own peak as the kernel reports it to its parent includes the memory of the
// process it was started from, here the benchmark with Qt loaded, whereas
// time is small.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern char **environ;

namespace {

// The scenario ends when its virtual clock reaches ten minutes.
constexpr double ScenarioSeconds = 600.0;

constexpr const char *GnuTime = "/usr/bin/time";

// Runs the program under GNU time, which writes its peak resident size in
// kilobytes to `report`. False when it did not run the scenario to the end.
bool RunUnderTime(const std::string &report)
{
    const char *argv[] = {GnuTime, "--format=%M", "--output", report.c_str(), QVX7_RUN, QVX7_TEN_MINUTES, nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, GnuTime, nullptr, nullptr, const_cast<char **>(argv), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_RunTenMinutes(benchmark::State &state)
{
    std::string report = (std::filesystem::temp_directory_path() / "qvx7-run-rss.XXXXXX").string();
    const int file = mkstemp(report.data());
    if (file < 0) {
        state.SkipWithError("no temporary file for GNU time's report");
        return;
    }
    close(file);
    long peakKilobytes = 0;
    for (auto _ : state) {
        if (!RunUnderTime(report)) {
            state.SkipWithError("qvx7-run did not run the scenario to the end under /usr/bin/time");
            break;
        }
        long kilobytes = 0;
        std::ifstream(report) >> kilobytes;
        peakKilobytes = std::max(peakKilobytes, kilobytes);
    }
    std::remove(report.c_str());
    state.counters["simulated_s"] =
        benchmark::Counter(ScenarioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_kb"] = static_cast<double>(peakKilobytes);
}

// The benchmark's own process sleeps while the program runs, so only the
// wall clock counts.
BENCHMARK(BM_RunTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
