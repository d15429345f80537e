// Turns scenario files into seeds for the instrument fuzzer:
// qvx7-fuzz-seeds OUTPUT_FOLDER SCENARIO...
// A scenario that does not parse is skipped with a message.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fuzz/panel_events.h"
#include "host/headless/scenario.h"

int main(int argc, char **argv)
{
    // Without an output folder the run ends here with status 2 and the usage line.
    if (argc < 2) {
        std::cerr << "usage: qvx7-fuzz-seeds OUTPUT_FOLDER SCENARIO...\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::filesystem::create_directories(output);
    for (int i = 2; i < argc; ++i) {
        std::string text;
        std::string error;
        // A scenario that cannot be read is reported with its error, and the remaining scenarios
        // are still turned into seeds.
        if (!ReadScenarioFile(argv[i], std::cin, text, error)) {
            std::cerr << argv[i] << ": " << error << "\n";
            continue;
        }
        const ParsedScenario parsed = ParseScenario(text, argv[i]);
        if (!parsed.errors.empty()) {
            std::cerr << argv[i] << ": skipped, it does not parse\n";
            continue;
        }
        const std::vector<uint8_t> bytes = EncodeScenario(parsed.scenario);
        // Each seed is named by its scenario's stem, so "a/walk.scn" becomes OUTPUT_FOLDER/walk; a
        // later scenario with the same stem overwrites the earlier seed.
        std::ofstream seed(output / std::filesystem::path(argv[i]).stem(), std::ios::binary);
        seed.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Status is 0 even when some scenarios were skipped.
    return 0;
}
