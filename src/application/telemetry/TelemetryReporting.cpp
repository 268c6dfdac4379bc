/*
 * Turns typed calls about the use of the application into event descriptors: a scope, a name, an
 * optional request id and a payload of named scalars. Most methods build their payload and hand it
 * to a small helper that settles the scope, and whatever is reported ends in track(). Application
 * activity, sign-in attempts and failed session restores or refreshes are public; the other events
 * are authenticated. The methods keep no state between calls, so an order of events is up to the
 * caller.
 */
#include "application/telemetry/TelemetryReporting.h"

#include "application/telemetry/AuthTelemetryMode.h"
#include "domain/identity/HeroNames.h"
#include "support/Overloaded.h"

namespace oxa {

namespace {

using N = TelemetryEventName;

// Takes a value of any type that has a rawValue overload. The text is copied into a string of its
// own, so the payload does not refer to the table behind it.
TelemetryScalar rawScalar(auto value) { return TelemetryScalar::string(std::string(rawValue(value))); }
TelemetryScalar textScalar(std::string value) { return TelemetryScalar::string(std::move(value)); }
TelemetryScalar integer(int64_t value) { return TelemetryScalar::integer(value); }
TelemetryScalar flag(bool value) { return TelemetryScalar::boolean(value); }

// Shared by the submit, success and failure events of a sign-in, so that they carry the same mode.
TelemetryPayload signInMode() { return {{"mode", rawScalar(AuthTelemetryMode::signIn)}}; }

// The error properties, each only when given.
TelemetryPayload errorPayload(std::optional<std::string> errorCode, const std::optional<std::string>& requestID) {
    // The error code is moved out of its parameter, while the request id is only copied, because
    // the callers still move it into the descriptor afterwards.
    TelemetryPayload payload;
    if (errorCode) payload.emplace("error_code", textScalar(std::move(*errorCode)));
    if (requestID) payload.emplace("request_id", textScalar(*requestID));
    return payload;
}

// Common part of the play events. Without a focus leak the key is left out and not sent as an
// empty text.
TelemetryPayload playPayload(PlayPersona persona, std::optional<std::string> focusLeakID) {
    TelemetryPayload payload{{"persona", rawScalar(persona)}};
    if (focusLeakID) payload.emplace("focus_leak_id", textScalar(std::move(*focusLeakID)));
    return payload;
}

} // namespace

// For events without properties: no request id and an empty payload. The scope is the caller's
// choice.
void TelemetryReporting::trackEvent(TelemetryEventName name, TelemetryEventScope scope) {
    track({scope, name, std::nullopt, {}});
}

void TelemetryReporting::trackWithProperty(TelemetryEventName name, const std::string& property, std::string value) {
    trackAuthenticated(name, {{property, textScalar(std::move(value))}});
}

// Settles the scope as authenticated and passes no request id. An event that has one, such as a
// failed import scan, builds its descriptor itself.
void TelemetryReporting::trackAuthenticated(TelemetryEventName name, TelemetryPayload payload) {
    track(TelemetryEventDescriptor::authenticatedEvent(name, std::nullopt, std::move(payload)));
}

// The same event names serve every setup context, and the context property tells them apart.
void TelemetryReporting::trackSetupEvent(TelemetrySetupContext context, TelemetryEventName name) {
    trackAuthenticated(name, {{"context", rawScalar(context)}});
}

void TelemetryReporting::trackErrorEvent(TelemetryEventName name, std::optional<std::string> errorCode,
                                         std::optional<std::string> requestID) {
    // Has to come before the next line, which moves the request id away. The id ends up both in
    // the payload and in the descriptor.
    auto payload = errorPayload(std::move(errorCode), requestID);
    track(TelemetryEventDescriptor::publicEvent(name, std::move(requestID), std::move(payload)));
}

void TelemetryReporting::trackAppBecameActive() { trackEvent(N::appBecameActive, TelemetryEventScope::publicScope); }
void TelemetryReporting::trackAppTerminatedCleanly() {
    trackEvent(N::appTerminatedCleanly, TelemetryEventScope::publicScope);
}
void TelemetryReporting::trackAuthSubmit() {
    track(TelemetryEventDescriptor::publicEvent(N::authSubmit, std::nullopt, signInMode()));
}
void TelemetryReporting::trackAuthSuccess() {
    track(TelemetryEventDescriptor::publicEvent(N::authSuccess, std::nullopt, signInMode()));
}
void TelemetryReporting::trackAuthFailure(std::optional<std::string> errorCode, std::optional<std::string> requestID) {
    auto payload = errorPayload(std::move(errorCode), requestID);
    // merge adds only keys that are not there yet; the error properties do not use the key mode,
    // so nothing is held back.
    payload.merge(signInMode());
    track(TelemetryEventDescriptor::publicEvent(N::authFailure, std::move(requestID), std::move(payload)));
}
void TelemetryReporting::trackSessionRestoreFailed(std::optional<std::string> errorCode,
                                                   std::optional<std::string> requestID) {
    trackErrorEvent(N::sessionRestoreFailed, std::move(errorCode), std::move(requestID));
}
void TelemetryReporting::trackSessionRefreshFailed(std::optional<std::string> errorCode,
                                                   std::optional<std::string> requestID) {
    trackErrorEvent(N::sessionRefreshFailed, std::move(errorCode), std::move(requestID));
}
// Unlike trackAuthSuccess, which is public, this event belongs to an account.
void TelemetryReporting::trackSessionAuthenticated(SessionAuthenticationOrigin origin) {
    trackAuthenticated(N::sessionAuthenticated, {{"origin", rawScalar(origin)}});
}
// TelemetryPipeline::record refuses an authenticated event when there is no current account, so
// this one has to be reported while the account is still signed in.
void TelemetryReporting::trackSignedOut() { trackEvent(N::signedOut, TelemetryEventScope::authenticated); }

void TelemetryReporting::trackOnboardingStarted() {
    trackEvent(N::onboardingStarted, TelemetryEventScope::authenticated);
}
// The viewed, completed and deferred events use the same step key and the same raw values, so they
// can be matched by step.
void TelemetryReporting::trackOnboardingStepViewed(OnboardingTelemetryStep step) {
    trackAuthenticated(N::onboardingStepViewed, {{"step", rawScalar(step)}});
}
void TelemetryReporting::trackOnboardingStepCompleted(OnboardingTelemetryStep step) {
    trackAuthenticated(N::onboardingStepCompleted, {{"step", rawScalar(step)}});
}
void TelemetryReporting::trackOnboardingDeferred(OnboardingTelemetryStep step) {
    trackAuthenticated(N::onboardingDeferred, {{"step", rawScalar(step)}});
}
// The intent is sent as the caller's text, without a check against a list.
void TelemetryReporting::trackOnboardingIntentSelected(std::string intent) {
    trackAuthenticated(N::onboardingIntentSelected, {{"intent", textScalar(std::move(intent))}});
}
// The event supplies its own name and its properties as JSON values, which are converted here one
// by one. A dropped property does not hold back the event.
void TelemetryReporting::trackOnboarding(const OnboardingTelemetryEvent& event) {
    auto [name, properties] = event.telemetry();
    TelemetryPayload payload;
    // Values of another kind than text, number or flag are dropped.
    for (const auto& [property, value] : properties)
        if (auto scalar = TelemetryScalar::fromJSONValue(value)) payload.emplace(property, std::move(*scalar));
    trackAuthenticated(name, std::move(payload));
}

void TelemetryReporting::trackMemoryDreamStarted(MemoryDreamTrigger trigger) {
    trackAuthenticated(N::memoryDreamStarted, {{"trigger", rawScalar(trigger)}});
}
// Counts of zero are sent as well, so this event has the same keys each time.
void TelemetryReporting::trackMemoryDreamCompleted(MemoryDreamTrigger trigger, const MemoryDreamOutcome& outcome) {
    trackAuthenticated(N::memoryDreamCompleted, {{"trigger", rawScalar(trigger)},
                                                 {"proposed", integer(outcome.proposed)},
                                                 {"added", integer(outcome.added)},
                                                 {"updated", integer(outcome.updated)},
                                                 {"confirmed", integer(outcome.confirmed)},
                                                 {"skipped", integer(outcome.skipped)}});
}
void TelemetryReporting::trackTabOpened(AppTab tab) { trackAuthenticated(N::tabOpened, {{"tab", rawScalar(tab)}}); }

// Compares the names as nonEmptyTrimmed returns them and reports only a difference. From none to A
// gives heroSet, from A to B heroChanged, from A to none heroCleared, and from A to A nothing. The
// names themselves are not sent, only the context.
void TelemetryReporting::trackHeroChange(TelemetrySetupContext context,
                                         const std::optional<std::string>& previousHeroName,
                                         const std::optional<std::string>& newHeroName) {
    const auto previous = nonEmptyTrimmed(previousHeroName);
    const auto next = nonEmptyTrimmed(newHeroName);
    if (previous == next) return;
    // The two differ at this point, so when previous is empty, next is not, and the first case
    // needs no look at it.
    const auto name = !previous ? N::heroSet : next ? N::heroChanged : N::heroCleared;
    trackSetupEvent(context, name);
}
// The directory and file picker events carry only the context, not the path or file that was
// chosen.
void TelemetryReporting::trackHandHistoryDirectoryPickerOpened(TelemetrySetupContext context) {
    trackSetupEvent(context, N::handHistoryDirectoryPickerOpened);
}
void TelemetryReporting::trackHandHistoryDirectorySelected(TelemetrySetupContext context) {
    trackSetupEvent(context, N::handHistoryDirectorySelected);
}
void TelemetryReporting::trackHandHistoryDirectorySelectionCancelled(TelemetrySetupContext context) {
    trackSetupEvent(context, N::handHistoryDirectorySelectionCancelled);
}
void TelemetryReporting::trackImportFilePickerOpened(TelemetrySetupContext context) {
    trackSetupEvent(context, N::importFilePickerOpened);
}
void TelemetryReporting::trackImportFileSelected(TelemetrySetupContext context) {
    trackSetupEvent(context, N::importFileSelected);
}
void TelemetryReporting::trackImportFileSelectionCancelled(TelemetrySetupContext context) {
    trackSetupEvent(context, N::importFileSelectionCancelled);
}

void TelemetryReporting::trackImportScanStarted(ImportTelemetrySource source) {
    trackAuthenticated(N::importScanStarted, {{"source", rawScalar(source)}});
}
// Both enums go out as their raw text; noMatchingHero, for example, is sent as "no_matching_hero".
void TelemetryReporting::trackImportScanBlocked(ImportTelemetrySource source, TelemetryImportBlockReason reason) {
    trackAuthenticated(N::importScanBlocked, {{"source", rawScalar(source)}, {"reason", rawScalar(reason)}});
}
// The eight counts have the same type, so the compiler does not notice two swapped arguments.
// Callers have to keep to the order of the parameters, which is also the order of the keys below.
void TelemetryReporting::trackImportScanCompleted(ImportTelemetrySource source, int64_t scannedFiles,
                                                  int64_t importedFiles, int64_t handsImported,
                                                  int64_t duplicatesSkipped, int64_t failedFiles, int64_t skippedFiles,
                                                  int64_t unchangedFiles, int64_t rejectedHands) {
    trackAuthenticated(N::importScanCompleted, {{"source", rawScalar(source)},
                                                {"scanned_files", integer(scannedFiles)},
                                                {"imported_files", integer(importedFiles)},
                                                {"hands_imported", integer(handsImported)},
                                                {"duplicates_skipped", integer(duplicatesSkipped)},
                                                {"failed_files", integer(failedFiles)},
                                                {"skipped_files", integer(skippedFiles)},
                                                {"unchanged_files", integer(unchangedFiles)},
                                                {"rejected_hands", integer(rejectedHands)}});
}
void TelemetryReporting::trackImportScanFailed(ImportTelemetrySource source, std::optional<std::string> errorCode,
                                               std::optional<std::string> requestID) {
    // Does the work of trackErrorEvent by hand, because that helper makes public events and this
    // one is authenticated. Here too the payload is built before the request id is moved.
    auto payload = errorPayload(std::move(errorCode), requestID);
    payload.emplace("source", rawScalar(source));
    track(TelemetryEventDescriptor::authenticatedEvent(N::importScanFailed, std::move(requestID), std::move(payload)));
}

// One event serves all settings: category and key say which one changed. The value arrives as a
// finished scalar, so its kind can differ from setting to setting.
void TelemetryReporting::trackSettingChanged(TelemetrySettingCategory category, TelemetrySettingKey key,
                                             TelemetryScalar value) {
    trackAuthenticated(N::settingChanged,
                       {{"category", rawScalar(category)}, {"setting_key", rawScalar(key)}, {"value", std::move(value)}});
}

void TelemetryReporting::trackLeakOpened(std::string leakID) {
    trackWithProperty(N::leakOpened, "leak_id", std::move(leakID));
}
void TelemetryReporting::trackDrillStarted(std::string leakID) {
    trackWithProperty(N::drillStarted, "leak_id", std::move(leakID));
}
// The percentage is passed on as given, with no range check or rounding here.
void TelemetryReporting::trackDrillCompleted(std::string leakID, int64_t accuracyPercent) {
    trackAuthenticated(N::drillCompleted,
                       {{"leak_id", textScalar(std::move(leakID))}, {"accuracy_pct", integer(accuracyPercent)}});
}
// The counts are sent as they are and not as a share: 3 answers out of 10 go out as answered_count
// 3 and total_count 10.
void TelemetryReporting::trackDrillAbandoned(std::string leakID, int64_t answeredCount, int64_t totalCount) {
    trackAuthenticated(N::drillAbandoned, {{"leak_id", textScalar(std::move(leakID))},
                                           {"answered_count", integer(answeredCount)},
                                           {"total_count", integer(totalCount)}});
}
void TelemetryReporting::trackAcademyLesson(const AcademyLessonTelemetryEvent& event) {
    TelemetryPayload payload;
    // The references are not const, so that texts can be moved out of the returned properties. The
    // handlers cover text and 64-bit numbers; a flag added to the variant would convert and go out
    // as a number unless it got a handler of its own.
    for (auto& [property, value] : event.properties())
        payload.emplace(property, std::visit(Overloaded{[](std::string& s) { return textScalar(std::move(s)); },
                                                        [](int64_t n) { return integer(n); }},
                                             value));
    trackAuthenticated(event.eventName(), std::move(payload));
}

void TelemetryReporting::trackPlaySessionStarted(PlayPersona persona, std::optional<std::string> focusLeakID) {
    trackAuthenticated(N::playSessionStarted, playPayload(persona, std::move(focusLeakID)));
}
// The hand number and the outcome come from the caller; hands are not counted here.
void TelemetryReporting::trackPlayHandCompleted(PlayPersona persona, std::optional<std::string> focusLeakID,
                                                int64_t handNumber, std::string outcome, bool reachedShowdown) {
    auto payload = playPayload(persona, std::move(focusLeakID));
    payload.emplace("hand_number", integer(handNumber));
    payload.emplace("outcome", textScalar(std::move(outcome)));
    payload.emplace("reached_showdown", flag(reachedShowdown));
    trackAuthenticated(N::playHandCompleted, std::move(payload));
}
void TelemetryReporting::trackPlaySessionEnded(PlayPersona persona, std::optional<std::string> focusLeakID,
                                               int64_t completedHands, bool abandonedHand) {
    auto payload = playPayload(persona, std::move(focusLeakID));
    payload.emplace("completed_hands", integer(completedHands));
    payload.emplace("abandoned_hand", flag(abandonedHand));
    trackAuthenticated(N::playSessionEnded, std::move(payload));
}
void TelemetryReporting::trackHelpOpened(std::string topicID) {
    trackWithProperty(N::helpOpened, "topic_id", std::move(topicID));
}

// Only the kind and the participation are sent, not the text of the message.
void TelemetryReporting::trackOxaMessageSent(OxaTurnKind kind, OxaParticipationState participation) {
    trackAuthenticated(N::oxaMessageSent, {{"kind", rawScalar(kind)}, {"participation", rawScalar(participation)}});
}
void TelemetryReporting::trackOxaReplyReceived(OxaParticipationState participation, int64_t durationMilliseconds,
                                               std::optional<std::string> errorCode) {
    TelemetryPayload payload{{"participation", rawScalar(participation)}, {"duration_ms", integer(durationMilliseconds)}};
    // The key is present only when the caller gives an error code, while the duration is sent
    // either way.
    if (errorCode) payload.emplace("error_code", textScalar(std::move(*errorCode)));
    trackAuthenticated(N::oxaReplyReceived, std::move(payload));
}
// Reported for failed commands too; succeeded tells the two apart.
void TelemetryReporting::trackOxaCommandPerformed(std::string command, bool succeeded,
                                                  OxaTelemetryCommandOrigin origin) {
    trackAuthenticated(
        N::oxaCommandPerformed,
        {{"command", textScalar(std::move(command))}, {"succeeded", flag(succeeded)}, {"origin", rawScalar(origin)}});
}
// One event covers all the highlights shown together, with their number in count.
void TelemetryReporting::trackOxaHighlightShown(int64_t count) {
    trackAuthenticated(N::oxaHighlightShown, {{"count", integer(count)}});
}
// Does not compare the two states, unlike trackHeroChange, so a call with equal states is reported
// as well.
void TelemetryReporting::trackOxaParticipationChanged(OxaParticipationState from, OxaParticipationState to,
                                                      OxaParticipationChangeTrigger trigger) {
    trackAuthenticated(N::oxaParticipationChanged, {{"from", rawScalar(from)}, {"to", rawScalar(to)}, {"trigger", rawScalar(trigger)}});
}
void TelemetryReporting::trackOxaLiveStarted() { trackEvent(N::oxaLiveStarted, TelemetryEventScope::authenticated); }
void TelemetryReporting::trackOxaLiveEnded(std::string reason, int64_t seconds) {
    trackAuthenticated(N::oxaLiveEnded, {{"reason", textScalar(std::move(reason))}, {"seconds", integer(seconds)}});
}
// The trigger is free text here, whereas trackOxaParticipationChanged fills the same key from an
// enum.
void TelemetryReporting::trackOxaProactiveShown(std::string trigger) {
    trackWithProperty(N::oxaProactiveShown, "trigger", std::move(trigger));
}

// The static is built at the first call, once even with several threads, and lasts until the
// program ends. Callers share it and must not delete it.
NoopTelemetryReporter& NoopTelemetryReporter::shared() {
    static NoopTelemetryReporter reporter;
    return reporter;
}

} // namespace oxa
