#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Every usage event the application records. The declaration order is the catalogue's order
// (its rendered module lists the events in it); each case is the lowerCamelCase form of its
// snake_case raw value.
enum class TelemetryEventName {
    appOpened,
    appBecameActive,
    appTerminatedCleanly,
    appStartupTimed,
    authSubmit,
    authSuccess,
    authFailure,
    sessionRestoreFailed,
    sessionRefreshFailed,
    sessionAuthenticated,
    signedOut,
    onboardingStarted,
    onboardingStepViewed,
    onboardingStepCompleted,
    onboardingDeferred,
    onboardingCompleted,
    onboardingStoryViewed,
    onboardingIntentSelected,
    statedProfileAnswered,
    statedProfileCompleted,
    statedProfileDeferred,
    statedProfileComparisonShown,
    memoryDreamStarted,
    memoryDreamCompleted,
    tabOpened,
    heroSet,
    heroChanged,
    heroCleared,
    handHistoryDirectoryPickerOpened,
    handHistoryDirectorySelected,
    handHistoryDirectorySelectionCancelled,
    importFilePickerOpened,
    importFileSelected,
    importFileSelectionCancelled,
    importScanStarted,
    importScanBlocked,
    importScanCompleted,
    importScanFailed,
    settingChanged,
    leakOpened,
    drillStarted,
    drillCompleted,
    drillAbandoned,
    academyLessonStarted,
    academyLessonResumed,
    academyLessonStepViewed,
    academyCheckRetried,
    academyLessonAbandoned,
    academyLessonCompleted,
    playSessionStarted,
    playHandCompleted,
    playSessionEnded,
    helpOpened,
    oxaMessageSent,
    oxaReplyReceived,
    oxaCommandPerformed,
    oxaHighlightShown,
    oxaParticipationChanged,
    oxaLiveStarted,
    oxaLiveEnded,
    oxaProactiveShown
};

inline constexpr std::size_t telemetryEventNameCount = 61;

// Every event in declaration order.
const std::array<TelemetryEventName, telemetryEventNameCount>& allTelemetryEventNames();

// "app_opened", ...; matched exactly.
std::string_view rawValue(TelemetryEventName name);
std::optional<TelemetryEventName> telemetryEventNameFromRaw(std::string_view raw);

// One JSON string holding the raw value; any other string fails to decode.
void to_json(Json& json, const TelemetryEventName& name);
void from_json(const Json& json, TelemetryEventName& name);

} // namespace oxa
