/*
 * Runs the whole qvx7-run routine in-process through RunProgram, with an argument vector built
 * from strings and string streams for standard input, output and error. Each test checks the exit
 * status and the texts written: 2 for a bad command line or a failed read or write, 0 for a
 * completed run. The service code variable is cleared before and after every test, because the
 * environment and ServiceOverrideCode are shared by all runs in the process.
 */
#include "host/headless/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/measure/settings.h"
#include "host/service_code.h"

// qvx7-run as a whole, through its routine: the command line, standard input,
// and standard output and error that may fail.

namespace {

// status stays -1 until RunProgram has returned.
struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv(ServiceCodeVariable); }
    void TearDown() override { unsetenv(ServiceCodeVariable); }

    // The first entry stands for the program name, so the first string in args is argument 1 in
    // the messages. The pointers borrow from args, which must outlive the returned vector.
    static std::vector<const char *> Argv(const std::vector<std::string> &args)
    {
        std::vector<const char *> argv{"qvx7-run"};
        for (const std::string &arg : args) {
            argv.push_back(arg.c_str());
        }
        return argv;
    }

    // The caller's args stay alive for the whole call, so the borrowed pointers remain valid while
    // RunProgram reads them.
    static int RunWith(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                       std::ostream &errors)
    {
        const std::vector<const char *> argv = Argv(args);
        return RunProgram(static_cast<int>(argv.size()), argv.data(), in, out, errors);
    }

    static Outcome RunOn(const std::vector<std::string> &args, const std::string &input = "")
    {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream errors;
        Outcome run;
        run.status = RunWith(args, in, out, errors);
        run.out = out.str();
        run.errors = errors.str();
        return run;
    }
};

// No message repeats the value of an argument or of the variable, which may
// be the service code or a mistyped one; each names the option or position.
TEST_F(ProgramTest, ABadCommandLineIsNamedWithoutRepeatingAValue)
{
    const struct {
        std::vector<std::string> args;
        const char *variable;
        const char *message;
        const char *value;
    } cases[] = {
        {{"--servicecode=4711", "-"}, nullptr, "argument 1 was not expected", "4711"},
        {{"--service-code", "4711", "-", "4711"}, nullptr, "argument 4 was not expected", "4711"},
        {{"-", "--service-code", "4711", "4711"}, nullptr, "argument 4 was not expected", "4711"},
        {{"-", "--bogus", "4711", "--service-code=4711"}, nullptr, "arguments 2 and 3 were not expected", "4711"},
        {{"-", "-x4711"}, nullptr, "argument 2 was not expected", "4711"},
        {{"--service-code", "47a1", "-"}, nullptr, "--service-code: the service code must be exactly four digits",
         "47a1"},
        {{"--service-code", "47111", "-"}, nullptr, "--service-code: the service code must be exactly four digits",
         "47111"},
        {{"-"}, "4711 ", "QVX7_SERVICE_CODE: the service code must be exactly four digits", "4711"},
        {{"--pass-time", "4711", "-"}, nullptr,
         "--pass-time is not a duration above zero: write a whole number and a unit", "4711"},
        {{"--pass-time", "0ms", "-"}, nullptr, "--pass-time is not a duration above zero", nullptr},
        {{"--pass-time", "18446744073709551600ms", "-"}, nullptr,
         "--pass-time is longer than 100 years of virtual time, the most a run may last", "18446744073709551600"},
        {{"--pass-time", "-"}, nullptr, "FILE is required", nullptr},
        {{"--pass-time"}, nullptr, "--pass-time: 1 required TEXT missing", nullptr},
        {{}, nullptr, "FILE is required", nullptr},
        {{""}, nullptr, "FILE is empty: name a scenario file, or - for standard input", nullptr},
        {{"--gif-scale", "4711", "-"}, nullptr, "--gif-scale is not a whole number from 1 to 8", "4711"},
        {{"--trace-every", "4711", "-"}, nullptr, "--trace-every is not a duration above zero", "4711"},
    };
    // Each case may set the variable, then runs against a scenario whose state command would write
    // to standard output. The variable is cleared at once so the next case starts without it. The
    // absence check is skipped where a case has no value to look for.
    for (const auto &c : cases) {
        std::string line;
        for (const std::string &arg : c.args) {
            line += " " + arg;
        }
        if (c.variable != nullptr) {
            setenv(ServiceCodeVariable, c.variable, 1);
        }
        const Outcome run = RunOn(c.args, "state\n");
        unsetenv(ServiceCodeVariable);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line << ": nothing runs";
        // Messages are matched as substrings, so other text may surround them.
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << line << ": " << run.errors;
        if (c.value != nullptr) {
            EXPECT_EQ(run.errors.find(c.value), std::string::npos) << line << ": " << run.errors;
        }
    }
}

// The option wins even over a variable that would be rejected. The run succeeds without a message,
// stores 0815 as the number 815, and never prints the code.
TEST_F(ProgramTest, TheOptionTakesThePlaceOfTheVariable)
{
    setenv(ServiceCodeVariable, "bad", 1);
    const Outcome run = RunOn({"--service-code", "0815", "-"}, "state\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(ServiceOverrideCode.Configured, 1);
    EXPECT_EQ(ServiceOverrideCode.Code, 815u);
    EXPECT_EQ(run.out.find("0815"), std::string::npos);

    unsetenv(ServiceCodeVariable);
    // An empty scenario is a successful run, and with neither the option nor the variable the code
    // is left unconfigured.
    EXPECT_EQ(RunOn({"-"}, "").status, 0);
    EXPECT_EQ(ServiceOverrideCode.Configured, 0) << "each run configures the code afresh";
}

TEST_F(ProgramTest, HelpIsWrittenOnStandardOutput)
{
    const Outcome run = RunOn({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--service-code"), std::string::npos) << run.out;
    EXPECT_EQ(run.errors, "");
}

// A stream that fails every write, as a full disk or a closed descriptor does.
class FailingOutput : public std::ostream {
public:
    // A null stream buffer sets badbit at construction, so every write to this stream fails.
    FailingOutput() : std::ostream(nullptr) {}
};

TEST_F(ProgramTest, AFailedWriteEndsTheRunWithStatusTwo)
{
    std::ostringstream errors;
    {
        std::istringstream in("on\nstate\nexpect Panel.On == true\n");
        FailingOutput out;
        EXPECT_EQ(RunWith({"-"}, in, out, errors), 2);
        EXPECT_NE(errors.str().find("<stdin>:2: at 1 ms: standard output cannot be written"), std::string::npos)
            << errors.str();
    }
    {
        std::istringstream in;
        FailingOutput out;
        errors.str("");
        // Outside a scenario the message carries the program name in place of a line.
        EXPECT_EQ(RunWith({"--help"}, in, out, errors), 2);
        EXPECT_EQ(errors.str(), "qvx7-run: standard output cannot be written\n");
    }
    {
        // A failed expectation that cannot even be told.
        std::istringstream in("expect Panel.On == true\n");
        std::ostringstream out;
        FailingOutput failingErrors;
        // Here the error stream itself fails while the failed expectation is reported, and the run
        // still ends with status 2.
        EXPECT_EQ(RunWith({"-"}, in, out, failingErrors), 2);
    }
}

TEST_F(ProgramTest, AFailedReadOfStandardInputIsNoEmptyScenario)
{
    // On Linux a directory opens as an ifstream, but every read fails with EISDIR, whose text
    // appears in the message. Unlike the empty input above, which succeeds, this ends with status
    // 2.
    std::ifstream folder("/", std::ios::binary);  // opens; fails when read
    ASSERT_TRUE(folder.is_open());
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunWith({"-"}, folder, out, errors), 2);
    EXPECT_EQ(errors.str(), "<stdin>: cannot be read: Is a directory\n");
}

}  // namespace
