#pragma once

#include "application/drill/DrillSession.h"

#include <string>
#include <string_view>

namespace oxa {

// The feedback card of an answered drill question.
struct DrillFeedbackModel {
    enum class Tone { positive, warning };

    Tone tone = Tone::positive;
    std::string title;            // "Good decision." or "Not quite."
    std::string body;             // the result's explanation
    std::string answerActionText; // "Recommended: Raise" or "Good responses: Call / Raise"
    std::string nextButtonTitle;  // "See results" on the last question, else "Next question"
    bool isLast = false;

    // The title, " You chose ", the chosen label capitalised word by word, ". ", the
    // answer-action text and ".".
    std::string narrationLine(std::string_view chosenLabel) const;

    friend bool operator==(const DrillFeedbackModel&, const DrillFeedbackModel&) = default;
};

// The drill screen's texts that the narration quotes as well.
namespace DrillScreenPresenter {

DrillFeedbackModel feedbackModel(const DrillScenario& scenario, const DrillResult& result, bool isLast);
// "This is a flop spot in your <leak> drill.", the context line and the villain line, the
// empty ones left out, joined by one blank.
std::string spotFallbackText(const DrillScenario& scenario, std::string_view leakDisplayName);
// "Drill complete: 7 of 10 correct."
std::string completionLine(const DrillSession& session);
// "RAISE" becomes "Raise", "POST SB" "Post Sb".
std::string capitalisedWords(std::string_view label);

} // namespace DrillScreenPresenter

} // namespace oxa
