#include "host/service_code.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "firmware/measure/settings.h"
#include "tests/support/recording_panel.h"

namespace {

class ServiceCodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        unsetenv(ServiceCodeVariable);
    }
    void TearDown() override { unsetenv(ServiceCodeVariable); }

    std::ostringstream errors;
};

TEST_F(ServiceCodeTest, ExactlyFourDigitsAreACode)
{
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
        EXPECT_EQ(ParseServiceCode(c.text), c.code) << "'" << c.text << "'";
    }
}

TEST_F(ServiceCodeTest, AWellFormedCodeBecomesTheOverride)
{
    ConfigureServiceCode("0420", "--service-code", errors);
    EXPECT_EQ(ServiceOverrideCode.Configured, 1);
    EXPECT_EQ(ServiceOverrideCode.Code, 420u);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(ServiceCodeTest, AMalformedCodeIsReportedOnceWithoutItsTextAndChangesNothing)
{
    ConfigureServiceCode("7391", "first", errors);
    ConfigureServiceCode("73915", "--service-code", errors);
    EXPECT_EQ(ServiceOverrideCode.Configured, 1);
    EXPECT_EQ(ServiceOverrideCode.Code, 7391u) << "the earlier code stands";

    const std::string report = errors.str();
    EXPECT_NE(report.find("--service-code"), std::string::npos) << report;
    EXPECT_EQ(report.find("7391"), std::string::npos) << "the text may be a mistyped code";
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

TEST_F(ServiceCodeTest, TheEnvironmentGivesTheCodeWhenSetAndNotEmpty)
{
    LoadServiceCodeFromEnvironment(errors);
    EXPECT_EQ(ServiceOverrideCode.Configured, 0) << "unset: no override code";

    setenv(ServiceCodeVariable, "", 1);
    LoadServiceCodeFromEnvironment(errors);
    EXPECT_EQ(ServiceOverrideCode.Configured, 0) << "empty: no override code";
    EXPECT_EQ(errors.str(), "");

    setenv(ServiceCodeVariable, "12x4", 1);
    LoadServiceCodeFromEnvironment(errors);
    EXPECT_EQ(ServiceOverrideCode.Configured, 0) << "malformed: ignored";
    EXPECT_NE(errors.str().find(ServiceCodeVariable), std::string::npos) << errors.str();

    setenv(ServiceCodeVariable, "2468", 1);
    LoadServiceCodeFromEnvironment(errors);
    EXPECT_EQ(ServiceOverrideCode.Configured, 1);
    EXPECT_EQ(ServiceOverrideCode.Code, 2468u);
}

}  // namespace
