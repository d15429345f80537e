#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "host/headless/scenario.h"

// The folder the fuzzers that run scenarios work in: made at start, holding a
// copy of the scenario tests' golden pictures so that expect-lcd finds some,
// and brought back to just that after every input.
class ScratchFolder {
public:
    // Makes the folder and goes into it; removed again at exit.
    ScratchFolder();

    // The files written since the last Clear, each as "name" relative to
    // the folder; the goldens are not among them.
    std::set<std::string> Written() const;

    void Clear() const;

    const std::filesystem::path &Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::set<std::string> goldens_;
};

// A path that stays inside the working folder: not absolute, and never
// climbing out with "..". A scenario naming any other is only parsed, never
// run, so a fuzzer cannot touch the machine.
bool StaysInside(const std::string &path);

// The files a scenario may write: those it names, and for expect-lcd what the
// LCD showed instead.
std::set<std::string> NamedFiles(const Scenario &scenario);

// Whether every path the scenario names stays inside.
bool AllInside(const Scenario &scenario);

// The passes, splash frames and timer ticks a scenario may cost at a pass
// time, counted generously: what a fuzzer checks against its limit before it
// runs one.
uint64_t Work(const Scenario &scenario, uint64_t passTime);

// The virtual time it may last, counted as generously.
uint64_t VirtualDuration(const Scenario &scenario, uint64_t passTime);
