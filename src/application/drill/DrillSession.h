#pragma once

#include "application/drill/DrillScenario.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One answer the player gave to a drill question.
struct DrillResult {
    Uuid id;
    Uuid scenarioId;
    ActionType userAnswer = ActionType::unknown;
    bool isCorrect = false;
    std::string explanation;
};

// All five keys, always written and required on reading.
void to_json(Json& json, const DrillResult& result);
void from_json(const Json& json, DrillResult& result);

// One drill run about one leak: its questions, the answers given so far, and when it
// started and finished.
struct DrillSession {
    Uuid id;
    std::optional<PokerIdentityID> pokerIdentityID; // absent for a legacy hero-name scope
    std::optional<std::string> heroUsername;
    GameFormat gameFormat = GameFormat::cash;
    std::string leakId;
    Date startedAt;
    std::optional<Date> completedAt; // absent while the run is open
    std::vector<DrillScenario> scenarios;
    std::vector<DrillResult> results;

    // The share of the answers given (not of the questions) that were correct; 0 without
    // answers.
    double accuracy() const;
    size_t correctAnswerCount() const;
    // The most frequent "LABEL instead of LABEL/LABEL" text of the wrong answers; ties go to
    // the text that sorts first. Absent when no wrong answer names a scenario of the session.
    std::optional<std::string> mostCommonMistake() const;
    // The advice of the drill summary's "Next focus" row, by accuracy.
    std::string nextFocus() const;
    bool isFullyAnswered() const { return results.size() >= scenarios.size(); }
    // Seconds allowed for each question: 180 shared by the questions, rounded half away from
    // zero, never below 12.
    int decisionTimeLimitSeconds() const;
};

// "pokerIdentityID" (object form), "heroUsername" and "completedAt" are optional; the rest
// are required. Dates take the form of the encoder in use.
void to_json(Json& json, const DrillSession& session);
void from_json(const Json& json, DrillSession& session);

} // namespace oxa
