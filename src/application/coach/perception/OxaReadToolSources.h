#pragma once

#include "application/dashboard/DashboardSnapshot.h"
#include "domain/academy/AcademyOverview.h"
#include "domain/identity/AnalysisScope.h"

#include <functional>
#include <memory>
#include <optional>

namespace oxa {

class AnalysisScopeResolver;
class HandFactsSource;
class HandRepository;
class HelpCatalogService;
class LeakCatalogService;
class LeakRepository;
class OxaObservationRepository;
class PlayerProfileService;
class UserMemoryRepository;
struct LeakPrioritizer;
struct StatsService;

// What the coach reads of the learner's Academy: the overview for an access and the learner's
// learning summary. The Academy service implements it; either read may throw.
class OxaAcademyReading {
public:
    virtual ~OxaAcademyReading() = default;
    virtual AcademyOverview overview(const AcademyLessonAccess& access) = 0;
    virtual AcademyLearningSummary learningSummary() = 0;
};

// The repositories, services and late-bound reads through which the coach perceives the
// player's data, one per account. The four operations are called at every use (on the main
// thread), so a record made at account start always sees the current Academy, access, scope and
// dashboard. The repositories and services are safe to use from a worker thread.
struct OxaReadToolSources {
    std::shared_ptr<HandRepository> hands;
    std::shared_ptr<LeakRepository> leaks;
    std::shared_ptr<const LeakCatalogService> leakCatalog;
    std::shared_ptr<const StatsService> stats;
    std::shared_ptr<const AnalysisScopeResolver> scopeResolver;
    std::shared_ptr<const LeakPrioritizer> leakPrioritizer;
    std::shared_ptr<PlayerProfileService> playerProfiles;
    std::shared_ptr<UserMemoryRepository> memories;
    std::shared_ptr<OxaObservationRepository> observations;
    std::shared_ptr<const HelpCatalogService> helpCatalog; // none when the catalogue is not loaded
    std::function<std::shared_ptr<OxaAcademyReading>()> academy;
    std::function<AcademyLessonAccess()> academyAccess;
    std::function<std::optional<AnalysisScope>()> activeScope;
    std::function<std::shared_ptr<const DashboardSnapshot>()> dashboardSnapshot;
    // The scope's stored per-hand facts, when the account keeps them: the statistics are summed
    // from them instead of from every parsed hand. None reads the hands.
    std::shared_ptr<HandFactsSource> handFacts;
};

} // namespace oxa
