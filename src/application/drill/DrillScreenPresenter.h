#pragma once

#include "application/drill/DrillScreenModel.h"
#include "application/drill/DrillScreenPresenterContext.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace oxa {

// Turns the state of a running drill into its screen model. Pure: out-of-range inputs are
// clamped, nothing fails.
namespace DrillScreenPresenter {

DrillScreenModel present(const DrillScreenPresenterContext& context);

// The question the pips and the counter point at: the unanswered one, the one just answered,
// or the number of questions at the summary.
int64_t currentIndex(const DrillScreenPresenterContext& context);
DrillTopBarModel topBar(const DrillScreenPresenterContext& context);
// The description split around " with " … ".": the stretch between them in the warning tone.
std::vector<UXHeadlineSegment> headlineSegments(std::string_view description);
DrillQuestionModel question(const DrillScenario& scenario);
DrillChoicesModel choices(const DrillScenario& scenario, std::optional<ActionType> selected);
DrillDecisionWindowModel decisionWindow(int64_t remainingSeconds, int64_t limitSeconds);
DrillSidebarModel sidebar(const DrillScenario& scenario, bool isHintRevealed);
DrillSummaryModel summary(const DrillSession& session);
DrillFeedbackModel feedbackModel(const DrillScenario& scenario, const DrillResult& result, bool isLast);

} // namespace DrillScreenPresenter

} // namespace oxa
