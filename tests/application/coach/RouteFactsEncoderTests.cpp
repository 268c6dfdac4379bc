/*
 * Pins down how typed facts records become JSON fields and which record a route selects.
 * Hand-built records go through the encoder's entry points, and the tests compare the resulting
 * key sets, a few values and one exact JSON text. Routing is checked with a recording source that
 * logs each operation it is asked for, so a case sees the chosen kind and also the order of calls
 * that led to it. The helpers at the top supply sample records and unwrap nested objects for the
 * key comparisons.
 */
#include "application/coach/perception/RouteFactsEncoder.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace oxa {
namespace {

// Reduces an object to its key names, so a comparison ignores values and order but fails on an
// extra key as well as on one that is gone. It looks at one level; nested objects need a call of
// their own.
std::set<std::string> encoderKeysOf(const OxaJSONValue::Object& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object) keys.insert(key);
    return keys;
}

// The key must be present and hold an object, because the result is dereferenced without a check.
// The returned reference points into the object passed in, so callers keep that object in a local
// for as long as they use the result.
const OxaJSONValue::Object& encoderObjectAt(const OxaJSONValue::Object& object, const std::string& key) {
    return *object.at(key).objectValue();
}

// The pressure is the one field a caller varies; passing nullopt makes its key disappear from the
// output. The frequency 40.5 and the sample size 120 give the number test a fractional value and a
// whole one.
LeakSummaryFacts encoderSummaryFacts(std::optional<double> pressure) {
    return {"cbet_ip_too_often", "C-bet too often", "recurring", "train", 40.5, 120, pressure};
}

// Sets neither the pots nor the board, and leaves the seat's cards and its folded, all-in and
// acting flags at their defaults. The drill test still expects keys for them, so it also shows
// that default values are written.
VisibleTableFacts encoderFullTable() {
    VisibleTableFacts table;
    table.street = "flop";
    table.format = "cash";
    table.toCall = 2;
    table.heroSeat = 1;
    table.dealerSeat = 2;
    table.actingSeat = 1;
    table.smallBlind = 0.5;
    table.bigBlind = 1;
    VisibleTableFacts::Seat seat;
    seat.seat = 1;
    seat.name = "Hero";
    seat.position = "BTN";
    seat.stack = 100;
    seat.bet = 2;
    seat.lastAction = "raise";
    table.seats = {seat};
    return table;
}

TEST(RouteFactsEncoderTests, FieldNamesBecomeSnakeCaseByTheWordRule) {
    // Each pair is a field name and its expected key. A run of capitals is one word, so leakID
    // gives leak_id, but the last capital of a run belongs to the lower-case letters after it:
    // BBPer splits into bb and per. In Per100 the digits stay with their word, while in aBC1d the
    // break falls before the digit. Names already in snake case pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"leakID", "leak_id"},
        {"pressureBBPer100", "pressure_bb_per100"},
        {"heroUsername", "hero_username"},
        {"isAdmin", "is_admin"},
        {"hasHandHistoryDirectory", "has_hand_history_directory"},
        {"summaryAccuracyPercent", "summary_accuracy_percent"},
        {"allIn", "all_in"},
        {"toCall", "to_call"},
        {"step", "step"},
        {"handID", "hand_id"},
        {"sourceLeakID", "source_leak_id"},
        {"decisionPointIndex", "decision_point_index"},
        // A capital run holding a digit stays one word up to the capital that starts a word.
        {"aBC1d", "a_bc_1d"},
        {"already_snake", "already_snake"},
    };
    for (const auto& [field, key] : cases) EXPECT_EQ(RouteFactsEncoder::snakeCaseKey(field), key) << field;
}

// Key sets are compared in full for nearly all records, so adding, renaming or dropping a field in
// one of them has to be matched here. Optional fields without a value lose their key; empty lists,
// zeros and false flags keep theirs.
TEST(RouteFactsEncoderTests, EveryRecordWritesThePartKeysAtEveryDepth) {
    using Keys = std::set<std::string>;
    // The base set has no pressure key; the variant below adds it. Both are reused for summaries
    // nested in the dashboard record.
    const Keys summaryKeys{"leak_id", "name", "status", "primary_action", "frequency_percent", "sample_size"};
    Keys summaryWithPressure = summaryKeys;
    summaryWithPressure.insert("pressure_bb_per100");

    // The kind comes from the argument and not from the record's type, which is why a leak summary
    // can be encoded as dashboardHome here. This entry point adds the kind key to the fields.
    const auto summaryFields = RouteFactsEncoder::fields(encoderSummaryFacts(std::nullopt), OxaFactsKind::dashboardHome);
    Keys expected = summaryKeys;
    expected.insert("kind");
    EXPECT_EQ(encoderKeysOf(summaryFields), expected) << "no pressure: the six keys and the kind";

    // The priority leak has a pressure of 3.2 and the other leak has none, so the two nested
    // summaries must differ by one key. That shows the rule for absent values is applied inside
    // nested records and list elements too.
    DashboardHomeFacts dashboard{"ready", "cash", 10, 2, 3, encoderSummaryFacts(3.2), {encoderSummaryFacts(std::nullopt)}, "Ranges",
                                 -12.5};
    const auto home = RouteFactsEncoder::snapshotFacts(dashboard, OxaFactsKind::dashboardHome).fields();
    EXPECT_EQ(encoderKeysOf(home), (Keys{"setup_state", "format", "imported_hands", "imported_sessions", "active_leak_count",
                                  "priority_leak", "other_leaks", "next_lesson", "net_result"}));
    EXPECT_EQ(encoderKeysOf(encoderObjectAt(home, "priority_leak")), summaryWithPressure);
    EXPECT_EQ(encoderKeysOf(*home.at("other_leaks").arrayValue()->front().objectValue()), summaryKeys);

    // The counterpart with nothing optional filled in: format, priority_leak, next_lesson and
    // net_result must vanish, while the three zero counts stay.
    const DashboardHomeFacts bare{"needs_hero", std::nullopt, 0, 0, 0, std::nullopt, {}, std::nullopt, std::nullopt};
    const auto bareFields = RouteFactsEncoder::snapshotFacts(bare, OxaFactsKind::dashboardHome).fields();
    EXPECT_EQ(encoderKeysOf(bareFields),
              (Keys{"setup_state", "imported_hands", "imported_sessions", "active_leak_count", "other_leaks"}));
    // An empty list is not treated like an absent value: its key stays and holds an empty array.
    EXPECT_EQ(bareFields.at("other_leaks"), OxaJSONValue(OxaJSONValue::Array{}));
    // An absent value has to be left out altogether; writing its key with a null would fail here.
    for (const auto& [key, value] : bareFields) EXPECT_FALSE(value.isNull()) << key;

    // The optional fields all hold values here, so their keys must appear. The single dimension
    // gives the list an element whose keys can be inspected below.
    PlayerProfileFacts profile{"cash", "populated", 400, "evolving", "TAG", "Tight", {{"range_width", "Range", 1, 2, 0.5}},
                               {"A"}, {"B"}, {"C"}};
    const auto profileFields = RouteFactsEncoder::snapshotFacts(profile, OxaFactsKind::playerProfile).fields();
    EXPECT_EQ(encoderKeysOf(profileFields), (Keys{"format", "state", "hands_analyzed", "maturity", "style_title",
                                           "style_summary", "dimensions", "strengths", "improved", "still_needs_work"}));
    EXPECT_EQ(encoderKeysOf(*profileFields.at("dimensions").arrayValue()->front().objectValue()),
              (Keys{"id", "title", "score", "target", "confidence"}));

    // Fields not assigned below, such as the explanation, the triggers and the evidence count, are
    // still expected as keys, so their defaults must be written.
    LeakDeepDiveFacts deepDive;
    deepDive.leak = encoderSummaryFacts(1.5);
    deepDive.currentValueText = "40%";
    deepDive.targetValueText = "20%";
    deepDive.planStage = 1;
    deepDive.planGoal = "Goal";
    deepDive.remainingRetestSample = 30;
    deepDive.sessions = {{"S", "Tuesday", 100, 3, 12.5, true}};
    deepDive.mappedLessonID = "lesson";
    // Filling this in makes the guided_review key appear with a nested object, which is opened
    // further down.
    deepDive.guidedReview = GuidedReviewFacts{"G", "leak", "pause_at_decision", 0, 2, "H"};
    const auto deepFields = RouteFactsEncoder::snapshotFacts(deepDive, OxaFactsKind::leakDeepDive).fields();
    EXPECT_EQ(encoderKeysOf(deepFields),
              (Keys{"leak", "is_loaded", "current_value_text", "target_value_text", "explanation", "triggers",
                    "plan_stage", "plan_goal", "remaining_retest_sample", "evidence_hand_count", "session_count",
                    "sessions", "has_reviewable_spot", "mapped_lesson_id", "guided_review"}));
    EXPECT_EQ(encoderKeysOf(*deepFields.at("sessions").arrayValue()->front().objectValue()),
              (Keys{"session_id", "title", "hands_played", "detections", "net_result", "has_featured_hand"}));
    EXPECT_EQ(encoderKeysOf(encoderObjectAt(deepFields, "guided_review")),
              (Keys{"session_id", "leak_id", "phase", "evidence_index", "evidence_count", "current_hand_id"}));

    // The values are positional, so this line depends on the member order of the record: 100
    // hands, 2 detections, a net result of 3.5 and 4 marked hands.
    const SessionReviewFacts review{"S", "Tuesday", "leak", "Leak", 100, 2, 3.5, 4, "H"};
    EXPECT_EQ(encoderKeysOf(RouteFactsEncoder::snapshotFacts(review, OxaFactsKind::sessionReview).fields()),
              (Keys{"session_id", "title", "leak_id", "leak_name", "hands_played", "detections", "net_result",
                    "marked_hand_count", "highlighted_hand_id"}));

    // The attempt, the leak and the counters stay at their defaults but must still yield keys. The
    // table and the result are filled in because their nested objects are opened below.
    DrillFacts drill;
    drill.phase = "feedback";
    drill.street = "flop";
    drill.villainAction = "bets";
    drill.context = "context";
    drill.table = encoderFullTable();
    drill.result = DrillFacts::Result{"all_in", true, {"all_in"}, "why"};
    const auto drillFields = RouteFactsEncoder::snapshotFacts(drill, OxaFactsKind::drill).fields();
    EXPECT_EQ(encoderKeysOf(drillFields), (Keys{"attempt_id", "leak_id", "leak_name", "phase", "answered", "total", "correct",
                                         "paused", "street", "board", "villain_action", "context", "available_actions",
                                         "hint_available", "table", "result"}));
    EXPECT_EQ(encoderKeysOf(encoderObjectAt(drillFields, "result")), (Keys{"chosen", "correct", "targets", "explanation"}));
    // Refers into drillFields, which must outlive it.
    const auto& table = encoderObjectAt(drillFields, "table");
    EXPECT_EQ(encoderKeysOf(table), (Keys{"street", "format", "displayed_pot", "collected_pot", "total_pot", "to_call", "board",
                                   "hero_seat", "dealer_seat", "acting_seat", "small_blind", "big_blind", "seats"}));
    EXPECT_EQ(encoderKeysOf(*table.at("seats").arrayValue()->front().objectValue()),
              (Keys{"seat", "name", "position", "stack", "bet", "last_action", "cards", "folded", "all_in", "acting"}));

    // Just the history is set, yet the table key is expected as well, so a replay writes its table
    // even when it holds defaults.
    ReplayFacts replay;
    // The check carries no amount, so the second entry must come out with three keys where the
    // first has four.
    replay.history = {{"preflop", "Hero", "allIn", 12.5}, {"flop", "Villain", "check", std::nullopt}};
    const auto replayFields = RouteFactsEncoder::snapshotFacts(replay, OxaFactsKind::replay).fields();
    EXPECT_EQ(encoderKeysOf(replayFields),
              (Keys{"hand_id", "hand_number", "site", "stakes", "hero_position", "hero_cards", "hero_result", "step",
                    "last_step", "playing", "speed", "action_label", "paused_before_decision", "table", "history"}));
    const auto& history = *replayFields.at("history").arrayValue();
    EXPECT_EQ(encoderKeysOf(*history[0].objectValue()), (Keys{"street", "player", "action", "amount"}));
    EXPECT_EQ(encoderKeysOf(*history[1].objectValue()), (Keys{"street", "player", "action"}));
    // The snake case rule applies to keys and not to values: a seat's allIn field becomes the key
    // all_in, but the action text allIn passes through unchanged.
    EXPECT_EQ(history[0].objectValue()->at("action"), OxaJSONValue("allIn")) << "a replay keeps the action's own word";

    // The one choice and the feedback are there so that their nested keys can be checked.
    LessonFacts lesson;
    lesson.choices = {{"a", "Answer A"}};
    lesson.feedback = LessonFacts::Feedback{{"a"}, false, "why", true};
    const auto lessonFields = RouteFactsEncoder::snapshotFacts(lesson, OxaFactsKind::lesson).fields();
    EXPECT_EQ(encoderKeysOf(encoderObjectAt(lessonFields, "feedback")), (Keys{"selected", "correct", "explanation", "used_hint"}));
    EXPECT_EQ(encoderKeysOf(*lessonFields.at("choices").arrayValue()->front().objectValue()), (Keys{"id", "label"}));
    // These are presence checks and not a full comparison, so a new lesson field does not fail
    // this test.
    EXPECT_TRUE(lessonFields.contains("step_facts") && lessonFields.contains("related_leaks") &&
                lessonFields.contains("has_next_lesson"));

    // All three focus values are given, so their optional keys must appear beside the persona
    // list.
    const PlayLibraryFacts library{{{"rock", "The Rock"}}, "leak", "Leak", "rock"};
    EXPECT_EQ(encoderKeysOf(RouteFactsEncoder::snapshotFacts(library, OxaFactsKind::playLibrary).fields()),
              (Keys{"personas", "focus_leak_id", "focus_leak_name", "focus_persona_id"}));

    // Positional again, with several flags in a row; a change to the member order shifts their
    // meaning here. The comparison below looks at keys alone, so the values matter just by being
    // present.
    const SettingsFacts settings{"oxa", "Hero", true, true, false, true, 3, false, true, "standard", "1.0 (7)"};
    EXPECT_EQ(encoderKeysOf(RouteFactsEncoder::snapshotFacts(settings, OxaFactsKind::settings).fields()),
              (Keys{"section", "hero_username", "has_hand_history_directory", "live_conversation_enabled",
                    "quick_voice_hotkey_enabled", "memory_learning_enabled", "memory_count", "crash_reporting_enabled",
                    "usage_analytics_enabled", "text_size", "app_version"}));
    EXPECT_EQ(encoderKeysOf(RouteFactsEncoder::snapshotFacts(AdminFacts{true}, OxaFactsKind::admin).fields()), (Keys{"is_admin"}));
    EXPECT_EQ(encoderKeysOf(RouteFactsEncoder::snapshotFacts(OnboardingFacts{true, false, true}, OxaFactsKind::onboarding).fields()),
              (Keys{"hero_configured", "has_hand_history_directory", "has_completed_onboarding"}));
}

// Covers values where the test above covers keys: the form numbers take, where the kind is
// written, and what remains when a record holds a number JSON cannot express.
TEST(RouteFactsEncoderTests, WholeNumbersArriveAsIntegersAndAnUnwritableRecordAsItsKindAlone) {
    // The pressure of 40.0 is a double with no fraction and must arrive as an integer, while the
    // frequency 40.5 keeps its fraction.
    const auto fields = RouteFactsEncoder::fields(encoderSummaryFacts(40.0), OxaFactsKind::dashboardHome);
    EXPECT_EQ(fields.at("pressure_bb_per100"), OxaJSONValue(int64_t{40})) << "40.0 arrives as the integer 40";
    EXPECT_EQ(fields.at("frequency_percent"), OxaJSONValue(40.5));
    EXPECT_EQ(fields.at("sample_size"), OxaJSONValue(int64_t{120}));
    EXPECT_EQ(fields.at("kind"), OxaJSONValue("dashboard_home")) << "the map of fields carries the kind";

    // The same record through the other entry point: a snapshot reports its kind through its own
    // accessor, so the key must not be repeated among the fields.
    const auto snapshot = RouteFactsEncoder::snapshotFacts(encoderSummaryFacts(40.0), OxaFactsKind::dashboardHome);
    EXPECT_FALSE(snapshot.fields().contains("kind")) << "the snapshot's fields never carry the kind";

    // JSON has no form for infinity or NaN. One such number in net_result discards the whole
    // record: the setup state, the format and the counts go too, and the field map is left with
    // its kind.
    for (double unwritable : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        DashboardHomeFacts facts{"ready", "cash", 1, 1, 1, std::nullopt, {}, std::nullopt, unwritable};
        EXPECT_EQ(RouteFactsEncoder::fields(facts, OxaFactsKind::dashboardHome),
                  (OxaJSONValue::Object{{"kind", OxaJSONValue("dashboard_home")}}));
        // The snapshot for the same record has no fields at all, but it still reports the kind it
        // was asked for, so a reader can tell which record could not be written.
        const auto unwritten = RouteFactsEncoder::snapshotFacts(facts, OxaFactsKind::dashboardHome);
        EXPECT_EQ(unwritten.kind(), OxaFactsKind::dashboardHome);
        EXPECT_TRUE(unwritten.fields().empty());
    }
    // Compares exact text, so the key order, with is_admin before kind, and the absence of spaces
    // are part of the expectation.
    EXPECT_EQ(RouteFactsEncoder::jsonText(AdminFacts{false}, OxaFactsKind::admin),
              R"({"is_admin":false,"kind":"admin"})");
}

// Answers with records that say which operation was asked; the open activities are switches.
class RecordingFactsSource final : public RouteFactsSource {
public:
    // With a switch off, the matching operation returns nullopt, which is how the source reports
    // that no such activity is open.
    bool reviewOpen = false, drillOpen = false, replayOpen = false, lessonOpen = false, playOpen = false;
    // Operations in the order they were asked. It is mutable because the interface's operations
    // are const yet have to log themselves.
    mutable std::vector<std::string> asked;

    DashboardHomeFacts dashboardFacts() const override {
        asked.push_back("dashboard");
        return {"ready", "cash", 7, 1, 0, std::nullopt, {}, std::nullopt, std::nullopt};
    }
    PlayerProfileFacts playerProfileFacts() const override {
        asked.push_back("profile");
        return {std::nullopt, "empty", std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {}, {}, {}};
    }
    // The id goes into the log and into the returned record, so a case can prove that the id in
    // the route reached the source.
    LeakDeepDiveFacts leakFacts(const std::string& leakID) const override {
        asked.push_back("leak " + leakID);
        LeakDeepDiveFacts facts;
        facts.leak = encoderSummaryFacts(std::nullopt);
        facts.leak.leakID = leakID;
        return facts;
    }
    // Logs before looking at the switch, as the other optional operations do. A refused request
    // therefore still appears, and a fallback shows up as two entries, such as review followed by
    // dashboard.
    std::optional<SessionReviewFacts> sessionReviewFacts() const override {
        asked.push_back("review");
        if (!reviewOpen) return std::nullopt;
        return SessionReviewFacts{"S", "T", std::nullopt, std::nullopt, 1, 1, 0, 1, std::nullopt};
    }
    std::optional<DrillFacts> drillFacts() const override {
        asked.push_back("drill");
        if (!drillOpen) return std::nullopt;
        return DrillFacts{};
    }
    std::optional<ReplayFacts> replayFacts() const override {
        asked.push_back("replay");
        if (!replayOpen) return std::nullopt;
        return ReplayFacts{};
    }
    std::optional<LessonFacts> lessonFacts() const override {
        asked.push_back("lesson");
        if (!lessonOpen) return std::nullopt;
        LessonFacts facts;
        facts.phase = "teach";
        return facts;
    }
    // Returns the same record type as lessonFacts, and both end up with the lesson kind, so the
    // log entry is what tells the two apart in the route test.
    LessonFacts academyFacts() const override {
        asked.push_back("academy");
        LessonFacts facts;
        facts.phase = "library";
        return facts;
    }
    PlayLibraryFacts playLibraryFacts() const override {
        asked.push_back("library");
        return {{{"rock", "The Rock"}}, std::nullopt, std::nullopt, std::nullopt};
    }
    std::optional<PlaySessionFacts> playFacts() const override {
        asked.push_back("play");
        if (!playOpen) return std::nullopt;
        return PlaySessionFacts{};
    }
    // The section's raw value becomes part of the entry, so the privacy section is logged as
    // "settings privacy".
    SettingsFacts settingsFacts(SettingsSection section) const override {
        asked.push_back("settings " + std::string(rawValue(section)));
        SettingsFacts facts;
        facts.section = std::string(rawValue(section));
        return facts;
    }
    // Returns a bare flag and not a record; the encoder has to wrap it, which the last check of
    // the route test confirms.
    bool isAdmin() const override {
        asked.push_back("admin");
        return true;
    }
    OnboardingFacts onboardingFacts() const override {
        asked.push_back("onboarding");
        return {};
    }
};

// The overlay is considered first, then the detail, then the tab when the detail is none. Each
// case fixes both the resulting kind and the exact sequence of operations asked.
TEST(RouteFactsEncoderTests, TheRouteChoosesTheRecordAndItsKind) {
    using Detail = AppRoute::Detail;
    // Builds a route with no overlay unless one is given, so most cases name just a tab and a
    // detail.
    const auto route = [](AppTab tab, Detail detail, std::optional<AppRoute::Overlay> overlay = std::nullopt) {
        AppRoute value;
        value.tab = tab;
        value.detail = std::move(detail);
        value.overlay = std::move(overlay);
        return value;
    };
    // The asked list must match entirely, so an extra request to the source fails a case even when
    // the kind is right.
    struct Case {
        std::string name;
        AppRoute route;
        bool activityOpen;
        OxaFactsKind kind;
        std::vector<std::string> asked;
    };
    // A closed review, drill or replay falls back to the dashboard, while a closed lesson or
    // practice session falls back to the play library, even for the lesson on the Academy tab.
    // With no detail, the academy and admin tabs have records of their own and the other four tabs
    // use the dashboard: the play tab without a detail gives dashboardHome, not the library.
    const std::vector<Case> cases{
        {"onboarding wins over every detail", route(AppTab::dashboard, Detail::drill("A"), AppRoute::Overlay::onboarding()),
         true, OxaFactsKind::onboarding, {"onboarding"}},
        {"the help centre follows the detail",
         route(AppTab::dashboard, Detail::drill("A"), AppRoute::Overlay::helpCenter("topic")), true, OxaFactsKind::drill,
         {"drill"}},
        {"a deep dive passes its leak id", route(AppTab::dashboard, Detail::leakDeepDive("limp_too_often")), false,
         OxaFactsKind::leakDeepDive, {"leak limp_too_often"}},
        {"an open review", route(AppTab::dashboard, Detail::review("S")), true, OxaFactsKind::sessionReview, {"review"}},
        {"no review open", route(AppTab::dashboard, Detail::review("S")), false, OxaFactsKind::dashboardHome,
         {"review", "dashboard"}},
        {"no drill open", route(AppTab::dashboard, Detail::drill("A")), false, OxaFactsKind::dashboardHome,
         {"drill", "dashboard"}},
        {"an open replay", route(AppTab::dashboard, Detail::replay("H", 3)), true, OxaFactsKind::replay, {"replay"}},
        {"no replay open", route(AppTab::dashboard, Detail::replay("H", 3)), false, OxaFactsKind::dashboardHome,
         {"replay", "dashboard"}},
        {"an open lesson", route(AppTab::academy, Detail::lesson("L", "s")), true, OxaFactsKind::lesson, {"lesson"}},
        {"no lesson open", route(AppTab::academy, Detail::lesson("L", "s")), false, OxaFactsKind::playLibrary,
         {"lesson", "library"}},
        {"an open practice session", route(AppTab::play, Detail::playSession("P")), true, OxaFactsKind::playSession,
         {"play"}},
        {"no practice open", route(AppTab::play, Detail::playSession("P")), false, OxaFactsKind::playLibrary,
         {"play", "library"}},
        {"settings pass their section", route(AppTab::settings, Detail::settings(SettingsSection::privacy)), false,
         OxaFactsKind::settings, {"settings privacy"}},
        {"home", route(AppTab::dashboard, Detail::home()), false, OxaFactsKind::dashboardHome, {"dashboard"}},
        {"profile", route(AppTab::profile, Detail::playerProfile()), false, OxaFactsKind::playerProfile, {"profile"}},
        {"play library", route(AppTab::play, Detail::playLibrary()), false, OxaFactsKind::playLibrary, {"library"}},
        {"none on the Academy tab", route(AppTab::academy, Detail::none()), false, OxaFactsKind::lesson, {"academy"}},
        {"none on the admin tab", route(AppTab::admin, Detail::none()), false, OxaFactsKind::admin, {"admin"}},
        {"none on the play tab", route(AppTab::play, Detail::none()), false, OxaFactsKind::dashboardHome, {"dashboard"}},
        {"none on the dashboard tab", route(AppTab::dashboard, Detail::none()), false, OxaFactsKind::dashboardHome,
         {"dashboard"}},
        {"none on the profile tab", route(AppTab::profile, Detail::none()), false, OxaFactsKind::dashboardHome,
         {"dashboard"}},
        {"none on the settings tab", route(AppTab::settings, Detail::none()), false, OxaFactsKind::dashboardHome,
         {"dashboard"}},
    };
    for (const Case& c : cases) {
        // A new source for each case, because the log would otherwise carry entries over from the
        // case before.
        RecordingFactsSource source;
        // One flag sets all five switches. In the open cases every activity is thus available, and
        // the log shows that the route, not what happens to be open, decides which one is asked.
        source.reviewOpen = source.drillOpen = source.replayOpen = source.lessonOpen = source.playOpen = c.activityOpen;
        const OxaSnapshotFacts facts = RouteFactsEncoder::routeFacts(c.route, source);
        EXPECT_EQ(facts.kind(), c.kind) << c.name;
        EXPECT_EQ(source.asked, c.asked) << c.name;
        EXPECT_FALSE(facts.fields().contains("kind")) << c.name;
    }

    // Checks a value where the cases above check kinds: the true returned by isAdmin must come out
    // as is_admin, with no other field beside it.
    RecordingFactsSource source;
    const auto admin = RouteFactsEncoder::routeFacts(route(AppTab::admin, Detail::none()), source);
    EXPECT_EQ(admin.fields(), (OxaJSONValue::Object{{"is_admin", OxaJSONValue(true)}}));
}

} // namespace
} // namespace oxa
