/*
 * Gathers the repositories and services of one account into the set of sources the coach reads
 * through. The first builder takes them from the container and accepts two late-bound reads from
 * its caller. The command center's builder calls it with reads of its own app model, then replaces
 * the academy access rule. Repositories and services are picked once at the build, while the
 * academy, its access, the scope and the dashboard are looked up on each call.
 */
#include "app/coach/AppReadToolSources.h"

#include "app/commandcenter/AppCommandCenter.h"

#include <QPointer>

#include "app/container/ServiceContainer.h"

namespace oxa {

namespace {

// The coach's view of the account's Academy: what the Learn tab reads, read afresh each time.
class AcademyServiceReading final : public OxaAcademyReading {
public:
    explicit AcademyServiceReading(std::shared_ptr<const AcademyService> service) : service_(std::move(service)) {}
    AcademyOverview overview(const AcademyLessonAccess& access) override { return service_->overview(access); }
    AcademyLearningSummary learningSummary() override { return service_->learningSummary(); }

private:
    std::shared_ptr<const AcademyService> service_;
};

} // namespace

OxaReadToolSources makeAppReadToolSources(const std::shared_ptr<ServiceContainer>& container,
                                          std::function<std::optional<AnalysisScope>()> activeScope,
                                          std::function<std::shared_ptr<const DashboardSnapshot>()> dashboardSnapshot) {
    // The services are members of the container: each pointer shares the container's lifetime.
    OxaReadToolSources sources;
    sources.hands = container->handRepository;
    sources.leaks = container->leakRepository;
    // The aliasing constructor points at the member but counts as an owner of the container, so
    // releasing the last pointer frees the container and never the member by itself.
    sources.leakCatalog = std::shared_ptr<const LeakCatalogService>(container, &container->leakCatalog);
    sources.stats = std::shared_ptr<const StatsService>(container, &container->statsCalculator);
    sources.scopeResolver = std::shared_ptr<const AnalysisScopeResolver>(container, &container->analysisScopeResolver);
    sources.leakPrioritizer = std::shared_ptr<const LeakPrioritizer>(container, &container->leakPrioritizer);
    sources.playerProfiles = container->playerProfileService;
    sources.memories = container->userMemoryRepository;
    sources.observations = container->oxaObservationRepository;
    sources.helpCatalog = std::shared_ptr<const HelpCatalogService>(container, &container->helpCatalog);
    // The academy service is checked at each call, so one that appears or goes after the build is
    // noticed.
    sources.academy = [container]() -> std::shared_ptr<OxaAcademyReading> {
        if (!container->academyService) return nullptr;
        return std::make_shared<AcademyServiceReading>(container->academyService);
    };
    sources.academyAccess = [] { return AcademyLessonAccess::standard; };
    sources.activeScope = std::move(activeScope);
    sources.dashboardSnapshot = std::move(dashboardSnapshot);
    sources.handFacts = container->handFacts;
    return sources;
}

OxaReadToolSources AppCommandCenter::makeReadToolSources() const {
    // The sources can outlive the center, so the closures check this pointer before each use.
    const QPointer<const AppCommandCenter> center(this);
    OxaReadToolSources sources = makeAppReadToolSources(
        services_,
        [center]() -> std::optional<AnalysisScope> {
            return center ? center->appModel().settings()->analysisScope() : std::nullopt;
        },
        [center]() -> std::shared_ptr<const DashboardSnapshot> {
            const DashboardStore* dashboard = center ? center->appModel().dashboardStore() : nullptr;
            return dashboard ? dashboard->snapshot() : nullptr;
        });
    // Replaces the fixed standard access set by the builder; the session is asked each time, and a
    // center that is gone gives standard.
    sources.academyAccess = [center] {
        return center && center->isAdminSession() ? AcademyLessonAccess::admin : AcademyLessonAccess::standard;
    };
    return sources;
}

} // namespace oxa
