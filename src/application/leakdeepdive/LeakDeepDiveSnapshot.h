#pragma once

#include "application/leakanalysis/LeakMetricPresenter.h"
#include "application/leakanalysis/LeakTrend.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One situation of a pattern dimension with the number of resolved decisions in it.
struct LeakChipStat {
    std::string id; // the label
    std::string label;
    int64_t count = 0;
    bool isHighlighted = false; // the count is the dimension's largest

    friend bool operator==(const LeakChipStat&, const LeakChipStat&) = default;
};

// Where a leak concentrates along one kind of situation ("position", "pot_type", ...).
struct LeakPatternDimension {
    std::string id;
    std::string title;
    std::vector<LeakChipStat> chips; // ranked

    friend bool operator==(const LeakPatternDimension&, const LeakPatternDimension&) = default;
};

struct LeakPatternSnapshot {
    std::vector<LeakPatternDimension> dimensions; // never a dimension without chips
    LeakMetricPresentation metric;

    // The chips of the first dimension with the id; none when no dimension has it.
    std::vector<LeakChipStat> chips(std::string_view dimensionId) const;
};

// The bullets that explain the leak and say what sets it off, in the copy's line order.
struct LeakHumanContext {
    std::vector<std::string> explanationBullets;
    std::vector<std::string> triggerBullets;
};

// The leak tied to the player's style profile.
struct DeepDivePersonalizationFrame {
    std::optional<std::string> styleLabel;
    std::optional<std::string> dimensionTitle;
    std::optional<PlayerProfileFailureModeID> failureModeID;
    std::optional<std::string> framingSentence;

    friend bool operator==(const DeepDivePersonalizationFrame&, const DeepDivePersonalizationFrame&) = default;
};

// Which step of the fix the player is on: 0 review or first drill, 1 drill again, 2 let new
// hands check it, 3 resolved, 4 inside the target.
struct LeakResolutionProgressModel {
    int64_t stageIndex = 0;
    std::string goalText; // "Goal: ..."
    std::string checkpointText;
    std::optional<int64_t> remainingRetestSample;

    friend bool operator==(const LeakResolutionProgressModel&, const LeakResolutionProgressModel&) = default;
};

// The hero's result over the evidence hands, in big blinds per 100 hands.
struct LeakEvidenceOutcome {
    std::optional<double> netBBPer100; // none when no evidence hand has a positive big blind
    int64_t sampleHands = 0;

    friend bool operator==(const LeakEvidenceOutcome&, const LeakEvidenceOutcome&) = default;
};

// Everything the deep-dive page shows for one leak.
struct LeakDeepDiveSnapshot {
    Leak leak;
    std::vector<LeakSessionOccurrence> sessions; // newest first
    LeakPatternSnapshot pattern;
    LeakHumanContext context;
    std::optional<DeepDivePersonalizationFrame> personalizationFrame;
    LeakResolutionProgressModel resolution;
    double priorityPressureBBPer100 = 0;
    LeakEvidenceOutcome evidenceOutcome;
    std::optional<Uuid> latestReviewHandId;
    std::optional<int64_t> latestReviewDecisionPointIndex;
    bool closedLoopEnabled = false;
    std::optional<LeakTrend> trend;
    // The player completed the Academy lesson that covers the leak.
    bool mappedLessonCompleted = false;
    // When it was built: its progress texts write a date of another year with the year.
    Date builtAt{};
};

} // namespace oxa
