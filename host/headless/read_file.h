#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

// The most qvx7-run reads of any one input: a scenario file, standard input or
// a golden picture. Reading stops there, so an endless input (/dev/zero, a
// pipe from `yes`) or a mistaken huge file is refused at once, having cost a
// moment and this much memory.
constexpr size_t InputLimit = size_t{64} << 20;
constexpr std::string_view InputLimitText = "64 MB";

// Reads all of `source`, up to InputLimit. `expected` is the size to make
// room for at once (the limit when unknown: room only taken, not used, costs
// nothing, and growing in steps would copy what was read again and again).
// On failure `error` is "cannot be read: " and the system's reason, or says
// that the input is over the limit.
bool ReadAll(std::streambuf &source, std::string &content, std::string &error, size_t expected = InputLimit);

// The same for the file at `path`; a file over the limit is not read at all.
bool ReadWholeFile(const std::string &path, std::string &content, std::string &error);
