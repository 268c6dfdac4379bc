#include "application/drill/DrillSession.h"

#include <map>
#include <unordered_map>

namespace oxa {

void to_json(Json& json, const DrillResult& result) {
    json = Json::object();
    json["id"] = json::encode(result.id);
    json["scenarioId"] = json::encode(result.scenarioId);
    json["userAnswer"] = json::encode(result.userAnswer);
    json["isCorrect"] = result.isCorrect;
    json["explanation"] = result.explanation;
}

void from_json(const Json& json, DrillResult& result) {
    json::requireObject(json);
    result.id = json::required<Uuid>(json, "id");
    result.scenarioId = json::required<Uuid>(json, "scenarioId");
    result.userAnswer = json::required<ActionType>(json, "userAnswer");
    result.isCorrect = json::required<bool>(json, "isCorrect");
    result.explanation = json::required<std::string>(json, "explanation");
}

double DrillSession::accuracy() const {
    if (results.empty()) return 0;
    size_t correct = 0;
    for (const auto& result : results)
        if (result.isCorrect) ++correct;
    return static_cast<double>(correct) / static_cast<double>(results.size());
}

std::optional<std::string> DrillSession::mostCommonMistake() const {
    // With duplicate scenario ids the first scenario of an id is the one answered.
    std::unordered_map<Uuid, const DrillScenario*> scenariosByID;
    for (const auto& scenario : scenarios) scenariosByID.emplace(scenario.id, &scenario);

    std::map<std::string, int> counts; // ordered, so ties resolve to the text sorting first
    for (const auto& result : results) {
        if (result.isCorrect) continue;
        auto found = scenariosByID.find(result.scenarioId);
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
        if (count > bestCount) {
            best = text;
            bestCount = count;
        }
    }
    return best;
}

std::string DrillSession::nextFocus() const {
    const double value = accuracy();
    if (value >= 0.8) return "Keep the same pace and decision discipline in live review spots.";
    if (value >= 0.5) return "Pause before clicking and compare your first instinct to the good responses for the spot.";
    return "Review the deep dive again, then run another drill cycle before waiting for retest.";
}

void to_json(Json& json, const DrillSession& session) {
    json = Json::object();
    json["id"] = json::encode(session.id);
    json::putOptional(json, "pokerIdentityID", session.pokerIdentityID);
    json::putOptional(json, "heroUsername", session.heroUsername);
    json["gameFormat"] = json::encode(session.gameFormat);
    json["leakId"] = session.leakId;
    json["startedAt"] = json::encode(session.startedAt);
    json::putOptional(json, "completedAt", session.completedAt);
    json["scenarios"] = json::encode(session.scenarios);
    json["results"] = json::encode(session.results);
}

void from_json(const Json& json, DrillSession& session) {
    json::requireObject(json);
    session.id = json::required<Uuid>(json, "id");
    session.pokerIdentityID = json::optional<PokerIdentityID>(json, "pokerIdentityID");
    session.heroUsername = json::optional<std::string>(json, "heroUsername");
    session.gameFormat = json::required<GameFormat>(json, "gameFormat");
    session.leakId = json::required<std::string>(json, "leakId");
    session.startedAt = json::required<Date>(json, "startedAt");
    session.completedAt = json::optional<Date>(json, "completedAt");
    session.scenarios = json::required<std::vector<DrillScenario>>(json, "scenarios");
    session.results = json::required<std::vector<DrillResult>>(json, "results");
}

} // namespace oxa
