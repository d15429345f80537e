/*
 * Tests the headless scenario reader: duration parsing, turning script text into commands with
 * per-line errors, reading the input file, and checks evaluated against live firmware and panel
 * state. ParseScenario returns the commands and a list of "file:line: message" errors. Each
 * command keeps its line number, and the texts, checks and golden pictures shared by many lines
 * are stored once and reached through Path, Text and CheckOf. Parsing also adds up the virtual
 * time each line may let pass and reports the first line that goes past the ceiling. The fixture
 * resets the program to its start state so checks see known values.
 */
#include "host/headless/scenario.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <type_traits>

#include "firmware/measure/settings.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/headless/read_file.h"
#include "host/powercycle.h"
#include "host/program_start.h"

namespace {

TEST(DurationTest, AWholeNumberAndAUnitUpToTheCeiling)
{
    using enum DurationFault;
    // Durations are a whole number followed by one of ms, s, min or h, with no sign, no fraction
    // and case kept. The ceiling is 876600 h, which is 3,155,760,000,000 ms, and anything above it
    // is TooLong while bad text is Malformed.
    const struct {
        const char *text;
        std::optional<uint64_t> ms;
        DurationFault fault = Malformed;
    } cases[] = {
        {"0ms", 0u},
        {"250ms", 250u},
        {"10s", 10'000u},
        {"2min", 120'000u},
        {"1h", 3'600'000u},
        {"876600h", VirtualTimeCeiling},  // 100 years of 365.25 days
        {"3155760000000ms", VirtualTimeCeiling},
        {"876601h", std::nullopt, TooLong},
        {"3155760000001ms", std::nullopt, TooLong},
        {"18446744073709551615ms", std::nullopt, TooLong},
        {"18446744073709552s", std::nullopt, TooLong},
        {"99999999999999999999ms", std::nullopt, TooLong},  // too many digits for 64 bits
        {"", std::nullopt},
        {"10", std::nullopt},
        {"ms", std::nullopt},
        {"1.5s", std::nullopt},
        {"-1s", std::nullopt},
        {"+1s", std::nullopt},
        {"10sec", std::nullopt},
        {"1H", std::nullopt},
        {"5m", std::nullopt},
        {"99999999999999999999m", std::nullopt},  // no such unit, however long
    };
    for (const auto &c : cases) {
        DurationFault fault = c.fault == Malformed ? TooLong : Malformed;  // the other, to see it set
        EXPECT_EQ(ParseDuration(c.text, &fault), c.ms) << c.text;
        if (!c.ms) {
            EXPECT_EQ(fault, c.fault) << c.text;
        }
    }
}

class ScenarioTest : public ::testing::Test {
protected:
    // Resetting to program start gives every test the same globals, which the checks read when
    // Holds is called.
    void SetUp() override { ResetToProgramStart(); }

    static std::vector<std::string> ErrorsOf(const std::string &text) { return ParseScenario(text, "t.scn").errors; }
};

TEST_F(ScenarioTest, EveryCommandIsReadWithItsArguments)
{
    // The blank line and the comment-only line make no command, so line numbers jump from 1 to 4.
    // A trailing comment, a CR before the newline and a leading tab are all accepted.
    const ParsedScenario parsed = ParseScenario("on\n"
                                                "\n"
                                                "  # a comment\n"
                                                "press ccw   # and another\r\n"
                                                "slider temp 4096\n"
                                                "tick keyfast off\n"
                                                "pass\n"
                                                "pass 3\n"
                                                "wait 2min\n"
                                                "wait-until Readings.Rpm >= 300 within 5s\n"
                                                "wait-until Panel.On == false\n"
                                                "state\n"
                                                "state out.json\n"
                                                "snapshot a.png\n"
                                                "expect UiState.CurrentScreen != RunModeScreen\n"
                                                "\tclose\n"
                                                "off\n"
                                                "trace run.csv\n"
                                                "trace off",
                                                "t.scn");
    ASSERT_EQ(parsed.errors, std::vector<std::string>{});
    const Scenario &scenario = parsed.scenario;
    const std::deque<Command> &c = scenario.commands;
    // Nineteen lines give 17 commands, one for each line that is neither blank nor comment only.
    ASSERT_EQ(c.size(), 17u);

    const CommandKind kinds[] = {CommandKind::On,        CommandKind::Press,     CommandKind::Slider,
                                 CommandKind::Tick,      CommandKind::Pass,      CommandKind::Pass,
                                 CommandKind::Wait,      CommandKind::WaitUntil, CommandKind::WaitUntil,
                                 CommandKind::State,     CommandKind::State,     CommandKind::Snapshot,
                                 CommandKind::Expect,    CommandKind::Close,     CommandKind::Off,
                                 CommandKind::Trace,     CommandKind::Trace};
    const uint64_t lines[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, kinds[i]) << i;
        EXPECT_EQ(c[i].line, lines[i]) << i;
    }
    // A press stores the panel's click function for its key, and "ccw" maps to Button4Click.
    EXPECT_EQ(c[1].click, &Button4Click);
    EXPECT_EQ(c[2].slider, Slider::Temperature);
    EXPECT_EQ(c[2].position, 4096u);
    EXPECT_EQ(c[3].checkBox, CheckBox::KeyFast);
    EXPECT_FALSE(c[3].ticked);
    EXPECT_EQ(c[4].passes, 1u);
    EXPECT_EQ(c[5].passes, 3u);
    EXPECT_EQ(c[6].duration, 120'000u);
    EXPECT_EQ(c[7].duration, 5'000u);
    EXPECT_EQ(scenario.CheckOf(c[7]).text, "Readings.Rpm >= 300");
    // Without "within", a wait-until gets the default limit.
    EXPECT_EQ(c[8].duration, DefaultWaitUntilLimit);
    EXPECT_EQ(scenario.Path(c[9]), "");
    EXPECT_EQ(scenario.Path(c[10]), "out.json");
    EXPECT_EQ(scenario.Path(c[11]), "a.png");
    EXPECT_EQ(scenario.Path(c[15]), "run.csv");
    EXPECT_EQ(scenario.Path(c[16]), "");  // off names no file
}

// A long scenario repeats the same few texts, checks and pictures: each is held
// once, and the commands only name it.
TEST_F(ScenarioTest, WhatLinesShareIsHeldOnce)
{
    // QVX7_SCENARIO_DIR is a path given at build time, and blank.pbm must exist there for
    // expect-lcd to load.
    const std::string golden = std::string(QVX7_SCENARIO_DIR) + "/golden/blank.pbm";
    std::string text;
    for (int i = 0; i < 3; ++i) {
        text += "expect-lcd " + golden + "\nexpect Readings.Rpm == 0\nwait 1s\nsnapshot a.png\n";
    }
    // Three repeats of four lines plus one more expect give 13 commands, but only one golden, two
    // distinct checks and four distinct texts.
    const ParsedScenario parsed = ParseScenario(text + "expect Readings.Rpm == 1\n", "t.scn");
    ASSERT_EQ(parsed.errors, std::vector<std::string>{});
    const Scenario &scenario = parsed.scenario;
    ASSERT_EQ(scenario.commands.size(), 13u);
    EXPECT_EQ(scenario.goldens.size(), 1u);
    EXPECT_EQ(scenario.checks.size(), 2u);
    // Texts are kept in the order first seen, after the empty text at the front, which is what the
    // commands that name no file point to.
    EXPECT_EQ(scenario.texts, (std::vector<std::string>{"", golden, "1s", "a.png"}));
    EXPECT_EQ(scenario.CheckOf(scenario.commands[12]).text, "Readings.Rpm == 1");
    EXPECT_EQ(scenario.Path(scenario.commands[8]), golden);
    EXPECT_EQ(scenario.Path(scenario.commands[10]), "");  // a wait names no file
}

TEST_F(ScenarioTest, ABadLineIsNamedWithWhatIsWrong)
{
    // Each bad line gives exactly one message, prefixed with file and line. Command names are
    // matched with case, a slider takes 0 to 4096, and an unreadable golden reports the system's
    // reason.
    const struct {
        const char *line;
        const char *error;
    } cases[] = {
        {"jump", "unknown command 'jump'"},
        {"On", "unknown command 'On'"},
        {"on now", "unexpected 'now'"},
        {"press", "usage: press KEY"},
        {"press up", "unknown key 'up': use select, cw, ccw, left or right"},
        {"slider pressure", "usage: slider pressure|rpm|temp N"},
        {"slider volume 3", "unknown slider 'volume': use pressure, rpm or temp"},
        {"slider rpm 4097", "slider position '4097' is not a whole number from 0 to 4096"},
        {"slider rpm -1", "slider position '-1' is not a whole number from 0 to 4096"},
        {"slider rpm 12.5", "slider position '12.5' is not a whole number from 0 to 4096"},
        {"tick calibrate yes", "a check box is ticked 'on' or cleared 'off', not 'yes'"},
        {"tick backlight on", "unknown check box 'backlight': use calibrate or keyfast"},
        {"pass 0", "pass count '0' is not a whole number above 0"},
        {"pass many", "pass count 'many' is not a whole number above 0"},
        {"wait", "usage: wait DURATION"},
        {"wait 10", "malformed duration '10': write a whole number and a unit, as 250ms, 10s, 2min or 1h"},
        {"wait-until Readings.Rpm >= 300 within", "usage: wait-until NAME OP VALUE [within DURATION]"},
        {"wait-until Readings.Rpm >= 300 after 5s", "usage: wait-until NAME OP VALUE [within DURATION]"},
        {"wait-until Readings.Rpm >= 300 within soon",
         "malformed duration 'soon': write a whole number and a unit, as 250ms, 10s, 2min or 1h"},
        {"expect Readings.Rpm = 300", "unknown comparison '=': use ==, !=, <, <=, > or >="},
        {"expect Readings.Rpm == 3e2", "'3e2' is not a whole number"},
        {"expect Readings.Rpm == 300 rpm", "usage: expect NAME OP VALUE"},
        {"expect Readings.Rmp == 300", "unknown name 'Readings.Rmp'"},
        {"expect Panel.On == yes", "'yes' is neither true nor false"},
        {"expect Panel.Lamp == green", "the lamp is red or maroon, not 'green'"},
        {"expect Panel.Lamp < red", "Panel.Lamp can only be compared with == or !="},
        {"expect UiState.CurrentScreen == MainMenu", "unknown screen 'MainMenu'"},
        {"snapshot lcd.bmp", "a snapshot is a .pbm or a .png file, not 'lcd.bmp'"},
        {"snapshot .png", "a snapshot is a .pbm or a .png file, not '.png'"},
        {"state a b", "usage: state [FILE]"},
        {"expect-lcd", "usage: expect-lcd FILE.pbm"},
        {"expect-lcd /no/such/golden.pbm", "/no/such/golden.pbm: cannot be read: No such file or directory"},
        {"trace", "usage: trace FILE|off"},
        {"trace a.csv b.csv", "usage: trace FILE|off"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ErrorsOf(c.line), std::vector<std::string>{std::string("t.scn:1: ") + c.error}) << c.line;
    }
}

// A caption is the rest of its line as written, up to a comment.
TEST_F(ScenarioTest, ASayKeepsTheRestOfItsLine)
{
    // The caption drops the leading and trailing spaces, the tabs and the CR around it, keeps
    // inner spacing and quotes, and ends at a "#". A bare say gives an empty caption.
    const struct {
        const char *line;
        const char *caption;
    } cases[] = {
        {"say Hello", "Hello"},
        {"say  Watch   the lamp  ", "Watch   the lamp"},
        {"say\tTabs\tinside\r", "Tabs\tinside"},
        {"say Climb at 2400 # RPM", "Climb at 2400"},
        {"say 29.9 \"Hg and 68 °F", "29.9 \"Hg and 68 °F"},
        {"say", ""},
        {"say   # only a comment", ""},
    };
    for (const auto &c : cases) {
        const ParsedScenario parsed = ParseScenario(c.line, "t.scn");
        ASSERT_EQ(parsed.errors, std::vector<std::string>{}) << c.line;
        ASSERT_EQ(parsed.scenario.commands.size(), 1u) << c.line;
        const Command &say = parsed.scenario.commands.front();
        EXPECT_EQ(say.kind, CommandKind::Say) << c.line;
        EXPECT_EQ(parsed.scenario.Text(say), c.caption) << c.line;
        EXPECT_EQ(parsed.scenario.Path(say), "") << c.line;  // names no file
    }
}

// The window clicks its own control for a key, which it finds by the word.
TEST_F(ScenarioTest, APressNamesItsKeyByItsWord)
{
    for (const char *word : {"select", "cw", "ccw", "left", "right"}) {
        const ParsedScenario parsed = ParseScenario(std::string("press ") + word, "t.scn");
        ASSERT_EQ(parsed.scenario.commands.size(), 1u) << word;
        EXPECT_EQ(KeyWord(parsed.scenario.commands.front()), word);
    }
    // A command that is not a press has no key word.
    EXPECT_EQ(KeyWord(ParseScenario("on", "t.scn").scenario.commands.front()), "");
}

TEST_F(ScenarioTest, EveryBadLineIsReportedAndNoCommandIsKeptFromThem)
{
    const ParsedScenario parsed = ParseScenario("on\njump\npass\nwait 5\n", "t.scn");
    EXPECT_EQ(parsed.errors, (std::vector<std::string>{"t.scn:2: unknown command 'jump'",
                                                       "t.scn:4: malformed duration '5': write a whole number "
                                                       "and a unit, as 250ms, 10s, 2min or 1h"}));
}

TEST_F(ScenarioTest, AFileWithControlCharactersIsNotAScenario)
{
    // One control byte rejects the whole input with a single error at its line, so the unknown
    // command later is not reported. The second input keeps its NUL bytes by giving the string
    // length 13.
    EXPECT_EQ(ErrorsOf("on\nwait 1s\x01\njump\n"), std::vector<std::string>{"t.scn:2: not a text file"});
    EXPECT_EQ(ErrorsOf(std::string("P4\n128 64\n\0\0\0", 13)), std::vector<std::string>{"t.scn:3: not a text file"});
}

TEST_F(ScenarioTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    // The message names the path, says it cannot be read and adds the system's reason.
    const std::string folder = ::testing::TempDir();
    std::string text;
    std::string error;
    EXPECT_FALSE(ReadScenarioFile(folder, std::cin, text, error));
    EXPECT_EQ(error, folder + ": cannot be read: Is a directory");
    EXPECT_FALSE(ReadScenarioFile(folder + "/no-such.scn", std::cin, text, error));
    EXPECT_EQ(error, folder + "/no-such.scn: cannot be read: No such file or directory");
}

// What a line may let go by is counted at the run's pass time: a pass, a
// wait in whole passes, and for ON the splash and the pass after it.
TEST_F(ScenarioTest, TheVirtualTimeOfEveryLineIsCountedAgainstTheCeiling)
{
    // ON costs the splash frames plus one pass, so at a pass time of VirtualTimeCeiling / onCost
    // it fits, and one more millisecond per pass goes over.
    const uint64_t onCost = SplashFrames + 1;
    const struct {
        const char *text;
        uint64_t passTime;
        std::vector<std::string> errors;
    } cases[] = {
        {"on\n", VirtualTimeCeiling / onCost, {}},
        {"on\n", VirtualTimeCeiling / onCost + 1, {"t.scn:1: the scenario up to here is longer than 100 years"}},
        {"pass 2\n", VirtualTimeCeiling / 2, {}},
        {"pass 2\nwait 0ms\n", VirtualTimeCeiling / 2, {}},
        {"pass 2\nwait 1ms\npass\n", VirtualTimeCeiling / 2, {"t.scn:2: the scenario up to here is longer"}},
        {"wait 876599h\nwait-until Panel.On == true\n", 3'600'000, {}},  // 10 s: one pass of an hour
        {"wait 876599h\nwait-until Panel.On == true\npass\n", 3'600'000, {"t.scn:3: the scenario up to here"}},
        {"wait 876600h\nwait 876600h\nwait 1h\njump\n", 1,
         {"t.scn:2: the scenario up to here", "t.scn:4: unknown command 'jump'"}},  // named once
    };
    for (const auto &c : cases) {
        const std::vector<std::string> errors = ParseScenario(c.text, "t.scn", c.passTime).errors;
        ASSERT_EQ(errors.size(), c.errors.size()) << c.text << " at " << c.passTime;
        for (size_t i = 0; i < errors.size(); ++i) {
            // rfind with position 0 only matches at the start, so each expected message is checked
            // as a prefix of the real one.
            EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
        }
    }
}

TEST_F(ScenarioTest, AnInputIsReadUpToTheLimitAndNoFurther)
{
    std::string text;
    std::string error;
    // "-" reads from the given stream and is called "<stdin>" in messages. Exactly InputLimit
    // bytes are accepted, and one byte more is refused.
    std::istringstream full(std::string(InputLimit, '#'));
    EXPECT_TRUE(ReadScenarioFile("-", full, text, error)) << error;
    EXPECT_EQ(text.size(), InputLimit);

    std::istringstream over(std::string(InputLimit + 1, '#'));
    EXPECT_FALSE(ReadScenarioFile("-", over, text, error));
    EXPECT_EQ(error, "<stdin>: larger than 64 MB, the most qvx7-run reads of an input");
}

// A line of some other file is no reason to print all of it.
TEST_F(ScenarioTest, ALongWordIsCutShortInMessages)
{
    const std::string word(1000, 'x');
    // A word of 1000 characters is quoted as its first 60 characters followed by "...".
    EXPECT_EQ(ErrorsOf(word), std::vector<std::string>{"t.scn:1: unknown command '" + std::string(60, 'x') + "...'"});
}

// Lines are counted in 64 bits: a count that cannot overflow, though the
// input limit keeps it below 2^27.
static_assert(std::is_same_v<decltype(Command::line), uint64_t>);

TEST_F(ScenarioTest, ChecksCompareAsTheirKindDoes)
{
    // A negative threshold shows that numbers compare as signed. Screens compare by identity, and
    // the panel fields compare against the values they have after ResetToProgramStart.
    Settings.PressureLowAlarm = -5;
    UiState.CurrentScreen = RunModeScreen;
    const struct {
        const char *check;
        bool holds;
    } cases[] = {
        {"Settings.PressureLowAlarm == -5", true},  {"Settings.PressureLowAlarm != -5", false},
        {"Settings.PressureLowAlarm < 0", true},    {"Settings.PressureLowAlarm <= -6", false},
        {"Settings.PressureLowAlarm > -5", false},  {"Settings.PressureLowAlarm >= -5", true},
        {"UiState.CurrentScreen == RunModeScreen", true}, {"UiState.CurrentScreen != RunModeScreen", false},
        {"UiState.ReturnScreen == none", true},     {"Panel.On == false", true},
        {"Panel.Lamp == red", true},                {"Panel.Lamp != maroon", true},
    };
    for (const auto &c : cases) {
        const ParsedScenario parsed = ParseScenario(std::string("expect ") + c.check, "t.scn");
        ASSERT_EQ(parsed.errors, std::vector<std::string>{}) << c.check;
        // Holds reads the named value when it is called, so it reflects the state set just above.
        EXPECT_EQ(parsed.scenario.CheckOf(parsed.scenario.commands[0]).Holds(), c.holds) << c.check;
    }
}

}  // namespace
