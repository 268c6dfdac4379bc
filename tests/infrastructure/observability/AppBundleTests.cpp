/*
 * Checks how JSON text becomes the version, build, release name and crash reporting settings, and
 * how a configuration document combines with built-in values. The table tests go through the
 * bundle helper, which puts parsed JSON straight into info, so their results depend on the case
 * text alone. The combining test goes through withConfiguration instead, and the last test reads
 * the file that the build tree supplies.
 */
#include "infrastructure/observability/AppBundle.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Goes round withConfiguration, so no built-in value fills a key the JSON leaves out; the {} case
// can expect "0" only because of this.
AppBundle bundle(const char* info) {
    AppBundle bundle;
    bundle.info = json::parse(info);
    return bundle;
}

TEST(AppBundle, VersionAndBuildAreTrimmedTextOrZero) {
    struct Case {
        const char* info;
        const char* version;
        const char* build;
    };
    // The number 1.4 is not text, so it gives "0" rather than "1.4", and a build of blanks alone
    // counts as missing.
    for (const Case& c : std::vector<Case>{
             {R"({"shortVersion": " 1.4.2\n", "build": "318"})", "1.4.2", "318"},
             {R"({})", "0", "0"},
             {R"({"shortVersion": 1.4, "build": "  \n"})", "0", "0"},
         }) {
        EXPECT_EQ(appVersionString(bundle(c.info)), c.version) << c.info;
        EXPECT_EQ(appBuildString(bundle(c.info)), c.build) << c.info;
    }
    EXPECT_EQ(appReleaseName(bundle(R"({"identifier": "com.oxapoker.app", "shortVersion": "1.4.2", "build": "318"})")),
              "com.oxapoker.app@1.4.2+318");
}

TEST(AppBundle, TheBuiltInValuesStandOverTheConfigurationFile) {
    const AppBundle configured =
        AppBundle::withConfiguration(json::parse(R"({"shortVersion": "9.9", "identifier": "other"})"));
    // Compared with a bundle made from an empty object rather than a literal, so a new built-in
    // version needs no edit here, while a leaked "9.9" would still show.
    EXPECT_EQ(appVersionString(configured), appVersionString(AppBundle::withConfiguration(Json::object())));
    EXPECT_TRUE(appReleaseName(configured).starts_with("com.oxapoker.app@"));
    // The three entries are the built-in ones, so adding another built-in key changes this count.
    EXPECT_EQ(AppBundle::withConfiguration(json::parse("[1]")).info.size(), 3u) << "a document that is no object adds nothing";
}

TEST(CrashReportingConfiguration, ReadsTrimmedTextsAndANumberOrDecimalText) {
    struct Case {
        const char* info;
        std::optional<std::string> connection;
        std::optional<std::string> environment;
        double rate;
    };
    // Trimming touches only the ends: " 0.5 " reads as 0.5, but "0.2 5" gives 0. Trailing
    // characters reject the whole text, so "0.25x" is 0 and not 0.25. Blank texts become nullopt,
    // not empty strings.
    for (const Case& c : std::vector<Case>{
             {R"({"crashReportingConnectionString": " https://key@crash.example.com/ingest \n",
                  "crashReportingEnvironment": "staging", "crashReportingTracesSampleRate": 0.25})",
              "https://key@crash.example.com/ingest", "staging", 0.25},
             {R"({"crashReportingConnectionString": "", "crashReportingEnvironment": " ",
                  "crashReportingTracesSampleRate": " 0.5 "})",
              std::nullopt, std::nullopt, 0.5},
             {R"({"crashReportingConnectionString": 7, "crashReportingTracesSampleRate": "often"})", std::nullopt,
              std::nullopt, 0},
             {R"({"crashReportingTracesSampleRate": ""})", std::nullopt, std::nullopt, 0},
             {R"({"crashReportingTracesSampleRate": true})", std::nullopt, std::nullopt, 0},
             {R"({"crashReportingTracesSampleRate": "\t1e-2\n"})", std::nullopt, std::nullopt, 0.01},
             {R"({"crashReportingTracesSampleRate": "0.25x"})", std::nullopt, std::nullopt, 0},
             {R"({"crashReportingTracesSampleRate": "0.2 5"})", std::nullopt, std::nullopt, 0},
             {R"({"crashReportingTracesSampleRate": 1})", std::nullopt, std::nullopt, 1},
         }) {
        const auto configuration = CrashReportingConfiguration::read(bundle(c.info));
        EXPECT_EQ(configuration.connectionString, c.connection) << c.info;
        EXPECT_EQ(configuration.environment, c.environment) << c.info;
        EXPECT_EQ(configuration.tracesSampleRate, c.rate) << c.info;
    }
}

// The build tree's file is written by CMake from its cache, whose defaults configure nothing.
TEST(AppBundle, TheBuildTreesConfigurationFileIsFoundAndReadable) {
    const auto file = appConfigurationFile();
    ASSERT_TRUE(file);
    // Only the key's presence is checked, so a build whose cache sets a value passes too.
    EXPECT_TRUE(AppBundle::main().info.contains("crashReportingConnectionString"));
}

} // namespace
} // namespace oxa
