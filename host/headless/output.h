#pragma once

#include <ostream>
#include <string>
#include <string_view>

// qvx7-run's standard output and standard error are checked like its files: a
// write that fails (a full disk, a closed stream) ends the run with exit
// status 2, said on standard error where that still works. Everything the
// program prints goes through Print, or is checked by FinishOutput at the end.

// Writes `text` on `stream` and flushes it. On failure `reason` is the
// system's reason, where one is known, or empty.
bool Print(std::ostream &stream, std::string_view text, std::string &reason);

// The message for a stream that failed, as "standard output cannot be written"
// with the reason after a colon where there is one.
std::string CannotWrite(std::string_view stream, const std::string &reason);

// At the end of a run: flushes both streams and returns `status`, or 2 if
// either failed, after saying so on `errors` if it still works and the run
// did not end with 2 already (which a failed write does at once, saying why).
int FinishOutput(int status, std::ostream &out, std::ostream &errors);
