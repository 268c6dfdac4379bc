/*
 * Builds the table state and the presentation for a lesson step's scenario. The state is locked
 * from the scenario first, and the hero's chosen action is then written onto that copy, so the
 * authored scenario stays unchanged.
 */
#include "application/academy/AcademyLessonTable.h"

namespace oxa {

StableGameState AcademyLessonTable::lessonStableGameState(const AcademyTableScenarioDefinition& scenario, Date now) {
    // The flags are set before locking, so the locked players carry them.
    const GameState state = scenario.state.withActivePlayerFlags();
    return lockedStableGameState(state, state.playerCount, now);
}

TablePresentation AcademyLessonTable::lessonPresentation(const AcademyTableScenarioDefinition& scenario) {
    std::set<int64_t> shown;
    for (const Player& player : scenario.state.players)
        if (player.holeCards && !player.holeCards->empty()) shown.insert(player.seat);
    return TableStageEmphasis::lesson(std::move(shown));
}

std::optional<ActionType> AcademyLessonTable::heroDecisionAction(const AcademySessionProgress& progress,
                                                                 const std::vector<std::string>& selectedResponseIDs) {
    // Picking a response isn't enough: the action stays hidden until the check has feedback. A
    // response without an authored action also gives none.
    if (!progress.checkFeedback()) return std::nullopt;
    const auto check = progress.currentCheck();
    if (!check || check->kind != AcademyCheckKind::pokerDecision || selectedResponseIDs.empty()) return std::nullopt;
    for (const auto& response : check->responses)
        if (response.id == selectedResponseIDs.front()) return response.action;
    return std::nullopt;
}

StableGameState AcademyLessonTable::lessonTableState(const AcademyTableScenarioDefinition& scenario,
                                                     const AcademySessionProgress& progress,
                                                     const std::vector<std::string>& selectedResponseIDs, Date now) {
    StableGameState stable = lessonStableGameState(scenario, now);
    const auto action = heroDecisionAction(progress, selectedResponseIDs);
    if (!action || !scenario.state.heroSeat) return stable;
    // A scenario without a hero seat, or whose hero isn't tracked, is drawn without the mark.
    const auto hero = stable.trackedPlayers.find(*scenario.state.heroSeat);
    if (hero == stable.trackedPlayers.end()) return stable;
    hero->second.player.lastAction = *action;
    // The hero has now acted, so the seat must no longer show as the one to act.
    hero->second.player.isActive = false;
    return stable;
}

} // namespace oxa
