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

// A drilled leak awaiting its retest is judged next by whichever check needs the fewer new
// spots: its progress check while that is too early to judge (counted since the leak was found),
// or the retest (counted since the drill). None for a leak that awaits no retest.
std::optional<int64_t> nextCheckRemainingSample(const Leak& leak);

// "The retest after your drill needs 40 more new spots.": said beside the progress check's own
// count where the retest of a drilled leak still needs spots and names another count than
// `namedCount` (the one the text beside it gives, none when it gives none); `unit` is "spots" or
// "hands". None otherwise.
std::optional<std::string> retestAfterDrillSentence(const Leak& leak, std::optional<int64_t> namedCount,
                                                    const std::string& unit);

} // namespace LeakWorkflowResolver

} // namespace oxa
