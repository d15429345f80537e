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
#include <vector>

extern char **environ;

namespace {

// The scenario ends when its virtual clock reaches ten minutes.
constexpr double ScenarioSeconds = 600.0;

constexpr const char *GnuTime = "/usr/bin/time";

// Runs the program under GNU time, which writes its peak resident size in
// kilobytes to `report`. False when it did not run the scenario to the end.
// `option` and `file`, when given, ask the program to record the run.
bool RunUnderTime(const std::string &report, const char *option = nullptr, const std::string &file = {})
{
    std::vector<const char *> argv = {GnuTime, "--format=%M", "--output", report.c_str(), QVX7_RUN};
    if (option != nullptr) {
        argv.insert(argv.end(), {option, file.c_str()});
    }
    argv.insert(argv.end(), {QVX7_TEN_MINUTES, nullptr});
    pid_t child = 0;
    if (posix_spawn(&child, GnuTime, nullptr, nullptr, const_cast<char **>(argv.data()), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `option` names a file for the program to record the run into (a trace, a
// GIF), beside GNU time's report; none for the plain run.
void RunTenMinutes(benchmark::State &state, const char *option, const char *suffix)
{
    std::string report = (std::filesystem::temp_directory_path() / "qvx7-run-rss.XXXXXX").string();
    const int file = mkstemp(report.data());
    if (file < 0) {
        state.SkipWithError("no temporary file for GNU time's report");
        return;
    }
    close(file);
    const std::string recording = report + suffix;
    long peakKilobytes = 0;
    for (auto _ : state) {
        if (!RunUnderTime(report, option, recording)) {
            state.SkipWithError("qvx7-run did not run the scenario to the end under /usr/bin/time");
            break;
        }
        long kilobytes = 0;
        std::ifstream(report) >> kilobytes;
        peakKilobytes = std::max(peakKilobytes, kilobytes);
    }
    std::remove(report.c_str());
    std::remove(recording.c_str());
    state.counters["simulated_s"] =
        benchmark::Counter(ScenarioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_kb"] = static_cast<double>(peakKilobytes);
}

void BM_RunTenMinutes(benchmark::State &state) { RunTenMinutes(state, nullptr, ""); }

// With a trace row every 100 ms of virtual time, and with the LCD as a GIF.
void BM_RunTenMinutesTraced(benchmark::State &state) { RunTenMinutes(state, "--trace", ".csv"); }
void BM_RunTenMinutesAsGif(benchmark::State &state) { RunTenMinutes(state, "--lcd-gif", ".gif"); }

// The benchmark's own process sleeps while the program runs, so only the
// wall clock counts.
BENCHMARK(BM_RunTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RunTenMinutesTraced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RunTenMinutesAsGif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
