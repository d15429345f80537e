#pragma once

#include <cstdint>
#include <string>

// An 8-bit RGB picture (width * height * 3 bytes, rows top first) as the bytes
// of a PNG file; empty if it cannot be encoded.
std::string EncodePng(int width, int height, const uint8_t *rgb);

// Writes such a picture as a PNG file, whole or not at all (host/safe_file.h).
// On failure `error` says why.
bool WritePngFile(const std::string &path, int width, int height, const uint8_t *rgb, std::string &error);
