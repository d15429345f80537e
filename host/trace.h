#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A trace of the readings: one CSV line (RFC 4180: fields quoted where they
// must be, lines ending in CR LF) per sample, headed by the names the state
// dump uses. The first column is the time in milliseconds (Panel.Time); then
// the three sliders, the pressure in its unit and in millibar, RPM and
// temperature, the maxima, the alarm bits, the lamp, the current screen and
// the flight, Hobbs and maintenance times. qvx7-run's traces and the window's
// readings chart write the same columns from here.

// The header line.
std::string TraceHeader();

// The line of the values as they stand now, sampled at `time`.
std::string TraceRow(uint64_t time);

// One field as RFC 4180 writes it: as it is, or in double quotes with its own
// double quotes doubled when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);
