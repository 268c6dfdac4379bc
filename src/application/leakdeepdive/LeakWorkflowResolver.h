#pragma once

#include "application/drill/DrillAvailability.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Decides a leak's workflow state from the stored leak, its catalogue entry and two drill
// availabilities: one for drilling now, one for practice while a retest is pending. Pure.
namespace LeakWorkflowResolver {

LeakWorkflowState resolve(const Leak& leak, const std::optional<LeakSpec>& spec,
                          const std::optional<DrillAvailability>& drillAvailability,
                          const std::optional<DrillAvailability>& practiceAvailability);

// `resolve`, then a train action's sentence follows the leak's latest progress verdict.
LeakWorkflowState resolveWithProgress(const Leak& leak, const std::optional<LeakSpec>& spec,
                                      const std::optional<DrillAvailability>& drillAvailability,
                                      const std::optional<DrillAvailability>& practiceAvailability);

// The train sentence for a train action; otherwise the fallback, else "Review the evidence
// until drill spots are ready.".
std::string actionDetail(LeakPrimaryAction action, std::string_view trainSentence,
                         const std::optional<std::string>& fallback);

} // namespace LeakWorkflowResolver

} // namespace oxa
