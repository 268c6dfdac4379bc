#pragma once

#include "application/coach/perception/VisibleTableFacts.h"
#include "application/command/CommandChoice.h"
#include "application/practice/PlaySessionFacts.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The typed facts of each screen family the coach can see. Plain values filled by the route
// facts builders; JSON writes each field under its own name (absent optionals left out, lists
// always written), and the route facts encoder turns the names into snake case.
namespace oxa {

// One leak as a line of a list.
struct LeakSummaryFacts {
    std::string leakID;
    std::string name;
    std::string status;        // workflow status, or "unavailable" for a leak not stored
    std::string primaryAction; // "review", "train" or "await_retest"
    double frequencyPercent = 0;
    int64_t sampleSize = 0;
    std::optional<double> pressureBBPer100;

    friend bool operator==(const LeakSummaryFacts&, const LeakSummaryFacts&) = default;
};

// The home screen.
struct DashboardHomeFacts {
    std::string setupState; // "ready", "needs_hero", "needs_import" or "analytics_failed"
    std::optional<std::string> format;
    int64_t importedHands = 0;
    int64_t importedSessions = 0;
    int64_t activeLeakCount = 0;
    std::optional<LeakSummaryFacts> priorityLeak;
    std::vector<LeakSummaryFacts> otherLeaks;
    std::optional<std::string> nextLesson;
    std::optional<double> netResult;

    friend bool operator==(const DashboardHomeFacts&, const DashboardHomeFacts&) = default;
};

// The player profile screen.
struct PlayerProfileFacts {
    struct Dimension {
        std::string id;
        std::string title;
        double score = 0;
        double target = 0;
        double confidence = 0;

        friend bool operator==(const Dimension&, const Dimension&) = default;
    };

    std::optional<std::string> format;
    std::string state; // "populated" or "empty"
    std::optional<int64_t> handsAnalyzed;
    std::optional<std::string> maturity;
    std::optional<std::string> styleTitle;
    std::optional<std::string> styleSummary;
    std::vector<Dimension> dimensions;
    std::vector<std::string> strengths;
    std::vector<std::string> improved;
    std::vector<std::string> stillNeedsWork;

    friend bool operator==(const PlayerProfileFacts&, const PlayerProfileFacts&) = default;
};

// A guided review walking one leak's evidence hands.
struct GuidedReviewFacts {
    std::string sessionID;
    std::string leakID;
    std::string phase; // "pause_at_decision" or "explain_actual_decision"
    int64_t evidenceIndex = 0;
    int64_t evidenceCount = 0;
    std::optional<std::string> currentHandID;

    friend bool operator==(const GuidedReviewFacts&, const GuidedReviewFacts&) = default;
};

// The deep dive of one leak.
struct LeakDeepDiveFacts {
    struct SessionSummary {
        std::string sessionID;
        std::string title;
        int64_t handsPlayed = 0;
        int64_t detections = 0;
        double netResult = 0;
        bool hasFeaturedHand = false;

        friend bool operator==(const SessionSummary&, const SessionSummary&) = default;
    };

    LeakSummaryFacts leak;
    bool isLoaded = false;
    std::optional<std::string> currentValueText;
    std::optional<std::string> targetValueText;
    std::vector<std::string> explanation;
    std::vector<std::string> triggers;
    std::optional<int64_t> planStage;
    std::optional<std::string> planGoal;
    std::optional<int64_t> remainingRetestSample;
    int64_t evidenceHandCount = 0;
    int64_t sessionCount = 0;
    std::vector<SessionSummary> sessions;
    bool hasReviewableSpot = false;
    std::optional<std::string> mappedLessonID;
    std::optional<GuidedReviewFacts> guidedReview;

    friend bool operator==(const LeakDeepDiveFacts&, const LeakDeepDiveFacts&) = default;
};

// The review of one session.
struct SessionReviewFacts {
    std::string sessionID;
    std::string title;
    std::optional<std::string> leakID;
    std::optional<std::string> leakName;
    int64_t handsPlayed = 0;
    int64_t detections = 0;
    double netResult = 0;
    int64_t markedHandCount = 0;
    std::optional<std::string> highlightedHandID;

    friend bool operator==(const SessionReviewFacts&, const SessionReviewFacts&) = default;
};

// The open drill.
struct DrillFacts {
    struct Result {
        std::string chosen; // a choice id, or the action's raw value when it has none
        bool correct = false;
        std::vector<std::string> targets;
        std::string explanation;

        friend bool operator==(const Result&, const Result&) = default;
    };

    std::string attemptID;
    std::string leakID;
    std::string leakName;
    std::string phase; // "question", "feedback" or "summary"
    int64_t answered = 0;
    int64_t total = 0;
    int64_t correct = 0;
    bool paused = false;
    std::optional<std::string> street;
    std::vector<std::string> board;
    std::optional<std::string> villainAction;
    std::optional<std::string> context;
    std::vector<std::string> availableActions;
    bool hintAvailable = false;
    std::optional<std::string> hint;
    std::optional<int64_t> remainingSeconds;
    std::optional<int64_t> timeLimitSeconds;
    std::optional<VisibleTableFacts> table;
    std::optional<Result> result;
    std::optional<int64_t> summaryAccuracyPercent;

    friend bool operator==(const DrillFacts&, const DrillFacts&) = default;
};

// The open hand replay.
struct ReplayFacts {
    std::string handID;
    std::string handNumber;
    std::string site;
    std::string stakes;
    std::string heroPosition;
    std::vector<std::string> heroCards;
    double heroResult = 0;
    int64_t step = 0;
    int64_t lastStep = 0;
    bool playing = false;
    std::string speed; // "0.5x", "1x" or "2x"
    std::string actionLabel;
    std::optional<std::string> actingPlayer;
    std::optional<int64_t> decisionPointIndex;
    bool pausedBeforeDecision = false;
    std::optional<std::string> sourceLeakID;
    std::optional<std::string> sourceLeakName;
    VisibleTableFacts table;
    std::vector<VisibleHandActionFacts> history;
    std::optional<GuidedReviewFacts> guidedReview;

    friend bool operator==(const ReplayFacts&, const ReplayFacts&) = default;
};

// The open Academy lesson, or the Academy overview when none is open.
struct LessonFacts {
    struct Feedback {
        std::vector<std::string> selected;
        bool correct = false;
        std::string explanation;
        bool usedHint = false;

        friend bool operator==(const Feedback&, const Feedback&) = default;
    };

    std::string attemptID;
    std::string lessonID;
    std::string title;
    std::string chapter;
    std::string personalization; // "player_connected" or "delivery_only"
    std::string phase;           // "teach", "check", "feedback", "done"; "library" for the overview
    std::optional<std::string> stepID;
    int64_t stepNumber = 0;
    int64_t stepCount = 0;
    std::optional<std::string> stepLabel;
    std::optional<std::string> narration;
    std::vector<std::string> stepFacts;
    std::optional<std::string> checkKind;
    std::optional<std::string> checkPrompt;
    std::vector<CommandChoice> choices;
    std::optional<std::string> hint;
    std::optional<Feedback> feedback;
    int64_t answered = 0;
    int64_t correct = 0;
    std::optional<std::string> completionTitle;
    std::optional<std::string> completionBody;
    std::vector<std::string> recap;
    bool hasNextLesson = false;
    std::vector<std::string> relatedLeaks;
    std::optional<VisibleTableFacts> table;

    friend bool operator==(const LessonFacts&, const LessonFacts&) = default;
};

// The list of practice opponents.
struct PlayLibraryFacts {
    struct Persona {
        std::string id;
        std::string title;

        friend bool operator==(const Persona&, const Persona&) = default;
    };

    std::vector<Persona> personas;
    std::optional<std::string> focusLeakID;
    std::optional<std::string> focusLeakName;
    std::optional<std::string> focusPersonaID;

    friend bool operator==(const PlayLibraryFacts&, const PlayLibraryFacts&) = default;
};

// What the coach is told of a Settings section on screen.
struct SettingsFacts {
    std::string section; // the section's raw value, "data_import"
    std::optional<std::string> heroUsername;
    bool hasHandHistoryDirectory = false;
    bool liveConversationEnabled = false;
    bool quickVoiceHotkeyEnabled = false;
    bool memoryLearningEnabled = false;
    int64_t memoryCount = 0;
    bool crashReportingEnabled = false;
    bool usageAnalyticsEnabled = false;
    std::string textSize; // "small", "standard" or "large"
    std::string appVersion;

    friend bool operator==(const SettingsFacts&, const SettingsFacts&) = default;
};

// The admin tab.
struct AdminFacts {
    bool isAdmin = false;

    friend bool operator==(const AdminFacts&, const AdminFacts&) = default;
};

// What the coach is told while onboarding is shown.
struct OnboardingFacts {
    bool heroConfigured = false;
    bool hasHandHistoryDirectory = false;
    bool hasCompletedOnboarding = false;

    friend bool operator==(const OnboardingFacts&, const OnboardingFacts&) = default;
};

void to_json(Json& json, const LeakSummaryFacts& facts);
void to_json(Json& json, const DashboardHomeFacts& facts);
void to_json(Json& json, const PlayerProfileFacts::Dimension& facts);
void to_json(Json& json, const PlayerProfileFacts& facts);
void to_json(Json& json, const GuidedReviewFacts& facts);
void to_json(Json& json, const LeakDeepDiveFacts::SessionSummary& facts);
void to_json(Json& json, const LeakDeepDiveFacts& facts);
void to_json(Json& json, const SessionReviewFacts& facts);
void to_json(Json& json, const DrillFacts::Result& facts);
void to_json(Json& json, const DrillFacts& facts);
void to_json(Json& json, const ReplayFacts& facts);
void to_json(Json& json, const LessonFacts::Feedback& facts);
void to_json(Json& json, const LessonFacts& facts);
void to_json(Json& json, const PlayLibraryFacts::Persona& facts);
void to_json(Json& json, const PlayLibraryFacts& facts);
void to_json(Json& json, const SettingsFacts& facts);
void to_json(Json& json, const AdminFacts& facts);
void to_json(Json& json, const OnboardingFacts& facts);

} // namespace oxa
