#pragma once

#include "application/academy/AcademyLessonPersonalization.h"
#include "application/academy/AcademyLessonScreenPhase.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/command/CommandChoice.h"
#include "application/navigation/AppRoute.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class OxaAssistantControls;
struct GuidedReviewSession;

// The open Academy lesson.
struct LessonActivityState {
    std::string attemptID; // lesson commands carry it as "activityID"
    std::string lessonID;
    std::optional<std::string> stepID; // step-scoped lesson commands carry it as "stepID"
    AcademyLessonScreenPhase phase = AcademyLessonScreenPhase::teach;
    bool hasHint = false;
    bool isHintRevealed = false;
    std::vector<CommandChoice> choices; // the open check's choices, as select_lesson_choice offers them
    bool collectsChoices = false;       // several choices are collected, then submitted
    bool canSubmit = false;
    bool hasNextLesson = false;
    AcademyLessonPersonalization personalization = AcademyLessonPersonalization::deliveryOnly;

    friend bool operator==(const LessonActivityState&, const LessonActivityState&) = default;
};

// The open drill.
struct DrillActivityState {
    enum class Phase { question, feedback, summary };

    std::string attemptID; // drill commands carry it as "activityID"
    std::string leakID;
    std::optional<std::string> stepID; // the current spot
    Phase phase = Phase::question;
    bool isPaused = false;
    bool hasHint = false;
    bool isHintRevealed = false;
    std::vector<CommandChoice> choices; // each id a poker choice's raw value

    friend bool operator==(const DrillActivityState&, const DrillActivityState&) = default;
};

// "question", "feedback", "summary".
std::string_view rawValue(DrillActivityState::Phase phase);
std::optional<DrillActivityState::Phase> drillActivityPhaseFromRaw(std::string_view raw);

// The open hand replay.
struct ReplayActivityState {
    std::string activityID;
    std::string handID;
    int64_t step = 0; // counted from 0
    int64_t lastStep = 0;
    bool isPlaying = false;

    friend bool operator==(const ReplayActivityState&, const ReplayActivityState&) = default;
};

// The open practice session.
struct PlayActivityState {
    std::string sessionID; // practice commands carry it as "activityID"
    bool isHandComplete = false;
    std::vector<CommandChoice> choices; // the legal actions, each id a poker choice's raw value

    friend bool operator==(const PlayActivityState&, const PlayActivityState&) = default;
};

// The open guided review.
struct GuidedReviewActivityState {
    std::string sessionID; // guided review commands carry it as "activityID"
    std::string leakID;
    std::string phase; // "pause_at_decision" or "explain_actual_decision"
    int64_t evidenceIndex = 0;
    int64_t evidenceCount = 0;

    // The session's id in upper case, its leak, phase, index and number of evidence hands.
    static GuidedReviewActivityState from(const GuidedReviewSession& session);

    friend bool operator==(const GuidedReviewActivityState&, const GuidedReviewActivityState&) = default;
};

// The open session review.
struct SessionReviewActivityState {
    std::string sessionID;
    std::optional<std::string> leakID; // the leak whose evidence led to the review

    friend bool operator==(const SessionReviewActivityState&, const SessionReviewActivityState&) = default;
};

// One flat snapshot of everything that decides whether a command can run now. The command
// center builds a fresh one before every availability check, starting from these defaults.
struct AppState {
    AppRoute route = AppRoute::initial();
    bool canGoBack = false;
    bool isAdmin = false;
    bool hasHero = false;
    bool hasHandHistoryDirectory = false;
    bool isImportScanning = false;
    std::vector<CommandChoice> pokerAccountChoices;
    std::optional<std::string> selectedPokerAccountID;
    bool hasAnalysis = false;
    std::vector<std::string> leakIDs;
    std::vector<CommandChoice> leakChoices;
    std::optional<std::string> deepDiveLeakID;
    std::vector<std::string> deepDiveSessionIDs;
    bool hasDeepDiveReviewHand = false;
    int64_t deepDiveEvidenceCount = 0;
    std::optional<LessonActivityState> lesson;
    std::optional<DrillActivityState> drill;
    std::optional<ReplayActivityState> replay;
    std::optional<PlayActivityState> play;
    std::optional<GuidedReviewActivityState> guidedReview;
    std::optional<SessionReviewActivityState> sessionReview;
    bool hasNextAcademyLesson = false;
    bool hasAcademyOverview = false;
    std::vector<std::string> academyChapterIDs;
    bool isSignedIn = true;
    bool hasAccountManagement = false;
    bool isLiveConversationEnabled = true;
    bool isMemoryLearningEnabled = false;
    bool hasMemories = false;
    OxaParticipationState participation = OxaParticipationState::silent;
    bool isMuted = false;
    bool isSpeaking = false;
    bool isAssistantAvailable = false;

    // The id of the activity the current route shows: the review, drill, replay, lesson or
    // practice session whose record is present; none for every other screen (a guided review
    // has no screen of its own).
    std::optional<std::string> routeActivityID() const;
    // Copies the coach's participation, mute and speaking readings; the coach counts as
    // available unless the controls are the no-op ones.
    void applyAssistantControls(const OxaAssistantControls& controls);

    friend bool operator==(const AppState&, const AppState&) = default;
};

} // namespace oxa
