#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/dashboard/DashboardScopeTotals.h"
#include "application/leakanalysis/AnalysisScopeLocks.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/statistics/StatsService.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakEvent.h"
#include "domain/leak/LeakSeverity.h"
#include "domain/leak/LeakSpec.h"
#include "support/Date.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <unordered_map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One measured definition of a detection run.
struct LeakEvaluation {
    LeakSpec spec;                    // as measured: its threshold and bands are the ones every rule uses
    LeakMetricResult result;          // its spots may have moved into the detected leak's evidence or below
    std::optional<Leak> detectedLeak; // present exactly when the detection rule fired
    // Without a detected leak, the result's spots as one set: a stored leak's evidence is
    // replaced by it without a copy (hundreds of thousands of spots on a large account).
    std::optional<LeakEvidenceSet> resultEvidence = std::nullopt;

    // The spots the result brought where no leak was detected, wherever they are; none when it
    // brought none.
    const std::vector<LeakEvidenceSpot>* undetectedSpots() const {
        if (resultEvidence) return &resultEvidence->storage();
        return result.evidenceSpots.empty() ? nullptr : &result.evidenceSpots;
    }
};

// The leaks a merge is about to write: the stored ones it rewrites, then the new ones it inserts.
using LeaksToWrite = std::function<void(const std::vector<Leak>& rewritten, const std::vector<Leak>& inserted)>;

// What a detection read of the scope's hands, handed to the work that follows on the same hands
// (the profile rebuild): the hands themselves, in the order the repository returned them, or,
// when the service measures over derived facts, those facts. Both empty when nothing was read.
struct LeakDetectionReading {
    std::optional<std::vector<ParsedHand>> hands;
    std::shared_ptr<const ScopeHandFacts> facts;
    // The evidence the merge stored, by leak row id (Uuid::string): each row named holds exactly
    // that set once detection returns.
    std::map<std::string, LeakEvidenceSet> storedEvidence;
    // Given by the caller, kept by detection: called once the scope's facts are up to date and
    // before they are measured, when detection reads facts, so that work reading only them can
    // start beside it. It must not throw.
    std::function<void(const std::shared_ptr<const ScopeHandFacts>&)> factsUpToDate;
    // Given by the caller, kept by detection: called with the stored leaks the merge is about to
    // rewrite and the new leaks it is about to insert, as they will be stored, before it writes
    // them, so that work on them can start beside the write or after detection. It must not throw.
    LeaksToWrite leaksToWrite;
    // Given by the caller: where detection adds what each definition counted over the pieces of
    // days, when it counts its blocks as the rows are worked out (every hand's facts worked out).
    std::shared_ptr<ScopeFactsMeasurement::DayPieces> dayPieces;
};

// The severity of a deviation: the band with the largest `minDeviation` not above it (bands
// with equal minimums keep their order); low when none qualifies or the deviation is NaN.
LeakSeverity leakSeverity(const std::vector<LeakSeverityBand>& bands, double deviation);

// Decides which catalogue leaks a scope currently shows and merges them with its stored leaks.
// Built once per account and copied into its users; it keeps no state between calls (copies
// share only the per-scope analysis locks). Synchronous: callers run it on a worker.
//
// One bad leak never stops a scope: a definition that fails validation or measurement, or a
// detection without evidence, is skipped (its stored row is left as it is), logged and handed
// to the skipped-leak reporter; the other leaks are still analysed and stored.
class LeakDetectionService {
public:
    static constexpr int64_t analysisVersion = 4;
    // Bound comparisons of rates allow this much, in the rate's own unit.
    static constexpr double boundTolerance = 0.000001;

    using Clock = std::function<Date()>; // must be safe to call from any thread
    using SkippedLeakReporter = std::function<void(const std::string& leakId, const std::exception& error)>;
    // The progress update the merge applies to every leak it inserts or refreshes.
    using ProgressUpdate = std::function<Leak(const Leak& leak, const LeakSpec& spec)>;

    LeakDetectionService(std::shared_ptr<HandRepository> handRepository,
                         std::shared_ptr<LeakRepository> leakRepository, StatsService statsCalculator,
                         LeakSpecRegistry specRegistry, LeakMetricEngine metricEngine, Clock now,
                         SkippedLeakReporter reportSkippedLeak = {},
                         std::shared_ptr<AnalysisScopeLocks> scopeLocks = {},
                         std::shared_ptr<HandFactsSource> handFacts = {});

    const std::shared_ptr<HandRepository>& handRepository() const { return handRepository_; }
    const std::shared_ptr<LeakRepository>& leakRepository() const { return leakRepository_; }
    const StatsService& statsCalculator() const { return statsCalculator_; }
    const LeakSpecRegistry& specRegistry() const { return specRegistry_; }
    const LeakMetricEngine& metricEngine() const { return metricEngine_; }
    const Clock& now() const { return now_; }
    // The derived facts of the account's hands the service measures over, when it has them and
    // every metric of its engine measures in parts; otherwise it measures the hands themselves.
    const std::shared_ptr<HandFactsSource>& handFacts() const { return handFacts_; }

    // Detects, merges and stores; the merge's events in definition order. Repository
    // errors are rethrown; writes made before one stay stored.
    std::vector<LeakEvent> detectLeaks(const AnalysisScope& scope, bool isReanalysis) const;
    // The same, handing the caller the hands it read, in the order the repository returned
    // them, so that work which follows on the same hands (the profile rebuild) need not read
    // them again. Left empty when detection read no hands.
    std::vector<LeakEvent> detectLeaks(const AnalysisScope& scope, bool isReanalysis,
                                       std::optional<std::vector<ParsedHand>>& readHands) const;
    std::vector<LeakEvent> detectLeaks(const AnalysisScope& scope, bool isReanalysis,
                                       LeakDetectionReading& reading) const;
    // True when a stored current leak of an implemented, valid definition of the scope's
    // format was written by another analysis version (or none).
    bool needsReanalysis(const AnalysisScope& scope) const;
    bool hasNoStoredLeaks(const AnalysisScope& scope) const;

    // Reconciles fresh evaluations (catalogue order) with the scope's stored leaks.
    // The evidence of every row it stores or leaves holding what it compared goes into
    // `storedEvidence` when given.
    std::vector<LeakEvent> mergeWithStoredLeaks(const std::vector<LeakEvaluation>& evaluations,
                                                const AnalysisScope& scope, bool isReanalysis,
                                                const ProgressUpdate& progress,
                                                std::map<std::string, LeakEvidenceSet>* storedEvidence = nullptr,
                                                const LeaksToWrite& leaksToWrite = {}) const;

    // The detection rule for one measurement; throws LeakDetectionServiceError
    // (detectedLeakMissingEvidence) for a detection without evidence.
    static std::optional<Leak> detectedLeak(const LeakSpec& spec, const LeakMetricResult& result,
                                            const AnalysisScope& scope, const Clock& now);

    // Holds the scope against other analyses until the lock is released. Re-entrant.
    AnalysisScopeLocks::Lock lockScope(const AnalysisScope& scope) const;

private:
    void reportSkipped(const std::string& leakId, const std::exception& error) const;
    // Whether the detection rule fires for the measurement (evidence aside), and the leak it
    // detects with the given evidence.
    static bool fires(const LeakSpec& spec, const LeakMetricResult& result);
    static Leak newLeak(const LeakSpec& spec, const LeakMetricResult& result, LeakEvidenceSet evidence,
                        const AnalysisScope& scope, const Clock& now);
    // Steps 3 to 7 of a detection over the scope's hands themselves, then over their facts.
    std::vector<LeakEvent> detectOverHands(const AnalysisScope& scope, bool isReanalysis,
                                           const std::vector<LeakSpec>& specs, LeakDetectionReading& reading) const;
    std::vector<LeakEvent> detectOverFacts(const AnalysisScope& scope, bool isReanalysis,
                                           const std::vector<LeakSpec>& specs, LeakDetectionReading& reading) const;
    // mergeWithStoredLeaks; with `releasing` (the very evaluations, handed over by the caller),
    // the spots of a result that detected no leak and has no stored leak to refresh are released
    // once the stored leaks are read: on a large account they run to a hundred megabytes and
    // more, which the write of the merged rows, the peak of an analysis, no longer holds.
    std::vector<LeakEvent> merge(const std::vector<LeakEvaluation>& evaluations,
                                 std::vector<LeakEvaluation>* releasing, const AnalysisScope& scope,
                                 bool isReanalysis, const ProgressUpdate& progress,
                                 std::map<std::string, LeakEvidenceSet>* storedEvidence,
                                 const LeaksToWrite& leaksToWrite) const;
    // The evaluation of one measurement under the detection rule; a detection without
    // evidence is skipped and reported.
    std::optional<LeakEvaluation> evaluation(LeakMeasurer::Measurement measurement, const AnalysisScope& scope) const;
    // Keeps with the facts the coverage snapshot the measurements give, when it is the coverage's own.
    // The dashboard's totals of the scope worked out on a thread of their own (from what `fold`
    // added up as the facts were brought up to date when it saw every row, else carried on from
    // the kept reading when it allows, else read from every row), or nothing when they are kept
    // for these facts already; kept once worked out.
    std::future<DashboardScopeReading> readTotalsUnlessKept(const AnalysisScope& scope,
                                                            const std::shared_ptr<const ScopeHandFacts>& facts,
                                                            std::shared_ptr<const DashboardScopeFold> fold) const;
    void keepTotals(const AnalysisScope& scope, const ScopeHandFacts& facts,
                    std::future<DashboardScopeReading>& totals) const;
    void keepCoverage(const AnalysisScope& scope, const ScopeHandFacts& facts, const std::vector<LeakSpec>& specs,
                      std::vector<ScopeFactsMeasurement::Outcome>& outcomes) const;
    std::vector<LeakSpec> validSpecs(GameFormat format, bool report) const;

    std::shared_ptr<HandRepository> handRepository_;
    std::shared_ptr<LeakRepository> leakRepository_;
    StatsService statsCalculator_;
    LeakSpecRegistry specRegistry_;
    LeakMetricEngine metricEngine_;
    Clock now_;
    SkippedLeakReporter reportSkippedLeak_;
    std::shared_ptr<AnalysisScopeLocks> scopeLocks_;
    std::shared_ptr<HandFactsSource> handFacts_;
    // What each scope's progress measurements keep of their per-hand counts for the scope's next
    // analysis; shared by the copies of the service.
    struct KeptCountsByScope {
        std::mutex mutex;
        std::unordered_map<AnalysisScope, std::shared_ptr<ScopeFactsMeasurement::KeptCounts>> scopes;
    };
    std::shared_ptr<KeptCountsByScope> keptCounts_ = std::make_shared<KeptCountsByScope>();
    std::shared_ptr<ScopeFactsMeasurement::KeptCounts> keptCountsOf(const AnalysisScope& scope) const;
};

} // namespace oxa
