#pragma once

#include "domain/identity/AnalysisScope.h"
#include "domain/profile/PlayerProfileReport.h"

namespace oxa {

// What the dashboard refresh asks of the leak store and the profile service. Synchronous;
// every requirement may throw.
class DashboardAnalysisMaintaining {
public:
    virtual ~DashboardAnalysisMaintaining() = default;
    virtual bool hasStoredLeaks(const AnalysisScope& scope) = 0;
    virtual bool needsReanalysis(const AnalysisScope& scope) = 0;
    virtual void loadProfileReport(const AnalysisScope& scope) = 0;
};

} // namespace oxa
