#include "host/headless/program.h"

#include <string>

#include <CLI/CLI.hpp>

#include "host/headless/recording_options.h"
#include "host/headless/runner.h"
#include "host/headless/scenario.h"
#include "host/service_code.h"
#include "host/version.h"

int RunProgram(int argc, const char *const *argv, std::istream &in, std::ostream &out, std::ostream &errors)
{
    CLI::App app{"Runs the QVX-7T instrument without a window, driven by a scenario file in virtual time.\n"
                 "Paths in the scenario are relative to the working directory.",
                 "qvx7-run"};
    RunOptions options;
    std::string passTimeText = "1ms";
    std::string serviceCodeText;
    std::string file;
    app.add_option("--pass-time", passTimeText,
                   "virtual time of one main-loop pass or splash frame: a whole number and ms, s, min or h")
        ->capture_default_str();
    CLI::Option *serviceCodeOption = app.add_option(
        "--service-code", serviceCodeText,
        std::string("the service override code, four digits; takes the place of ") + ServiceCodeVariable);
    app.add_flag("--verbose", options.verbose, "print each caption of the scenario (say) with its virtual time");
    RecordingArguments recording;
    AddRecordingOptions(app, recording);
    app.add_option("FILE", file, "the scenario; - reads standard input")->required();
    app.set_version_flag("--version", std::string("qvx7-run ") + ProgramVersion, "Print the version and exit");
    app.footer("Scenario commands: " + ScenarioCommandNames() + "\nThe scenario language: man qvx7-run");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int status = app.exit(e, out, errors);
        return status == 0 ? 0 : ExitCannotRun;
    }

    LoadServiceCodeFromEnvironment(errors);
    if (serviceCodeOption->count() > 0) {
        ConfigureServiceCode(serviceCodeText, "--service-code", errors);
    }

    const std::optional<uint64_t> passTime = ParseDuration(passTimeText);
    if (!passTime || *passTime == 0) {
        errors << "qvx7-run: --pass-time '" << passTimeText
               << "' is not a duration above zero: write a whole number and a unit, as 1ms\n";
        return ExitCannotRun;
    }
    options.passTime = *passTime;
    if (!ApplyRecordingOptions(recording, options, errors)) {
        return ExitCannotRun;
    }

    std::string text;
    std::string error;
    if (!ReadScenarioFile(file, in, text, error)) {
        errors << error << "\n";
        return ExitCannotRun;
    }
    const ParsedScenario parsed = ParseScenario(text, file == "-" ? "<stdin>" : file);
    if (!parsed.errors.empty()) {
        for (const std::string &message : parsed.errors) {
            errors << message << "\n";
        }
        return ExitCannotRun;
    }
    return Runner(parsed.scenario, options, out, errors).Run();
}
