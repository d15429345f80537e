/*
 * Checks that the named field table and the JSON dump of the instrument state agree. FindField
 * resolves a name such as "Readings.RpmHistory[3]" against StateFields, Read returns its value,
 * and FormatValue renders it. StateAsJson groups the same values by record, adding the headless
 * panel. The fixture resets program state, the headless panel and the service override so that
 * values set by one test do not leak into another.
 */
#include "host/state_fields.h"

#include <gtest/gtest.h>

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/headless/headless_panel.h"
#include "host/program_start.h"

namespace {

class StateFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToProgramStart();
        HeadlessPanel = HeadlessPanelState{};
        ServiceOverrideCode = ServiceOverrideRecord{};
    }
    void TearDown() override { ServiceOverrideCode = ServiceOverrideRecord{}; }

    // If the name does not resolve, the test fails with FindField's error and the helper returns
    // an empty FieldValue so the test can go on.
    static FieldValue Read(const std::string &name)
    {
        std::string error;
        const auto field = FindField(name, error);
        EXPECT_TRUE(field) << name << ": " << error;
        return field ? field->Read() : FieldValue{};
    }
};

TEST_F(StateFieldsTest, EveryValueOfTheDumpIsFoundUnderItsNameWithTheSameValue)
{
    // Non-default values, including a negative one, the last history element and a named screen,
    // make a mismatch in sign, indexing or naming show.
    Settings.PressureCalOffset = -20;
    Readings.RpmHistory[31] = 77;
    UiState.EntryDigits[5] = 9;
    UiState.CurrentScreen = RunModeScreen;
    HeadlessPanel.lamp = LampColour::Maroon;

    // Each dump leaf is named the way FindField expects: "Group.Field" or a bare top-level name,
    // with "[i]" added for each array element. Each leaf must then format to the text the dump
    // holds.
    int checked = 0;
    auto check = [&checked](const std::string &name, const nlohmann::ordered_json &value) {
        std::string error;
        const auto field = FindField(name, error);
        ASSERT_TRUE(field) << name << ": " << error;
        EXPECT_EQ(FormatValue(field->field->kind, field->Read()),
                  value.is_string() ? value.get<std::string>() : value.dump())
            << name;
        ++checked;
    };
    auto leaves = [&check](const std::string &name, const nlohmann::ordered_json &value) {
        if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) {
                check(name + "[" + std::to_string(i) + "]", value[i]);
            }
        } else {
            check(name, value);
        }
    };
    const nlohmann::ordered_json state = StateAsJson();
    for (const auto &[key, value] : state.items()) {
        if (value.is_object()) {
            for (const auto &[field, fieldValue] : value.items()) {
                leaves(key + "." + field, fieldValue);
            }
        } else {
            leaves(key, value);
        }
    }
    int values = 0;
    for (const StateField &field : StateFields()) {
        values += field.count;
    }
    // The lookup above shows that every dump leaf is in the table. This count shows that every
    // element of the table has a leaf, so neither side has extras.
    EXPECT_EQ(checked, values) << "the dump has a value for every element of the table";
}

TEST_F(StateFieldsTest, TheDumpShowsEachRecordWithSignsScreensAndPanel)
{
    Settings.PressureCalOffset = -20;
    Settings.HobbsCode = 4321;
    Readings.RpmHistory[31] = 77;
    UiState.CurrentScreen = RunModeScreen;
    FlightLogMinutes[23] = 59;
    HeadlessPanel.lamp = LampColour::Maroon;
    HeadlessPanel.checkBox3 = true;

    const nlohmann::ordered_json state = StateAsJson();
    EXPECT_EQ(state["Settings"]["PressureCalOffset"], -20);
    EXPECT_EQ(state["Settings"]["HobbsCode"], 4321);
    EXPECT_EQ(state["Readings"]["RpmHistory"][31], 77);
    // Screens are dumped by name, and an unset return screen is shown as "none".
    EXPECT_EQ(state["UiState"]["CurrentScreen"], "RunModeScreen");
    EXPECT_EQ(state["UiState"]["ReturnScreen"], "none");
    EXPECT_EQ(state["FlightLogMinutes"][23], 59);
    EXPECT_EQ(state["Panel"]["Lamp"], "maroon");
    EXPECT_EQ(state["Panel"]["CheckBox3"], true);
    EXPECT_EQ(state["Panel"]["On"], false);

    std::vector<std::string> groups;
    for (const auto &[key, value] : state.items()) {
        groups.push_back(key);
    }
    const std::vector<std::string> expected{
        "Settings",        "Readings",          "FlightTimers",     "UiState",
        "AlarmFlags",      "AlarmAcknowledged", "SimulatedInputs",  "FlightLogHours",
        "FlightLogMinutes", "Timer1FlashCounter", "Timer1SlowCounter", "Panel"};
    // The groups keep their order in the dump, with Panel last.
    EXPECT_EQ(groups, expected);
}

TEST_F(StateFieldsTest, TheServiceOverrideCodeIsNeverShown)
{
    // The code must not appear in the dump as a value or under any name, and FindField must refuse
    // it both as its own record and as a Settings field.
    ServiceOverrideCode = ServiceOverrideRecord{1, 7391};
    const std::string dump = StateAsJson().dump();
    EXPECT_EQ(dump.find("7391"), std::string::npos);
    EXPECT_EQ(dump.find("ServiceOverride"), std::string::npos);

    std::string error;
    EXPECT_FALSE(FindField("ServiceOverrideCode.Code", error));
    EXPECT_FALSE(FindField("Settings.ServiceOverrideCode", error));
}

TEST_F(StateFieldsTest, NamesOfListsNeedAnElementInRange)
{
    FlightLogHours[23] = 12;
    EXPECT_EQ(Read("FlightLogHours[23]").number, 12);
    EXPECT_EQ(Read("Readings.RpmHistory[0]").number, 0);

    const struct {
        const char *name;
        const char *error;
    } cases[] = {
        {"Readings.Rmp", "unknown name 'Readings.Rmp'"},
        {"Rpm", "unknown name 'Rpm'"},
        {"Readings.RpmHistory", "'Readings.RpmHistory' is a list: name one element, as Readings.RpmHistory[0]"},
        {"Readings.RpmHistory[32]", "'Readings.RpmHistory' has elements 0 to 31"},
        {"UiState.EntryDigits[6]", "'UiState.EntryDigits' has elements 0 to 5"},
        {"Settings.Contrast[0]", "'Settings.Contrast' is a single value, not a list"},
        {"FlightLogHours[-1]", "malformed element 'FlightLogHours[-1]': write Name[index]"},
        {"FlightLogHours[x]", "malformed element 'FlightLogHours[x]': write Name[index]"},
        {"FlightLogHours[1", "malformed element 'FlightLogHours[1': write Name[index]"},
        {"FlightLogHours[]", "malformed element 'FlightLogHours[]': write Name[index]"},
    };
    for (const auto &c : cases) {
        std::string error;
        EXPECT_FALSE(FindField(c.name, error)) << c.name;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
