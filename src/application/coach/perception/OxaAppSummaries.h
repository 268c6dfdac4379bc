#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/perception/OxaReadToolSources.h"
#include "application/drill/DrillAvailability.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileReport.h"

#include <optional>

namespace oxa {

// The JSON summaries the coach receives both when a scope starts and from the read tools.
// Their failures are absorbed: a summary that cannot be read is none.
namespace OxaAppSummaries {

// The value rounded half away from zero to `decimals`; null when it is not finite.
OxaJSONValue roundedNumber(double value, int decimals);

// The profile of the scope from its latest stored snapshot, never rebuilt; none without a
// scope or a current stored snapshot.
std::optional<OxaJSONValue> profileSummary(const std::optional<AnalysisScope>& scope, PlayerProfileService& profiles);
// The same from a report already read.
OxaJSONValue profileSummaryOfReport(const AnalysisScope& scope, const PlayerProfileReport& report);
// The learner's Academy progress; none when the overview cannot be built. A learning summary
// that cannot be read only leaves out the keys that come from it.
std::optional<OxaJSONValue> learningSummary(OxaAcademyReading& academy, const AcademyLessonAccess& access,
                                            bool includeMissedConcepts);
OxaJSONValue learningSummaryOf(const AcademyOverview& overview, const std::optional<AcademyLearningSummary>& learning,
                               bool includeMissedConcepts);
OxaJSONValue leakItem(const Leak& leak, const LeakCatalogService& catalog,
                      const std::optional<DrillAvailability>& drillAvailability);

} // namespace OxaAppSummaries

} // namespace oxa
