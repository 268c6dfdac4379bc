// The QML tests of the dashboard cards draw home models that the real composer made, and the
// home page those models make: this test composes them and checks that the fixture file holds
// exactly their JSON forms.
// Run it with OXA_UPDATE_FIXTURES=1 to rewrite the file after a presenter changes.

#include "TestPaths.h"

#include "app/dashboard/DashboardHomePageContent.h"
#include "application/dashboard/DashboardHomeComposer.h"

#include "application/dashboard/DashboardHomeTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace oxa {
namespace {

using SnapshotState = DashboardSourceState<DashboardSnapshot>;
using AcademyState = DashboardSourceState<DashboardAcademySource>;
using ProfileState = DashboardSourceState<PlayerProfileReport>;

const std::filesystem::path fixturePath = oxa::test::sourceDir() / "tests/qml/dashboard/cards/DashboardHomeFixtures.js";
constexpr std::string_view header =
    ".pragma library\n"
    "// Home pages as the dashboard makes them from the composer's models, in their JSON forms, and\n"
    "// the models (each page's own, its leaks without their evidence spots). Written by the\n"
    "// DashboardCardFixtures test of oxa_app_tests (OXA_UPDATE_FIXTURES=1); do not edit by hand.\n"
    "var homePages = ";

constexpr std::string_view modelsOfPages =
    "var homeModels = {};\n"
    "for (const name in homePages) homeModels[name] = homePages[name].model;\n";

// Noon, so the weekday labels of the streak are the same in every time zone that matters.
const Date now{800'020'800};

const std::vector<std::string> leakIDs = {"preflop.bb_defend_vs_btn_overfold", "cbet.cbet_too_often",
                                          "preflop.limping_preflop",           "postflop.overfolding_river",
                                          "position.too_loose_oop",            "cbet.turn_barrel_underuse"};

Uuid fixedID(int n) { return *Uuid::parse(fmt::format("00000000-0000-4000-8000-{:012d}", n)); }

// A stored cash leak whose ids do not change from run to run.
Leak leak(int n) {
    LeakEvidenceSpot spot;
    spot.handId = fixedID(100 + n);
    spot.heroActionId = fixedID(200 + n);
    return Leak(fixedID(n), std::nullopt, "Hero", GameFormat::cash, leakIDs[static_cast<std::size_t>(n)],
                LeakLifecycle::new_, LeakFixState::awareness, Date{0}, Date{0}, 0.5, LeakSeverity::medium, 1.0, 40,
                LeakTargetBounds{0, 30}, 100 + 10 * n, LeakSampleKind::opportunities, 10, LeakEvidenceSet({spot}), 0,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

// Training for one leak, a retest pending for another, review for the rest.
LeakWorkflowState fixtureWorkflow(const Leak& leak) {
    LeakWorkflowState state;
    if (leak.leakId == "cbet.cbet_too_often") {
        state.displayStatus = LeakDisplayStatus::training;
        state.primaryAction = LeakPrimaryAction::train;
    } else if (leak.leakId == "preflop.limping_preflop") {
        state.displayStatus = LeakDisplayStatus::awaitingRetest;
        state.primaryAction = LeakPrimaryAction::awaitRetest;
        state.primaryActionEnabled = false;
        state.remainingRetestSample = 40;
    } else if (leak.leakId == "postflop.overfolding_river") {
        state.displayStatus = LeakDisplayStatus::recurring;
        state.primaryAction = LeakPrimaryAction::train;
    }
    return state;
}

DashboardAcademySource academy() {
    using testing::chapterSummary;
    using testing::lessonSummary;
    AcademyOverview overview;
    overview.chapters = {chapterSummary("basics", {lessonSummary("lesson.bb", AcademyLessonListState::done),
                                                   lessonSummary("lesson.cbet", AcademyLessonListState::next)})};
    overview.continueLesson = lessonSummary("lesson.cbet", AcademyLessonListState::next);
    overview.continuationState = AcademyContinuationState::resumeActive;
    // Lessons finished today and on the two days before.
    return DashboardAcademySource{overview, {now, now.addingSeconds(-86'400), now.addingSeconds(-2 * 86'400)}};
}

PlayerProfileReport profile() {
    PlayerProfileReport report;
    report.current.gameFormat = GameFormat::cash;
    report.current.style.kind = PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile);
    report.current.style.title = "Mixed";
    report.current.style.summary = "Your ranges change from spot to spot without one clear pattern yet.";
    return report;
}

std::map<std::string, DashboardHomeModel> composeAll() {
    std::vector<LeakSpec> specs;
    for (const std::string& id : leakIDs) specs.push_back(testing::dashboardSpec(id));
    const LeakCatalogService catalog = testing::dashboardCatalog(specs);
    const DashboardHomeComposer composer{catalog, [](const HelpTopicID& topic) -> std::optional<HelpTooltipContent> {
                                             return HelpTooltipContent{"What " + topic.rawValue + " means.", topic};
                                         },
                                         [](std::string_view) -> std::optional<std::string> { return std::nullopt; }};
    const auto compose = [&](const DashboardSetupState& setup, const SnapshotState& snapshot, const AcademyState& academyState,
                             const ProfileState& profileState) {
        return composer.compose(GameFormat::cash, {GameFormat::cash}, setup, snapshot, academyState, profileState, now,
                                fixtureWorkflow);
    };

    std::vector<Leak> leaks;
    for (int n = 0; n < static_cast<int>(leakIDs.size()); ++n) leaks.push_back(leak(n));
    DashboardSnapshot populated = testing::dashboardSnapshot(leaks);
    populated.lastScanAt = Date{now.secondsSinceReferenceDate - 45 * 60};

    std::map<std::string, DashboardHomeModel> models;
    models.emplace("populated", compose(DashboardSetupState::ready(), SnapshotState::loaded(populated),
                                        AcademyState::loaded(academy()), ProfileState::loaded(profile())));
    models.emplace("loading", compose(DashboardSetupState::ready(), SnapshotState::loading(), AcademyState::loading(),
                                      ProfileState::loading()));
    models.emplace("error", compose(DashboardSetupState::ready(), SnapshotState::error("The database is locked."),
                                    AcademyState::error("The Academy service did not answer."),
                                    ProfileState::error("The profile could not be read.")));
    models.emplace("noHands",
                   compose(DashboardSetupState::ready(),
                           SnapshotState::loaded(testing::dashboardSnapshot({}, GameFormat::cash, false)),
                           AcademyState::empty(), ProfileState::empty()));
    models.emplace("needsImport", compose(DashboardSetupState::needsImport(), SnapshotState::empty(),
                                          AcademyState::empty(), ProfileState::empty()));
    return models;
}

std::string fixtureText(const std::map<std::string, DashboardHomeModel>& composed) {
    Json pages = Json::object();
    for (const auto& [name, model] : composed) pages[name] = dashboardHomePageJson(model);
    return std::string(header) + pages.dump(2) + ";\n" + std::string(modelsOfPages);
}

TEST(DashboardCardFixtures, TheQmlFixturesAreTheComposersOutput) {
    const auto models = composeAll();
    if (const char* update = std::getenv("OXA_UPDATE_FIXTURES"); update && std::string_view(update) == "1") {
        std::ofstream(fixturePath, std::ios::binary) << fixtureText(models);
    }
    std::ifstream file(fixturePath, std::ios::binary);
    ASSERT_TRUE(file) << fixturePath;
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), fixtureText(models)) << "Rewrite the fixtures with OXA_UPDATE_FIXTURES=1.";
}

} // namespace
} // namespace oxa
