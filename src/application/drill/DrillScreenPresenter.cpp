#include "application/drill/DrillScreenPresenter.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa {

namespace DrillScreenPresenter {

std::string capitalisedWords(std::string_view label) {
    std::string text(label);
    bool wordStart = true;
    for (char& c : text) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        if (c >= 'A' && c <= 'Z' && !wordStart) c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z' && wordStart) c = static_cast<char>(c - 'a' + 'A');
        wordStart = false;
    }
    return text;
}

DrillFeedbackModel feedbackModel(const DrillScenario& scenario, const DrillResult& result, bool isLast) {
    DrillFeedbackModel model;
    model.tone = result.isCorrect ? DrillFeedbackModel::Tone::positive : DrillFeedbackModel::Tone::warning;
    model.title = result.isCorrect ? "Good decision." : "Not quite.";
    model.body = result.explanation;
    model.answerActionText =
        scenario.answerMode == DrillAnswerMode::recommendedResponse ? "Recommended: " : "Good responses: ";
    for (size_t index = 0; index < scenario.correctActions.size(); ++index) {
        if (index > 0) model.answerActionText += " / ";
        model.answerActionText += capitalisedWords(displayLabel(scenario.correctActions[index]));
    }
    model.nextButtonTitle = isLast ? "See results" : "Next question";
    model.isLast = isLast;
    return model;
}

std::string spotFallbackText(const DrillScenario& scenario, std::string_view leakDisplayName) {
    std::string street(rawValue(scenario.street));
    std::transform(street.begin(), street.end(), street.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::string text = "This is a " + street + " spot in your " + std::string(leakDisplayName) + " drill.";
    for (const std::string* piece : {&scenario.contextDescription, &scenario.villainActionSummary})
        if (!piece->empty()) text += " " + *piece;
    return text;
}

std::string completionLine(const DrillSession& session) {
    const auto correct = std::count_if(session.results.begin(), session.results.end(),
                                       [](const DrillResult& result) { return result.isCorrect; });
    return fmt::format("Drill complete: {} of {} correct.", correct, session.scenarios.size());
}

} // namespace DrillScreenPresenter

std::string DrillFeedbackModel::narrationLine(std::string_view chosenLabel) const {
    return title + " You chose " + DrillScreenPresenter::capitalisedWords(chosenLabel) + ". " + answerActionText + ".";
}

} // namespace oxa
