/*
 * Turns leak measurements into coverage checks, by one of two routes. With hand facts and an
 * engine that measures in parts, a snapshot kept for the current facts revision is returned at
 * once; otherwise the facts are measured and the result is kept as text. Without them, the hands
 * are fetched and measured definition by definition, and nothing is kept. Both routes skip a
 * definition that fails with a metric engine error. A snapshot can also be built from measurements
 * made elsewhere, provided it would equal the one measured here.
 */
#include "application/leakanalysis/AnalysisCoverageService.h"

#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "application/leakmetric/LeakMetricEngineError.h"
#include "support/Json.h"
#include "support/Log.h"

namespace oxa {

std::vector<AnalysisCoverageCheck> AnalysisCoverageSnapshot::checksBelowMinimumSample() const {
    std::vector<AnalysisCoverageCheck> below;
    for (const auto& check : checks)
        if (!check.meetsMinimumSample()) below.push_back(check);
    return below;
}

namespace {

auto coverageLogger() { return log::category("AnalysisCoverage"); }

// Shared by every route, so a check looks the same however it was measured. Identity and minimum
// come from the measurement's own spec, the one the numbers were produced with.
AnalysisCoverageCheck checkOf(const LeakMeasurer::Measurement& measurement) {
    const LeakMetricResult& result = measurement.result;
    return AnalysisCoverageCheck{measurement.spec.id, measurement.spec.gameFormat, result.sampleSize,
                                 measurement.spec.threshold.minSample, result.frequency, result.policyCoverage,
                                 result.diagnostics};
}

} // namespace

AnalysisCoverageSnapshot AnalysisCoverageService::coverageSnapshot(const AnalysisScope& scope,
                                                                   std::optional<std::string> factsRevision) const {
    AnalysisCoverageSnapshot snapshot{scope.gameFormat, {}};
    const auto specs = specRegistry.implementedSpecs(scope.gameFormat);
    // A format without implemented definitions gets an empty snapshot before any facts or hands
    // are read.
    if (specs.empty()) return snapshot;

    const LeakMeasurer measurer(specRegistry, metricEngine, statsCalculator);
    if (handFacts && ScopeFactsMeasurement::measuresInParts(metricEngine)) {
        // The revision alone first: a kept snapshot needs none of the facts themselves.
        if (!factsRevision) factsRevision = handFacts->revision(scope);
        // Kept text that cannot be read back counts as not kept: control falls through and the
        // measurement below replaces it.
        if (const auto kept = handFacts->keptResult(scope, keptResultName, *factsRevision))
            if (auto keptSnapshot = fromKeptText(*kept)) return std::move(*keptSnapshot);
        const auto facts = handFacts->facts(scope);
        ScopeFactsMeasurement measurement(measurer, facts, scope.heroUsername);
        // Newest first fixes the order in which exclusion reasons are first met, which snapshot
        // equality depends on.
        auto outcomes = measurement.measureAll(specs, ScopeFactsMeasurement::Order::newestFirst, false);
        // Outcomes line up with specs by index, so checks keep the catalogue order even when some
        // definitions are skipped.
        for (size_t index = 0; index < specs.size(); ++index) {
            if (outcomes[index].measurement) {
                snapshot.checks.push_back(checkOf(*outcomes[index].measurement));
                continue;
            }
            // Rethrowing recovers the error's type. A metric engine error costs only this
            // definition its check; any other exception leaves the method before keepResult, so a
            // snapshot cut short that way is never kept.
            try {
                std::rethrow_exception(outcomes[index].error);
            } catch (const LeakMetricEngineError& error) {
                coverageLogger()->warn("Leak {} has no coverage check: {}", specs[index].id, error.what());
            }
        }
        // Filed under the revision of the facts actually measured, not the one looked up earlier:
        // if the facts changed between the two reads, the result must not be stored under the
        // older revision.
        handFacts->keepResult(scope, keptResultName, facts->revision(), keptText(snapshot));
        return snapshot;
    }

    const auto hands = handRepository->fetchHands(HandAnalysisQuery{scope});
    // The tally is taken once over all the hands and the cache is shared by the whole loop, so
    // both belong to this hand list and must not be reused with another.
    const GradingTally tally = measurer.gradingTally(hands);
    LeakMeasurer::SnapshotCache cache;
    for (const auto& spec : specs) {
        // Like detection, one definition that cannot be measured leaves the others their
        // checks instead of failing the whole dashboard.
        std::optional<LeakMeasurer::Measurement> measured;
        try {
            measured = measurer.measure(spec, hands, scope.heroUsername, tally, cache);
        } catch (const LeakMetricEngineError& error) {
            coverageLogger()->warn("Leak {} has no coverage check: {}", spec.id, error.what());
            continue;
        }
        snapshot.checks.push_back(checkOf(*measured));
    }
    return snapshot;
}

// Indexes measurements by position in specs, so it must hold at least as many entries, in the same
// order.
std::optional<AnalysisCoverageSnapshot> AnalysisCoverageService::fromMeasurements(
    GameFormat format, const std::vector<LeakSpec>& specs,
    const std::vector<std::optional<LeakMeasurer::Measurement>>& measurements) {
    AnalysisCoverageSnapshot snapshot{format, {}};
    for (size_t index = 0; index < specs.size(); ++index) {
        // A definition without a measurement gets no check, just as a failed one gets none in
        // coverageSnapshot.
        if (!measurements[index]) continue;
        const auto& diagnostics = measurements[index]->result.diagnostics;
        // One such definition rejects the whole snapshot. A single reason counted five times
        // passes; two reasons counted once each do not, since they could be listed as A, B in one
        // hand order and B, A in the other, and the lists would compare unequal.
        if (diagnostics && diagnostics->exclusions.size() > 1) return std::nullopt;
        snapshot.checks.push_back(checkOf(*measurements[index]));
    }
    return snapshot;
}

namespace {

// Null stands for absent coverage, which keeps it distinct from coverage whose counts are zero.
Json countsText(const std::optional<LeakMetricPolicyCoverage>& coverage) {
    if (!coverage) return nullptr;
    return Json::array({coverage->supportedOpportunities, coverage->unsupportedOpportunities, coverage->unsupportedReason});
}

// Six positions, read back by index in fromKeptText. The third is null when the metric gave no
// supported count, so that absence survives the round trip instead of becoming 0.
Json diagnosticsText(const std::optional<LeakMetricDiagnostics>& diagnostics) {
    if (!diagnostics) return nullptr;
    Json exclusions = Json::array();
    for (const auto& exclusion : diagnostics->exclusions) exclusions.push_back(Json::array({exclusion.reason, exclusion.count}));
    Json supported = diagnostics->policySupportedOpportunities ? Json(*diagnostics->policySupportedOpportunities) : Json(nullptr);
    return Json::array({diagnostics->candidateOpportunities, diagnostics->eligibleOpportunities, supported,
                        diagnostics->denominatorOpportunities, diagnostics->eventCount, exclusions});
}

} // namespace

// Rows are arrays without field names, so position alone gives a value its meaning: id, format,
// sample, minimum, frequency, coverage, diagnostics. Any change here needs the same change in
// fromKeptText, and texts already kept still have the former layout.
std::string AnalysisCoverageService::keptText(const AnalysisCoverageSnapshot& snapshot) {
    Json checks = Json::array();
    for (const auto& check : snapshot.checks)
        checks.push_back(Json::array({check.leakId, std::string(rawValue(check.gameFormat)), check.sampleSize,
                                      check.minSample, check.frequency, countsText(check.policyCoverage),
                                      diagnosticsText(check.diagnostics)}));
    return json::dump(Json::array({std::string(rawValue(snapshot.gameFormat)), checks}));
}

// All or nothing: one unreadable row discards the whole text, because a snapshot with a check
// missing would look like a definition that could not be measured.
std::optional<AnalysisCoverageSnapshot> AnalysisCoverageService::fromKeptText(const std::string& text) {
    try {
        const Json document = json::parse(text);
        const auto format = gameFormatFromRaw(json::asString(document.at(0)));
        // A format name that is not recognised gives none rather than falling back to the struct's
        // default of cash.
        if (!format) return std::nullopt;
        AnalysisCoverageSnapshot snapshot{*format, {}};
        for (const Json& row : document.at(1)) {
            AnalysisCoverageCheck check;
            check.leakId = json::asString(row.at(0));
            const auto checkFormat = gameFormatFromRaw(json::asString(row.at(1)));
            if (!checkFormat) return std::nullopt;
            check.gameFormat = *checkFormat;
            check.sampleSize = json::asInt(row.at(2));
            check.minSample = json::asInt(row.at(3));
            check.frequency = json::asDouble(row.at(4));
            if (const Json& coverage = row.at(5); !coverage.is_null())
                check.policyCoverage = LeakMetricPolicyCoverage{json::asInt(coverage.at(0)), json::asInt(coverage.at(1)),
                                                                json::asString(coverage.at(2))};
            if (const Json& diagnostics = row.at(6); !diagnostics.is_null()) {
                LeakMetricDiagnostics read;
                read.candidateOpportunities = json::asInt(diagnostics.at(0));
                read.eligibleOpportunities = json::asInt(diagnostics.at(1));
                if (!diagnostics.at(2).is_null()) read.policySupportedOpportunities = json::asInt(diagnostics.at(2));
                read.denominatorOpportunities = json::asInt(diagnostics.at(3));
                read.eventCount = json::asInt(diagnostics.at(4));
                for (const Json& exclusion : diagnostics.at(5))
                    read.exclusions.push_back({json::asString(exclusion.at(0)), json::asInt(exclusion.at(1))});
                check.diagnostics = std::move(read);
            }
            snapshot.checks.push_back(std::move(check));
        }
        return snapshot;
    } catch (const std::exception&) {
        // Parse and read failures end here as none, which coverageSnapshot answers by measuring
        // again.
        return std::nullopt;
    }
}

} // namespace oxa
