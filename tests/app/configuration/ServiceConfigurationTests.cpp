/*
 * Checks how settings are read from a JSON object: text and numbers through the two lookup
 * functions, files through AppConfiguration::read(), and the settings built into the program
 * through main(). The lookup cases wrap one value under a single key and compare the optional that
 * comes back. A value of the wrong kind, a blank one and a missing key all give nullopt, and a
 * file that cannot be used gives an empty object.
 */
#include "app/configuration/ServiceConfiguration.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace oxa {
namespace {

// Only "Key" is present, so a lookup of "Other" in these tests is a lookup of a missing key.
AppConfiguration configurationWith(Json value) { return AppConfiguration(Json{{"Key", std::move(value)}}); }

TEST(AppConfiguration, ReadsTextSettingsTrimmedAndBlankOnesAsAbsent) {
    struct Case {
        Json value;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {" production\n", "production"},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {7, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& row : cases)
        EXPECT_EQ(appConfigurationString("Key", configurationWith(row.value)), row.expected) << row.value.dump();
    EXPECT_EQ(appConfigurationString("Other", configurationWith("x")), std::nullopt);
}

TEST(AppConfiguration, ReadsNumbersFromWholeDecimalTextOrNumbers) {
    struct Case {
        Json value;
        std::optional<double> expected;
    };
    // White space is dropped at the ends only, so " 0.25 " is a number and "0.2 5" is not. The
    // whole text has to be used up, and true does not pass as 1.
    const std::vector<Case> cases{
        {" 0.25 ", 0.25},
        {"\t1e-2\n", 0.01},
        {1, 1.0},
        {0.5, 0.5},
        {"0.25x", std::nullopt},
        {"x0.25", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"0.2 5", std::nullopt},
        {true, std::nullopt},
    };
    for (const Case& row : cases)
        EXPECT_EQ(appConfigurationDouble("Key", configurationWith(row.value)), row.expected) << row.value.dump();
    EXPECT_EQ(appConfigurationDouble("Other", configurationWith(1)), std::nullopt);
}

TEST(AppConfiguration, AFileThatIsMissingMalformedOrNotAnObjectHoldsNothing) {
    QTemporaryDir folder;
    const auto write = [&](const char* name, const char* text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is handed to read().
        std::ofstream(folder.filePath(QString::fromUtf8(name)).toStdString()) << text;
        return folder.filePath(QString::fromUtf8(name));
    };
    EXPECT_EQ(AppConfiguration::read(folder.filePath(QStringLiteral("missing.json"))).values(), Json::object());
    EXPECT_EQ(AppConfiguration::read(write("broken.json", "{\"Key\": ")).values(), Json::object());
    EXPECT_EQ(AppConfiguration::read(write("list.json", "[1, 2]")).values(), Json::object());
    // The file's value has spaces around it; the lookup on the next line trims them.
    const AppConfiguration read = AppConfiguration::read(write("good.json", "{\"Key\": \" staging \"}"));
    EXPECT_EQ(appConfigurationString("Key", read), std::optional<std::string>("staging"));
}

TEST(AppConfiguration, TheBuildCompilesItsSettingsIn) {
    const Json& values = AppConfiguration::main().values();
    // Only the presence of the keys is checked, so a build may leave their values blank.
    for (const std::string_view key :
         {AppConfiguration::crashReportingConnectionStringKey, AppConfiguration::crashReportingEnvironmentKey,
          AppConfiguration::crashReportingTracesSampleRateKey})
        EXPECT_TRUE(values.contains(std::string(key))) << key;
}

} // namespace
} // namespace oxa
