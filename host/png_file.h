#pragma once

#include <cstdint>

// Writes an 8-bit RGB picture (width * height * 3 bytes, rows top first) as a
// PNG file. Returns false, with nothing half-written left behind, when the
// file cannot be written.
bool WritePngFile(const char *path, int width, int height, const uint8_t *rgb);
