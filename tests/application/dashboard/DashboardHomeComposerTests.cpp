/*
 * Checks how the dashboard home model is put together from a setup state and separate snapshot,
 * Academy and profile sources. A fixture owns the leak catalogue and two lookup maps, and its
 * compose helper supplies defaults so that a test states just the input it varies. A large table
 * fixes which input wins for the slots that follow the selected track, and smaller tests cover
 * priority choice, coverage, style, streak, footer and help. Slots are mostly compared through a
 * reduced row of kind, title and optional message.
 */
#include "application/dashboard/DashboardHomeComposer.h"
#include "application/dashboard/DashboardStylePresenter.h"

#include "DashboardHomeTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace oxa {
namespace {

using testing::chapterSummary;
using testing::dashboardLeak;
using testing::dashboardSnapshot;
using testing::dashboardSpec;
using testing::lessonSummary;
using Kind = UXPresentationStateKind;
using SnapshotState = DashboardSourceState<DashboardSnapshot>;
using AcademyState = DashboardSourceState<DashboardAcademySource>;
using ProfileState = DashboardSourceState<PlayerProfileReport>;

// Kind and title of a slot, enough to tell its rows apart.
struct SlotRow {
    Kind kind;
    std::string title; // empty when populated
    // Stays empty in rows that check just the kind and title.
    std::optional<std::string> message = std::nullopt;

    friend bool operator==(const SlotRow&, const SlotRow&) = default;
    // GoogleTest prints values with this operator, so a failed comparison shows the kind, title
    // and message instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const SlotRow& row) {
        return out << name(row.kind) << " \"" << row.title << "\" " << row.message.value_or("(none)");
    }
};

// Reduces a slot to a comparable row. A populated slot has no state content, so its title is
// empty. The message is dropped unless asked for, which lets a row without a message match a slot
// that has one.
template <typename V>
SlotRow row(const UXPresentationState<V>& state, bool withMessage = false) {
    const auto content = state.content();
    if (!content) return {state.kind(), ""};
    return {state.kind(), content->title, withMessage ? content->message : std::nullopt};
}

// Holds one finished lesson, "lesson.bb", and one unfinished, "lesson.cbet"; the bridge line test
// needs both. The lesson to continue keeps the Academy slot populated.
DashboardAcademySource academySource() {
    AcademyOverview overview;
    overview.chapters = {chapterSummary("basics", {lessonSummary("lesson.bb", AcademyLessonListState::done),
                                                   lessonSummary("lesson.cbet", AcademyLessonListState::next)})};
    overview.continueLesson = lessonSummary("lesson.cbet", AcademyLessonListState::next);
    return DashboardAcademySource{overview, {}};
}

// The format matters as much as the style: a report for a format other than the selected one must
// not be shown.
PlayerProfileReport profileReport(GameFormat format, PlayerStyleReadKind kind, std::string title = "Early Style Read") {
    PlayerProfileReport report;
    report.current.gameFormat = format;
    report.current.style.kind = std::move(kind);
    report.current.style.title = std::move(title);
    report.current.style.summary = "Summary of the style.";
    return report;
}

// Shared by the plain tests and, through a second base class, by the parameterized ones.
// GoogleTest creates a new fixture for each test, so entries put into the maps do not leak into
// the next one.
class DashboardHomeComposerTest : public ::testing::Test {
protected:
    // "unknown.leak" is not in this catalogue; the tests for a leak without a definition depend on
    // that.
    LeakCatalogService catalog = testing::dashboardCatalog(
        {dashboardSpec("preflop.bb_defend_vs_btn_overfold"), dashboardSpec("cbet.cbet_too_often"),
         dashboardSpec("preflop.limping_preflop")});
    std::map<std::string, HelpTooltipContent> helpTopics;
    std::map<std::string, std::string> lessonsByLeak;

    // The lookups capture this fixture and read its maps when called, so a map entry added before
    // a compose call takes effect. For the same reason the composer must not outlive the fixture.
    DashboardHomeComposer composer() const {
        return DashboardHomeComposer{
            catalog,
            [this](const HelpTopicID& topic) -> std::optional<HelpTooltipContent> {
                const auto found = helpTopics.find(topic.rawValue);
                if (found == helpTopics.end()) return std::nullopt;
                // The requested topic is attached here, so a stored entry without a topic id still
                // comes back with one.
                return HelpTooltipContent{found->second.overview, topic};
            },
            [this](std::string_view leakId) -> std::optional<std::string> {
                // The map has no lookup by string_view, so the key is copied into a string first.
                const auto found = lessonsByLeak.find(std::string(leakId));
                if (found == lessonsByLeak.end()) return std::nullopt;
                return found->second;
            }};
    }

    // The defaults describe a ready setup on the cash track with a loaded Academy and no profile.
    // The argument order differs from the composer's own compose, which takes the selected and
    // available formats first.
    DashboardHomeModel compose(const SnapshotState& snapshotState,
                               const DashboardSetupState& setup = DashboardSetupState::ready(),
                               const AcademyState& academy = AcademyState::loaded(academySource()),
                               const ProfileState& profile = ProfileState::empty(),
                               GameFormat selected = GameFormat::cash,
                               std::vector<GameFormat> available = {GameFormat::cash}) const {
        // The time is a constant that the last-scan test subtracts from, and each leak gets a
        // default workflow state.
        return composer().compose(selected, available, setup, snapshotState, academy, profile, Date{800'000'000},
                                  [](const Leak&) { return LeakWorkflowState{}; });
    }
};

// The scope-driven slots for every row of the reduction table.
struct ScopeCase {
    const char* name;
    DashboardSetupState setup;
    // A function rather than a value, so the state is built when the test body calls it.
    std::function<SnapshotState()> snapshotState;
    // The formats that have hands. With an empty snapshot this list decides between "still
    // loading" and "no hands in this track".
    std::vector<GameFormat> available;
    SlotRow priority, progress, style, streak, otherLeaks, footer;
};

// Has data for the cash track but no leaks.
DashboardSnapshot snapshotWithData() { return dashboardSnapshot({}); }

// The streak comes from the Academy, so it stays populated in the rows that are neither loading
// nor an error.
const SlotRow streakPopulated{Kind::populated, ""};

// Lists the cases that decide the track's slots. The setup state comes before the snapshot:
// missing setup or failed analytics wins even when a snapshot is loaded. After that the snapshot's
// own state, its format and its data decide. The selected format is cash in every row.
std::vector<ScopeCase> scopeCases() {
    const auto loaded = [] { return SnapshotState::loaded(snapshotWithData()); };
    const SlotRow setupProgress{Kind::empty, "Progress will appear here"};
    const SlotRow setupStyle{Kind::empty, "No style read yet"};
    const SlotRow setupLeaks{Kind::empty, "Active leaks will appear here"};
    const SlotRow importYourHands{Kind::empty, "Import your hands"};
    const SlotRow noHandsRow{Kind::empty, "No hands in this track yet"};
    const SlotRow noProgress{Kind::empty, "No progress to show yet"};
    const SlotRow noLeaks{Kind::empty, "No active leaks yet"};
    const SlotRow noImport{Kind::empty, "No import activity yet"};
    // One failure reaches all six slots: the titles differ, the message is the same.
    const auto errors = [](const std::string& message) {
        return std::vector<SlotRow>{
            {Kind::error, "Couldn’t load your priority", message},  {Kind::error, "Couldn’t load progress", message},
            {Kind::error, "Couldn’t load your style read", message}, {Kind::error, "Couldn’t load your learning streak", message},
            {Kind::error, "Couldn’t load active leaks", message},   {Kind::error, "Couldn’t load import status", message}};
    };
    const std::vector<SlotRow> loading{{Kind::loading, "Loading this track"},          {Kind::loading, "Loading progress"},
                                       {Kind::loading, "Loading your style read"},     {Kind::loading, "Loading your learning streak"},
                                       {Kind::loading, "Loading active leaks"},        {Kind::loading, "Loading import status"}};
    // The rows are taken by position: priority, progress, style, streak, other leaks, footer.
    // Every list passed in must hold six entries in that order, since the indexing does not check
    // the length.
    const auto make = [](const char* name, DashboardSetupState setup, std::function<SnapshotState()> state,
                         std::vector<GameFormat> available, std::vector<SlotRow> rows) {
        return ScopeCase{name, std::move(setup), std::move(state), std::move(available),
                         rows[0], rows[1], rows[2], rows[3], rows[4], rows[5]};
    };
    // A loaded tournament snapshot while cash is selected belongs to the wrong track, so the slots
    // must show loading instead of its figures.
    const auto otherFormat = [] { return SnapshotState::loaded(dashboardSnapshot({}, GameFormat::tournament)); };
    // The last argument says the track has no data. That must read like an empty snapshot for a
    // format without hands, not like a track in which no leak was found.
    const auto noData = [] { return SnapshotState::loaded(dashboardSnapshot({}, GameFormat::cash, false)); };
    return {
        make("NeedsHero", DashboardSetupState::needsHero(), loaded, {GameFormat::cash},
             {importYourHands, setupProgress, setupStyle, streakPopulated, setupLeaks,
              {Kind::empty, "Screen name required"}}),
        make("NeedsImport", DashboardSetupState::needsImport(), [] { return SnapshotState::empty(); }, {},
             {importYourHands, setupProgress, setupStyle, streakPopulated, setupLeaks,
              {Kind::empty, "Import folder required"}}),
        make("AnalyticsFailedBeatsSnapshot", DashboardSetupState::analyticsFailed("Analysis failed."), loaded,
             {GameFormat::cash}, errors("Analysis failed.")),
        make("SnapshotError", DashboardSetupState::ready(), [] { return SnapshotState::error("Database locked."); },
             {GameFormat::cash}, errors("Database locked.")),
        make("OtherFormatLoaded", DashboardSetupState::ready(), otherFormat, {GameFormat::cash}, loading),
        make("SnapshotLoading", DashboardSetupState::ready(), [] { return SnapshotState::loading(); },
             {GameFormat::cash}, loading),
        make("EmptyWithHandsInFormat", DashboardSetupState::ready(), [] { return SnapshotState::empty(); },
             {GameFormat::tournament, GameFormat::cash}, loading),
        make("EmptyWithoutHandsInFormat", DashboardSetupState::ready(), [] { return SnapshotState::empty(); },
             {GameFormat::tournament},
             {noHandsRow, noProgress, setupStyle, streakPopulated, noLeaks, noImport}),
        make("LoadedWithoutData", DashboardSetupState::ready(), noData, {GameFormat::cash},
             {noHandsRow, noProgress, setupStyle, streakPopulated, noLeaks, noImport}),
        make("LoadedWithDataNoLeaks", DashboardSetupState::ready(), loaded, {GameFormat::cash},
             {{Kind::empty, "No active priority leak"},
              {Kind::populated, ""},
              {Kind::forming, "Style read still forming"},
              streakPopulated,
              {Kind::empty, "No other active leaks", "OXAPoker did not find another actionable pattern in this track."},
              noImport}),
    };
}

// The fixture is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class DashboardHomeComposerScopeTest : public DashboardHomeComposerTest,
                                       public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(DashboardHomeComposerScopeTest, ScopeDrivenSlots) {
    const ScopeCase& c = GetParam();
    const SnapshotState snapshotState = c.snapshotState();
    const DashboardHomeModel model = composer().compose(GameFormat::cash, c.available, c.setup, snapshotState,
                                                        AcademyState::loaded(academySource()), ProfileState::empty(),
                                                        Date{800'000'000}, [](const Leak&) { return LeakWorkflowState{}; });
    // A message is compared where the table names one.
    const auto check = [](const auto& slot, const SlotRow& expected) {
        // With no expected message the flag is false, so both sides carry none and just the kind
        // and title are compared.
        EXPECT_EQ(row(slot, expected.message.has_value()), expected);
    };
    check(model.priorityEvidence, c.priority);
    check(model.progress, c.progress);
    check(model.style, c.style);
    check(model.streak, c.streak);
    check(model.otherActiveLeaks, c.otherLeaks);
    check(model.footer, c.footer);
    // Slots that do not follow the scope.
    EXPECT_EQ(model.academy.kind(), Kind::populated);
    // Stops the test here if the slot is not populated, as the next line reads through its value.
    ASSERT_TRUE(model.play.isPopulated());
    EXPECT_EQ(model.play.value()->personas.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DashboardHomeComposerScopeTest, ::testing::ValuesIn(scopeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The input lists tournament twice and before cash. The header must hold each format once, cash
// first, while the selected format stays tournament.
TEST_F(DashboardHomeComposerTest, HeaderListsAvailableFormatsInDeclarationOrder) {
    const auto model = compose(SnapshotState::loading(), DashboardSetupState::ready(), AcademyState::empty(),
                               ProfileState::empty(), GameFormat::tournament,
                               {GameFormat::tournament, GameFormat::cash, GameFormat::tournament});
    EXPECT_EQ(model.header, (DashboardHeaderSlotModel{"Dashboard", {{GameFormat::cash, GameFormat::tournament},
                                                                    GameFormat::tournament}}));
}

// The badge tells whether the lead leak is also the first in the plan: "Top priority leak" if so,
// "Top actionable leak" if earlier entries were passed over.
TEST_F(DashboardHomeComposerTest, FirstActionableLeakLeadsWithItsBadge) {
    const auto first = compose(SnapshotState::loaded(dashboardSnapshot(
        {dashboardLeak("preflop.bb_defend_vs_btn_overfold"), dashboardLeak("cbet.cbet_too_often")})));
    ASSERT_TRUE(first.priorityEvidence.isPopulated());
    EXPECT_EQ(first.priorityEvidence.value()->leak.leak.leakId, "preflop.bb_defend_vs_btn_overfold");
    EXPECT_EQ(first.priorityEvidence.value()->leak.priorityBadgeText, "Top priority leak");
    ASSERT_TRUE(first.otherActiveLeaks.isPopulated());
    // The lead leak is left out of the other list, so two leaks leave one row.
    ASSERT_EQ(first.otherActiveLeaks.value()->rows.size(), 1u);

    // A provisional first plan entry ranks behind the actionable second one.
    const auto second = compose(SnapshotState::loaded(dashboardSnapshot(
        {dashboardLeak("preflop.limping_preflop", 60), dashboardLeak("cbet.cbet_too_often")})));
    ASSERT_TRUE(second.priorityEvidence.isPopulated());
    EXPECT_EQ(second.priorityEvidence.value()->leak.leak.leakId, "cbet.cbet_too_often");
    EXPECT_EQ(second.priorityEvidence.value()->leak.priorityBadgeText, "Top actionable leak");
}

// The message tells this case apart from a track without leaks: the title is the same, but here
// the text says that the priority is the only active leak.
TEST_F(DashboardHomeComposerTest, OnlyLeakIsThePriority) {
    const auto model = compose(SnapshotState::loaded(dashboardSnapshot({dashboardLeak("cbet.cbet_too_often")})));
    EXPECT_EQ(row(model.otherActiveLeaks, true),
              (SlotRow{Kind::empty, "No other active leaks", "Your current priority is the only active leak in this track."}));
}

// A provisional first-ranked leak: no priority leak, a forming read, and every leak listed.
TEST_F(DashboardHomeComposerTest, ProvisionalLeaksGiveAFormingRead) {
    // The second leak has a sample of 500 but no catalogue definition, and that alone keeps it
    // from becoming the priority. The forming text therefore describes the first leak, with 60 of
    // 100 spots. As no leak was taken out as priority, the other list keeps both rows.
    const auto model = compose(SnapshotState::loaded(
        dashboardSnapshot({dashboardLeak("preflop.limping_preflop", 60), dashboardLeak("unknown.leak", 500)})));
    EXPECT_EQ(row(model.priorityEvidence, true),
              (SlotRow{Kind::forming, "Reading in progress",
                       "Name preflop.limping_preflop has 60 of 100 matching spots. OXAPoker will keep watching it as "
                       "you import more hands."}));
    ASSERT_TRUE(model.otherActiveLeaks.isPopulated());
    EXPECT_EQ(model.otherActiveLeaks.value()->rows.size(), 2u);

    // The sample kind changes the unit in the sentence from spots to hands; the figures stay the
    // same.
    const auto hands = compose(SnapshotState::loaded(dashboardSnapshot(
        {dashboardLeak("preflop.limping_preflop", 60, LeakFixState::awareness, LeakSampleKind::hands)})));
    EXPECT_EQ(hands.priorityEvidence.content()->message,
              "Name preflop.limping_preflop has 60 of 100 matching hands. OXAPoker will keep watching it as you "
              "import more hands.");
}

// Without a definition there is no name or minimum to quote, so a general sentence takes the place
// of the figures, however large the sample is.
TEST_F(DashboardHomeComposerTest, ProvisionalLeakWithoutDefinition) {
    const auto model = compose(SnapshotState::loaded(dashboardSnapshot({dashboardLeak("unknown.leak", 500)})));
    EXPECT_EQ(row(model.priorityEvidence, true),
              (SlotRow{Kind::forming, "Reading in progress",
                       "OXAPoker is keeping this pattern visible while its evidence becomes actionable."}));
}

struct CoverageCase {
    const char* name;
    GameFormat format;
    // Each pair becomes one coverage check. A check counts as reached when the sample is equal to
    // or above the minimum.
    std::vector<std::pair<int64_t, int64_t>> checks; // sample, minimum
    SlotRow expected;
};

class DashboardCoverageTest : public DashboardHomeComposerTest, public ::testing::WithParamInterface<CoverageCase> {};

// The snapshot has no leaks, so the coverage checks alone decide whether the priority slot says
// "still reading" or "nothing found".
TEST_P(DashboardCoverageTest, TournamentReadInProgress) {
    const CoverageCase& c = GetParam();
    DashboardSnapshot snapshot = dashboardSnapshot({}, c.format);
    AnalysisCoverageSnapshot coverage{c.format, {}};
    for (const auto& [sample, minimum] : c.checks) {
        AnalysisCoverageCheck check;
        check.sampleSize = sample;
        check.minSample = minimum;
        coverage.checks.push_back(check);
    }
    // Set even when there are no checks, so the "NoChecks" case tests an empty list and not an
    // absent coverage.
    snapshot.analysisCoverage = coverage;
    // The format under test is both selected and available; otherwise the slots would wait for the
    // right track.
    const auto model = compose(SnapshotState::loaded(std::move(snapshot)), DashboardSetupState::ready(),
                               AcademyState::empty(), ProfileState::empty(), c.format, {c.format});
    EXPECT_EQ(row(model.priorityEvidence, true), c.expected);
}

// The plain answer when no leak was found and coverage adds nothing to it; three of the cases
// share it.
const SlotRow noActivePriority{Kind::empty, "No active priority leak",
                               "OXAPoker did not find an actionable leak in this track. Keep importing hands so the "
                               "read stays current."};

// With 10 of 50 and 0 of 20 no check is reached, so more spots are needed. With 60 of 50 and 0 of
// 20 one is reached, and the text limits its claim to what was checked. 50 of 50 counts as
// reached, so the ordinary text returns. Cash gets that text even with 10 of 50, since coverage is
// used for tournaments alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardCoverageTest,
    ::testing::Values(
        CoverageCase{"AllBelow", GameFormat::tournament, {{10, 50}, {0, 20}},
                     {Kind::forming, "Tournament read in progress",
                      "OXAPoker has your tournament hands, but needs more matching spots before it can call a pattern "
                      "actionable."}},
        CoverageCase{"SomeReached", GameFormat::tournament, {{60, 50}, {0, 20}},
                     {Kind::forming, "Tournament read in progress",
                      "No leak stands out in the tournament situations checked so far. Some patterns still need more "
                      "matching hands; this is not a complete assessment of your tournament play."}},
        CoverageCase{"AllReached", GameFormat::tournament, {{50, 50}, {20, 20}}, noActivePriority},
        CoverageCase{"NoChecks", GameFormat::tournament, {}, noActivePriority},
        CoverageCase{"CashIgnoresCoverage", GameFormat::cash, {{10, 50}}, noActivePriority}),
    [](const auto& info) { return std::string(info.param.name); });

// The bridge line needs three things at once: a lesson linked to the leak, a loaded Academy and
// that lesson marked done. The steps below take them away one at a time.
TEST_F(DashboardHomeComposerTest, BridgeLineNamesTheChapterOfADoneLesson) {
    const auto snapshot = [] {
        return SnapshotState::loaded(dashboardSnapshot({dashboardLeak("preflop.bb_defend_vs_btn_overfold")}));
    };
    EXPECT_EQ(compose(snapshot()).priorityEvidence.value()->leak.bridgeLine, std::nullopt);

    // The next compose call sees this entry, because the lookup reads the map itself.
    lessonsByLeak["preflop.bb_defend_vs_btn_overfold"] = "lesson.bb";
    EXPECT_EQ(compose(snapshot()).priorityEvidence.value()->leak.bridgeLine,
              "You covered this in Chapter basics. Review how the same idea shows up in your hands.");
    // Without the Academy overview there is nothing to bridge to.
    EXPECT_EQ(compose(snapshot(), DashboardSetupState::ready(), AcademyState::loading()).priorityEvidence.value()->leak.bridgeLine,
              std::nullopt);

    lessonsByLeak["preflop.bb_defend_vs_btn_overfold"] = "lesson.cbet"; // exists, not done
    EXPECT_EQ(compose(snapshot()).priorityEvidence.value()->leak.bridgeLine, std::nullopt);
}

struct StyleCase {
    const char* name;
    // Called in the test body, so the profile state is built there.
    std::function<ProfileState()> profile;
    SlotRow expected;
};

class DashboardStyleSlotTest : public DashboardHomeComposerTest, public ::testing::WithParamInterface<StyleCase> {};

// The snapshot is loaded and has data, so the track no longer decides the style slot and the
// profile source does. An empty Academy shows that the two are independent.
TEST_P(DashboardStyleSlotTest, FollowsTheProfileWhileTheTrackHasData) {
    const auto model = compose(SnapshotState::loaded(dashboardSnapshot({})), DashboardSetupState::ready(),
                               AcademyState::empty(), GetParam().profile());
    EXPECT_EQ(row(model.style, true), GetParam().expected);
}

// A report for another format reads as loading, not as a missing read. Both an unfinished report
// and an empty profile read as forming, but the first takes its message from the style presenter,
// so that expectation follows the presenter's wording, while the empty profile has a fixed
// sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardStyleSlotTest,
    ::testing::Values(
        StyleCase{"OtherFormat",
                  [] { return ProfileState::loaded(profileReport(GameFormat::tournament, PlayerStyleReadKind::forming())); },
                  {Kind::loading, "Loading your style read"}},
        StyleCase{"Forming",
                  [] { return ProfileState::loaded(profileReport(GameFormat::cash, PlayerStyleReadKind::forming())); },
                  {Kind::forming, "Style read still forming",
                   DashboardStylePresenter{}.present(profileReport(GameFormat::cash, PlayerStyleReadKind::forming()))->detail}},
        StyleCase{"Read",
                  [] {
                      // The title "Mixed" is not compared, because a populated slot reduces to an
                      // empty title.
                      return ProfileState::loaded(profileReport(
                          GameFormat::cash, PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile), "Mixed"));
                  },
                  {Kind::populated, ""}},
        StyleCase{"Error", [] { return ProfileState::error("Profile unreadable."); },
                  {Kind::error, "Couldn’t load your style read", "Profile unreadable."}},
        StyleCase{"Loading", [] { return ProfileState::loading(); }, {Kind::loading, "Loading your style read"}},
        StyleCase{"Empty", [] { return ProfileState::empty(); },
                  {Kind::forming, "Style read still forming",
                   "Keep importing hands in this track while OXAPoker builds a reliable read."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the track has data, so the Academy state shows through in the streak: its error message is
// passed on, loading stays loading, and an empty Academy becomes an invitation to start.
TEST_F(DashboardHomeComposerTest, StreakFollowsTheAcademyOutsideErrorAndLoading) {
    const auto snapshot = [] { return SnapshotState::loaded(dashboardSnapshot({})); };
    EXPECT_EQ(row(compose(snapshot(), DashboardSetupState::ready(), AcademyState::error("Offline")).streak, true),
              (SlotRow{Kind::error, "Couldn’t load your learning streak", "Offline"}));
    EXPECT_EQ(row(compose(snapshot(), DashboardSetupState::ready(), AcademyState::loading()).streak, true),
              (SlotRow{Kind::loading, "Loading your learning streak"}));
    EXPECT_EQ(row(compose(snapshot(), DashboardSetupState::ready(), AcademyState::empty()).streak, true),
              (SlotRow{Kind::empty, "No learning streak yet", "Finish a lesson or drill to start one."}));
    // Setup states still show the Academy's streak.
    EXPECT_TRUE(compose(SnapshotState::empty(), DashboardSetupState::needsHero()).streak.isPopulated());
}

// Without hands the footer normally says that there is no import activity. A recorded scan time is
// enough to replace that with a real line, so a scan that found nothing is still reported.
TEST_F(DashboardHomeComposerTest, NoHandsWithALastScanShowsTheFooter) {
    DashboardSnapshot snapshot = dashboardSnapshot({}, GameFormat::cash, false);
    // 30 seconds before the time that the compose helper passes; the two constants must stay in
    // step.
    snapshot.lastScanAt = Date{800'000'000 - 30};
    const auto model = compose(SnapshotState::loaded(std::move(snapshot)));
    ASSERT_TRUE(model.footer.isPopulated());
    // Tests that a text is there, not how it is worded.
    EXPECT_TRUE(model.footer.value()->lastImportText);
}

TEST_F(DashboardHomeComposerTest, HelpContentFromTheCatalogue) {
    // With no topics the slots still render, and their help is simply absent.
    const auto withoutTopics = compose(SnapshotState::loaded(dashboardSnapshot({})));
    EXPECT_EQ(withoutTopics.help, DashboardHomeHelpContent{});
    EXPECT_FALSE(withoutTopics.progress.value()->helpContent);

    // The entries are stored without a topic id, so the ids checked below can come only from the
    // lookup that adds the requested topic.
    for (const char* topic : {"dashboard-priority-evidence", "dashboard-proof-panel", "dashboard-other-leaks",
                              "dashboard-style-summary", "dashboard-training-streak", "dashboard-progress"})
        helpTopics[topic] = HelpTooltipContent{std::string("About ") + topic, std::nullopt};
    const auto model = compose(SnapshotState::loaded(dashboardSnapshot({})));
    EXPECT_EQ(model.help.priorityEvidence,
              (HelpTooltipContent{"About dashboard-priority-evidence", HelpTopicID::dashboardPriorityEvidence}));
    EXPECT_EQ(model.help.priorityProof->topicID, HelpTopicID::dashboardProofPanel);
    EXPECT_EQ(model.help.otherActiveLeaks->topicID, HelpTopicID::dashboardOtherLeaks);
    EXPECT_EQ(model.help.style->topicID, HelpTopicID::dashboardStyleSummary);
    EXPECT_EQ(model.help.streak->topicID, HelpTopicID::dashboardTrainingStreak);
    // Progress help travels inside the progress slot, not in the shared help block, so it is
    // reached through the slot's value.
    EXPECT_EQ(model.progress.value()->helpContent->topicID, HelpTopicID::dashboardProgress);

    const Json json = model;
    // A topic id is written as its plain string, not as a nested object.
    EXPECT_EQ(json["help"]["streak"], (Json{{"overview", "About dashboard-training-streak"},
                                            {"topicID", "dashboard-training-streak"}}));
    // Every slot must have its key in the JSON.
    for (const char* key : {"header", "priorityEvidence", "academy", "play", "progress", "style", "streak",
                            "otherActiveLeaks", "footer", "help"})
        EXPECT_TRUE(json.contains(key)) << key;
}

// A composer built without its lookups still renders.
TEST_F(DashboardHomeComposerTest, UnsetLookupsCountAsEmpty) {
    // Both lookups are null here, and so is the workflow callback in the call below. Calling an
    // empty std::function throws, so compose has to test each one before using it.
    const DashboardHomeComposer bare{catalog, nullptr, nullptr};
    const auto model = bare.compose(GameFormat::cash, {GameFormat::cash}, DashboardSetupState::ready(),
                                    SnapshotState::loaded(dashboardSnapshot({dashboardLeak("cbet.cbet_too_often")})),
                                    AcademyState::loaded(academySource()), ProfileState::empty(), Date{0}, nullptr);
    // The leak still becomes the priority, since that choice rests on the catalogue and the sample
    // and not on the lookups.
    EXPECT_TRUE(model.priorityEvidence.isPopulated());
    EXPECT_EQ(model.help, DashboardHomeHelpContent{});
}

} // namespace
} // namespace oxa
