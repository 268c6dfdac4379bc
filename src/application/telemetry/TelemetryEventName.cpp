/*
 * Ties each usage event to its raw text through a single table, which serves the list of events,
 * the lookups in both directions and the JSON coders. Because they all read the same rows, an
 * event's spelling cannot differ between them. The table is constant, and the list of events is
 * built from it once, on first use.
 */
#include "application/telemetry/TelemetryEventName.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new event needs a case in the enum, a row here and a higher telemetryEventNameCount. The rows
// must stand in the enum's declaration order, since allTelemetryEventNames copies them as they
// come and its callers are promised that order. Each raw text must be unique, or the lookup from
// text could not tell two events apart. Changing a text also changes the JSON form, so JSON
// written with the old one no longer decodes.
constexpr raw::Table<TelemetryEventName, telemetryEventNameCount> telemetryEventNameTable{{
    {TelemetryEventName::appOpened, "app_opened"},
    {TelemetryEventName::appBecameActive, "app_became_active"},
    {TelemetryEventName::appTerminatedCleanly, "app_terminated_cleanly"},
    {TelemetryEventName::appStartupTimed, "app_startup_timed"},
    {TelemetryEventName::authSubmit, "auth_submit"},
    {TelemetryEventName::authSuccess, "auth_success"},
    {TelemetryEventName::authFailure, "auth_failure"},
    {TelemetryEventName::sessionRestoreFailed, "session_restore_failed"},
    {TelemetryEventName::sessionRefreshFailed, "session_refresh_failed"},
    {TelemetryEventName::sessionAuthenticated, "session_authenticated"},
    {TelemetryEventName::signedOut, "signed_out"},
    {TelemetryEventName::onboardingStarted, "onboarding_started"},
    {TelemetryEventName::onboardingStepViewed, "onboarding_step_viewed"},
    {TelemetryEventName::onboardingStepCompleted, "onboarding_step_completed"},
    {TelemetryEventName::onboardingDeferred, "onboarding_deferred"},
    {TelemetryEventName::onboardingCompleted, "onboarding_completed"},
    {TelemetryEventName::onboardingStoryViewed, "onboarding_story_viewed"},
    {TelemetryEventName::onboardingIntentSelected, "onboarding_intent_selected"},
    {TelemetryEventName::statedProfileAnswered, "stated_profile_answered"},
    {TelemetryEventName::statedProfileCompleted, "stated_profile_completed"},
    {TelemetryEventName::statedProfileDeferred, "stated_profile_deferred"},
    {TelemetryEventName::statedProfileComparisonShown, "stated_profile_comparison_shown"},
    {TelemetryEventName::memoryDreamStarted, "memory_dream_started"},
    {TelemetryEventName::memoryDreamCompleted, "memory_dream_completed"},
    {TelemetryEventName::tabOpened, "tab_opened"},
    {TelemetryEventName::heroSet, "hero_set"},
    {TelemetryEventName::heroChanged, "hero_changed"},
    {TelemetryEventName::heroCleared, "hero_cleared"},
    {TelemetryEventName::handHistoryDirectoryPickerOpened, "hand_history_directory_picker_opened"},
    {TelemetryEventName::handHistoryDirectorySelected, "hand_history_directory_selected"},
    {TelemetryEventName::handHistoryDirectorySelectionCancelled, "hand_history_directory_selection_cancelled"},
    {TelemetryEventName::importFilePickerOpened, "import_file_picker_opened"},
    {TelemetryEventName::importFileSelected, "import_file_selected"},
    {TelemetryEventName::importFileSelectionCancelled, "import_file_selection_cancelled"},
    {TelemetryEventName::importScanStarted, "import_scan_started"},
    {TelemetryEventName::importScanBlocked, "import_scan_blocked"},
    {TelemetryEventName::importScanCompleted, "import_scan_completed"},
    {TelemetryEventName::importScanFailed, "import_scan_failed"},
    {TelemetryEventName::settingChanged, "setting_changed"},
    {TelemetryEventName::leakOpened, "leak_opened"},
    {TelemetryEventName::drillStarted, "drill_started"},
    {TelemetryEventName::drillCompleted, "drill_completed"},
    {TelemetryEventName::drillAbandoned, "drill_abandoned"},
    {TelemetryEventName::academyLessonStarted, "academy_lesson_started"},
    {TelemetryEventName::academyLessonResumed, "academy_lesson_resumed"},
    {TelemetryEventName::academyLessonStepViewed, "academy_lesson_step_viewed"},
    {TelemetryEventName::academyCheckRetried, "academy_check_retried"},
    {TelemetryEventName::academyLessonAbandoned, "academy_lesson_abandoned"},
    {TelemetryEventName::academyLessonCompleted, "academy_lesson_completed"},
    {TelemetryEventName::playSessionStarted, "play_session_started"},
    {TelemetryEventName::playHandCompleted, "play_hand_completed"},
    {TelemetryEventName::playSessionEnded, "play_session_ended"},
    {TelemetryEventName::helpOpened, "help_opened"},
    {TelemetryEventName::oxaMessageSent, "oxa_message_sent"},
    {TelemetryEventName::oxaReplyReceived, "oxa_reply_received"},
    {TelemetryEventName::oxaCommandPerformed, "oxa_command_performed"},
    {TelemetryEventName::oxaHighlightShown, "oxa_highlight_shown"},
    {TelemetryEventName::oxaParticipationChanged, "oxa_participation_changed"},
    {TelemetryEventName::oxaLiveStarted, "oxa_live_started"},
    {TelemetryEventName::oxaLiveEnded, "oxa_live_ended"},
    {TelemetryEventName::oxaProactiveShown, "oxa_proactive_shown"},
}};
} // namespace

// The order of the result is that of the table's rows; the enum itself is never walked. The
// returned reference stays valid for the rest of the run, so callers may keep it without copying.
const std::array<TelemetryEventName, telemetryEventNameCount>& allTelemetryEventNames() {
    // The lambda runs only on the first call, and the language guarantees that this holds even
    // when several threads arrive together. Later calls return the finished array.
    static const auto names = [] {
        std::array<TelemetryEventName, telemetryEventNameCount> out{};
        // The array and the table are both sized by telemetryEventNameCount, so index i fits both.
        // Row 0 gives appOpened and row 60, the last, gives oxaProactiveShown.
        for (std::size_t i = 0; i < telemetryEventNameTable.size(); ++i) out[i] = telemetryEventNameTable[i].first;
        return out;
    }();
    return names;
}

std::string_view rawValue(TelemetryEventName name) { return raw::valueOf(telemetryEventNameTable, name); }
// The reverse of rawValue over the same rows: "tab_opened" gives tabOpened, while "Tab_Opened" or
// an empty text matches no row and gives none.
std::optional<TelemetryEventName> telemetryEventNameFromRaw(std::string_view raw) {
    return raw::caseOf(telemetryEventNameTable, raw);
}

// Supplies the to_json and from_json declared in the header, working from the same table as the
// lookups above.
OXA_RAW_VALUE_CODERS(TelemetryEventName, telemetryEventNameTable, "TelemetryEventName")

} // namespace oxa
