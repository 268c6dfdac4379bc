#pragma once

#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/repositories/HandRepository.h"
#include "application/statistics/StatsService.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// How well the stored hands cover one implemented leak definition.
struct AnalysisCoverageCheck {
    std::string leakId;
    GameFormat gameFormat = GameFormat::cash;
    int64_t sampleSize = 0;
    int64_t minSample = 0; // after the account's threshold overrides
    double frequency = 0;  // percent, or percentage points for gap metrics
    std::optional<LeakMetricPolicyCoverage> policyCoverage; // policy-backed metrics only
    std::optional<LeakMetricDiagnostics> diagnostics;       // where the metric reports them

    bool meetsMinimumSample() const { return sampleSize >= minSample; }

    friend bool operator==(const AnalysisCoverageCheck&, const AnalysisCoverageCheck&) = default;
};

struct AnalysisCoverageSnapshot {
    GameFormat gameFormat = GameFormat::cash;
    std::vector<AnalysisCoverageCheck> checks; // catalogue order

    std::vector<AnalysisCoverageCheck> checksBelowMinimumSample() const;

    friend bool operator==(const AnalysisCoverageSnapshot&, const AnalysisCoverageSnapshot&) = default;
};

// Measures every implemented definition of a scope's format through the leak measurer and
// reports the samples against their minimums. Stores and decides nothing.
struct AnalysisCoverageService {
    std::shared_ptr<HandRepository> handRepository;
    StatsService statsCalculator;
    LeakSpecRegistry specRegistry;
    LeakMetricEngine metricEngine;

    // Repository errors are rethrown. A definition that cannot be measured (invalid or
    // unknown metric) is logged and gets no check.
    AnalysisCoverageSnapshot coverageSnapshot(const AnalysisScope& scope) const;
};

} // namespace oxa
