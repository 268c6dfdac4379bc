/*
 * Checks which telemetry event comes out of the track functions on a reporter. A table pairs each
 * call with the descriptor it should produce; the main test replays the call on a new recording
 * reporter, reads back what was tracked and compares it field by field. The same tracked
 * descriptor then goes to the catalogue, so a row passes only when the track function, the table
 * and the catalogue agree. Rows share no state, so their order is free and a new one can go
 * anywhere. Two further tests cover what the table can't express: a hero change that must stay
 * silent, and the no-op reporter.
 */
#include "application/telemetry/TelemetryCatalog.h"
#include "application/telemetry/TelemetryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::RecordingTelemetryReporter;
using N = TelemetryEventName;
using Track = std::function<void(TelemetryReporting&)>;

// Shorthand for the payload values in the table. The one-letter helpers name the scalar kind
// explicitly, so a row says whether a value travels as text, as a number or as a flag instead of
// leaving it to overload resolution. Text is taken by value and moved on, which lets rows pass
// plain literals.
TelemetryScalar s(std::string text) { return TelemetryScalar::string(std::move(text)); }
// The 64-bit parameter widens the plain int literals in the rows, so counts and durations such as
// 1250 reach the scalar as int64_t.
TelemetryScalar i(int64_t number) { return TelemetryScalar::integer(number); }
TelemetryScalar b(bool flag) { return TelemetryScalar::boolean(flag); }

// Builds the expected descriptor for an event in the public scope. The payload comes before the
// request ID here, the reverse of publicEvent, because many rows have a payload and few have an
// ID; the defaults then let a row stop early. For example, pub(N::authSubmit, {{"mode",
// s("sign_in")}}) leaves the ID as an empty optional. The rows that use it cover the app becoming
// active or terminating, the sign-in attempts, and failed session restores or refreshes.
TelemetryEventDescriptor pub(N name, TelemetryPayload payload = {}, std::optional<std::string> requestID = {}) {
    return TelemetryEventDescriptor::publicEvent(name, std::move(requestID), std::move(payload));
}
// Same argument order and defaults as pub, but for the authenticated scope. Choosing between the
// two helpers is part of the expectation, since the scope is compared as well: a session that has
// been authenticated and a sign-out both belong here, while a failed session refresh is public.
TelemetryEventDescriptor auth(N name, TelemetryPayload payload = {}, std::optional<std::string> requestID = {}) {
    return TelemetryEventDescriptor::authenticatedEvent(name, std::move(requestID), std::move(payload));
}

// One case of the table. The call is stored as a function and not run while the table is being
// built, so each one can be given its own reporter later.
struct TrackRow {
    // Label shown in failure output, and not used for any lookup. Rows set it from string
    // literals, which live for the whole program, so keeping the bare pointer is fine; a pointer
    // into a temporary string would dangle by the time the test reads it.
    const char* call;
    // The rows fill this with generic lambdas. Because the function type passes a
    // TelemetryReporting&, that is what their auto& parameter becomes, so the calls are made
    // through the interface and not through the recording class. A function declared only on the
    // recorder would not compile in a row.
    Track track;
    // Holds the full descriptor, including the request ID as a field of its own. Rows that have an
    // ID state it twice, once under "request_id" in the payload and once as the last helper
    // argument, because the track functions are expected to put it in both places.
    TelemetryEventDescriptor expected;
};

// Every track function, with the one descriptor it must hand to `track`.
std::vector<TrackRow> rows() {
    using C = TelemetrySetupContext;
    using Lesson = AcademyLessonTelemetryEvent;
    using Onboarding = OnboardingTelemetryEvent;
    // Argument values are chosen to expose mix-ups. The scanCompleted row passes 1 to 8 for its
    // eight counts, so swapping any two changes the payload: scanned_files has to be 1 and
    // rejected_hands 8. The bare rows pass empty optionals and expect the key to be left out, not
    // sent with an empty value. Enum values are spelled out as raw text and not computed from the
    // enum, so a changed spelling shows up here; most are in snake case, but the persona
    // "callingStation" is not. The initializer list is copied into the vector, so a row has to
    // stay copyable.
    return {
        {"becameActive", [](auto& r) { r.trackAppBecameActive(); }, pub(N::appBecameActive)},
        {"terminatedCleanly", [](auto& r) { r.trackAppTerminatedCleanly(); }, pub(N::appTerminatedCleanly)},
        {"authSubmit", [](auto& r) { r.trackAuthSubmit(); }, pub(N::authSubmit, {{"mode", s("sign_in")}})},
        {"authSuccess", [](auto& r) { r.trackAuthSuccess(); }, pub(N::authSuccess, {{"mode", s("sign_in")}})},
        {"authFailure", [](auto& r) { r.trackAuthFailure("invalid_auth_state", "REQ-1"); },
         pub(N::authFailure, {{"mode", s("sign_in")}, {"error_code", s("invalid_auth_state")}, {"request_id", s("REQ-1")}},
             "REQ-1")},
        {"authFailure bare", [](auto& r) { r.trackAuthFailure({}, {}); }, pub(N::authFailure, {{"mode", s("sign_in")}})},
        {"restoreFailed", [](auto& r) { r.trackSessionRestoreFailed("network", "REQ-2"); },
         pub(N::sessionRestoreFailed, {{"error_code", s("network")}, {"request_id", s("REQ-2")}}, "REQ-2")},
        {"restoreFailed bare", [](auto& r) { r.trackSessionRestoreFailed({}, {}); }, pub(N::sessionRestoreFailed)},
        {"refreshFailed id only", [](auto& r) { r.trackSessionRefreshFailed({}, "REQ-3"); },
         pub(N::sessionRefreshFailed, {{"request_id", s("REQ-3")}}, "REQ-3")},
        {"authenticated", [](auto& r) { r.trackSessionAuthenticated(SessionAuthenticationOrigin::profileRefresh); },
         auth(N::sessionAuthenticated, {{"origin", s("profile_refresh")}})},
        {"signedOut", [](auto& r) { r.trackSignedOut(); }, auth(N::signedOut)},
        {"onboardingStarted", [](auto& r) { r.trackOnboardingStarted(); }, auth(N::onboardingStarted)},
        {"stepViewed", [](auto& r) { r.trackOnboardingStepViewed(OnboardingTelemetryStep::importData); },
         auth(N::onboardingStepViewed, {{"step", s("import_data")}})},
        {"stepCompleted", [](auto& r) { r.trackOnboardingStepCompleted(OnboardingTelemetryStep::hero); },
         auth(N::onboardingStepCompleted, {{"step", s("hero")}})},
        {"deferred", [](auto& r) { r.trackOnboardingDeferred(OnboardingTelemetryStep::privacy); },
         auth(N::onboardingDeferred, {{"step", s("privacy")}})},
        {"intentSelected", [](auto& r) { r.trackOnboardingIntentSelected("learn"); },
         auth(N::onboardingIntentSelected, {{"intent", s("learn")}})},
        {"onboarding story", [](auto& r) { r.trackOnboarding({Onboarding::StoryViewed{2}}); },
         auth(N::onboardingStoryViewed, {{"page_index", i(2)}})},
        {"onboarding answered", [](auto& r) { r.trackOnboarding({Onboarding::StatedProfileAnswered{OnboardingProfileField::tone}}); },
         auth(N::statedProfileAnswered, {{"field", s("tone")}})},
        {"onboarding finished 3", [](auto& r) { r.trackOnboarding({Onboarding::StatedProfileFinished{3}}); },
         auth(N::statedProfileCompleted, {{"answered_count", i(3)}})},
        {"onboarding finished 0", [](auto& r) { r.trackOnboarding({Onboarding::StatedProfileFinished{0}}); },
         auth(N::statedProfileDeferred)},
        {"onboarding comparison",
         [](auto& r) { r.trackOnboarding({Onboarding::StatedProfileComparisonShown{StatedProfileComparisonOutcome::insufficientData}}); },
         auth(N::statedProfileComparisonShown, {{"outcome", s("insufficient_data")}})},
        {"onboarding completed", [](auto& r) { r.trackOnboarding({Onboarding::Completed{OnboardingIntent::importHands}}); },
         auth(N::onboardingCompleted, {{"step", s("import_hands")}})},
        {"onboarding started", [](auto& r) { r.trackOnboarding({Onboarding::Started{}}); }, auth(N::onboardingStarted)},
        {"onboarding viewed", [](auto& r) { r.trackOnboarding({Onboarding::StepViewed{OnboardingTelemetryStep::importData}}); },
         auth(N::onboardingStepViewed, {{"step", s("import_data")}})},
        {"onboarding step done", [](auto& r) { r.trackOnboarding({Onboarding::StepCompleted{OnboardingTelemetryStep::hero}}); },
         auth(N::onboardingStepCompleted, {{"step", s("hero")}})},
        {"onboarding deferred", [](auto& r) { r.trackOnboarding({Onboarding::Deferred{OnboardingTelemetryStep::intro}}); },
         auth(N::onboardingDeferred, {{"step", s("intro")}})},
        {"onboarding completed learn", [](auto& r) { r.trackOnboarding({Onboarding::Completed{OnboardingIntent::learn}}); },
         auth(N::onboardingCompleted, {{"step", s("learn")}})},
        {"onboarding finished 5", [](auto& r) { r.trackOnboarding({Onboarding::StatedProfileFinished{5}}); },
         auth(N::statedProfileCompleted, {{"answered_count", i(5)}})},
        {"onboarding match",
         [](auto& r) { r.trackOnboarding({Onboarding::StatedProfileComparisonShown{StatedProfileComparisonOutcome::match}}); },
         auth(N::statedProfileComparisonShown, {{"outcome", s("match")}})},
        {"onboarding mismatch",
         [](auto& r) { r.trackOnboarding({Onboarding::StatedProfileComparisonShown{StatedProfileComparisonOutcome::mismatch}}); },
         auth(N::statedProfileComparisonShown, {{"outcome", s("mismatch")}})},
        {"onboarding intent", [](auto& r) { r.trackOnboarding({Onboarding::IntentSelected{OnboardingIntent::learn}}); },
         auth(N::onboardingIntentSelected, {{"intent", s("learn")}})},
        {"dreamStarted", [](auto& r) { r.trackMemoryDreamStarted(MemoryDreamTrigger::idleFallback); },
         auth(N::memoryDreamStarted, {{"trigger", s("idle_fallback")}})},
        {"dreamCompleted", [](auto& r) { r.trackMemoryDreamCompleted(MemoryDreamTrigger::postImport, {5, 2, 1, 1, 1, true}); },
         auth(N::memoryDreamCompleted, {{"trigger", s("post_import")},
                                        {"proposed", i(5)},
                                        {"added", i(2)},
                                        {"updated", i(1)},
                                        {"confirmed", i(1)},
                                        {"skipped", i(1)}})},
        {"tabOpened", [](auto& r) { r.trackTabOpened(AppTab::play); }, auth(N::tabOpened, {{"tab", s("play")}})},
        {"heroSet", [](auto& r) { r.trackHeroChange(C::onboarding, std::nullopt, "Alice"); },
         auth(N::heroSet, {{"context", s("onboarding")}})},
        {"heroChanged", [](auto& r) { r.trackHeroChange(C::settings, "Alice", "Bob"); },
         auth(N::heroChanged, {{"context", s("settings")}})},
        {"heroCleared by blanks", [](auto& r) { r.trackHeroChange(C::settings, "Alice", " \n "); },
         auth(N::heroCleared, {{"context", s("settings")}})},
        {"folderPicker", [](auto& r) { r.trackHandHistoryDirectoryPickerOpened(C::settings); },
         auth(N::handHistoryDirectoryPickerOpened, {{"context", s("settings")}})},
        {"folderSelected", [](auto& r) { r.trackHandHistoryDirectorySelected(C::onboarding); },
         auth(N::handHistoryDirectorySelected, {{"context", s("onboarding")}})},
        {"folderCancelled", [](auto& r) { r.trackHandHistoryDirectorySelectionCancelled(C::onboarding); },
         auth(N::handHistoryDirectorySelectionCancelled, {{"context", s("onboarding")}})},
        {"filePicker", [](auto& r) { r.trackImportFilePickerOpened(C::settings); },
         auth(N::importFilePickerOpened, {{"context", s("settings")}})},
        {"fileSelected", [](auto& r) { r.trackImportFileSelected(C::settings); },
         auth(N::importFileSelected, {{"context", s("settings")}})},
        {"fileCancelled", [](auto& r) { r.trackImportFileSelectionCancelled(C::onboarding); },
         auth(N::importFileSelectionCancelled, {{"context", s("onboarding")}})},
        {"scanStarted", [](auto& r) { r.trackImportScanStarted(ImportTelemetrySource::autoWatch); },
         auth(N::importScanStarted, {{"source", s("auto_watch")}})},
        {"scanBlocked", [](auto& r) { r.trackImportScanBlocked(ImportTelemetrySource::directory, TelemetryImportBlockReason::noMatchingHero); },
         auth(N::importScanBlocked, {{"source", s("directory")}, {"reason", s("no_matching_hero")}})},
        {"scanCompleted", [](auto& r) { r.trackImportScanCompleted(ImportTelemetrySource::singleFile, 1, 2, 3, 4, 5, 6, 7, 8); },
         auth(N::importScanCompleted, {{"source", s("single_file")},
                                       {"scanned_files", i(1)},
                                       {"imported_files", i(2)},
                                       {"hands_imported", i(3)},
                                       {"duplicates_skipped", i(4)},
                                       {"failed_files", i(5)},
                                       {"skipped_files", i(6)},
                                       {"unchanged_files", i(7)},
                                       {"rejected_hands", i(8)}})},
        {"scanFailed", [](auto& r) { r.trackImportScanFailed(ImportTelemetrySource::autoLaunch, "disk_full", "REQ-4"); },
         auth(N::importScanFailed, {{"source", s("auto_launch")}, {"error_code", s("disk_full")}, {"request_id", s("REQ-4")}},
              "REQ-4")},
        {"scanFailed bare", [](auto& r) { r.trackImportScanFailed(ImportTelemetrySource::directory, {}, {}); },
         auth(N::importScanFailed, {{"source", s("directory")}})},
        {"settingChanged flag",
         [](auto& r) { r.trackSettingChanged(TelemetrySettingCategory::privacy, TelemetrySettingKey::usageAnalyticsEnabled, b(false)); },
         auth(N::settingChanged, {{"category", s("privacy")}, {"setting_key", s("usage_analytics_enabled")}, {"value", b(false)}})},
        {"settingChanged label",
         [](auto& r) { r.trackSettingChanged(TelemetrySettingCategory::oxa, TelemetrySettingKey::oxaQuickVoiceShortcut, s("push_to_talk")); },
         auth(N::settingChanged, {{"category", s("oxa")}, {"setting_key", s("oxa_quick_voice_shortcut")}, {"value", s("push_to_talk")}})},
        {"leakOpened", [](auto& r) { r.trackLeakOpened("cash.preflop.open_too_wide"); },
         auth(N::leakOpened, {{"leak_id", s("cash.preflop.open_too_wide")}})},
        {"drillStarted", [](auto& r) { r.trackDrillStarted("leak-1"); }, auth(N::drillStarted, {{"leak_id", s("leak-1")}})},
        {"drillCompleted", [](auto& r) { r.trackDrillCompleted("leak-1", 80); },
         auth(N::drillCompleted, {{"leak_id", s("leak-1")}, {"accuracy_pct", i(80)}})},
        {"drillAbandoned", [](auto& r) { r.trackDrillAbandoned("leak-1", 3, 10); },
         auth(N::drillAbandoned, {{"leak_id", s("leak-1")}, {"answered_count", i(3)}, {"total_count", i(10)}})},
        {"lesson started", [](auto& r) { r.trackAcademyLesson({Lesson::Started{"l1", AcademyLessonEntrySource::leakDeepDive}}); },
         auth(N::academyLessonStarted, {{"lesson_id", s("l1")}, {"source", s("leak_deep_dive")}})},
        {"lesson resumed", [](auto& r) { r.trackAcademyLesson({Lesson::Resumed{"l1", AcademyLessonEntrySource::home, 2, "check"}}); },
         auth(N::academyLessonResumed, {{"lesson_id", s("l1")}, {"source", s("home")}, {"answered_count", i(2)}, {"step_kind", s("check")}})},
        {"lesson step with id", [](auto& r) { r.trackAcademyLesson({Lesson::StepViewed{"l1", "s2", "explain"}}); },
         auth(N::academyLessonStepViewed, {{"lesson_id", s("l1")}, {"step_id", s("s2")}, {"step_kind", s("explain")}})},
        {"lesson step without id", [](auto& r) { r.trackAcademyLesson({Lesson::StepViewed{"l1", std::nullopt, "complete"}}); },
         auth(N::academyLessonStepViewed, {{"lesson_id", s("l1")}, {"step_kind", s("complete")}})},
        {"lesson completed", [](auto& r) { r.trackAcademyLesson({Lesson::Completed{"l1", 4, 3}}); },
         auth(N::academyLessonCompleted, {{"lesson_id", s("l1")}, {"answered_count", i(4)}, {"correct_count", i(3)}})},
        {"check retried", [](auto& r) { r.trackAcademyLesson({Lesson::CheckRetried{"l1", "c1", 1}}); },
         auth(N::academyCheckRetried, {{"lesson_id", s("l1")}, {"check_id", s("c1")}, {"answered_count", i(1)}})},
        {"lesson abandoned", [](auto& r) { r.trackAcademyLesson({Lesson::Abandoned{"l1", 1, "explain"}}); },
         auth(N::academyLessonAbandoned, {{"lesson_id", s("l1")}, {"answered_count", i(1)}, {"step_kind", s("explain")}})},
        {"play started bare", [](auto& r) { r.trackPlaySessionStarted(PlayPersona::rock, std::nullopt); },
         auth(N::playSessionStarted, {{"persona", s("rock")}})},
        {"play started focused", [](auto& r) { r.trackPlaySessionStarted(PlayPersona::callingStation, "leak-2"); },
         auth(N::playSessionStarted, {{"persona", s("callingStation")}, {"focus_leak_id", s("leak-2")}})},
        {"play hand", [](auto& r) { r.trackPlayHandCompleted(PlayPersona::maniac, "leak-2", 7, "bot", true); },
         auth(N::playHandCompleted, {{"persona", s("maniac")},
                                     {"focus_leak_id", s("leak-2")},
                                     {"hand_number", i(7)},
                                     {"outcome", s("bot")},
                                     {"reached_showdown", b(true)}})},
        {"play ended", [](auto& r) { r.trackPlaySessionEnded(PlayPersona::rock, std::nullopt, 12, false); },
         auth(N::playSessionEnded, {{"persona", s("rock")}, {"completed_hands", i(12)}, {"abandoned_hand", b(false)}})},
        {"help", [](auto& r) { r.trackHelpOpened("importing-hands"); }, auth(N::helpOpened, {{"topic_id", s("importing-hands")}})},
        {"message", [](auto& r) { r.trackOxaMessageSent(OxaTurnKind::pushToTalk, OxaParticipationState::live); },
         auth(N::oxaMessageSent, {{"kind", s("push_to_talk")}, {"participation", s("live")}})},
        {"reply", [](auto& r) { r.trackOxaReplyReceived(OxaParticipationState::listen, 1250, std::nullopt); },
         auth(N::oxaReplyReceived, {{"participation", s("listen")}, {"duration_ms", i(1250)}})},
        {"reply dropped", [](auto& r) { r.trackOxaReplyReceived(OxaParticipationState::silent, 90, "dropped"); },
         auth(N::oxaReplyReceived, {{"participation", s("silent")}, {"duration_ms", i(90)}, {"error_code", s("dropped")}})},
        {"command", [](auto& r) { r.trackOxaCommandPerformed("open_route", true, OxaTelemetryCommandOrigin::oxa); },
         auth(N::oxaCommandPerformed, {{"command", s("open_route")}, {"succeeded", b(true)}, {"origin", s("oxa")}})},
        {"highlight", [](auto& r) { r.trackOxaHighlightShown(2); }, auth(N::oxaHighlightShown, {{"count", i(2)}})},
        {"participation",
         [](auto& r) { r.trackOxaParticipationChanged(OxaParticipationState::live, OxaParticipationState::listen, OxaParticipationChangeTrigger::scopeReset); },
         auth(N::oxaParticipationChanged, {{"from", s("live")}, {"to", s("listen")}, {"trigger", s("scope_reset")}})},
        {"liveStarted", [](auto& r) { r.trackOxaLiveStarted(); }, auth(N::oxaLiveStarted)},
        {"liveEnded", [](auto& r) { r.trackOxaLiveEnded("budget", 300); },
         auth(N::oxaLiveEnded, {{"reason", s("budget")}, {"seconds", i(300)}})},
        {"proactive", [](auto& r) { r.trackOxaProactiveShown("retest_ready"); },
         auth(N::oxaProactiveShown, {{"trigger", s("retest_ready")}})},
    };
}

// Walks the whole table in one test. The loop keeps the vector returned by rows() alive until it
// ends, so the reference to the current row stays valid throughout the body.
TEST(TelemetryTrackFunctions, EachTracksOneDescriptorThatTheCatalogueAccepts) {
    for (const auto& row : rows()) {
        // Adds the row's label to any failure reported in this iteration. Without it the messages
        // would show the differing values but not which call produced them, as all rows share the
        // same assertion lines.
        SCOPED_TRACE(row.call);
        // A new recorder for each row keeps earlier events out of the count below and makes the
        // first entry the one this row tracked.
        RecordingTelemetryReporter reporter;
        row.track(reporter);
        // This has to be a fatal assertion, because reading front() from an empty vector is
        // undefined. It also rejects a function that tracks twice. The price is that a wrong count
        // ends the whole test, so later rows do not run; the checks below are non-fatal and let
        // the loop carry on.
        ASSERT_EQ(reporter.tracked.size(), 1u);
        const auto& tracked = reporter.tracked.front();
        EXPECT_EQ(tracked.scope, row.expected.scope);
        // The name can depend on the argument and not just on the function called.
        // StatedProfileFinished{3} has to give statedProfileCompleted with an answered_count of 3,
        // while StatedProfileFinished{0} has to give statedProfileDeferred with no payload. The
        // reverse also occurs: trackOnboardingStarted() and trackOnboarding with Started{} must
        // lead to the same event.
        EXPECT_EQ(tracked.eventName, row.expected.eventName);
        // Compared apart from the payload, since a function could fill in "request_id" there and
        // still leave this field empty. In the "refreshFailed id only" row the error code is
        // absent but "REQ-3" is still expected here.
        EXPECT_EQ(tracked.requestID, row.expected.requestID);
        // The payload is compared as a whole, so the table also pins down what is left out. The
        // dreamCompleted row passes {5, 2, 1, 1, 1, true} and expects five counts but no key for
        // the flag. The hero rows pass names such as "Alice" and expect only the context, so the
        // names themselves stay out of telemetry.
        EXPECT_EQ(tracked.payload, row.expected.payload);
        // Checks the descriptor that was really tracked, not the expected one. This catches an
        // event whose track function and table row were changed together while the catalogue's
        // rules were not.
        EXPECT_TRUE(TelemetryCatalog::acceptsDescriptor(tracked));
    }
}

// Pins the rule that both names are trimmed before they are compared and that a blank name counts
// as no name. "Alice" against "  Alice\n" is the same name, and a missing name against "   " or ""
// is still no name, so none of these pairs is a change. The table rows cover the other side:
// nothing to "Alice" is a set, "Alice" to "Bob" a change, and "Alice" to " \n " a clear.
TEST(TelemetryTrackFunctions, HeroChangeTracksNothingWhenTheTrimmedNamesAgree) {
    const struct {
        std::optional<std::string> previous;
        std::optional<std::string> next;
    } cases[] = {{"Alice", "  Alice\n"}, {std::nullopt, std::nullopt}, {std::nullopt, "   "}, {"", std::nullopt}};
    for (const auto& c : cases) {
        RecordingTelemetryReporter reporter;
        reporter.trackHeroChange(TelemetrySetupContext::settings, c.previous, c.next);
        EXPECT_TRUE(reporter.tracked.empty()) << c.previous.value_or("<none>") << " → " << c.next.value_or("<none>");
    }
}

// Has no expectations of its own: it passes when tracking, flushing and delivering all finish
// without throwing.
TEST(TelemetryTrackFunctions, NoopReporterAcceptsEverythingAndKeepsNothing) {
    auto& reporter = NoopTelemetryReporter::shared();
    reporter.trackAuthFailure("code", "REQ");
    reporter.flush();
    testing::run(reporter.deliverPending("account", "token"));
}

} // namespace
} // namespace oxa
