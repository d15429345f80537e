/*
 * Parses a service code of exactly four decimal digits and stores it in ServiceOverrideCode, from
 * given text or from the environment variable at start. Malformed text leaves the stored code
 * untouched, and the error names only the source.
 */
#include "host/service_code.h"

#include <cstdlib>

#include "firmware/measure/settings.h"

std::optional<uint32_t> ParseServiceCode(std::string_view text)
{
    if (text.size() != 4) {
        return std::nullopt;
    }
    uint32_t code = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Each digit shifts the code one decimal place, so "1234" builds 1, 12, 123, 1234.
        code = code * 10 + static_cast<uint32_t>(c - '0');
    }
    return code;
}

std::string ConfigureServiceCode(std::string_view text, std::string_view source)
{
    const std::optional<uint32_t> code = ParseServiceCode(text);
    if (!code) {
        return std::string(source) + ": the service code must be exactly four digits";
    }
    ServiceOverrideCode.Configured = 1;
    ServiceOverrideCode.Code = *code;
    return {};
}

std::string LoadServiceCodeFromEnvironment()
{
    const char *text = std::getenv(ServiceCodeVariable);
    if (text == nullptr || *text == '\0') {
        return {};
    }
    return ConfigureServiceCode(text, ServiceCodeVariable);
}
