#pragma once

#include "application/profile/GradedArea.h"
#include "application/profile/GradedStat.h"
#include "application/profile/PlayerProfileInput.h"
#include "application/profile/ProfileAreaGrader.h"
#include "domain/grading/GradingContext.h"
#include "domain/grading/GradingPolicy.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/GameFormat.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"
#include "domain/profile/PlayerProfileSnapshot.h"
#include "domain/profile/PlayerProfileVocabulary.h"

#include <functional>
#include <optional>
#include <string_view>

namespace oxa {

// The leak catalogue's definition of a leak id, or none when it holds no such leak.
using LeakSpecLookup = std::function<std::optional<LeakSpec>(std::string_view leakId)>;

// The side of its band on which a profile area lies, for the wording of its insight.
enum class PlayerProfileAreaSide { below, inside, above };

// How far one prioritised leak pushes an area away from its band: the policy shift of the
// leak's severity, upwards for a leak above its target, downwards below it. None when the leak
// is unknown to the catalogue, carries no profile link, or is linked to another area.
std::optional<double> leakShift(PlayerProfileDimensionID dimension, const Leak& leak, const GradingPolicy& policy,
                                const LeakSpecLookup& specs);

// One profile area of a rebuild: graded from the tally, graded again with the shifts of the
// leaks linked to it when the first grading found any statistic, and described.
PlayerProfileDimension makeDimension(PlayerProfileDimensionID dimension, const PlayerProfileInput& input,
                                     const ProfileAreaGrader& grader, const LeakSpecLookup& specs);

// The dimension record of a graded (or ungradable) area.
PlayerProfileDimension describeDimension(const GradedArea& area, GameFormat format, const GradingTally& tally,
                                         const ProfileAreaGrader& grader);

// The evidence of an area from its rule's components, used whether or not it could be graded:
// the component with the best sample-to-minimum ratio, the earliest on ties; 0 of 1 without a
// rule or components.
PlayerProfileDimensionEvidence ungradedEvidence(PlayerProfileDimensionID dimension, GameFormat format,
                                                const GradingTally& tally, const GradingRulebook& rulebook);
PlayerProfileDimensionEvidence componentEvidence(const GradingAreaRule::Component& component, const GradingTally& tally,
                                                 const GradingRulebook& rulebook);
// The sample one grading context adds to a component; 0 when no band admits it or its position
// is not among the component's positions.
double contextSample(const GradingAreaRule::Component& component, const GradingContext& context,
                     const GradingCount& count, const GradingRulebook& rulebook);

std::string_view dimensionTitle(PlayerProfileDimensionID dimension);
std::string_view dimensionSummary(PlayerProfileDimensionID dimension);
std::string_view dimensionInsight(PlayerProfileDimensionID dimension, PlayerProfileAreaSide side);

// The supporting line of one graded statistic.
PlayerProfileSignal statSignal(const GradedStat& stat, const GradingPolicy& policy);

} // namespace oxa
