/*
 * Checks how a service code is parsed and installed as the override. ParseServiceCode accepts only
 * text of exactly four ASCII digits. ConfigureServiceCode and LoadServiceCodeFromEnvironment store
 * a parsed code in ServiceOverrideCode and return an empty string on success, or a report that
 * names where the text came from. The tests expect the override to be unconfigured after SetUp,
 * even though an earlier test may have stored a code.
 */
#include "host/service_code.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "firmware/measure/settings.h"
#include "tests/support/recording_panel.h"

namespace {

class ServiceCodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment test relies on this reset: it expects Configured to be 0 before anything
        // is loaded, yet the malformed-code test leaves 7391 configured.
        ResetInstrument();
        // The variable is cleared in SetUp as well as TearDown, so a value exported by the shell
        // that runs the tests cannot change an outcome.
        unsetenv(ServiceCodeVariable);
    }
    void TearDown() override { unsetenv(ServiceCodeVariable); }
};

TEST_F(ServiceCodeTest, ExactlyFourDigitsAreACode)
{
    // Leading zeros are kept as a value ("0042" gives 42). Anything shorter or longer is refused,
    // and so is anything padded with a space, signed, holding a decimal point or letter, or
    // holding bytes other than the ASCII digits.
    const struct {
        const char *text;
        std::optional<uint32_t> code;
    } cases[] = {
        {"0000", 0u},         {"0042", 42u},         {"1234", 1234u},       {"9999", 9999u},
        {"", std::nullopt},   {"123", std::nullopt}, {"12345", std::nullopt}, {"12a4", std::nullopt},
        {" 123", std::nullopt}, {"123 ", std::nullopt}, {"-123", std::nullopt}, {"+123", std::nullopt},
        {"12.4", std::nullopt}, {"\xef\xbc\x91""234", std::nullopt},
    };
    for (const auto &c : cases) {
        // The text is printed in quotes so that the empty and space-padded cases can be told apart
        // in a failure.
        EXPECT_EQ(ParseServiceCode(c.text), c.code) << "'" << c.text << "'";
    }
}

TEST_F(ServiceCodeTest, AWellFormedCodeBecomesTheOverride)
{
    // An empty report means success; "0420" is stored as 420.
    EXPECT_EQ(ConfigureServiceCode("0420", "--service-code"), "");
    EXPECT_EQ(ServiceOverrideCode.Configured, 1);
    EXPECT_EQ(ServiceOverrideCode.Code, 420u);
}

TEST_F(ServiceCodeTest, AMalformedCodeIsReportedWithoutItsTextAndChangesNothing)
{
    // A good code is installed first so the test can show that the rejected text leaves it in
    // place.
    EXPECT_EQ(ConfigureServiceCode("7391", "first"), "");
    const std::string report = ConfigureServiceCode("73915", "--service-code");
    EXPECT_EQ(ServiceOverrideCode.Configured, 1);
    EXPECT_EQ(ServiceOverrideCode.Code, 7391u) << "the earlier code stands";

    EXPECT_EQ(report, "--service-code: the service code must be exactly four digits");
    // The rejected text "73915" contains "7391", so this check fails if the report echoes the
    // input in any form.
    EXPECT_EQ(report.find("7391"), std::string::npos) << "the text may be a mistyped code";
}

TEST_F(ServiceCodeTest, TheEnvironmentGivesTheCodeWhenSetAndNotEmpty)
{
    // An unset variable and an empty one both mean no code and no error. Only malformed text
    // produces a report, and that report is prefixed with the variable name instead of an option.
    EXPECT_EQ(LoadServiceCodeFromEnvironment(), "");
    EXPECT_EQ(ServiceOverrideCode.Configured, 0) << "unset: no override code";

    setenv(ServiceCodeVariable, "", 1);
    EXPECT_EQ(LoadServiceCodeFromEnvironment(), "");
    EXPECT_EQ(ServiceOverrideCode.Configured, 0) << "empty: no override code";

    setenv(ServiceCodeVariable, "12x4", 1);
    const std::string report = LoadServiceCodeFromEnvironment();
    EXPECT_EQ(ServiceOverrideCode.Configured, 0) << "malformed: no override code";
    EXPECT_EQ(report, std::string(ServiceCodeVariable) + ": the service code must be exactly four digits");

    setenv(ServiceCodeVariable, "2468", 1);
    EXPECT_EQ(LoadServiceCodeFromEnvironment(), "");
    EXPECT_EQ(ServiceOverrideCode.Configured, 1);
    EXPECT_EQ(ServiceOverrideCode.Code, 2468u);
}

}  // namespace
