#pragma once

#include "application/academy/AcademySessionProgress.h"
#include "application/table/StableGameState.h"
#include "application/table/TableSceneState.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The lesson's table: the current step's scenario as the shared table view draws it, with the
// hero's chosen action marked while a poker-decision verdict is shown.
namespace AcademyLessonTable {

// The scenario locked at `now`: a table of the scenario's own size, every player seen now.
StableGameState lessonStableGameState(const AcademyTableScenarioDefinition& scenario, Date now);
// The same for every lesson: balanced density, compact secondary seats, the pot with the bets
// in front of the seats counted in it, and the seats whose hole cards are shown emphasized.
TablePresentation lessonPresentation(const AcademyTableScenarioDefinition& scenario);
// The action of the first picked response of a poker-decision check while its verdict shows.
std::optional<ActionType> heroDecisionAction(const AcademySessionProgress& progress,
                                             const std::vector<std::string>& selectedResponseIDs);
StableGameState lessonTableState(const AcademyTableScenarioDefinition& scenario, const AcademySessionProgress& progress,
                                 const std::vector<std::string>& selectedResponseIDs, Date now);

} // namespace AcademyLessonTable
} // namespace oxa
