#include "application/leakanalysis/LeakDetectionService.h"

#include "application/analysis/SessionTotals.h"
#include "application/dashboard/DashboardScopeTotals.h"
#include "application/leakanalysis/AnalysisCoverageService.h"
#include "application/leakanalysis/LeakDetectionServiceError.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakProgressTracker.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "support/HugePageHeap.h"
#include "support/Log.h"
#include "support/StageTimes.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace oxa {
namespace {

constexpr double epsilon = LeakDetectionService::boundTolerance;

auto leakDetectionLogger() { return log::category("LeakDetection"); }

bool aboveBounds(double frequency, const LeakThreshold& threshold) {
    return frequency - threshold.maxExpected > epsilon;
}

bool belowBounds(double frequency, const LeakThreshold& threshold) {
    return threshold.minExpected - frequency > epsilon;
}

// The distance outside the target, the upper side first; 0 inside.
double currentDeviation(double frequency, const LeakThreshold& threshold) {
    if (aboveBounds(frequency, threshold)) return frequency - threshold.maxExpected;
    if (belowBounds(frequency, threshold)) return threshold.minExpected - frequency;
    return 0;
}

double confidenceOf(int64_t sampleSize) {
    return std::min(static_cast<double>(sampleSize) / 500.0, 1.0);
}

LeakTargetBounds boundsOf(const LeakThreshold& threshold) {
    return LeakTargetBounds{threshold.minExpected, threshold.maxExpected};
}

// The stored leak the merge works on when the broken invariant of two rows per leak id shows
// up: a current row before a retired one, then the most recently updated. The others are left
// as they are.
const Leak* preferredStoredLeak(const Leak* kept, const Leak& candidate) {
    if (!kept) return &candidate;
    if (kept->isRetired != candidate.isRetired) return kept->isRetired ? &candidate : kept;
    return candidate.lastUpdated > kept->lastUpdated ? &candidate : kept;
}

// Fresh numbers of the evaluation onto a copy of the stored leak. The evidence the result
// brought is the set the stored leak was read with (see mergeWithStoredLeaks).
Leak withFreshMeasurement(const Leak& stored, const LeakEvaluation& evaluation) {
    const LeakMetricResult& result = evaluation.result;
    const LeakThreshold& threshold = evaluation.spec.threshold;
    Leak leak = stored;
    leak.frequency = result.frequency;
    leak.confidence = confidenceOf(result.sampleSize);
    leak.sampleSize = result.sampleSize;
    leak.sampleKind = result.sampleKind;
    leak.eventCount = result.eventCount;
    leak.estimatedCostBBPer100 = currentDeviation(result.frequency, threshold) * 0.1;
    leak.targetBounds = boundsOf(threshold);
    leak.analysisVersion = LeakDetectionService::analysisVersion;
    return leak;
}

// The focus plan's spot-context summaries of the evidence of the evaluations that will leave an
// active leak (those that fired, and those of a current stored leak), worked out on a thread of
// their own while the merge reads and writes the leaks. A guess that misses only leaves a leak's
// summary to be worked out afterwards. The leak repository is read here, before the merge uses it;
// the thread reads only the hands and their facts. The evaluations outlive the future.
std::future<SpotContextSummariesAhead> focusPlanSummariesAhead(const std::shared_ptr<HandRepository>& hands,
                                                               LeakRepository& leaks,
                                                               const std::shared_ptr<HandFactsSource>& handFacts,
                                                               const AnalysisScope& scope,
                                                               const std::vector<LeakEvaluation>& evaluations) {
    std::unordered_set<std::string> current;
    try {
        for (auto& stored : leaks.fetchLeakVersions(scope)) current.insert(std::move(stored.leakId));
    } catch (const std::exception& error) {
        leakDetectionLogger()->warn("The stored leaks' versions could not be read: {}", error.what());
    }
    std::vector<std::pair<std::string, const std::vector<LeakEvidenceSpot>*>> evidence;
    // The sets the thread reads, held by it: the merge may release an evaluation's own.
    std::vector<LeakEvidenceSet> held;
    for (const auto& evaluation : evaluations)
        if (evaluation.detectedLeak) {
            held.push_back(evaluation.detectedLeak->evidenceSpots);
            evidence.emplace_back(evaluation.spec.id, &held.back().storage());
        } else if (const auto* spots = evaluation.undetectedSpots(); spots && current.contains(evaluation.spec.id)) {
            if (evaluation.resultEvidence) held.push_back(*evaluation.resultEvidence);
            evidence.emplace_back(evaluation.spec.id, spots);
        }
    return std::async(std::launch::async, [hands, handFacts, scope, evidence = std::move(evidence),
                                           held = std::move(held)] {
        const stage_times::Stage stage("focus plan worked out ahead");
        PlayerFocusPlanContextBuilder builder(hands, nullptr);
        builder.handFacts = handFacts;
        return builder.spotContextSummariesAhead(evidence, scope);
    });
}

// The focus plan's spot-context summaries of the scope's active leaks as the merge left them,
// kept with the facts so that the next dashboard build reads them back instead of counting the
// kept contexts of every evidence spot: those worked out ahead from the same evidence are taken
// as they are. Best effort: a failure only leaves them to that build.
void keepFocusPlanSummaries(const std::shared_ptr<HandRepository>& hands, LeakRepository& leaks,
                            const std::shared_ptr<HandFactsSource>& handFacts, const AnalysisScope& scope,
                            const ScopeHandFacts& facts, const std::map<std::string, LeakEvidenceSet>& storedEvidence,
                            std::future<SpotContextSummariesAhead>& ahead) {
    std::optional<SpotContextSummariesAhead> workedOut;
    try {
        const stage_times::Stage stage("focus plan: waited for");
        if (ahead.valid()) workedOut = ahead.get();
    } catch (const std::exception& error) {
        leakDetectionLogger()->warn("The focus plan's spot contexts were not worked out ahead: {}", error.what());
    }
    try {
        PlayerFocusPlanContextBuilder builder(hands, nullptr);
        builder.handFacts = handFacts;
        std::optional<stage_times::Stage> stage(std::in_place, "focus plan: leaks read");
        const std::vector<Leak> active = leaks.fetchActiveLeaksKnowingEvidence(scope, storedEvidence);
        stage.reset();
        builder.keepSpotContextSummaries(active, scope, facts.revision(), workedOut ? &*workedOut : nullptr);
    } catch (const std::exception& error) {
        leakDetectionLogger()->warn("The focus plan's spot contexts were not kept: {}", error.what());
    }
}

} // namespace

LeakSeverity leakSeverity(const std::vector<LeakSeverityBand>& bands, double deviation) {
    std::vector<LeakSeverityBand> ordered = bands;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const LeakSeverityBand& a, const LeakSeverityBand& b) { return a.minDeviation > b.minDeviation; });
    for (const auto& band : ordered)
        if (band.minDeviation <= deviation) return band.severity;
    return LeakSeverity::low;
}

LeakDetectionService::LeakDetectionService(std::shared_ptr<HandRepository> handRepository,
                                           std::shared_ptr<LeakRepository> leakRepository,
                                           StatsService statsCalculator, LeakSpecRegistry specRegistry,
                                           LeakMetricEngine metricEngine, Clock now,
                                           SkippedLeakReporter reportSkippedLeak,
                                           std::shared_ptr<AnalysisScopeLocks> scopeLocks,
                                           std::shared_ptr<HandFactsSource> handFacts)
    : handRepository_(std::move(handRepository)), leakRepository_(std::move(leakRepository)),
      statsCalculator_(std::move(statsCalculator)), specRegistry_(std::move(specRegistry)),
      metricEngine_(std::move(metricEngine)), now_(std::move(now)), reportSkippedLeak_(std::move(reportSkippedLeak)),
      scopeLocks_(scopeLocks ? std::move(scopeLocks) : std::make_shared<AnalysisScopeLocks>()),
      handFacts_(handFacts && ScopeFactsMeasurement::measuresInParts(metricEngine_) ? std::move(handFacts) : nullptr) {}

std::shared_ptr<ScopeFactsMeasurement::KeptCounts> LeakDetectionService::keptCountsOf(const AnalysisScope& scope) const {
    const std::scoped_lock lock(keptCounts_->mutex);
    auto& kept = keptCounts_->scopes[scope];
    if (!kept) kept = std::make_shared<ScopeFactsMeasurement::KeptCounts>();
    return kept;
}

AnalysisScopeLocks::Lock LeakDetectionService::lockScope(const AnalysisScope& scope) const {
    return scopeLocks_->lock(scope);
}

void LeakDetectionService::reportSkipped(const std::string& leakId, const std::exception& error) const {
    leakDetectionLogger()->warn("Skipped leak {} of this analysis: {}", leakId, error.what());
    if (!reportSkippedLeak_) return;
    try {
        reportSkippedLeak_(leakId, error);
    } catch (const std::exception& reporterError) {
        leakDetectionLogger()->warn("Could not report the skipped leak {}: {}", leakId, reporterError.what());
    }
}

std::vector<LeakSpec> LeakDetectionService::validSpecs(GameFormat format, bool report) const {
    std::vector<LeakSpec> valid;
    std::vector<std::string> messages;
    for (auto& spec : specRegistry_.implementedSpecs(format)) {
        try {
            metricEngine_.validate(spec);
            valid.push_back(std::move(spec));
        } catch (const LeakMetricEngineError& error) {
            messages.push_back(error.description());
            if (report) reportSkipped(spec.id, error);
        }
    }
    if (report && !messages.empty())
        leakDetectionLogger()->warn("{}", LeakDetectionServiceError::invalidLeakSpecifications(messages).description());
    return valid;
}

std::optional<Leak> LeakDetectionService::detectedLeak(const LeakSpec& spec, const LeakMetricResult& result,
                                                       const AnalysisScope& scope, const Clock& now) {
    if (!fires(spec, result)) return std::nullopt;
    if (result.evidenceSpots.empty()) throw LeakDetectionServiceError::detectedLeakMissingEvidence(spec.id);
    return newLeak(spec, result, LeakEvidenceSet(result.evidenceSpots), scope, now);
}

bool LeakDetectionService::fires(const LeakSpec& spec, const LeakMetricResult& result) {
    const LeakThreshold& threshold = spec.threshold;
    if (result.sampleSize < threshold.minSample) return false;
    return aboveBounds(result.frequency, threshold) || belowBounds(result.frequency, threshold);
}

Leak LeakDetectionService::newLeak(const LeakSpec& spec, const LeakMetricResult& result, LeakEvidenceSet evidence,
                                   const AnalysisScope& scope, const Clock& now) {
    const LeakThreshold& threshold = spec.threshold;
    const double f = result.frequency;
    const double deviation = currentDeviation(f, threshold);
    const Date detectedDate = now();
    const Date lastUpdated = now();
    Leak leak(Uuid::random(), scope.pokerIdentityID, scope.heroUsername, scope.gameFormat, spec.id,
              LeakLifecycle::new_, LeakFixState::awareness, detectedDate, lastUpdated, confidenceOf(result.sampleSize),
              leakSeverity(spec.severityBands, deviation), deviation * 0.1, f, boundsOf(threshold), result.sampleSize,
              result.sampleKind, result.eventCount, std::move(evidence), 0, std::nullopt,
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
    leak.analysisVersion = analysisVersion;
    return leak;
}

std::vector<LeakEvent> LeakDetectionService::detectLeaks(const AnalysisScope& scope, bool isReanalysis) const {
    std::optional<std::vector<ParsedHand>> readHands;
    return detectLeaks(scope, isReanalysis, readHands);
}

std::vector<LeakEvent> LeakDetectionService::detectLeaks(const AnalysisScope& scope, bool isReanalysis,
                                                         std::optional<std::vector<ParsedHand>>& readHands) const {
    LeakDetectionReading reading;
    auto events = detectLeaks(scope, isReanalysis, reading);
    readHands = std::move(reading.hands);
    return events;
}

std::vector<LeakEvent> LeakDetectionService::detectLeaks(const AnalysisScope& scope, bool isReanalysis,
                                                         LeakDetectionReading& reading) const {
    const auto scopeLock = lockScope(scope);
    auto factsUpToDate = std::move(reading.factsUpToDate);
    auto leaksToWrite = std::move(reading.leaksToWrite);
    auto dayPieces = std::move(reading.dayPieces);
    reading = {};
    reading.factsUpToDate = std::move(factsUpToDate);
    reading.leaksToWrite = std::move(leaksToWrite);
    reading.dayPieces = std::move(dayPieces);

    // 1-2. The scope's definitions that can be measured at all; validation does no I/O.
    const std::vector<LeakSpec> specs = validSpecs(scope.gameFormat, true);
    if (specs.empty()) return {};
    return handFacts_ ? detectOverFacts(scope, isReanalysis, specs, reading)
                      : detectOverHands(scope, isReanalysis, specs, reading);
}

std::optional<LeakEvaluation> LeakDetectionService::evaluation(LeakMeasurer::Measurement measurement,
                                                               const AnalysisScope& scope) const {
    try {
        // A detected leak takes the result's spots as they are (hundreds of thousands on a large
        // account) instead of a copy; the evaluation then reaches them through the leak.
        LeakMetricResult& result = measurement.result;
        std::optional<Leak> detected;
        if (fires(measurement.spec, result) && !result.evidenceSpots.empty())
            detected = newLeak(measurement.spec, result, LeakEvidenceSet(std::exchange(result.evidenceSpots, {})),
                               scope, now_);
        else
            detected = detectedLeak(measurement.spec, result, scope, now_);
        std::optional<LeakEvidenceSet> resultEvidence;
        if (!detected && !result.evidenceSpots.empty())
            resultEvidence.emplace(std::exchange(result.evidenceSpots, {}));
        return LeakEvaluation{std::move(measurement.spec), std::move(result), std::move(detected), std::move(resultEvidence)};
    } catch (const LeakDetectionServiceError& error) {
        reportSkipped(measurement.spec.id, error);
        return std::nullopt;
    }
}

std::vector<LeakEvent> LeakDetectionService::detectOverHands(const AnalysisScope& scope, bool isReanalysis,
                                                             const std::vector<LeakSpec>& specs,
                                                             LeakDetectionReading& reading) const {
    // 3. Oldest first; equal timestamps keep the order in which they were fetched. The hands
    // are moved into that order and back afterwards, so the caller gets them as fetched
    // without a second copy.
    std::vector<ParsedHand> fetched = handRepository_->fetchHands(HandAnalysisQuery{scope});
    std::vector<size_t> order(fetched.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&fetched](size_t a, size_t b) { return fetched[a].timestamp < fetched[b].timestamp; });
    std::vector<ParsedHand> hands;
    hands.reserve(fetched.size());
    for (const size_t index : order) hands.push_back(std::move(fetched[index]));

    // 4-6. One tally and one snapshot cache shared by every measurement.
    const LeakMeasurer measurer(specRegistry_, metricEngine_, statsCalculator_);
    const auto batch = std::make_shared<LeakMeasurer::HandListBatch>(measurer, hands, scope.heroUsername);
    std::vector<LeakEvaluation> evaluations;
    evaluations.reserve(specs.size());
    for (const auto& spec : specs) {
        try {
            if (auto evaluated = evaluation(measurer.measure(spec, *batch), scope))
                evaluations.push_back(std::move(*evaluated));
        } catch (const LeakMetricEngineError& error) {
            reportSkipped(spec.id, error);
        }
    }

    // 7. Progress is measured on the same sorted hands; a measurement of all of them reuses
    // the detection's tally and snapshots.
    const LeakProgressTracker tracker(measurer, now_, batch);
    const ProgressUpdate progress = [&tracker, &hands](const Leak& leak, const LeakSpec& spec) {
        return tracker.update(leak, spec, hands);
    };
    auto events = merge(evaluations, &evaluations, scope, isReanalysis, progress, nullptr, reading.leaksToWrite);

    for (size_t position = 0; position < order.size(); ++position)
        fetched[order[position]] = std::move(hands[position]);
    reading.hands = std::move(fetched);
    return events;
}

void LeakDetectionService::keepCoverage(const AnalysisScope& scope, const ScopeHandFacts& facts,
                                        const std::vector<LeakSpec>& specs,
                                        std::vector<ScopeFactsMeasurement::Outcome>& outcomes) const {
    // The coverage measures every implemented definition of the format; the valid ones are
    // those measured here, and the others get no check there either.
    // The checks read no evidence: each measurement is copied without its spots (every spot of
    // every leak), which are put back afterwards.
    std::vector<std::optional<LeakMeasurer::Measurement>> measurements;
    measurements.reserve(outcomes.size());
    for (auto& outcome : outcomes) {
        if (!outcome.measurement) {
            measurements.emplace_back();
            continue;
        }
        std::vector<LeakEvidenceSpot> spots = std::exchange(outcome.measurement->result.evidenceSpots, {});
        measurements.push_back(outcome.measurement);
        outcome.measurement->result.evidenceSpots = std::move(spots);
    }
    const auto coverage = AnalysisCoverageService::fromMeasurements(scope.gameFormat, specs, measurements);
    if (!coverage) return;
    try {
        handFacts_->keepResult(scope, AnalysisCoverageService::keptResultName, facts.revision(),
                               AnalysisCoverageService::keptText(*coverage));
    } catch (const std::exception& error) {
        leakDetectionLogger()->warn("The analysis coverage was not kept: {}", error.what());
    }
}

std::future<DashboardScopeReading> LeakDetectionService::readTotalsUnlessKept(
    const AnalysisScope& scope, const std::shared_ptr<const ScopeHandFacts>& facts,
    std::shared_ptr<const DashboardScopeFold> fold) const {
    try {
        if (handFacts_->keptResult(scope, DashboardScopeTotals::keptName, facts->revision())) return {};
    } catch (const std::exception& error) {
        leakDetectionLogger()->warn("The kept dashboard totals could not be looked up: {}", error.what());
        return {};
    }
    return std::async(std::launch::async, [hands = handRepository_, handFacts = handFacts_, facts, scope,
                                           fold = std::move(fold)] {
        const HandAnalysisQuery query{scope};
        if (fold) {
            const stage_times::Stage stage("dashboard totals folded");
            if (auto totals = fold->totals(*hands, query, *facts))
                return DashboardScopeReading::of(std::move(*totals), *hands, query, *facts);
        }
        std::optional<DashboardScopeReading> kept;
        if (const auto text = handFacts->keptResult(scope, DashboardScopeReading::keptName,
                                                    std::string(DashboardScopeReading::keptRevision)))
            kept = DashboardScopeReading::fromKeptText(*text);
        if (kept) {
            const stage_times::Stage stage("dashboard totals carried on");
            if (auto continued = DashboardScopeReading::continued(*kept, *hands, query, *facts)) return std::move(*continued);
        }
        const stage_times::Stage stage("dashboard totals read");
        return DashboardScopeReading::of(DashboardScopeTotals::read(*hands, query), *hands, query, *facts);
    });
}

void LeakDetectionService::keepTotals(const AnalysisScope& scope, const ScopeHandFacts& facts,
                                      std::future<DashboardScopeReading>& totals) const {
    if (!totals.valid()) return;
    // Keeping is best effort: a failure only leaves the reading to the next dashboard build.
    try {
        const DashboardScopeReading read = totals.get();
        // Kept only when the scope's hands did not change while the rows were read.
        if (handFacts_->facts(scope)->revision() != facts.revision()) return;
        handFacts_->keepResult(scope, DashboardScopeTotals::keptName, facts.revision(), read.totals.keptText());
        if (read.carriesOn())
            handFacts_->keepResult(scope, DashboardScopeReading::keptName, std::string(DashboardScopeReading::keptRevision),
                                   read.keptText());
    } catch (const std::exception& error) {
        leakDetectionLogger()->warn("The dashboard totals were not kept: {}", error.what());
    }
}

std::vector<LeakEvent> LeakDetectionService::detectOverFacts(const AnalysisScope& scope, bool isReanalysis,
                                                             const std::vector<LeakSpec>& specs,
                                                             LeakDetectionReading& reading) const {
    // 3. The facts of the scope's hands, in the order detection sorts the hands.
    // The dashboard's totals of the scope's hands are added up from its rows as they are read,
    // when bringing the facts up to date reads every one of them; so are the blocks the pass
    // below counts, which it then adds up as kept instead of reading every fact back.
    const LeakMeasurer measurer(specRegistry_, metricEngine_, statsCalculator_);
    auto fold = std::make_shared<DashboardScopeFold>(scope.gameFormat);
    const std::unique_ptr<ScopeRowsWatch> blocks = ScopeFactsMeasurement::blocksCountedFromRows(measurer, specs, reading.dayPieces);
    // And each session's hands, which a deep dive lists its sessions with.
    SessionTotalsWatch sessions;
    ScopeRowsWatches watches({&sessions, fold.get(), blocks.get()});
    std::optional<stage_times::Stage> stage(std::in_place, "facts brought up to date");
    std::shared_ptr<const ScopeHandFacts> facts = handFacts_->factsWatchingRows(scope, watches);
    stage.reset();
    if (const auto totals = sessions.totals()) {
        try {
            handFacts_->keepResult(scope, KeptSessionTotals::keptName, facts->revision(),
                                   KeptSessionTotals::keptText(*totals));
        } catch (const std::exception& error) {
            leakDetectionLogger()->warn("The sessions' totals were not kept: {}", error.what());
        }
    }
    if (reading.factsUpToDate) reading.factsUpToDate(facts);

    // The dashboard's totals of the scope's hands, read beside the pass when none are kept for
    // these facts (unless added up above), so that the next dashboard build reads them back.
    std::future<DashboardScopeReading> totals = readTotalsUnlessKept(scope, facts, std::move(fold));

    // 4-6. Every definition in one pass over the facts.
    ScopeFactsMeasurement measurement(measurer, facts, scope.heroUsername, keptCountsOf(scope));
    auto outcomes = measurement.measureAll(specs);
    stage.emplace("coverage kept");
    keepCoverage(scope, *facts, specs, outcomes);
    stage.emplace("totals kept");
    keepTotals(scope, *facts, totals);
    stage.emplace("evaluations");
    std::vector<LeakEvaluation> evaluations;
    evaluations.reserve(specs.size());
    for (size_t index = 0; index < specs.size(); ++index) {
        try {
            if (outcomes[index].error) std::rethrow_exception(outcomes[index].error);
            if (auto evaluated = evaluation(std::move(*outcomes[index].measurement), scope))
                evaluations.push_back(std::move(*evaluated));
        } catch (const LeakMetricEngineError& error) {
            reportSkipped(specs[index].id, error);
        }
    }
    outcomes.clear();
    stage.reset();

    // 7. Progress is measured on the same hands, from what the pass counted.
    const LeakProgressTracker tracker(measurer, now_);
    const ProgressUpdate progress = [&tracker, &measurement](const Leak& leak, const LeakSpec& spec) {
        return tracker.update(leak, spec, measurement.handList());
    };
    std::future<SpotContextSummariesAhead> summaries =
        focusPlanSummariesAhead(handRepository_, *leakRepository_, handFacts_, scope, evaluations);
    auto events =
        merge(evaluations, &evaluations, scope, isReanalysis, progress, &reading.storedEvidence, reading.leaksToWrite);
    stage.emplace("focus plan kept");
    keepFocusPlanSummaries(handRepository_, *leakRepository_, handFacts_, scope, *facts, reading.storedEvidence,
                           summaries);
    stage.reset();
    reading.facts = std::move(facts);
    return events;
}

std::vector<LeakEvent> LeakDetectionService::mergeWithStoredLeaks(const std::vector<LeakEvaluation>& evaluations,
                                                                  const AnalysisScope& scope, bool isReanalysis,
                                                                  const ProgressUpdate& progress,
                                                                  std::map<std::string, LeakEvidenceSet>* storedEvidence,
                                                                  const LeaksToWrite& leaksToWrite) const {
    return merge(evaluations, nullptr, scope, isReanalysis, progress, storedEvidence, leaksToWrite);
}

std::vector<LeakEvent> LeakDetectionService::merge(const std::vector<LeakEvaluation>& evaluations,
                                                   std::vector<LeakEvaluation>* releasing, const AnalysisScope& scope,
                                                   bool isReanalysis, const ProgressUpdate& progress,
                                                   std::map<std::string, LeakEvidenceSet>* storedEvidence,
                                                   const LeaksToWrite& leaksToWrite) const {
    // A result that brought evidence replaces the stored set whole, so the stored rows are read
    // with that set in place of theirs, whose text (most of a row) stays unread.
    std::map<std::string, LeakEvidenceSet> replacing;
    for (const auto& evaluation : evaluations)
        if (evaluation.detectedLeak) replacing.emplace(evaluation.spec.id, evaluation.detectedLeak->evidenceSpots);
        else if (evaluation.resultEvidence)
            replacing.emplace(evaluation.spec.id, *evaluation.resultEvidence);
        else if (!evaluation.result.evidenceSpots.empty())
            replacing.emplace(evaluation.spec.id, LeakEvidenceSet(evaluation.result.evidenceSpots));
    std::optional<stage_times::Stage> stage(std::in_place, "stored leaks read");
    const std::vector<Leak> storedLeaks = leakRepository_->fetchAllLeaksReplacingEvidence(scope, replacing);
    stage.reset();
    std::unordered_map<std::string, const Leak*> storedById;
    for (const auto& leak : storedLeaks) {
        const Leak*& kept = storedById[leak.leakId];
        if (kept) leakDetectionLogger()->warn("Two stored leaks of one scope share the leak id {}", leak.leakId);
        kept = preferredStoredLeak(kept, leak);
    }
    // Such a result's spots are read by nothing below: without a stored leak, a result that
    // detected none is passed over.
    if (releasing)
        for (LeakEvaluation& evaluation : *releasing)
            if (!evaluation.detectedLeak && evaluation.resultEvidence && !storedById.contains(evaluation.spec.id)) {
                replacing.erase(evaluation.spec.id);
                evaluation.resultEvidence.reset();
            }

    std::vector<LeakEvent> events;
    if (evaluations.empty()) return events;

    // A row is written only when the leak it stores changed: most of a leak's row is its
    // evidence, which an analysis that brought it nothing new leaves as it was. A leak read with
    // its new evidence in place of the stored one compares equal on it, so the repository
    // compares that row as written.
    // The writes are made together once every leak is merged (in the order merged; a failing
    // one keeps those before it). Once they returned, each row named holds the leak's evidence:
    // written, or equal to it.
    using LeakWrite = LeakRepository::LeakWrite;
    std::vector<LeakWrite> writes;
    const auto noteStored = [storedEvidence](const Leak& leak) {
        if (storedEvidence) storedEvidence->insert_or_assign(leak.id.string(), leak.evidenceSpots);
    };
    const auto updateChanged = [&replacing, &noteStored, &writes](Leak leak, const Leak& stored) {
        noteStored(leak);
        if (!(leak == stored)) writes.push_back(LeakWrite{LeakWrite::Kind::update, std::move(leak)});
        else if (replacing.contains(leak.leakId))
            writes.push_back(LeakWrite{LeakWrite::Kind::updateUnlessStored, std::move(leak)});
    };

    // A progress update that cannot measure leaves the leak as it was, without new progress.
    auto withProgress = [&](const Leak& leak, const LeakSpec& spec) -> Leak {
        try {
            const stage_times::Stage stage("progress windows");
            return progress(leak, spec);
        } catch (const std::exception& error) {
            reportSkipped(spec.id, error);
            return leak;
        }
    };

    for (const auto& evaluation : evaluations) {
        const LeakSpec& spec = evaluation.spec;
        const LeakThreshold& threshold = spec.threshold;
        const LeakMetricResult& result = evaluation.result;
        const auto& detected = evaluation.detectedLeak;
        const auto found = storedById.find(spec.id);
        const Leak* stored = found == storedById.end() ? nullptr : found->second;

        if (!stored) {
            if (!detected) continue;
            Leak inserted = withProgress(*detected, spec);
            noteStored(inserted);
            writes.push_back(LeakWrite{LeakWrite::Kind::insert, inserted});
            events.emplace_back(LeakEventDetected{std::move(inserted)});
            continue;
        }

        const bool current = stored->analysisVersion == analysisVersion;
        if (!detected && stored->isRetired && current) continue;
        if (!detected && (stored->isRetired || result.sampleSize < threshold.minSample) && !current) {
            // Retire refresh: fresh numbers only; lifecycle, dates, retest and progress stay.
            Leak retired = withFreshMeasurement(*stored, evaluation);
            retired.isRetired = true;
            updateChanged(retired, *stored);
            continue;
        }

        // Refresh.
        Leak refreshed = withFreshMeasurement(*stored, evaluation);
        refreshed.isRetired = false;
        refreshed.severity = detected ? detected->severity : LeakSeverity::low;

        if (isReanalysis) {
            // Only numbers and version: status, fix state, dates and retest stay.
        } else if (stored->fixState == LeakFixState::awaitingRetest) {
            const int64_t startSample = stored->retestStartSampleSize.value_or(stored->sampleSize);
            const int64_t target = stored->retestTargetAdditionalSample.value_or(spec.retestMinAdditionalSample);
            const int64_t gathered = std::max<int64_t>(result.sampleSize - startSample, 0);
            if (gathered >= target) {
                const double f = result.frequency;
                const double startFrequency = stored->retestStartFrequency.value_or(stored->frequency);
                const bool startOutside = aboveBounds(startFrequency, threshold) || belowBounds(startFrequency, threshold);
                const bool nowInside = !aboveBounds(f, threshold) && !belowBounds(f, threshold);
                LeakRetestOutcome outcome = LeakRetestOutcome::unchanged;
                LeakLifecycle status = LeakLifecycle::recurring;
                if (nowInside) {
                    outcome = LeakRetestOutcome::resolved;
                    status = LeakLifecycle::resolved;
                } else if (startOutside &&
                           currentDeviation(f, threshold) < currentDeviation(startFrequency, threshold) - epsilon) {
                    outcome = LeakRetestOutcome::improved;
                    status = LeakLifecycle::improving;
                }
                const Date completedAt = now_();
                refreshed.retestHistory.push_back(LeakRetestRecord{
                    stored->lastTrainedDate, completedAt, outcome, result.sampleKind,
                    LeakMeasurement{startFrequency, startSample, stored->retestStartEventCount},
                    LeakMeasurement{f, result.sampleSize, result.eventCount}});
                refreshed.status = status;
                refreshed.fixState = LeakFixState::awareness;
                refreshed.retestStartFrequency.reset();
                refreshed.retestStartSampleSize.reset();
                refreshed.retestStartEventCount.reset();
                refreshed.retestTargetAdditionalSample.reset();
                refreshed.lastUpdated = completedAt;
                events.emplace_back(LeakEventRetested{refreshed, outcome});
            }
        } else if (detected && (stored->status == LeakLifecycle::new_ || stored->status == LeakLifecycle::resolved)) {
            refreshed.status = LeakLifecycle::recurring;
            refreshed.lastUpdated = now_();
            events.emplace_back(LeakEventTransitioned{refreshed, stored->status, LeakLifecycle::recurring});
        }

        updateChanged(withProgress(refreshed, spec), *stored);
    }
    if (leaksToWrite) {
        std::vector<Leak> rewritten;
        std::vector<Leak> inserted;
        for (const LeakWrite& write : writes)
            (write.kind == LeakWrite::Kind::insert ? inserted : rewritten).push_back(write.leak);
        if (!rewritten.empty() || !inserted.empty()) leaksToWrite(rewritten, inserted);
    }
    if (releasing) {
        // The released spots and what the measurement freed on its threads, before the rows'
        // write (an analysis's peak) takes memory of its own.
        const stage_times::Stage stage("freed heap pages released");
        releaseFreeHeapPages();
    }
    const stage_times::Stage writing("stored leaks written");
    leakRepository_->writeLeaks(writes);
    return events;
}

bool LeakDetectionService::needsReanalysis(const AnalysisScope& scope) const {
    std::unordered_set<std::string> ids;
    for (const auto& spec : validSpecs(scope.gameFormat, false)) ids.insert(spec.id);
    if (ids.empty()) return false;
    for (const auto& stored : leakRepository_->fetchLeakVersions(scope))
        if (ids.count(stored.leakId) && stored.analysisVersion != analysisVersion) return true;
    return false;
}

bool LeakDetectionService::hasNoStoredLeaks(const AnalysisScope& scope) const {
    return leakRepository_->fetchLeaks(scope).empty();
}

} // namespace oxa
