#pragma once

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "application/profile/PlayerFocusPlanService.h"
#include "application/profile/PrioritizedLeak.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/OxaObservationRepository.h"
#include "domain/leak/LeakEvent.h"
#include "domain/memory/OxaObservation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The observation id of a key ("leak_regression|<identity>|<format>|<leakId>", ...).
using ObservationIDMaking = std::function<Uuid(const std::string& key)>;

// The leak with its evidence, for a leak read without it: of a leak's evidence an observation
// keeps only its first hands, so leaks are read whole only when one is written about.
using LeakWithEvidence = std::function<Leak(const Leak&)>;

// The newest poker session of the scope, its result and size. The net result is written with
// commas for thousands and a point for decimals whatever the machine's locale: the text is
// stored and sent to the coach.
struct OxaSessionSummaryObservationWriter {
    std::shared_ptr<HandRepository> handRepository;
    std::shared_ptr<OxaObservationRepository> observationRepository;
    void write(const AnalysisScope& scope, Date now) const;
    // The summary of one session row, owned by the scope; its id is the session's.
    static OxaObservation makeObservation(const SessionSummaryRow& row, const AnalysisScope& scope, Date now);
};

// Regressions, retest results and improvements, from the leak events of one analysis.
struct OxaLeakEventObservationWriter {
    std::shared_ptr<OxaObservationRepository> observationRepository;
    std::shared_ptr<const LeakCatalogService> leakCatalog;
    ObservationIDMaking makeObservationID;
    void write(const std::vector<LeakEvent>& events, Date now) const;
};

// New matching spots gathered since training, for leaks awaiting a retest; deleted for leaks
// that no longer qualify.
struct OxaTrainingFollowthroughObservationWriter {
    std::shared_ptr<LeakRepository> leakRepository;
    std::shared_ptr<OxaObservationRepository> observationRepository;
    std::shared_ptr<const LeakCatalogService> leakCatalog;
    ObservationIDMaking makeObservationID;
    // Reads the scope's current leaks, then writes as below.
    void write(const AnalysisScope& scope, Date now) const;
    // `currentLeaks` are the scope's current leaks as LeakRepository::fetchLeaks gives them, or
    // without their evidence when `withEvidence` gives it.
    void write(const std::vector<Leak>& currentLeaks, Date now, const LeakWithEvidence& withEvidence = nullptr) const;
    std::optional<OxaObservation> makeObservation(const Leak& leak, const Uuid& id, Date now) const;
};

// The first three focus leaks that wait on training, or whose training has stalled.
struct OxaPriorityLeakFollowUpObservationWriter {
    std::shared_ptr<LeakRepository> leakRepository;
    std::shared_ptr<const PlayerFocusPlanService> focusPlanService;
    std::shared_ptr<const PlayerFocusPlanContextBuilder> focusPlanContextBuilder;
    std::shared_ptr<OxaObservationRepository> observationRepository;
    std::shared_ptr<const LeakCatalogService> leakCatalog;
    double neverTrainedGracePeriod = 604'800; // 7 days
    double trainedStallThreshold = 1'209'600; // 14 days
    ObservationIDMaking makeObservationID;
    // Reads the scope's active leaks, then writes as below.
    void write(const AnalysisScope& scope, Date now) const;
    // `activeLeaks` are the scope's active leaks as LeakRepository::fetchActiveLeaks gives them, or
    // without their evidence when `withEvidence` gives it: the focus plan's ranking, all this
    // needs of the plan, reads none.
    void write(const AnalysisScope& scope, const std::vector<Leak>& activeLeaks, Date now,
               const LeakWithEvidence& withEvidence = nullptr) const;
    std::optional<OxaObservation> makeObservation(const Leak& leak, const Uuid& id, Date now) const;
    // The active leaks of the scope in the focus plan's order.
    std::vector<PrioritizedLeak> prioritized(const AnalysisScope& scope, const std::vector<Leak>& activeLeaks) const;
};

} // namespace oxa
