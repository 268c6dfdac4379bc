#pragma once

#include "application/academy/AcademyLessonTelemetryEvent.h"
#include "application/coach/contract/OxaParticipationChangeTrigger.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/channel/OxaTurnKind.h"
#include "application/memory/MemoryDreamOutcome.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "application/navigation/AppTab.h"
#include "application/onboarding/OnboardingTelemetryEvent.h"
#include "application/practice/PlayPersona.h"
#include "application/telemetry/ImportTelemetrySource.h"
#include "application/telemetry/OxaTelemetryCommandOrigin.h"
#include "application/telemetry/TelemetryEventDescriptor.h"
#include "application/telemetry/TelemetryImportBlockReason.h"
#include "application/telemetry/TelemetrySettingCategory.h"
#include "application/telemetry/TelemetrySettingKey.h"
#include "application/telemetry/TelemetrySetupContext.h"
#include "domain/account/SessionAuthenticationOrigin.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// The one port through which the application reports usage; used on the main thread.
//
// Screens and services never build events by hand: they call the typed track functions below,
// which choose the event and its scope, fill its properties as the catalogue declares them, and
// hand one descriptor to `track`. They work over every implementation of the port.
class TelemetryReporting {
public:
    virtual ~TelemetryReporting() = default;

    virtual void track(const TelemetryEventDescriptor& descriptor) = 0;
    // Asks for delivery of what is queued; returns at once.
    virtual void flush() = 0;
    // Hands the queued events of an account whose sign-in has ended to the service, once;
    // returns when that is done.
    virtual QCoro::Task<void> deliverPending(std::string accountID, std::optional<std::string> accessToken) = 0;

    // Shared building blocks.
    void trackEvent(TelemetryEventName name, TelemetryEventScope scope);
    void trackWithProperty(TelemetryEventName name, const std::string& property, std::string text);
    void trackSetupEvent(TelemetrySetupContext context, TelemetryEventName name);
    // A public event with "error_code" and "request_id", each only when given; the request id
    // is also the descriptor's.
    void trackErrorEvent(TelemetryEventName name, std::optional<std::string> errorCode,
                         std::optional<std::string> requestID);

    void trackAppBecameActive();
    void trackAppTerminatedCleanly();
    void trackAuthSubmit();
    void trackAuthSuccess();
    void trackAuthFailure(std::optional<std::string> errorCode, std::optional<std::string> requestID);
    void trackSessionRestoreFailed(std::optional<std::string> errorCode, std::optional<std::string> requestID);
    void trackSessionRefreshFailed(std::optional<std::string> errorCode, std::optional<std::string> requestID);
    void trackSessionAuthenticated(SessionAuthenticationOrigin origin);
    void trackSignedOut();

    void trackOnboardingStarted();
    void trackOnboardingStepViewed(OnboardingTelemetryStep step);
    void trackOnboardingStepCompleted(OnboardingTelemetryStep step);
    void trackOnboardingDeferred(OnboardingTelemetryStep step);
    // Callers pass a raw value of OnboardingIntent.
    void trackOnboardingIntentSelected(std::string intent);
    void trackOnboarding(const OnboardingTelemetryEvent& event);

    void trackMemoryDreamStarted(MemoryDreamTrigger trigger);
    void trackMemoryDreamCompleted(MemoryDreamTrigger trigger, const MemoryDreamOutcome& outcome);
    void trackTabOpened(AppTab tab);

    // "hero_set", "hero_changed" or "hero_cleared" by the trimmed names, or nothing when they
    // are the same.
    void trackHeroChange(TelemetrySetupContext context, const std::optional<std::string>& previousHeroName,
                         const std::optional<std::string>& newHeroName);
    void trackHandHistoryDirectoryPickerOpened(TelemetrySetupContext context);
    void trackHandHistoryDirectorySelected(TelemetrySetupContext context);
    void trackHandHistoryDirectorySelectionCancelled(TelemetrySetupContext context);
    void trackImportFilePickerOpened(TelemetrySetupContext context);
    void trackImportFileSelected(TelemetrySetupContext context);
    void trackImportFileSelectionCancelled(TelemetrySetupContext context);

    void trackImportScanStarted(ImportTelemetrySource source);
    void trackImportScanBlocked(ImportTelemetrySource source, TelemetryImportBlockReason reason);
    void trackImportScanCompleted(ImportTelemetrySource source, int64_t scannedFiles, int64_t importedFiles,
                                  int64_t handsImported, int64_t duplicatesSkipped, int64_t failedFiles,
                                  int64_t skippedFiles, int64_t unchangedFiles, int64_t rejectedHands);
    void trackImportScanFailed(ImportTelemetrySource source, std::optional<std::string> errorCode,
                               std::optional<std::string> requestID);

    void trackSettingChanged(TelemetrySettingCategory category, TelemetrySettingKey key, TelemetryScalar value);

    void trackLeakOpened(std::string leakID);
    void trackDrillStarted(std::string leakID);
    void trackDrillCompleted(std::string leakID, int64_t accuracyPercent);
    void trackDrillAbandoned(std::string leakID, int64_t answeredCount, int64_t totalCount);
    void trackAcademyLesson(const AcademyLessonTelemetryEvent& event);

    void trackPlaySessionStarted(PlayPersona persona, std::optional<std::string> focusLeakID);
    // Callers pass a raw value of HUHandWinner as the outcome.
    void trackPlayHandCompleted(PlayPersona persona, std::optional<std::string> focusLeakID, int64_t handNumber,
                                std::string outcome, bool reachedShowdown);
    void trackPlaySessionEnded(PlayPersona persona, std::optional<std::string> focusLeakID, int64_t completedHands,
                               bool abandonedHand);
    void trackHelpOpened(std::string topicID);

    void trackOxaMessageSent(OxaTurnKind kind, OxaParticipationState participation);
    void trackOxaReplyReceived(OxaParticipationState participation, int64_t durationMilliseconds,
                               std::optional<std::string> errorCode);
    void trackOxaCommandPerformed(std::string command, bool succeeded, OxaTelemetryCommandOrigin origin);
    void trackOxaHighlightShown(int64_t count);
    void trackOxaParticipationChanged(OxaParticipationState from, OxaParticipationState to,
                                      OxaParticipationChangeTrigger trigger);
    void trackOxaLiveStarted();
    void trackOxaLiveEnded(std::string reason, int64_t seconds);
    // Callers pass a raw value of the proactive moment's trigger.
    void trackOxaProactiveShown(std::string trigger);

private:
    void trackAuthenticated(TelemetryEventName name, TelemetryPayload payload);
};

// Stands in wherever no reporter is given: accepts every call and does nothing.
class NoopTelemetryReporter final : public TelemetryReporting {
public:
    void track(const TelemetryEventDescriptor&) override {}
    void flush() override {}
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }

    // The one instance every component without a reporter shares.
    static NoopTelemetryReporter& shared();
};

} // namespace oxa
