/*
 * Plain value types for three moments of a drill: a question is introduced, an answer is judged,
 * and the drill is summed up. Each has defaults for its numbers and flags, compares by value and
 * converts to and from JSON through the functions at the end.
 */
#pragma once

#include "support/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace oxa {

// The payload of a drill question's introduction to the coach.
struct DrillSpotFacts {
    std::string leakID;
    std::string leakName;
    int64_t spotNumber = 0;
    int64_t spotCount = 0;
    std::string fallbackText;
    std::string street;
    std::vector<std::string> board;
    std::string villainAction;
    std::string context;
    std::vector<std::string> availableActions;
    bool hintAvailable = false;
    int64_t timeLimitSeconds = 0;

    // Defaulted, so a field added later joins the comparison by itself, unlike the JSON field
    // lists, which are kept by hand.
    friend bool operator==(const DrillSpotFacts&, const DrillSpotFacts&) = default;
};

// The payload of a drill verdict.
struct DrillVerdictFacts {
    std::string chosen;
    bool correct = false;
    std::vector<std::string> targets;
    std::string explanation;
    int64_t answered = 0;
    int64_t total = 0;
    int64_t correctCount = 0;

    friend bool operator==(const DrillVerdictFacts&, const DrillVerdictFacts&) = default;
};

// The payload of a drill recap.
struct DrillCompletionFacts {
    std::string leakID;
    std::string leakName;
    int64_t answered = 0;
    int64_t total = 0;
    int64_t correct = 0;
    // An integer, so it cannot hold a fraction from 0 to 1 like the accuracies in
    // LeakTrainingProgress.
    int64_t accuracyPercent = 0;

    friend bool operator==(const DrillCompletionFacts&, const DrillCompletionFacts&) = default;
};

// Field names as keys.
void to_json(Json& json, const DrillSpotFacts& facts);
void from_json(const Json& json, DrillSpotFacts& facts);
void to_json(Json& json, const DrillVerdictFacts& facts);
void from_json(const Json& json, DrillVerdictFacts& facts);
void to_json(Json& json, const DrillCompletionFacts& facts);
void from_json(const Json& json, DrillCompletionFacts& facts);

} // namespace oxa
