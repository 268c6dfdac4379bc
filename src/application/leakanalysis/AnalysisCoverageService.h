#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/leakanalysis/LeakMeasurer.h"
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
// reports the samples against their minimums. Stores and decides nothing of its own.
//
// With the derived facts of the account's hands it measures over them, and the snapshot is
// kept with them until the scope's facts change (the post-import analysis keeps the one its
// own measurement gives), so a dashboard build reads it instead of measuring again.
struct AnalysisCoverageService {
    // The name the snapshot is kept under with the facts.
    static constexpr std::string_view keptResultName = "analysis-coverage";

    std::shared_ptr<HandRepository> handRepository;
    StatsService statsCalculator;
    LeakSpecRegistry specRegistry;
    LeakMetricEngine metricEngine;
    std::shared_ptr<HandFactsSource> handFacts;

    // Repository errors are rethrown. A definition that cannot be measured (invalid or
    // unknown metric) is logged and gets no check.
    // `factsRevision` is the scope's facts revision when the caller has just read it.
    AnalysisCoverageSnapshot coverageSnapshot(const AnalysisScope& scope,
                                              std::optional<std::string> factsRevision = std::nullopt) const;

    // The snapshot a detection's measurements of every implemented definition over all the
    // scope's hands (in catalogue order, one outcome per definition) give; none when it could
    // differ from the coverage's own, whose hands are taken newest first: when a definition
    // counted exclusions for more than one reason, whose first-met order then matters.
    static std::optional<AnalysisCoverageSnapshot>
    fromMeasurements(GameFormat format, const std::vector<LeakSpec>& specs,
                     const std::vector<std::optional<LeakMeasurer::Measurement>>& measurements);
    // The snapshot as text, and back; none for text that is not one.
    static std::string keptText(const AnalysisCoverageSnapshot& snapshot);
    static std::optional<AnalysisCoverageSnapshot> fromKeptText(const std::string& text);
};

} // namespace oxa
