/*
 * Tests the fuzzing support. CheckInvariants reports the first rule that instrument state breaks,
 * as text, or an empty string when all rules hold. RunPanelEvents replays a byte stream of encoded
 * panel events and reports failures the same way. Scenario files are parsed and run through
 * EncodeScenario into that byte form, so every valid scenario can serve as a fuzzer seed, while
 * stored findings are replayed as raw bytes. SwitchedOn sets the global state the invariants
 * expect right after power-on.
 */
#include <gtest/gtest.h>

#include <iostream>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/measure/settings.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "fuzz/invariants.h"
#include "fuzz/panel_driver.h"
#include "fuzz/panel_events.h"
#include "host/headless/headless_panel.h"
#include "host/headless/scenario.h"
#include "host/program_start.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path &path)
{
    // A file that cannot be opened yields an empty vector, because the stream iterators are at end
    // from the start.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The instrument right after a power-on, as the invariants see it.
void SwitchedOn()
{
    // The reset comes first so the default settings, screen, step and lamp written after it are
    // not undone. The lamp is set explicitly because the invariants accept only red or maroon.
    ResetToProgramStart();
    HeadlessPanel = HeadlessPanelState{};
    LoadDefaultSettings();
    UiState.CurrentScreen = RunModeScreen;
    UiState.AdjustStep = 1;
    HeadlessPanel.lamp = LampColour::Maroon;
}

TEST(Invariants, HoldRightAfterPowerOn)
{
    SwitchedOn();
    EXPECT_EQ(CheckInvariants(), "");
}

TEST(Invariants, NameEachKindOfBreach)
{
    const struct {
        void (*breach)();
        const char *named;
    } cases[] = {
        {[] { Settings.Contrast = 64; }, "Settings.Contrast is 64"},
        {[] { Settings.TemperatureHighAlarm = 303; }, "Settings.TemperatureHighAlarm is 303"},
        {[] { Settings.PressureCalOffset = -51; }, "Settings.PressureCalOffset is -51"},
        {[] { FlightTimers.HobbsHours = HobbsHoursLimit + 1; }, "FlightTimers.HobbsHours is 10001"},
        {[] { UiState.PendingKey = 6; }, "UiState.PendingKey is 6"},
        {[] { UiState.EntryDigits[5] = 10; }, "EntryDigits[5] is 10"},
        {[] { UiState.CursorLine = 1; }, "CursorLine 1 on RunModeScreen"},
        {[] { UiState.CurrentScreen = [] {}; }, "CurrentScreen unknown has no known cursor range"},
        {[] { UiState.ReturnScreen = [] {}; }, "ReturnScreen is not a screen of the instrument"},
        // Within every unit's reach, but not millibar's.
        {[] { Settings.PressureSpan = 30; }, "a pressure setting of 30 outside unit 0's limits"},
        {[] { HeadlessPanel.lamp = static_cast<LampColour>(2); }, "the lamp is neither red nor maroon"},
    };
    // Each case starts again from SwitchedOn, so exactly one rule is broken and the text must name
    // that one. A captureless lambda used as a screen is a function that is not among the
    // instrument's screens.
    for (const auto &c : cases) {
        SwitchedOn();
        c.breach();
        EXPECT_EQ(CheckInvariants(), c.named);
    }
}

// Every scenario test, as the fuzzer's seed, keeps the instrument within its
// invariants: the fuzzer starts from sound ground.
TEST(PanelEvents, ScenarioSeedsKeepTheInvariants)
{
    const fs::path folder = QVX7_SCENARIO_DIR;
    const fs::path here = fs::current_path();
    // The working directory is switched to the scenario folder and restored after the loop.
    fs::current_path(folder);  // golden pictures are named from there
    int seeds = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".scn") {
            continue;
        }
        std::string text;
        std::string error;
        ASSERT_TRUE(ReadScenarioFile(entry.path().string(), std::cin, text, error)) << error;
        const ParsedScenario parsed = ParseScenario(text, entry.path().filename().string());
        // Scenarios with parse errors are skipped and do not count as seeds.
        if (!parsed.errors.empty()) {
            continue;  // a scenario of bad lines on purpose
        }
        const std::vector<uint8_t> events = EncodeScenario(parsed.scenario);
        EXPECT_EQ(RunPanelEvents(events.data(), events.size()), "") << entry.path().filename();
        ++seeds;
    }
    fs::current_path(here);
    // Requiring more than ten seeds catches a wrong or empty folder, which would otherwise pass
    // with nothing run.
    EXPECT_GT(seeds, 10);
}

// Inputs that once broke the instrument under the fuzzer.
TEST(PanelEvents, FuzzerFindingsStayFixed)
{
    const fs::path folder = QVX7_FUZZ_REGRESSIONS_DIR;
    if (!fs::exists(folder)) {
        // The test is skipped when no findings folder exists.
        GTEST_SKIP() << "no findings recorded";
    }
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::vector<uint8_t> events = ReadBytes(entry.path());
        EXPECT_EQ(RunPanelEvents(events.data(), events.size()), "") << entry.path().filename();
    }
}

TEST(PanelEvents, EncodeEachInputAsItsEvent)
{
    const ParsedScenario parsed = ParseScenario(
        "on\npress select\npress right\nslider pressure 1472\ntick keyfast on\npass 20\noff\n", "seed.scn");
    ASSERT_TRUE(parsed.errors.empty());
    // The slider value is encoded as its low byte then its high byte (1472 gives 0xC0 then 0x05).
    // A switch is encoded as its op followed by 1 for on. The pass count comes out as two OpPasses
    // events.
    const std::vector<uint8_t> expected = {
        OpOn, OpSelect, OpRight, OpPressureSlider, 1472 & 0xFF, 1472 >> 8, OpKeyFast, 1,
        OpPasses, 15, OpPasses, 3, OpOff,
    };
    EXPECT_EQ(EncodeScenario(parsed.scenario), expected);
}

}  // namespace
