/*
 * Builds the whole service graph of one account over a single database. The constructor's
 * initializer list makes the repositories on the shared writer, the catalogues, the analysis
 * services, the drill service and the workflows that run them, while the helpers above it choose
 * between a given collaborator and the standard one. Later members take earlier ones as arguments,
 * so the order of construction matters throughout. Failures of the import analysis and of usage
 * recording travel back through a weak reference to the error reporter and are captured on the
 * main thread.
 */
#include "app/container/ServiceContainer.h"

#include "application/coach/layer/OxaLayerReference.h"
#include "application/leakanalysis/DashboardAnalysisAdapter.h"
#include "application/memory/DeterministicPostImportObservationSource.h"
#include "application/memory/OxaDreamerSynthesisProvider.h"
#include "domain/memory/OxaObservationIdentity.h"
#include "infrastructure/memory/DeterministicPostDrillObservationSource.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/presentation/UXFeedback.h"
#include "application/profile/StoredPlayerProfileContextProvider.h"
#include "application/replay/HandReplayBuilder.h"
#include "application/replay/HandReplayService.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "application/strategy/StrategySpotBuilder.h"
#include "application/usage/DefaultUsageRecorder.h"
#include "infrastructure/derived/HandFactsStores.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/handhistory/SQLiteHandHistoryFileReads.h"
#include "infrastructure/repositories/SQLiteAcademyProgressRepository.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"
#include "infrastructure/repositories/SQLitePlayerRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/repositories/SQLiteSessionRepository.h"
#include "infrastructure/repositories/SQLiteUsageEventRepository.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"
#include "infrastructure/resources/BundleHelpResourceLoader.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/Clock.h"
#include "support/ErrorDescription.h"
#include "support/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <stdexcept>

namespace oxa {
namespace {

Date currentTime() { return SystemClock().now(); }

// Rethrowing is the way to look inside an exception pointer. A null pointer, or something thrown
// that is not a `std::exception`, falls through to the fixed text.
std::string describe(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return errorDescription(failure);
    } catch (...) {
    }
    return "Unknown error";
}

// A shipped catalogue that cannot be loaded means a damaged installation: nothing of the account
// can work without it, so the process stops with the reason.
template <typename Load>
auto loadCatalogOrStop(std::string_view failurePrefix, Load load) -> decltype(load()) {
    try {
        return load();
    } catch (const std::exception& error) {
        const std::string message = std::string(failurePrefix) + errorDescription(error);
        log::category("ServiceContainer")->critical("{}", message);
        // `qFatal` ends the process, which is why this branch returns nothing; the reason is
        // logged first so that it is also in the log.
        qFatal("%s", message.c_str());
    }
}

// Returns a reference, not a copy: the bundle given by the collaborators must stay alive while a
// catalogue is loaded from it.
const ResourceBundle& catalogResourcesOf(const ServiceContainerCollaborators& collaborators) {
    return collaborators.catalogResources ? *collaborators.catalogResources : ResourceBundle::shared();
}

// Specs and copy are read through one loader inside one guarded call, so a failure in either stops
// the process with the same prefix. The threshold overrides go to the specs only.
LeakCatalogService loadLeakCatalog(const ResourceBundle& resources, std::string_view thresholdOverridesJSON) {
    return loadCatalogOrStop("Failed to load leak catalogs: ", [&] {
        const BundleLeakResourceLoader loader(resources);
        return LeakCatalogService(LeakSpecRegistry::load(loader, std::nullopt, thresholdOverridesJSON),
                                  LeakCopyRegistry::load(loader));
    });
}

HelpCatalogRegistry loadHelpRegistry(const ResourceBundle& resources) {
    return loadCatalogOrStop("Failed to load help catalog: ",
                             [&] { return HelpCatalogRegistry(BundleHelpResourceLoader(resources)); });
}

// The help catalogue and every metric engine of the account ask a policy engine over the one
// process-wide list of shipped providers.
std::shared_ptr<const StrategyPolicyEngine> shippedStrategyPolicy() {
    // Each call makes a new engine, so the help catalogue, the drill service and the metric
    // engines hold separate ones.
    return std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders());
}

LeakMetricEngine shippedMetricEngine() { return LeakMetricEngine(shippedStrategyPolicy()); }

// Hands the capture to the main thread, where the error reporter lives; the reporter may be
// gone by then.
void captureOnMainThread(std::weak_ptr<ErrorReporting> errorReporter, std::exception_ptr error,
                         ErrorReportContext context) {
    // The closure owns everything it needs, because it may run after the calling function has
    // returned and on another thread. Holding the reporter weakly means that a queued capture does
    // not keep it alive.
    auto capture = [errorReporter = std::move(errorReporter), error = std::move(error),
                    context = std::move(context)] {
        const auto reporter = errorReporter.lock();
        if (!reporter) return;
        try {
            // The reporter takes an exception object, not a pointer to one, so the error is thrown
            // again here to get at it. Anything that is not a `std::exception` is reported as a
            // plain "Unknown error" with the same context.
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            reporter->capture(failure, context);
        } catch (...) {
            reporter->capture(std::runtime_error("Unknown error"), context);
        }
    };
    // Without an application object there is no main thread to queue to, so the capture runs at
    // once, as it does when already on the main thread. From any other thread it is queued to the
    // application object, whose thread then runs it, and the caller does not wait.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        capture();
    else
        QMetaObject::invokeMethod(application, std::move(capture), Qt::QueuedConnection);
}

// Nothing is awaited here; the `co_return` makes the function a coroutine, which gives the import
// workflow's failure callback the task it returns. The parameters are taken by value, so the
// coroutine owns them.
QCoro::Task<void> reportImportAnalysisFailure(std::weak_ptr<ErrorReporting> errorReporter, std::exception_ptr error,
                                              DirectoryScanSummary summary) {
    captureOnMainThread(std::move(errorReporter), std::move(error), importAnalysisFailureContext(summary));
    co_return;
}

void reportUsageRecordingFailure(const std::weak_ptr<ErrorReporting>& errorReporter, std::exception_ptr error,
                                 UsageEventKind kind) {
    // The log line has to come first, because the next statement moves the error away.
    log::category("UsageRecorder")->error("Failed to record usage event: {}", describe(error));
    captureOnMainThread(errorReporter, std::move(error), usageRecordingFailureContext(kind));
}

// The given source, else the account's deterministic writers over its own repositories.
std::shared_ptr<PostImportObservationSource> observationSourceOf(const ServiceContainerCollaborators& collaborators,
                                                                 const ServiceContainer& container) {
    // A given source is used as it is. The standard one reads the hand, leak and observation
    // repositories, the leak catalogue, the focus plan service and its context builder from the
    // container, so all of these must be constructed before this is called. The catalogue, plan
    // service and builder are copied into shared objects of its own.
    if (collaborators.postImportObservationSource) return collaborators.postImportObservationSource;
    return std::make_shared<DeterministicPostImportObservationSource>(
        container.handRepository, container.leakRepository, container.oxaObservationRepository,
        std::make_shared<const LeakCatalogService>(container.leakCatalog),
        std::make_shared<const PlayerFocusPlanService>(container.focusPlanService),
        std::make_shared<const PlayerFocusPlanContextBuilder>(container.focusPlanContextBuilder),
        [](const std::string& key) { return OxaObservationIdentity::make(key); });
}

std::shared_ptr<DrillService> makeDrillService(const ServiceContainerCollaborators& collaborators,
                                               const ServiceContainer& container) {
    // Called from the constructor's initializer list with a container that is only partly built.
    // The members read here, from `leakRepository` to `handFacts`, must already be constructed,
    // and none that comes later may be added. The leak detector is captured by address, not
    // copied, so that `lockScope` acts on the very detector the container's analysis uses; the
    // closure is valid only as long as the container is.
    DrillService::Collaborators parts{
        container.leakRepository,
        container.leakCatalog,
        container.leakEvidenceService,
        container.drillRepository,
        collaborators.postDrillObservationSource
            ? collaborators.postDrillObservationSource
            : std::make_shared<DeterministicPostDrillObservationSource>(container.drillRepository,
                                                                        container.oxaObservationRepository),
        std::make_shared<const StrategySpotBuilder>(),
        shippedStrategyPolicy(),
        std::make_shared<const TemplateDrillExplanationProvider>(),
        container.focusPlanService,
        container.focusPlanContextBuilder,
        container.playerProfileService,
        [](std::exception_ptr error) {
            // This failure is only logged; unlike import analysis and usage failures, it is not
            // sent to the error reporter.
            log::category("DrillService")->error("Failed to persist post-drill derived context: {}", describe(error));
        },
        currentTime,
        {},
        container.handFacts,
        [detector = &container.leakDetector](const AnalysisScope& scope) { return detector->lockScope(scope); }};
    return std::make_shared<DrillService>(std::move(parts));
}

// The drill availability the screens read: the one given, else the account's drill service.
std::shared_ptr<DrillAvailabilityProviding> availabilityOf(const ServiceContainerCollaborators& collaborators,
                                                           const std::shared_ptr<DrillService>& drillService) {
    // The analysis, the dashboard builder and the container's own `drillAvailability` all choose
    // through this function, so they share one source. Without a given one, `drillService` must be
    // constructed before the call.
    if (collaborators.drillAvailability) return collaborators.drillAvailability;
    return drillService;
}

// Makes a new adapter on each call. The constructor calls it once, for the import service, and
// hands the scanner that same adapter through the service.
std::shared_ptr<const HandHistorySourceAdapter> sourceAdapter() {
    return std::make_shared<HandHistorySourceAdapter>(std::make_shared<DefaultHandHistoryFileClassifier>());
}

} // namespace

ErrorReportContext importAnalysisFailureContext(const DirectoryScanSummary& summary) {
    // The set of formats is reduced to one word: empty gives "none", a single format gives its raw
    // value, and two or more give "mixed" whichever they are.
    std::string formats = "none";
    if (summary.importedGameFormats.size() == 1)
        formats = std::string(rawValue(*summary.importedGameFormats.begin()));
    else if (summary.importedGameFormats.size() > 1)
        formats = "mixed";
    // Only whether hands were imported is sent, not how many: 0 gives "false", and both 1 and 250
    // give "true".
    return ErrorReportContext{"post_import_analysis.refresh",
                              std::nullopt,
                              {{"hands_imported", summary.handsImported >= 1 ? "true" : "false"},
                               {"imported_game_formats", formats}},
                              {}};
}

namespace {

std::shared_ptr<const AcademyService> makeAcademyService(const std::shared_ptr<const AcademyCatalog>& catalog,
                                                        std::shared_ptr<AcademyProgressRepository> repository,
                                                        std::map<std::string, std::string> lessonIDByLeakID,
                                                        std::shared_ptr<UsageRecording> usageRecorder) {
    // No catalogue means no academy service, so users of `academyService` must expect null.
    if (!catalog) return nullptr;
    // The curriculum lives inside the catalogue. This form of `shared_ptr` points at the
    // curriculum but shares ownership of the catalogue, so the catalogue stays alive as long as
    // the service holds its curriculum.
    return std::make_shared<const AcademyService>(AcademyService::Collaborators{
        std::shared_ptr<const AcademyCurriculum>(catalog, &catalog->curriculum()), std::move(repository),
        std::move(lessonIDByLeakID), std::move(usageRecorder), currentTime, [] { return Uuid::random(); },
        [] { return Uuid::random(); }});
}

} // namespace

// The context carries the kind of event alone, as its raw value, and nothing else of the event.
ErrorReportContext usageRecordingFailureContext(UsageEventKind kind) {
    return ErrorReportContext{"usage.record", std::nullopt, {{"kind", std::string(rawValue(kind))}}, {}};
}

// C++ constructs members in the order the class declares them, whatever the order written here. A
// member read by an initializer must therefore be declared before the one being made, and moving a
// declaration can break this constructor without any change to it. The parameters ending in an
// underscore are moved from at the start, so the later initializers read the members `database`
// and `workspace` instead. `collaborators` is not moved from, because it is consulted down to the
// end of the list.
ServiceContainer::ServiceContainer(AppDatabase database_, std::optional<AccountWorkspace> workspace_,
                                   std::string_view leakThresholdOverridesJSON,
                                   std::shared_ptr<ErrorReporting> errorReporter,
                                   ServiceContainerCollaborators collaborators)
    : database(std::move(database_)),
      workspace(std::move(workspace_)),
      pokerIdentityRepository(std::make_shared<SQLitePokerIdentityRepository>(database.writer)),
      handRepository(std::make_shared<SQLiteHandRepository>(database.writer)),
      sessionRepository(std::make_shared<SQLiteSessionRepository>(database.writer)),
      playerRepository(std::make_shared<SQLitePlayerRepository>(database.writer)),
      leakRepository(std::make_shared<SQLiteLeakRepository>(database.writer)),
      importFileRepository(std::make_shared<SQLiteImportFileRepository>(database.writer)),
      oxaObservationRepository(collaborators.oxaObservationRepository
                                   ? collaborators.oxaObservationRepository
                                   : std::make_shared<SQLiteOxaObservationRepository>(database.writer)),
      userMemoryRepository(collaborators.userMemoryRepository
                               ? collaborators.userMemoryRepository
                               : std::make_shared<SQLiteUserMemoryRepository>(database.writer)),
      playerProfileSnapshotRepository(std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.writer)),
      academyProgressRepository(std::make_shared<SQLiteAcademyProgressRepository>(database.writer)),
      academyCatalog(collaborators.academyCatalog),
      academyLessonIDByLeakID(collaborators.academyLessonIDByLeakID),
      playerProfileContextProvider(std::make_shared<StoredPlayerProfileContextProvider>(
          std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.writer))),
      analysisScopeResolver{handRepository},
      importService(std::make_shared<SQLiteCanonicalImportPersistence>(database.writer), sourceAdapter()),
      statsCalculator{handRepository},
      leakCatalog(loadLeakCatalog(catalogResourcesOf(collaborators), leakThresholdOverridesJSON)),
      helpCatalog(shippedStrategyPolicy(), loadHelpRegistry(catalogResourcesOf(collaborators)), leakCatalog),
      handFacts(makeHandFactsStore(database.writer, leakCatalog.specRegistry())),
      leakDetector(handRepository, leakRepository, statsCalculator, leakCatalog.specRegistry(),
                   shippedMetricEngine(), currentTime, {}, {}, handFacts),
      analysisCoverageService{handRepository, statsCalculator, leakCatalog.specRegistry(),
                              shippedMetricEngine(), handFacts},
      leakPrioritizer(leakCatalog.leakPrioritizer()),
      focusPlanService{leakPrioritizer, leakCatalog},
      leakEvidenceService{handRepository},
      drillRepository(std::make_shared<SQLiteDrillRepository>(database.writer)),
      focusPlanContextBuilder([&] {
          // The lambda is called on the spot so that the two optional parts can be set before the
          // member exists. The members further down that take this builder therefore get it
          // complete, with the profile context and the shared hand facts.
          PlayerFocusPlanContextBuilder builder(handRepository, drillRepository, leakEvidenceService);
          builder.playerProfileContextProvider = std::make_shared<StoredPlayerProfileContextProvider>(
              std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.writer));
          builder.handFacts = handFacts;
          return builder;
      }()),
      leakDeepDiveService{handRepository,
                          sessionRepository,
                          leakRepository,
                          leakCatalog,
                          leakEvidenceService,
                          focusPlanService,
                          focusPlanContextBuilder,
                          std::make_shared<const LeakTrendService>(handRepository, leakRepository, drillRepository,
                                                                   statsCalculator, leakCatalog.specRegistry(),
                                                                   shippedMetricEngine(), LeakTrendCalendar::current(),
                                                                   handFacts),
                          [progress = academyProgressRepository,
                           lessons = academyLessonIDByLeakID](const std::string& leakId) {
                              // Answers whether the lesson tied to a leak is completed. A leak
                              // without a lesson gives false before any progress is fetched.
                              const auto lesson = lessons.find(leakId);
                              if (lesson == lessons.end()) return false;
                              // Progress is fetched anew on each call, so a lesson completed since
                              // the last page counts at once. The first stored row with the
                              // lesson's ID decides; a lesson without a row is not completed.
                              for (const AcademyLessonProgress& stored : progress->fetchLessonProgress())
                                  if (stored.lessonID == lesson->second) return stored.isCompleted();
                              return false;
                          },
                          // The drill service is made further down; the page is built after.
                          [this](const ParsedHand& hand, const LeakEvidenceSpot& spot, const std::string& leakId,
                                 const std::optional<LeakSpec>& spec) {
                              // `drillService` is read through `this` when the closure runs, not
                              // when it is made, as the member is still unconstructed at that
                              // point. It must not be called during construction, and it relies on
                              // the container staying at the same address. The same holds for the
                              // kept decision facts below.
                              return drillService->showsTheLeak(hand, spot, leakId, spec);
                          },
                          std::make_shared<SystemClock>(),
                          [this](const Leak& leak) { return drillService->keptDecisionFacts(leak); },
                          handFacts},
      playerProfileService(std::make_shared<PlayerProfileService>(
          handRepository, leakRepository, playerProfileSnapshotRepository, statsCalculator, leakCatalog,
          leakPrioritizer, PlayerProfileContextBuilder{}, currentTime, handFacts)),
      // Built before the analysis, which works out the drill counts of the leaks it writes.
      drillService(makeDrillService(collaborators, *this)),
      postImportAnalysisService(std::make_shared<PostImportAnalysisService>(
          analysisScopeResolver, leakDetector, playerProfileService, observationSourceOf(collaborators, *this),
          availabilityOf(collaborators, drillService), leakDeepDiveService.trendService)),
      dashboardSnapshotBuilder(handRepository, leakRepository, importFileRepository, drillRepository, focusPlanService,
                               focusPlanContextBuilder, analysisScopeResolver, analysisCoverageService,
                               availabilityOf(collaborators, drillService)),
      dashboardRefreshWorkflow(std::make_shared<DashboardRefreshWorkflow<DashboardSnapshot>>(
          handRepository,
          std::make_shared<DashboardAnalysisAdapter>(leakRepository, leakDetector, playerProfileService),
          postImportAnalysisService,
          [builder = dashboardSnapshotBuilder](const std::optional<AnalysisScope>& scope) {
              // The closure has its own copy of the builder, so the workflow, which is shared and
              // may be held elsewhere, does not reach back into the container for it.
              return builder.build(scope);
          })),
      // The scanner parses with the import service's own adapter, so a file read for the hero
      // check is not parsed again where it is stored; no caller reads the list of stored hands.
      handHistoryScanner(std::make_shared<HandHistoryDirectoryScanner>(
          importService, nullptr, importFileRepository, std::make_shared<DefaultHandHistoryTextLoader>(),
          std::make_shared<DefaultHandHistoryFileClassifier>(), importService.sourceAdapter(),
          std::make_shared<SystemClock>(), HandHistoryDirectoryScanner::ImportedHands::counted,
          SQLiteHandHistoryFileReads::open(database.writer->path()))),
      importWorkflow(std::make_shared<ImportWorkflow<DashboardSnapshot>>(
          handHistoryScanner, postImportAnalysisService,
          [](std::exception_ptr error) { return userFacingErrorText(error); },
          [errorReporter = std::weak_ptr<ErrorReporting>(errorReporter)](std::exception_ptr error,
                                                                        DirectoryScanSummary summary) {
              // The workflow holds the reporter weakly, so it does not prolong the reporter's
              // life; once the reporter is gone, a failure passed on here is dropped.
              return reportImportAnalysisFailure(errorReporter, std::move(error), std::move(summary));
          })),
      usageRecorder(collaborators.usageRecorder
                        ? collaborators.usageRecorder
                        : std::make_shared<DefaultUsageRecorder>(
                              std::make_shared<SQLiteUsageEventRepository>(database.writer),
                              [errorReporter = std::weak_ptr<ErrorReporting>(errorReporter)](
                                  std::exception_ptr error, UsageEventKind kind) {
                                  // Applies only to the standard recorder: one given by the
                                  // collaborators is used as it is, and this callback is never
                                  // attached to it.
                                  reportUsageRecordingFailure(errorReporter, std::move(error), kind);
                              },
                              currentTime)),
      oxaLayerReference(std::make_shared<OxaLayerReference>()),
      memorySynthesisProvider(std::make_shared<OxaDreamerSynthesisProvider>(oxaLayerReference)),
      appModelServices(std::make_shared<WorkflowAppModelServices>(WorkflowAppModelServices::RepositoriesAndWorkflows{
          pokerIdentityRepository, handRepository, dashboardRefreshWorkflow, importWorkflow, handHistoryScanner,
          userMemoryRepository, oxaObservationRepository, oxaLayerReference, memorySynthesisProvider,
          [catalog = leakCatalog](const std::string& leakId) { return catalog.spec(leakId); }, importFileRepository})),
      drillAvailability(availabilityOf(collaborators, drillService)),
      replayService(std::make_shared<HandReplayService>(handRepository, std::make_shared<HandReplayBuilder>())),
      academyService(makeAcademyService(academyCatalog, academyProgressRepository, academyLessonIDByLeakID,
                                        usageRecorder)) {}

} // namespace oxa
