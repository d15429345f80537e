/*
 * Builds qvx7-run's command line, checks every option, reads and parses the scenario, and hands it
 * to a Runner. RunProgram wraps that with the final flush of both streams and with out-of-memory
 * handling. Run stops at the first failure with status 2 after a message on errors, so the runner
 * is reached only when the service code, pass time, recording options, file and scenario have all
 * passed.
 */
#include "host/headless/program.h"

#include <new>
#include <string>

#include <CLI/CLI.hpp>

#include "firmware/measure/settings.h"
#include "host/headless/command_line.h"
#include "host/headless/output.h"
#include "host/headless/recording_options.h"
#include "host/headless/runner.h"
#include "host/headless/scenario.h"
#include "host/service_code.h"
#include "host/version.h"

namespace {

int Run(int argc, const char *const *argv, std::istream &in, std::ostream &out, std::ostream &errors)
{
    CLI::App app{"Runs the QVX-7T instrument without a window, driven by a scenario file in virtual time.\n"
                 "Paths in the scenario are relative to the working directory.",
                 "qvx7-run"};
    RunOptions options;
    // Taken as text and checked later by DurationOption, so no parse message can quote the value.
    std::string passTimeText = "1ms";
    std::string serviceCodeText;
    std::string file;
    app.add_option("--pass-time", passTimeText,
                   "virtual time of one main-loop pass or splash frame: a whole number and ms, s, min or h")
        ->capture_default_str();
    // The option is kept so that its count tells whether --service-code was given at all, even
    // with an empty value, rather than falling back to the environment.
    CLI::Option *serviceCodeOption = app.add_option(
        "--service-code", serviceCodeText,
        std::string("the service override code, four digits; takes the place of ") + ServiceCodeVariable);
    app.add_flag("--verbose", options.verbose, "print each caption of the scenario (say) with its virtual time");
    RecordingArguments recording;
    AddRecordingOptions(app, recording);
    app.add_option("FILE", file, "the scenario; - reads standard input")->required();
    app.set_version_flag("--version", std::string("qvx7-run ") + ProgramVersion, "Print the version and exit");
    app.footer("Scenario commands: " + ScenarioCommandNames() + "\nThe scenario language: man qvx7-run");
    // A status here is 0 after --help or --version was written, or 2 after a parse error.
    if (const std::optional<int> status = ParseCommandLine(app, argc, argv, out, errors)) {
        return *status;
    }

    // Every option is checked before anything runs: a mistyped code must not
    // leave a run passing without the override it was meant to test.
    const std::string codeError = serviceCodeOption->count() > 0
                                      ? ConfigureServiceCode(serviceCodeText, "--service-code")
                                      : LoadServiceCodeFromEnvironment();
    if (!codeError.empty()) {
        errors << "qvx7-run: " << codeError << "\n";
        return ExitCannotRun;
    }
    const std::optional<uint64_t> passTime = DurationOption(passTimeText, "--pass-time", errors);
    if (!passTime) {
        return ExitCannotRun;
    }
    options.passTime = *passTime;
    if (!ApplyRecordingOptions(recording, options, errors)) {
        return ExitCannotRun;
    }

    // An empty argument still counts as given for required(), so it is refused here.
    if (file.empty()) {
        errors << "qvx7-run: FILE is empty: name a scenario file, or - for standard input\n";
        return ExitCannotRun;
    }
    std::string text;
    std::string error;
    if (!ReadScenarioFile(file, in, text, error)) {
        errors << error << "\n";
        return ExitCannotRun;
    }
    // The pass time goes to the parser too, for it checks the scenario against it.
    const ParsedScenario parsed = ParseScenario(text, ScenarioName(file), options.passTime);
    // Every parse error is printed, not just the first, before giving up.
    if (!parsed.errors.empty()) {
        for (const std::string &message : parsed.errors) {
            errors << message << "\n";
        }
        return ExitCannotRun;
    }
    text = std::string();  // read and checked: its memory is the run's
    return Runner(parsed.scenario, options, out, errors).Run();
}

}  // namespace

int RunProgram(int argc, const char *const *argv, std::istream &in, std::ostream &out, std::ostream &errors)
{
    // Each run configures the code afresh, from its own command line.
    ServiceOverrideCode = {};
    try {
        // FinishOutput turns the run's status into 2 if either stream fails at the final flush.
        return FinishOutput(Run(argc, argv, in, out, errors), out, errors);
    } catch (const std::bad_alloc &) {
        // Whatever was being built is gone with the stack; these few bytes fit.
        errors << "qvx7-run: out of memory\n" << std::flush;
        return ExitCannotRun;
    }
}
