/*
 * Composes the drill screen's coach prompt and the sentences that describe a question or a
 * finished drill, and normalises the case of action labels. The functions depend only on their
 * arguments, and letter case is changed for ASCII only, so the result does not vary with the
 * locale.
 */
#include "application/drill/DrillScreenCopy.h"

#include "support/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa::DrillScreenCopy {

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

OXA_JSON_ENCODER(Prompt, label, text)

std::vector<Prompt> prompts(const DrillScreenModel& model) {
    // The summary is tested before the feedback, so a model that holds both gets the summary
    // prompt.
    if (model.summary)
        return {{"What should I remember?",
                 "Summarize what this drill showed about my decisions in one or two sentences"}};
    if (model.feedback)
        return {{"Explain the verdict", "Explain why that was the verdict for this spot without changing it"}};
    return {{"Explain this spot",
             "Describe this drill spot and what matters in the decision, without telling me the answer"}};
}

std::string questionNarration(const DrillScenario& scenario, std::string_view leakDisplayName) {
    std::string street(rawValue(scenario.street));
    std::transform(street.begin(), street.end(), street.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::string text = "This is a " + street + " spot in your " + std::string(leakDisplayName) + " drill.";
    for (const std::string* piece : {&scenario.contextDescription, &scenario.villainActionSummary})
        if (!piece->empty()) text += " " + *piece;
    return text;
}

std::string summaryNarration(const DrillSession& session) {
    // Correct answers are counted from the results, but the total is the number of scenarios. With
    // 10 scenarios and 8 results, 7 of them correct, the text says "7 of 10".
    const auto correct = std::count_if(session.results.begin(), session.results.end(),
                                       [](const DrillResult& result) { return result.isCorrect; });
    return fmt::format("Drill complete: {} of {} correct.", correct, session.scenarios.size());
}

std::string capitalisedLabel(std::string_view label) {
    std::string text(label);
    bool afterLetter = false;
    for (char& c : text) {
        const bool letter = isAsciiLetter(c);
        if (letter && afterLetter && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (letter && !afterLetter && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        afterLetter = letter;
    }
    return text;
}

} // namespace oxa::DrillScreenCopy
