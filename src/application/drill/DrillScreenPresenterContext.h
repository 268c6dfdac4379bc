#pragma once

#include "application/drill/DrillSession.h"

#include <optional>
#include <string>
#include <variant>

namespace oxa {

// Extra lines the drill screen shows beside the question; the attempt only passes them on.
struct DrillContextInput {
    std::string stateText;
    std::optional<std::string> pressureText;
    std::string nextCheckText;

    friend bool operator==(const DrillContextInput&, const DrillContextInput&) = default;
};

// What the drill screen shows: a question, the feedback of an answered question, or the
// summary.
struct DrillScreenPhase {
    struct Question {
        DrillScenario scenario;
    };
    struct Feedback {
        DrillScenario scenario;
        DrillResult result;
    };
    struct Summary {};

    std::variant<Question, Feedback, Summary> value;

    const Question* question() const { return std::get_if<Question>(&value); }
    const Feedback* feedback() const { return std::get_if<Feedback>(&value); }
    bool isSummary() const { return std::holds_alternative<Summary>(value); }
};

// The drill screen presenter's input, as the attempt gives it.
struct DrillScreenPresenterContext {
    DrillSession session;
    std::string leakDisplayName;
    DrillScreenPhase phase;
    int remainingDecisionSeconds = 0;
    int decisionTimeLimitSeconds = 0;
    bool isHintRevealed = false;
    std::optional<DrillContextInput> drillContext;
};

} // namespace oxa
