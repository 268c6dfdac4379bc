/*
 * Derives the figures and advice of a drill summary from the stored answers, and defines the JSON
 * form of answers and sessions. Nothing is cached: each call walks the results again, so the
 * figures follow the answers given so far, even in an unfinished drill.
 */
#include "application/drill/DrillSession.h"

#include <algorithm>
#include <cmath>

#include "support/JsonFields.h"

#include <map>
#include <unordered_map>

namespace oxa {

OXA_JSON_CODERS(DrillResult, id, scenarioId, userAnswer, isCorrect, explanation)

double DrillSession::accuracy() const {
    // Without this, 0 / 0 in floating point would give NaN instead of a score.
    if (results.empty()) return 0;
    return static_cast<double>(correctAnswerCount()) / static_cast<double>(results.size());
}

size_t DrillSession::correctAnswerCount() const {
    size_t correct = 0;
    for (const auto& result : results)
        if (result.isCorrect) ++correct;
    return correct;
}

std::optional<std::string> DrillSession::mostCommonMistake() const {
    // With duplicate scenario ids the first scenario of an id is the one answered.
    std::unordered_map<Uuid, const DrillScenario*> scenariosByID;
    for (const auto& scenario : scenarios) scenariosByID.emplace(scenario.id, &scenario);

    std::map<std::string, int> counts; // ordered, so ties resolve to the text sorting first
    for (const auto& result : results) {
        if (result.isCorrect) continue;
        auto found = scenariosByID.find(result.scenarioId);
        // An answer to a scenario outside the session has no good answers to name, so it is left
        // out of the counts.
        if (found == scenariosByID.end()) continue;
        std::string text(displayLabel(result.userAnswer));
        text += " instead of ";
        bool first = true;
        for (ActionType action : found->second->correctActions) {
            if (!first) text += "/";
            first = false;
            text += displayLabel(action);
        }
        ++counts[text];
    }
    std::optional<std::string> best;
    int bestCount = 0;
    for (const auto& [text, count] : counts) {
        // Strictly greater keeps the earlier text on a tie: with counts 2, 3, 3 in map order, the
        // second text wins.
        if (count > bestCount) {
            best = text;
            bestCount = count;
        }
    }
    return best;
}

int DrillSession::decisionTimeLimitSeconds() const {
    const double questions = scenarios.empty() ? 1.0 : static_cast<double>(scenarios.size());
    // 10 questions get 18 seconds each and 7 get 26 (25.7 rounded); 16 would get 11, so the floor
    // lifts it to 12.
    return std::max(12, static_cast<int>(std::round(180.0 / questions)));
}

std::string DrillSession::nextFocus() const {
    const double value = accuracy();
    if (value >= 0.8) return "Keep the same pace and decision discipline in live review spots.";
    if (value >= 0.5) return "Pause before clicking and compare your first instinct to the good responses for the spot.";
    return "Review the deep dive again, then run another drill cycle before waiting for retest.";
}

OXA_JSON_CODERS(DrillSession, id, pokerIdentityID, heroUsername, gameFormat, leakId, startedAt, completedAt, scenarios,
                results)

} // namespace oxa
