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

// Reads all of `source`, up to InputLimit. `expected` is its size where
// known (a file's), to make room for it at once rather than grow as it is
// read. On failure `error` is "cannot be read: " and the system's reason, or
// says that the input is over the limit.
bool ReadAll(std::streambuf &source, std::string &content, std::string &error, size_t expected = 0);

// The same for the file at `path`; a file over the limit is not read at all.
bool ReadWholeFile(const std::string &path, std::string &content, std::string &error);
