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
        code = code * 10 + static_cast<uint32_t>(c - '0');
    }
    return code;
}

void ConfigureServiceCode(std::string_view text, std::string_view source, std::ostream &errors)
{
    const std::optional<uint32_t> code = ParseServiceCode(text);
    if (!code) {
        // The text may be a mistyped code: say what is wrong, not what was given.
        errors << source << ": the service code must be exactly four digits; ignored\n";
        return;
    }
    ServiceOverrideCode.Configured = 1;
    ServiceOverrideCode.Code = *code;
}

void LoadServiceCodeFromEnvironment(std::ostream &errors)
{
    const char *text = std::getenv(ServiceCodeVariable);
    if (text != nullptr && *text != '\0') {
        ConfigureServiceCode(text, ServiceCodeVariable, errors);
    }
}
