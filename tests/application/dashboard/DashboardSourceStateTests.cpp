/*
 * Checks two pieces of dashboard logic that reduce several optional inputs to one state by ranked
 * rules. Rows in a table hold the inputs and the expected result, and one parameterised body runs
 * once per row, so a new situation needs a row and no new code. Several rows set competing inputs
 * together to pin which rule wins. The last test pins the equality that the setup rows rely on.
 */
#include "application/dashboard/DashboardSetupState.h"
#include "application/dashboard/DashboardSourceState.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

struct SourceCase {
    // Becomes the test's name suffix through the lambda at the end of the table, so gtest needs it
    // unique in the suite and free of spaces and punctuation.
    const char* name;
    std::optional<int> value;
    bool isLoading;
    std::optional<std::string> errorMessage;
    DashboardSourceStateKind expected;
};

class DashboardSourceStateTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(DashboardSourceStateTest, FirstRuleThatAppliesWins) {
    const SourceCase& c = GetParam();
    const auto state = DashboardSourceState<int>::make(c.value, c.isLoading, c.errorMessage);
    EXPECT_EQ(state.kind(), c.expected);
    // The accessors are gated by kind: a value passed in is exposed only when the state is loaded.
    // With value 4 and isLoading true, value() must be null even though 4 was supplied.
    if (c.expected == DashboardSourceStateKind::loaded) EXPECT_EQ(*state.value(), *c.value);
    else EXPECT_EQ(state.value(), nullptr);
    if (c.expected == DashboardSourceStateKind::error) EXPECT_EQ(*state.errorMessage(), *c.errorMessage);
    else EXPECT_EQ(state.errorMessage(), nullptr);
}

// The rows fix the ranking loading, error, loaded, empty. For example, value 4 with "Failed" and
// no loading gives error, while the same 4 without a message gives loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardSourceStateTest,
    ::testing::Values(SourceCase{"LoadingWithStaleValue", 4, true, std::nullopt, DashboardSourceStateKind::loading},
                      SourceCase{"LoadingWithError", std::nullopt, true, "x", DashboardSourceStateKind::loading},
                      SourceCase{"ErrorBesideValue", 4, false, "Failed", DashboardSourceStateKind::error},
                      SourceCase{"EmptyErrorMessage", std::nullopt, false, "", DashboardSourceStateKind::error},
                      SourceCase{"Value", 4, false, std::nullopt, DashboardSourceStateKind::loaded},
                      SourceCase{"Nothing", std::nullopt, false, std::nullopt, DashboardSourceStateKind::empty}),
    [](const auto& info) { return std::string(info.param.name); });

struct SetupCase {
    const char* name;
    std::optional<std::string> hero;
    std::optional<std::filesystem::path> folder;
    std::vector<GameFormat> formats;
    std::optional<std::string> failure;
    DashboardSetupState expected;
};

class DashboardSetupStateTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(DashboardSetupStateTest, Resolves) {
    const SetupCase& c = GetParam();
    EXPECT_EQ(DashboardSetupState::resolve(c.hero, c.folder, c.formats, c.failure), c.expected);
}

// The failure is ranked first, then the hero, then the import check. A hero made only of
// whitespace counts as missing, even with a folder set. After that, either a folder or at least
// one format is enough for ready; needsImport requires both to be absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardSetupStateTest,
    ::testing::Values(
        SetupCase{"FailureBeatsMissingHero", std::nullopt, std::nullopt, {}, "Boom",
                  DashboardSetupState::analyticsFailed("Boom")},
        SetupCase{"EmptyFailureMessageStillFails", "Hero", "/hands", {GameFormat::cash}, "",
                  DashboardSetupState::analyticsFailed("")},
        SetupCase{"BlankHeroWithFolder", " \n\t ", "/hands", {}, std::nullopt, DashboardSetupState::needsHero()},
        SetupCase{"MissingHero", std::nullopt, "/hands", {GameFormat::cash}, std::nullopt,
                  DashboardSetupState::needsHero()},
        SetupCase{"NoFolderNoHands", "Hero", std::nullopt, {}, std::nullopt, DashboardSetupState::needsImport()},
        SetupCase{"NoFolderButCashHands", "Hero", std::nullopt, {GameFormat::cash}, std::nullopt,
                  DashboardSetupState::ready()},
        SetupCase{"FolderBeforeFirstImport", "Hero", "/hands", {}, std::nullopt, DashboardSetupState::ready()}),
    [](const auto& info) { return std::string(info.param.name); });

// Equality must cover the message as well as the case, otherwise a setup row would pass with the
// wrong failure text.
TEST(DashboardSetupStateEqualityTest, ComparesCaseAndMessage) {
    EXPECT_NE(DashboardSetupState::analyticsFailed("a"), DashboardSetupState::analyticsFailed("b"));
    EXPECT_EQ(DashboardSetupState::analyticsFailed("a"), DashboardSetupState::analyticsFailed("a"));
    EXPECT_EQ(DashboardSetupState::ready(), DashboardSetupState::ready());
    EXPECT_NE(DashboardSetupState::analyticsFailed(""), DashboardSetupState::ready());
    EXPECT_NE(DashboardSetupState::analyticsFailed(""), DashboardSetupState::needsHero());
}

} // namespace
} // namespace oxa
