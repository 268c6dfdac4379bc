#pragma once

#include "application/academy/AcademyCatalog.h"
#include "application/academy/AcademyService.h"
#include "application/analysis/ScopeHandFacts.h"
#include "application/appmodel/AppModelServices.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/drill/DrillAvailability.h"
#include "application/drill/DrillService.h"
#include "application/drill/PostDrillObservationSource.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/help/HelpCatalogService.h"
#include "application/import/ImportModel.h"
#include "application/import/ImportService.h"
#include "application/import/ImportWorkflow.h"
#include "application/leakanalysis/AnalysisCoverageService.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/leakanalysis/DashboardRefreshWorkflow.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakdeepdive/LeakDeepDiveService.h"
#include "application/leakanalysis/LeakDetectionService.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/leakanalysis/PostImportObservationSource.h"
#include "application/profile/LeakPrioritizer.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "application/profile/PlayerFocusPlanService.h"
#include "application/profile/PlayerProfileContextProviding.h"
#include "application/profile/PlayerProfileService.h"
#include "application/replay/HandReplaying.h"
#include "application/repositories/AcademyProgressRepository.h"
#include "application/repositories/DrillRepository.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/ImportFileRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/OxaObservationRepository.h"
#include "application/repositories/PlayerProfileSnapshotRepository.h"
#include "application/repositories/PlayerRepository.h"
#include "application/repositories/PokerIdentityRepository.h"
#include "application/repositories/SessionRepository.h"
#include "application/repositories/UserMemoryRepository.h"
#include "application/statistics/StatsService.h"
#include "application/usage/UsageRecording.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "infrastructure/resources/ResourceBundle.h"
#include "infrastructure/workspace/AccountWorkspace.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

class MemorySynthesisProviding;
class OxaLayerReference;

// What the container may be given beyond the account's own arguments.
struct ServiceContainerCollaborators {
    // The usage log's writer; without one the container builds its own over the database.
    std::shared_ptr<UsageRecording> usageRecorder;
    // Writes the coach's observations after an import. The coach brings the real one; without
    // it the container's source says once in the log that none are written, and writes nothing.
    std::shared_ptr<PostImportObservationSource> postImportObservationSource;
    // Where the leak and help catalogues are read; the process's own resource folder when absent.
    std::optional<ResourceBundle> catalogResources;
    // Whether a leak can be drilled now; the drill service answers it. Without one the screens
    // that ask show no availability.
    std::shared_ptr<DrillAvailabilityProviding> drillAvailability;
    // Writes the coach's observations after a normal drill; without it the account's own
    // deterministic writers.
    std::shared_ptr<PostDrillObservationSource> postDrillObservationSource;
    // The published curriculum the account started with and which lesson teaches each leak,
    // for the Academy service; none in containers built without an account start.
    std::shared_ptr<const AcademyCatalog> academyCatalog;
    std::map<std::string, std::string> academyLessonIDByLeakID;
    // The coach's observations and memories; without them the account's own over its
    // database. Tests wrap those to see in which order commands write.
    std::shared_ptr<OxaObservationRepository> oxaObservationRepository;
    std::shared_ptr<UserMemoryRepository> userMemoryRepository;
};

// The composition root of one signed-in account: every repository over the account database's
// one writer, and every use-case service the screens, the command center and the coach tools
// call, each given the implementation it runs with here. Everything is set once in the
// constructor and never changes; replacing the account replaces the whole container. Built on
// the main thread; afterwards any task may read it.
//
// The shipped leak catalogue is part of the installation: when it cannot be loaded the process
// stops with "Failed to load leak catalogs: " and the reason (a damaged installation; malformed
// threshold overrides are only ignored). A strategy pack that cannot be loaded throws
// StrategyPolicyPackLoadError, which stops the account's start-up with its sentence.
class ServiceContainer {
public:
    ServiceContainer(AppDatabase database, std::optional<AccountWorkspace> workspace,
                     std::string_view leakThresholdOverridesJSON, std::shared_ptr<ErrorReporting> errorReporter,
                     ServiceContainerCollaborators collaborators = {});
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    const AppDatabase database;
    const std::optional<AccountWorkspace> workspace;

    const std::shared_ptr<PokerIdentityRepository> pokerIdentityRepository;
    const std::shared_ptr<HandRepository> handRepository;
    const std::shared_ptr<SessionRepository> sessionRepository;
    const std::shared_ptr<PlayerRepository> playerRepository;
    const std::shared_ptr<LeakRepository> leakRepository;
    const std::shared_ptr<ImportFileRepository> importFileRepository;
    const std::shared_ptr<OxaObservationRepository> oxaObservationRepository;
    const std::shared_ptr<UserMemoryRepository> userMemoryRepository;
    const std::shared_ptr<PlayerProfileSnapshotRepository> playerProfileSnapshotRepository;
    const std::shared_ptr<AcademyProgressRepository> academyProgressRepository;
    // The account start's published curriculum and leak-to-lesson map (see the collaborators).
    const std::shared_ptr<const AcademyCatalog> academyCatalog;
    const std::map<std::string, std::string> academyLessonIDByLeakID;

    const std::shared_ptr<PlayerProfileContextProviding> playerProfileContextProvider;
    const AnalysisScopeResolver analysisScopeResolver;
    const ImportService importService;
    const StatsService statsCalculator;
    const LeakCatalogService leakCatalog;
    const HelpCatalogService helpCatalog;
    // The derived facts of the account's hands beside its database, which the analysis, the
    // coverage and the profile measure over; none when no derived-data file can be used.
    const std::shared_ptr<HandFactsSource> handFacts;
    const LeakDetectionService leakDetector;
    const AnalysisCoverageService analysisCoverageService;
    const LeakPrioritizer leakPrioritizer;
    const PlayerFocusPlanService focusPlanService;
    const LeakEvidenceService leakEvidenceService;
    // Declared where construction needs them, ahead of the services built over them.
    const std::shared_ptr<DrillRepository> drillRepository;
    const PlayerFocusPlanContextBuilder focusPlanContextBuilder;
    // A leak's deep dive, with the trend of its metric.
    const LeakDeepDiveService leakDeepDiveService;
    const std::shared_ptr<PlayerProfileService> playerProfileService;
    // The account's drills, and the drill availability the dashboard and the screens read.
    const std::shared_ptr<DrillService> drillService;
    const std::shared_ptr<PostImportAnalyzing> postImportAnalysisService;
    const DashboardSnapshotBuilder dashboardSnapshotBuilder;
    const std::shared_ptr<DashboardRefreshWorkflow<DashboardSnapshot>> dashboardRefreshWorkflow;
    // Built without the identity repository: the folder's identity comes with each scan.
    const std::shared_ptr<HandHistoryDirectoryScanner> handHistoryScanner;
    const std::shared_ptr<ImportWorkflow<DashboardSnapshot>> importWorkflow;
    const std::shared_ptr<UsageRecording> usageRecorder;
    // The account's coach layer, late-bound: made empty here and filled by the coach once it
    // exists; memory dreaming reaches the coach only through it.
    const std::shared_ptr<OxaLayerReference> oxaLayerReference;
    const std::shared_ptr<MemorySynthesisProviding> memorySynthesisProvider;
    // The account's services as the app model runs them: over the repositories and workflows above.
    const std::shared_ptr<AppModelServices> appModelServices;
    // May be null (see ServiceContainerCollaborators).
    const std::shared_ptr<DrillAvailabilityProviding> drillAvailability;
    // Stored hands as replay timelines.
    const std::shared_ptr<HandReplaying> replayService;
    // The learner's Academy lessons over the published curriculum; null without one.
    const std::shared_ptr<const AcademyService> academyService;
};

// The context a failed post-import analysis is captured with: operation
// "post_import_analysis.refresh", "hands_imported" "true" from one imported hand on, and
// "imported_game_formats" "none", the one format's value, or "mixed".
ErrorReportContext importAnalysisFailureContext(const DirectoryScanSummary& summary);

// The context a failed usage-log write is captured with: operation "usage.record" and the
// event's kind as the tag "kind".
ErrorReportContext usageRecordingFailureContext(UsageEventKind kind);

} // namespace oxa
