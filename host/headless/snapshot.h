#pragma once

#include <string>

#include "host/lcd_picture.h"

// Pictures of the LCD: the frame as a 128 x 64 bitmap (PBM) with its exact
// bits, or as the window shows it (PNG, twice the size, in the LCD colours).

// Plain PBM, one text line of 128 digits per display row, so that a golden
// picture reads as a picture in a review. Written whole or not at all; on
// failure `error` says why.
bool WritePbmFile(const std::string &path, const LcdFrame &frame, std::string &error);

// A snapshot is named FILE.pbm or FILE.png.
bool IsSnapshotPath(const std::string &path);

// Writes the format the path names, whole or not at all; on failure `error`
// says why.
bool WriteSnapshotFile(const std::string &path, const LcdFrame &frame, std::string &error);

// Reads a 128 x 64 PBM, plain (P1) or raw (P4). On failure `error` says why.
bool ReadPbmFile(const std::string &path, LcdFrame &frame, std::string &error);
