#pragma once

#include <string>

// Reads a whole file. On failure `error` is "cannot be read: " and the reason.
bool ReadWholeFile(const std::string &path, std::string &content, std::string &error);
