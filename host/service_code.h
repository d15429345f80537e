#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

// The service override code of the Hobbs meter screens is configured by
// whoever runs the simulator, never built in. It is read once at start; the
// code itself is never printed, not even in an error message.

// The environment variable both programs read the code from.
constexpr const char *ServiceCodeVariable = "QVX7_SERVICE_CODE";

// Exactly four decimal digits, "0000" to "9999".
std::optional<uint32_t> ParseServiceCode(std::string_view text);

// Configures ServiceOverrideCode from text given through `source` (the
// variable's or the option's name). A malformed text is reported once on
// `errors`, naming the source but not the text, and changes nothing.
void ConfigureServiceCode(std::string_view text, std::string_view source, std::ostream &errors);

// At program start: from the environment variable when it is set and not
// empty; otherwise there is no override code.
void LoadServiceCodeFromEnvironment(std::ostream &errors);
