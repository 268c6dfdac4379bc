/*
 * Gathers what the dashboard shows for one analysis scope by reading repositories and services in
 * turn into a single snapshot. The tables, profit and all-time money totals can come from a text
 * kept with the hand facts under their revision; otherwise they are read from the hand repository,
 * collected in a second totals object and offered back for keeping. Active leaks feed the focus
 * plan and drill availability, and the newest session summary feeds the last-session money. A
 * separate entry point refreshes just the import facts of an existing snapshot.
 */
#include "application/dashboard/DashboardSnapshotBuilder.h"

#include "application/dashboard/DashboardScopeTotals.h"

#include "domain/session/SessionSource.h"
#include "support/StageTimes.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace oxa {
namespace {

constexpr int recentSessionLimit = 7;
constexpr int recentDrillSessionLimit = 30;

// The latest scan as one status: an import of many files added the hands of all of them. It
// imported when any file added hands, failed when none did and one failed, else changed nothing;
// the newest file's row carries the rest, and a failed scan the first failed file's path and
// message, so the footer can say which file it is.
std::optional<ImportedFileStatus> lastScanStatus(const std::vector<ImportedFileStatus>& files) {
    if (files.empty()) return std::nullopt;
    // The copy supplies every field not overwritten below, so both counters are zeroed first or
    // the front file would be counted twice.
    ImportedFileStatus scan = files.front();
    scan.handsImported = 0;
    scan.duplicatesSkipped = 0;
    // Points into the caller's vector and is set once, so it stays on the first failed file in
    // list order.
    const ImportedFileStatus* failed = nullptr;
    for (const ImportedFileStatus& file : files) {
        // A negative count adds nothing, and hands count only from files marked imported, while
        // duplicates are summed over files of every status.
        if (file.status == ImportedFileStatusType::imported) scan.handsImported += std::max<int64_t>(0, file.handsImported);
        scan.duplicatesSkipped += file.duplicatesSkipped;
        if (!failed && file.status == ImportedFileStatusType::failed) failed = &file;
    }
    // Hands outrank failures: files that added 40 and 0 hands beside a failed one give imported
    // with 40. An imported file with 0 hands and no failure gives unchanged.
    scan.status = scan.handsImported > 0 ? ImportedFileStatusType::imported
                  : failed              ? ImportedFileStatusType::failed
                                        : ImportedFileStatusType::unchanged;
    // The failed status is chosen only when a failed file was found, so the pointer is not null
    // here.
    if (scan.status == ImportedFileStatusType::failed) {
        scan.path = failed->path;
        scan.errorMessage = failed->errorMessage;
    }
    return scan;
}

std::vector<ImportedFileStatus> failedFiles(const std::vector<ImportedFileStatus>& files) {
    std::vector<ImportedFileStatus> failed;
    std::copy_if(files.begin(), files.end(), std::back_inserter(failed),
                 [](const ImportedFileStatus& file) { return file.status == ImportedFileStatusType::failed; });
    return failed;
}

// The status and the refused files come from one fetched list, so a failure hidden by an imported
// status still shows among the refused files.
void readLastScanFacts(ImportFileRepository& importFileRepository, const PokerIdentityID& identity,
                       DashboardSnapshot& snapshot) {
    snapshot.lastScanAt = importFileRepository.lastScanDateForIdentity(identity);
    const std::vector<ImportedFileStatus> lastScan = importFileRepository.fetchLastScanFileStatusesForIdentity(identity);
    snapshot.lastScannedFileStatus = lastScanStatus(lastScan);
    snapshot.refusedFiles = failedFiles(lastScan);
}

} // namespace

// Overwrites the four import fields and nothing else, so the other facts keep the values of the
// build that made the snapshot.
void readDashboardImportFacts(ImportFileRepository& importFileRepository, DashboardSnapshot& snapshot) {
    if (!snapshot.scope || !snapshot.scope->pokerIdentityID) return;
    const PokerIdentityID& identity = *snapshot.scope->pokerIdentityID;
    snapshot.trackedFiles = importFileRepository.countFileStatusesForIdentity(identity);
    readLastScanFacts(importFileRepository, identity, snapshot);
}

DashboardSnapshotBuilder::DashboardSnapshotBuilder(std::shared_ptr<HandRepository> handRepository,
                                                   std::shared_ptr<LeakRepository> leakRepository,
                                                   std::shared_ptr<ImportFileRepository> importFileRepository,
                                                   std::shared_ptr<DrillRepository> drillRepository,
                                                   PlayerFocusPlanService focusPlanService,
                                                   PlayerFocusPlanContextBuilder focusPlanContextBuilder,
                                                   AnalysisScopeResolver scopeResolver,
                                                   std::optional<AnalysisCoverageService> analysisCoverageService,
                                                   std::shared_ptr<DrillAvailabilityProviding> drillAvailabilityProvider)
    : handRepository(std::move(handRepository)),
      leakRepository(std::move(leakRepository)),
      importFileRepository(std::move(importFileRepository)),
      drillRepository(std::move(drillRepository)),
      focusPlanService(std::move(focusPlanService)),
      focusPlanContextBuilder(std::move(focusPlanContextBuilder)),
      scopeResolver(std::move(scopeResolver)),
      analysisCoverageService(std::move(analysisCoverageService)),
      drillAvailabilityProvider(std::move(drillAvailabilityProvider)) {}

// The plan still comes from the plan service, given a context with empty training state, so it has
// the service's own form for a player without leaks. Scope and game format stay unset, which is
// why this snapshot offers no scope picker.
DashboardSnapshot DashboardSnapshotBuilder::emptySnapshot() const {
    DashboardSnapshot snapshot;
    PlayerFocusPlanContext context;
    context.trainingState = TrainingState::empty();
    snapshot.focusPlan = focusPlanService.makePlan(context);
    snapshot.trainingState = TrainingState::empty();
    snapshot.moneySummary = MoneySummarySnapshot::empty();
    return snapshot;
}

// The calls run in a fixed order and the first failure ends the build: callers and tests
// rely on a failed read stopping every later one.
DashboardSnapshot DashboardSnapshotBuilder::build(const std::optional<AnalysisScope>& scope) const {
    if (!scope) return emptySnapshot();
    const HandAnalysisQuery query{*scope};

    // The scope's totals kept with its derived facts, when there are any for their revision.
    const std::shared_ptr<HandFactsSource> handFacts =
        analysisCoverageService ? analysisCoverageService->handFacts : nullptr;
    // Taken before any row is read and compared again at the end. The focus-plan context and the
    // coverage service receive this same value; it stays unset without hand facts.
    std::optional<std::string> revision;
    std::optional<DashboardScopeTotals> kept;
    if (handFacts) {
        revision = handFacts->revision(*scope);
        if (const auto text = handFacts->keptResult(*scope, DashboardScopeTotals::keptName, *revision))
            kept = DashboardScopeTotals::fromKeptText(*text);
    }
    // Filled only when nothing was kept, in three places: the tables, the total profit and, inside
    // moneySummary, the all-time money. All three must have run before its text is kept, or a
    // later build would take over incomplete totals.
    DashboardScopeTotals read;

    DashboardSnapshot snapshot;
    const AllAndImportedHands hands = handRepository->countAllAndImportedHands(query);
    snapshot.totalHands = hands.all;
    snapshot.importedHands = hands.imported;
    // Must precede the money summary, which takes the first of these rows as the last session.
    snapshot.recentSessionSummaries = handRepository->fetchSessionSummaries(recentSessionLimit, query);
    snapshot.importedSessions = handRepository->countSessions(query, SessionSource::imported);
    snapshot.liveSessions = handRepository->countSessions(query, SessionSource::live);
    if (scope->pokerIdentityID)
        snapshot.trackedFiles = importFileRepository->countFileStatusesForIdentity(*scope->pokerIdentityID);
    // Without kept totals the fetched tables go into both the totals to be kept and the snapshot.
    snapshot.tables = kept ? kept->tables : (read.tables = handRepository->fetchTableInventory(query));

    // Active leaks feed the focus plan and the availability maps only; they are read with the
    // current ones, each leak's evidence once.
    std::optional<stage_times::Stage> stage(std::in_place, "dashboard: leaks read");
    LeakRepository::CurrentAndActiveLeaks leaks = leakRepository->fetchCurrentAndActiveLeaks(*scope);
    // Emplacing destroys the previous stage before constructing the next, so the stages do not
    // overlap; the reset further down ends the last one.
    stage.emplace("dashboard: focus plan");
    // Refers into the fetched pair, which must therefore outlive the plan and availability calls.
    // Moving out the current leaks later leaves this list untouched.
    const std::vector<Leak>& activeLeaks = leaks.active;
    const PlayerFocusPlanContext context = focusPlanContextBuilder.build(activeLeaks, scope, revision);
    snapshot.focusPlan = focusPlanService.makePlan(context);
    snapshot.trainingState = context.trainingState;
    snapshot.playerProfileContext = context.profileContext;

    stage.emplace("dashboard: drill availability");
    if (drillAvailabilityProvider) {
        // Availability only decorates the dashboard: a leak the provider cannot answer for
        // simply has no entry.
        snapshot.drillAvailabilityByLeakID = drillAvailabilityProvider->availabilities(activeLeaks, false);
        // A leak awaiting a retest is asked about twice, here with the flag set, and so can have
        // an entry in both maps.
        std::vector<Leak> awaitingRetest;
        for (const Leak& leak : activeLeaks)
            if (leak.fixState == LeakFixState::awaitingRetest) awaitingRetest.push_back(leak);
        if (!awaitingRetest.empty())
            snapshot.practiceAvailabilityByLeakID = drillAvailabilityProvider->availabilities(awaitingRetest, true);
        snapshot.exampleSpotByLeakID = drillAvailabilityProvider->exampleSpots(activeLeaks);
    }

    stage.reset();

    snapshot.allLeaks = std::move(leaks.current);
    if (analysisCoverageService) snapshot.analysisCoverage = analysisCoverageService->coverageSnapshot(*scope, revision);
    snapshot.recentDrillSessions = drillRepository->fetchDrillSessions(recentDrillSessionLimit, *scope);
    snapshot.totalProfit =
        kept ? kept->totalProfit : (read.totalProfit = handRepository->fetchHeroAggregateStats(query).totalProfit);
    // Besides returning the summary, this call completes the totals to be kept when none were
    // found.
    snapshot.moneySummary = moneySummary(query, snapshot.recentSessionSummaries, kept ? &*kept : nullptr, read);
    // Derived from the snapshot's tables, so the result is made the same way whether they were
    // kept or just read.
    snapshot.averageBigBlind = averageBigBlind(snapshot.tables);
    snapshot.availableGameFormats = scopeResolver.availableGameFormats(scope);
    if (scope->pokerIdentityID) readLastScanFacts(*importFileRepository, *scope->pokerIdentityID, snapshot);

    snapshot.scope = scope;
    snapshot.heroUsername = scope->heroUsername;
    snapshot.gameFormat = scope->gameFormat;
    snapshot.hasAnyData = snapshot.totalHands > 0;

    // Kept only when the scope's facts did not move on while the rows were read.
    if (handFacts && !kept && handFacts->revision(*scope) == *revision)
        handFacts->keepResult(*scope, DashboardScopeTotals::keptName, *revision, read.keptText());
    return snapshot;
}

// Kept totals replace only the all-time part; the last session's rows are read on every build that
// has a session. A null `kept` means `read` is filled here and then used in its place.
MoneySummarySnapshot DashboardSnapshotBuilder::moneySummary(const HandAnalysisQuery& query,
                                                           const std::vector<SessionSummaryRow>& recentSessionSummaries,
                                                           const DashboardScopeTotals* kept,
                                                           DashboardScopeTotals& read) const {
    // Tournament amounts are chips whatever currency the buy-in was paid in.
    const bool chips = query.scope.gameFormat == GameFormat::tournament;
    if (!kept) DashboardScopeTotals::readMoney(*handRepository, query, read);
    const DashboardScopeTotals& totals = kept ? *kept : read;
    MoneySummarySnapshot summary;
    summary.allTime = totals.allTime;
    // The stored currency codes are consulted only outside tournaments.
    summary.currency = chips ? MoneyDisplayCurrency{MoneyDisplayCurrency::TournamentChips{}} : totals.codes.displayCurrency();
    // Without a session the summary keeps its default last session.
    if (!recentSessionSummaries.empty()) {
        // The newest session by start date, as the summaries are ordered.
        const Session& session = recentSessionSummaries.front().session;
        // Rows arrive through a callback that may run more than once, so each batch is added to
        // running totals that are turned into a result only after the read returns.
        MoneySummaryCalculator::RunningTotals sessionTotals;
        handRepository->readMoneySummaryRows(
            session.id, query, [&](std::vector<HandMoneySummaryRow> rows) { sessionTotals.add(std::move(rows)); });
        summary.lastSession = MoneySummarySession{session.startDate, sessionTotals.totals()};
    }
    return summary;
}

// Applies the same code collection to a given list of rows that moneySummary finds already
// gathered in its totals.
MoneyDisplayCurrency DashboardSnapshotBuilder::displayCurrency(const std::vector<HandMoneySummaryRow>& rows) {
    CurrencyCodes codes;
    codes.add(rows);
    return codes.displayCurrency();
}

// Weighs each table by its hands: 300 hands at a big blind of 2 and 100 at 10 give 1600 / 400 = 4,
// where a plain mean would give 6.
double DashboardSnapshotBuilder::averageBigBlind(const std::vector<TableInventoryRow>& tables) {
    long long hands = 0;
    for (const TableInventoryRow& row : tables) hands += row.handCount;
    // Covers an empty list and tables without hands, either of which would otherwise divide by
    // zero.
    if (hands <= 0) return 0;
    double weighted = 0;
    for (const TableInventoryRow& row : tables) weighted += static_cast<double>(row.handCount) * row.bigBlind;
    return weighted / static_cast<double>(hands);
}

} // namespace oxa
