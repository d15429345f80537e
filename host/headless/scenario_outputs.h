#pragma once

#include <ostream>
#include <string>

#include "host/headless/scenario.h"

// The commands that write a file or compare what the instrument shows, carried
// out alike wherever a scenario plays (qvx7-run, the window), so that they
// write the same files and fail with the same words. Each returns what went
// wrong, or an empty text.

// pass while the instrument is off: no pass will come.
constexpr const char *NoPassWhileOff = "no pass can run: the instrument is off";

// snapshot FILE: the LCD as PBM or PNG.
std::string TakeSnapshot(const std::string &path, const LcdFrame &lcd);

// state [FILE]: the whole state as JSON, to `out` when no file is named.
std::string WriteState(const std::string &path, std::ostream &out);

// expect NAME OP VALUE: "expected ..., actual ..." when the check fails.
std::string CheckExpectation(const Check &check);

// wait-until: the message for a check that did not hold within `limit`, the
// duration as written.
std::string WaitUntilFailure(const Check &check, const std::string &limit);

// expect-lcd GOLDEN: on a difference, names the first differing pixel and
// leaves the LCD beside the golden as GOLDEN.actual.pbm.
std::string CompareLcd(const std::string &path, const LcdFrame &lcd, const LcdFrame &golden);
