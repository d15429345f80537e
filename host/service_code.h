#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The service override code of the Hobbs meter screens is configured by
// whoever runs the simulator, never built in. It is read once at start; the
// code itself is never printed, not even in an error message.

// The environment variable both programs read the code from.
constexpr const char *ServiceCodeVariable = "QVX7_SERVICE_CODE";

// Exactly four decimal digits, "0000" to "9999".
std::optional<uint32_t> ParseServiceCode(std::string_view text);

// Configures ServiceOverrideCode from text given through `source` (the
// variable's or the option's name). A malformed text changes nothing; what is
// wrong with it is returned, naming the source but never the text, which may
// be a mistyped code. Returns an empty text for a code configured.
std::string ConfigureServiceCode(std::string_view text, std::string_view source);

// At program start: from the environment variable when it is set and not
// empty; otherwise there is no override code. Returns what is wrong, as above.
std::string LoadServiceCodeFromEnvironment();
