#pragma once

#include <istream>
#include <ostream>

// qvx7-run as a routine: the command line, the scenario (a file, or `in` for
// "-"), and the run. Returns the exit status: 0 when every expectation held,
// 1 when one failed, 2 when the scenario could not run or not to its end,
// which includes a failed write to `out` or `errors`, a failed read of `in`
// and running out of memory. The program's main only hands it the process's
// own streams, so tests and the fuzzers go through every step.
int RunProgram(int argc, const char *const *argv, std::istream &in, std::ostream &out, std::ostream &errors);
