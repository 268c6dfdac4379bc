#pragma once

#include "application/import/ImportModel.h"
#include "application/import/PostImportAnalyzing.h"
#include "application/drill/DrillAvailability.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/leakanalysis/LeakDetectionService.h"
#include "application/leakanalysis/LeakTrendService.h"
#include "application/leakanalysis/PlayerProfileMaintaining.h"
#include "application/leakanalysis/PostImportObservationSource.h"

#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// Brings the leak results of the scopes an import touched (or the dashboard found outdated) up
// to date: detection and merge, the player profile and the coach's post-import observations,
// and one sentence for the player. Each entry point runs its work on the worker pool; scopes
// are handled one after another, each while holding its scope against other analyses.
// Errors of scope resolution, the reanalysis check, the stored-leak lookup and detection end
// the operation (scopes handled before keep what they stored); profile and observation errors
// are swallowed.
class PostImportAnalysisService final : public PostImportAnalyzing {
public:
    PostImportAnalysisService(AnalysisScopeResolver scopeResolver, LeakDetectionService leakDetector,
                              std::shared_ptr<PlayerProfileMaintaining> playerProfileService,
                              std::shared_ptr<PostImportObservationSource> postImportObservationSource,
                              std::shared_ptr<DrillAvailabilityProviding> drillAvailability = nullptr,
                              std::shared_ptr<const LeakTrendService> trends = nullptr);

    const AnalysisScopeResolver& scopeResolver() const { return scopeResolver_; }
    const LeakDetectionService& leakDetector() const { return leakDetector_; }
    const std::shared_ptr<PlayerProfileMaintaining>& playerProfileService() const { return playerProfileService_; }
    const std::shared_ptr<PostImportObservationSource>& postImportObservationSource() const {
        return postImportObservationSource_;
    }

    QCoro::Task<PostImportAnalysisResult> rebuildScope(AnalysisScope scope) override;
    QCoro::Task<PostImportAnalysisResult> analyzeAfterImport(int importedHandCount, PokerIdentity identity,
                                                             std::set<GameFormat> importedGameFormats) override;
    using PostImportAnalyzing::analyzeHeroAfterImport;
    QCoro::Task<PostImportAnalysisResult> analyzeHeroAfterImport(int importedHandCount,
                                                                 std::optional<std::string> heroUsername,
                                                                 std::set<GameFormat> importedGameFormats) override;
    QCoro::Task<PostImportAnalysisResult> recalculateLeaks(std::optional<std::string> heroUsername) override;

    // The synchronous bodies of the entry points, in the same order; callers on a worker.
    PostImportAnalysisResult rebuildScopeNow(const AnalysisScope& scope) const;
    PostImportAnalysisResult analyzeAfterImportNow(int importedHandCount, const PokerIdentity& identity,
                                                   const std::set<GameFormat>& importedGameFormats) const;
    PostImportAnalysisResult analyzeHeroAfterImportNow(int importedHandCount,
                                                       const std::optional<std::string>& heroUsername,
                                                       const std::set<GameFormat>& importedGameFormats) const;
    PostImportAnalysisResult recalculateLeaksNow(const std::optional<std::string>& heroUsername) const;

    // The common core of the two import entry points.
    PostImportAnalysisResult analyze(int importedHandCount, const std::vector<AnalysisScope>& scopes,
                                     const std::string& heroUsername) const;

    // "Cash" and "Tournaments" in the given order, joined with ", ".
    static std::string gameFormatsLabel(const std::vector<GameFormat>& gameFormats);

private:
    // The profile's sums of the scope's facts, worked out beside the detection that reads them.
    using ProfileSumsAhead = std::future<std::optional<ProfileHandSummary>>;
    // The new hands are at most this part of the scope's for the sums to be worked out beside.
    static constexpr size_t profileAheadShare = 8;
    // Has the detection reading into `reading` start the profile's sums into `sums` once the
    // scope's facts are up to date, when an import brought few hands beside the scope's. `scope`
    // and `sums` outlive the detection; `sums`, when started, waits for them as it goes.
    void sumProfileAhead(const AnalysisScope& scope, int importedHandCount, LeakDetectionReading& reading,
                         ProfileSumsAhead& sums) const;
    // Rebuilds the scope's profile from the hands (or their facts) its detection read, or, when
    // it read none, from the scope's hands loaded now; every error is swallowed. From the sums
    // worked out beside the detection when they were started.
    void rebuildProfile(const AnalysisScope& scope, const LeakDetectionReading& reading,
                        ProfileSumsAhead* sums = nullptr) const;
    void recordObservations(const AnalysisScope& scope, std::vector<LeakEvent> events,
                            bool includeSessionSummary) const;
    // The drill availability of the written leaks that stay active, worked out on a thread of
    // its own while they are written: the provider keeps what it counted, so the dashboard built
    // after the analysis reads it back instead of grading the evidence then. Best effort. Only
    // after an import: a re-analysis leaves the evidence as it was, and its counts with it.
    std::future<void> countDrillsAhead(const std::vector<Leak>& written) const;
    // The trends of the written leaks, added up from the pieces of days detection counted as it
    // worked every hand's facts out and kept as the deep dive reads them, on a thread of its own
    // while the leaks are written. Best effort; nothing when detection counted no pieces (the
    // facts of a few new hands worked out): the deep dive measures the trend then.
    std::future<void> keepTrendsAhead(const AnalysisScope& scope, const std::vector<Leak>& written,
                                      std::shared_ptr<const ScopeFactsMeasurement::DayPieces> pieces) const;

    AnalysisScopeResolver scopeResolver_;
    LeakDetectionService leakDetector_;
    std::shared_ptr<PlayerProfileMaintaining> playerProfileService_;
    std::shared_ptr<PostImportObservationSource> postImportObservationSource_;
    std::shared_ptr<DrillAvailabilityProviding> drillAvailability_;
    std::shared_ptr<const LeakTrendService> trends_;
};

} // namespace oxa
