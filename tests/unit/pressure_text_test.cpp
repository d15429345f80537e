/*
 * Checks how a pressure count in the selected unit is printed. FormatPressure writes the bare
 * number with the unit's decimal places, and FormatPressureFixed pads it on the left to four
 * characters but never cuts a wider one. PressureUnitStep gives the value of one count. All three
 * read the unit from the global Settings, so each case sets it first.
 */
#include "firmware/measure/pressure_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "firmware/measure/settings.h"

namespace {

struct FormatCase {
    uint8_t unit;
    int32_t value;
    const char *plain;
    const char *fixed;
};

// Every unit in both forms, with the values that show the scale, the field
// width and the printf rounding.
const FormatCase FormatCases[] = {
    {0, 5, "5", "   5"},
    {0, 1013, "1013", "1013"},
    {0, 25000, "25000", "25000"},  // wider than the field: nothing is cut
    {0, -5, "-5", "  -5"},
    {1, 101, "1.01", "1.01"},
    {1, 7, "0.07", "0.07"},
    {1, 250, "2.50", "2.50"},
    {2, 95, "9.5", " 9.5"},
    {2, 362, "36.2", "36.2"},
    {3, 103, "1.03", "1.03"},
    {4, 299, "29.9", "29.9"},
    {4, 5, "0.5", " 0.5"},
    {5, 759, "759", " 759"},
    {6, 25, "25", "  25"},
    {7, 254, "2.54", "2.54"},
    {7, -24, "-0.24", "-0.24"},
    {0, INT32_MIN, "-2147483648", "-2147483648"},
    {1, INT32_MAX, "21474836.47", "21474836.47"},
};

TEST(PressureText, EachUnitPrintsItsScaleInBothForms)
{
    for (const FormatCase &c : FormatCases) {
        Settings.PressureUnit = c.unit;
        TextBuffer plain;
        TextBuffer fixed;
        FormatPressure(plain, c.value);
        FormatPressureFixed(fixed, c.value);
        EXPECT_EQ(std::string(plain), c.plain) << "unit " << int{c.unit} << " value " << c.value;
        EXPECT_EQ(std::string(fixed), c.fixed) << "unit " << int{c.unit} << " value " << c.value;
    }
}

// The value of one count, as the texts above place the decimal point.
TEST(PressureText, TheStepOfEachUnitIsWhatItsTextShows)
{
    // Unit 1 places two decimals, so one count is 0.01; unit 8, past the table, counts in whole
    // ones.
    const double steps[PressureUnitCount] = {1, 0.01, 0.1, 0.01, 0.1, 1, 1, 0.01};
    for (uint8_t unit = 0; unit < PressureUnitCount; ++unit) {
        Settings.PressureUnit = unit;
        EXPECT_EQ(PressureUnitStep(), steps[unit]) << "unit " << int{unit};
    }
    Settings.PressureUnit = 8;
    EXPECT_EQ(PressureUnitStep(), 1);
}

TEST(PressureText, UnitOutsideTheTablePrintsNothing)
{
    for (uint8_t unit : {8, 200, 255}) {
        Settings.PressureUnit = unit;
        // The buffer starts with stale text, so the test shows that an unknown unit clears it
        // rather than leaving it. The same buffer is then reused for the fixed form.
        TextBuffer text = "stale";
        FormatPressure(text, 1013);
        EXPECT_EQ(std::string(text), "");
        FormatPressureFixed(text, 1013);
        EXPECT_EQ(std::string(text), "");
    }
}

}  // namespace
