/*
 * Runs leak detection for one or more scopes, together with the work that depends on it: the
 * profile, drill counts, trends and the coach's observations. Each scope is handled under its own
 * lock. Detection fills a LeakDetectionReading, whose callbacks start side tasks while it runs and
 * whose facts or hands the profile rebuild then reuses. During an import, exceptions from that
 * dependent work are logged as warnings, while those of detection reach the caller. The methods
 * ending in Now do the work on the calling thread, and the coroutines run them in the background.
 */
#include "application/leakanalysis/PostImportAnalysisService.h"

#include "application/leakanalysis/BackgroundWork.h"
#include "support/HugePageHeap.h"
#include "support/Log.h"
#include "support/StageTimes.h"

namespace oxa {
namespace {

auto postImportLogger() { return log::category("PostImportAnalysis"); }

// Keeps the scopes' order and one entry for each, so two scopes of the same format name it twice,
// in the result and in the label.
std::vector<GameFormat> formatsOf(const std::vector<AnalysisScope>& scopes) {
    std::vector<GameFormat> formats;
    for (const auto& scope : scopes) formats.push_back(scope.gameFormat);
    return formats;
}

} // namespace

// drillAvailability and trends may be null, which turns their side tasks off. The profile service
// and the observation source are called without a check and must be set.
PostImportAnalysisService::PostImportAnalysisService(
    AnalysisScopeResolver scopeResolver, LeakDetectionService leakDetector,
    std::shared_ptr<PlayerProfileMaintaining> playerProfileService,
    std::shared_ptr<PostImportObservationSource> postImportObservationSource,
    std::shared_ptr<DrillAvailabilityProviding> drillAvailability, std::shared_ptr<const LeakTrendService> trends)
    : scopeResolver_(std::move(scopeResolver)), leakDetector_(std::move(leakDetector)),
      playerProfileService_(std::move(playerProfileService)),
      postImportObservationSource_(std::move(postImportObservationSource)),
      drillAvailability_(std::move(drillAvailability)), trends_(std::move(trends)) {}

std::string PostImportAnalysisService::gameFormatsLabel(const std::vector<GameFormat>& gameFormats) {
    std::string label;
    for (GameFormat format : gameFormats) {
        if (!label.empty()) label += ", ";
        label += format == GameFormat::cash ? "Cash" : "Tournaments";
    }
    return label;
}

// Only registers a callback, which detection calls with the facts. The callback holds scope and
// sums by reference, so both must live until detection returns. If it starts nothing, sums stays
// invalid and rebuildProfile works in one step.
void PostImportAnalysisService::sumProfileAhead(const AnalysisScope& scope, int importedHandCount,
                                                LeakDetectionReading& reading, ProfileSumsAhead& sums) const {
    // The test weighs the facts against the new hands: if profileAheadShare were 10, an import of
    // 50 hands would start the sums only for facts of size 500 or more.
    reading.factsUpToDate = [this, &scope, importedHandCount, &sums](const std::shared_ptr<const ScopeHandFacts>& facts) {
        // Few new hands beside the scope's: the sums read mostly what was kept for the older hands.
        // A first analysis would read every hand's facts there while detection holds its own
        // memory, so it sums them afterwards.
        if (importedHandCount <= 0 || facts->size() < static_cast<size_t>(importedHandCount) * profileAheadShare) return;
        try {
            // The task shares ownership of the service and the facts and has its own copy of the
            // scope, so it depends on nothing the callback's caller keeps. Starting a thread can
            // itself throw, and a failure there must not end detection.
            sums = std::async(std::launch::async, [service = playerProfileService_, scope, facts] {
                const stage_times::Stage stage("profile: hands summed ahead");
                return service->summedFacts(scope, *facts);
            });
        } catch (const std::exception& error) {
            postImportLogger()->warn("The player profile's sums were not started beside the leak analysis: {}", error.what());
        }
    };
}

// Uses what detection has already worked out before reading anything again: sums made ahead, then
// the facts, then hands in memory, and last a fetch from the repository. sums may be null, as in
// recalculateLeaksNow. A std::exception ends here as a warning, so the leak results stand without
// the profile.
void PostImportAnalysisService::rebuildProfile(const AnalysisScope& scope, const LeakDetectionReading& reading,
                                               ProfileSumsAhead* sums) const {
    const stage_times::Stage stage("profile rebuilt");
    try {
        // The composition root builds the detector and the profile service over the account's
        // one hand repository, so the hands detection read are the ones the profile would read.
        if (reading.facts) {
            // A scope without hands gets no snapshot, and any stored one is left as it is.
            if (reading.facts->size() == 0) return;
            std::optional<ProfileHandSummary> summed;
            // get() waits for the task and rethrows what it threw, which the handler below logs.
            // An empty optional means that the service does not work in two steps, so the facts
            // are handed over whole.
            if (sums && sums->valid()) summed = sums->get();
            if (summed) playerProfileService_->rebuildProfileSnapshotFromSums(scope, *summed, reading.storedEvidence);
            else
                playerProfileService_->rebuildProfileSnapshotKnowingEvidence(scope, *reading.facts,
                                                                             reading.storedEvidence);
            return;
        }
        // Declared outside the condition because the reference below may bind to it. Hands that
        // detection already holds are used in place, without a copy.
        std::optional<std::vector<ParsedHand>> loaded;
        if (!reading.hands) loaded = leakDetector_.handRepository()->fetchHands(HandAnalysisQuery{scope});
        const std::vector<ParsedHand>& hands = reading.hands ? *reading.hands : *loaded;
        if (!hands.empty()) playerProfileService_->rebuildProfileSnapshot(scope, hands);
    } catch (const std::exception& error) {
        postImportLogger()->warn("The player profile was not rebuilt after the leak analysis: {}", error.what());
    }
}

// Returns a future without a task when there is nothing to count. Otherwise the caller must keep
// the future, as its destructor waits for the count; dropping it at once would make the call
// synchronous.
std::future<void> PostImportAnalysisService::countDrillsAhead(const std::vector<Leak>& written) const {
    if (!drillAvailability_) return {};
    // As the dashboard asks: active leaks for drilling, those awaiting their retest for practice.
    std::vector<Leak> drilled;
    std::vector<Leak> practised;
    for (const Leak& leak : written) {
        // Each remaining leak goes to exactly one list, since the two kinds are asked for with a
        // different flag. Retired and resolved leaks go to neither.
        if (leak.isRetired || leak.status == LeakLifecycle::resolved) continue;
        (leak.fixState == LeakFixState::awaitingRetest ? practised : drilled).push_back(leak);
    }
    if (drilled.empty() && practised.empty()) return {};
    try {
        return std::async(std::launch::async, [availability = drillAvailability_, drilled = std::move(drilled),
                                               practised = std::move(practised)] {
            const stage_times::Stage stage("drill counts worked out ahead");
            // Caught inside the task because the future is never read, only waited for when
            // destroyed, and that would discard the exception silently. The handler outside covers
            // a failure to start the thread.
            try {
                if (!drilled.empty()) availability->availabilities(drilled, false);
                if (!practised.empty()) availability->availabilities(practised, true);
            } catch (const std::exception& error) {
                postImportLogger()->warn("The drill counts were not worked out beside the leak writes: {}", error.what());
            }
        });
    } catch (const std::exception& error) {
        postImportLogger()->warn("The drill counts were not started beside the leak writes: {}", error.what());
        return {};
    }
}

// Follows the pattern of countDrillsAhead, with the future to be kept by the caller. The leaks are
// copied and the pieces shared, so the task can outlast the callback that started it. It reads the
// pieces while detection goes on, so they must no longer change by then.
std::future<void> PostImportAnalysisService::keepTrendsAhead(
    const AnalysisScope& scope, const std::vector<Leak>& written,
    std::shared_ptr<const ScopeFactsMeasurement::DayPieces> pieces) const {
    if (!trends_ || !pieces || written.empty()) return {};
    try {
        return std::async(std::launch::async, [trends = trends_, scope, written, pieces = std::move(pieces)] {
            const stage_times::Stage stage("leak trends kept ahead");
            try {
                trends->keepTrends(written, scope, *pieces);
            } catch (const std::exception& error) {
                postImportLogger()->warn("The leaks' trends were not kept beside the leak writes: {}", error.what());
            }
        });
    } catch (const std::exception& error) {
        postImportLogger()->warn("The leaks' trends were not started beside the leak writes: {}", error.what());
        return {};
    }
}

// The events are taken by value and moved into the context, as the caller has no further use for
// them. Detection's results are complete by now, so a failure costs only the observations.
void PostImportAnalysisService::recordObservations(const AnalysisScope& scope, std::vector<LeakEvent> events,
                                                   bool includeSessionSummary) const {
    const stage_times::Stage stage("coach observations recorded");
    try {
        // now() returns the detector's clock, and the second pair of brackets reads it.
        postImportObservationSource_->record(
            OxaPostImportObservationContext{scope, std::move(events), includeSessionSummary, leakDetector_.now()()});
    } catch (const std::exception& error) {
        postImportLogger()->warn("The coach's post-import observations were not recorded: {}", error.what());
    }
}

// Detection is skipped for a scope only if no hands came in, its stored leaks need no reanalysis
// and at least one leak is stored. So 20 new hands always lead to detection, while a count of 0
// with current leaks only loads the profile.
PostImportAnalysisResult PostImportAnalysisService::analyze(int importedHandCount,
                                                            const std::vector<AnalysisScope>& scopes,
                                                            const std::string& heroUsername) const {
    bool didRun = false;
    for (const auto& scope : scopes) {
        // Declared first so that it is released last: the futures below are destroyed, and thereby
        // waited for, while the scope is still locked.
        const auto scopeLock = leakDetector_.lockScope(scope);
        // Held in an optional so that reset() can end the stage right after the check instead of
        // at the end of the turn.
        std::optional<stage_times::Stage> stage(std::in_place, "stored leaks' versions read");
        const bool needsReanalysis = leakDetector_.needsReanalysis(scope);
        stage.reset();
        std::vector<LeakEvent> events;
        // Runs beside the rest of the scope's analysis; waited for as the scope's turn ends,
        // however it ends (the future of an asynchronous task waits for it when it goes).
        std::future<void> drillsCounted;
        std::future<void> trendsKept;
        bool resultsAreCurrent = false;
        // The repository is asked last, when the two cheaper tests have not decided. A scope with
        // no stored leaks does not count as current and is analysed again.
        if (importedHandCount <= 0 && !needsReanalysis && !leakDetector_.leakRepository()->fetchLeaks(scope).empty()) {
            resultsAreCurrent = true;
            try {
                playerProfileService_->loadProfileReport(scope);
            } catch (const std::exception& error) {
                postImportLogger()->warn("The player profile report could not be loaded: {}", error.what());
            }
        }
        if (!resultsAreCurrent) {
            // Both live until the end of this block, beyond the detection and the profile rebuild
            // that share them.
            LeakDetectionReading reading;
            ProfileSumsAhead sums;
            sumProfileAhead(scope, importedHandCount, reading, sums);
            // The first dashboard after the import finds the drill counts of every leak it
            // wrote, rewritten (only the new hands' decisions graded) or inserted (a first
            // import's: every decision graded, beside the write and what follows it).
            // So are the written leaks' trends, when detection works every hand's facts out.
            if (importedHandCount > 0) {
                if (trends_) reading.dayPieces = std::make_shared<ScopeFactsMeasurement::DayPieces>(trends_->calendar());
                // The pieces pointer is copied as the lambda is made, so dayPieces has to be set
                // before. Without trends it stays null and keepTrendsAhead starts nothing. The two
                // futures are captured by reference and outlive the block, so their tasks may
                // still run during the profile rebuild.
                reading.leaksToWrite = [this, &drillsCounted, &trendsKept, &scope,
                                        pieces = reading.dayPieces](const std::vector<Leak>& rewritten,
                                                                    const std::vector<Leak>& inserted) {
                    std::vector<Leak> written = rewritten;
                    written.insert(written.end(), inserted.begin(), inserted.end());
                    drillsCounted = countDrillsAhead(written);
                    trendsKept = keepTrendsAhead(scope, written, pieces);
                };
            }
            // The flag is true just for a reanalysis with a count of 0; when hands were imported
            // it is false even if the stored leaks needed one.
            events = leakDetector_.detectLeaks(scope, importedHandCount == 0 && needsReanalysis, reading);
            didRun = true;
            // Has to follow detection, which fills the facts or hands and the stored evidence read
            // here.
            rebuildProfile(scope, reading, &sums);
        }
        // Events of a reanalysis without new hands are dropped, so the coach gets no observations
        // from it. A scope whose results were current does go on, with an empty event list and no
        // session summary.
        if (importedHandCount <= 0 && needsReanalysis) continue;
        recordObservations(scope, std::move(events), importedHandCount > 0);
    }
    if (didRun) {
        // What the analysis held on its threads until its end (the rows' texts, the measurement's
        // results) is free now; without this the heap's pools keep it until the next analysis.
        const stage_times::Stage stage("freed heap pages released at the end");
        releaseFreeHeapPages();
    }

    PostImportAnalysisResult result;
    result.heroUsername = heroUsername;
    if (scopes.empty()) {
        result.message = "No hands are available for the selected poker account yet.";
        return result;
    }
    result.didRun = didRun;
    result.gameFormats = formatsOf(scopes);
    const std::string label = gameFormatsLabel(result.gameFormats);
    // One analysed scope is enough for the first message, and the label still names the formats of
    // all scopes, including those that were current.
    result.message = didRun ? "Leak results updated for " + heroUsername + " (" + label + ")."
                            : "No new hands imported; leak results are up to date for " + heroUsername + " (" +
                                  label + ").";
    return result;
}

// Needs no check for missing scopes: analyze answers an empty list with a message of its own.
PostImportAnalysisResult PostImportAnalysisService::analyzeAfterImportNow(
    int importedHandCount, const PokerIdentity& identity, const std::set<GameFormat>& importedGameFormats) const {
    std::optional<stage_times::Stage> stage(std::in_place, "scopes resolved");
    const auto scopes = scopeResolver_.identityCandidateScopes(identity, importedGameFormats);
    stage.reset();
    return analyze(importedHandCount, scopes, identity.heroUsername());
}

PostImportAnalysisResult PostImportAnalysisService::analyzeHeroAfterImportNow(
    int importedHandCount, const std::optional<std::string>& heroUsername,
    const std::set<GameFormat>& importedGameFormats) const {
    const auto name = AnalysisScopeResolver::normalizedHeroUsername(heroUsername);
    // Answered before any scope is looked up. The import itself may have succeeded, so the message
    // depends on whether hands came in.
    if (!name) {
        PostImportAnalysisResult result;
        result.message = importedHandCount < 1
                             ? "No poker screen name is set. Add it to check for leaks."
                             : "Imported hands, but no poker screen name is set. Add it to check for leaks.";
        return result;
    }
    const auto scopes = scopeResolver_.candidateScopes(name, importedGameFormats);
    if (scopes.empty()) {
        PostImportAnalysisResult result;
        result.heroUsername = name;
        result.message = "No hands are available for " + *name + " yet.";
        return result;
    }
    return analyze(importedHandCount, scopes, *name);
}

// Detects in every case, even when the stored leaks are current, and starts no side tasks. An
// exception from the profile load is not caught here: it reaches the caller, and the observations
// are then not recorded.
PostImportAnalysisResult PostImportAnalysisService::rebuildScopeNow(const AnalysisScope& scope) const {
    const auto scopeLock = leakDetector_.lockScope(scope);
    // Asked before detection writes anything, because the answer concerns the leaks stored so far
    // and is needed again afterwards.
    const bool needsReanalysis = leakDetector_.needsReanalysis(scope);
    auto events = leakDetector_.detectLeaks(scope, needsReanalysis);
    playerProfileService_->loadProfileReport(scope);
    if (!needsReanalysis) recordObservations(scope, std::move(events), true);

    PostImportAnalysisResult result;
    result.didRun = true;
    result.heroUsername = scope.heroUsername;
    result.gameFormats = {scope.gameFormat};
    result.message = "Analysis rebuilt for the selected poker account.";
    return result;
}

// Takes every candidate scope of the name through detection, one after the other and each under
// its own lock. An exception from detection ends the loop, leaving the later scopes as they were.
PostImportAnalysisResult PostImportAnalysisService::recalculateLeaksNow(
    const std::optional<std::string>& heroUsername) const {
    PostImportAnalysisResult result;
    const auto name = AnalysisScopeResolver::normalizedHeroUsername(heroUsername);
    if (!name) {
        result.message = "No poker screen name is set. Configure it before recalculating leaks.";
        return result;
    }
    result.heroUsername = name;
    const auto scopes = scopeResolver_.candidateScopes(name, {});
    if (scopes.empty()) {
        result.message = "No hands are available for " + *name + " yet.";
        return result;
    }
    for (const auto& scope : scopes) {
        const auto scopeLock = leakDetector_.lockScope(scope);
        const bool needsReanalysis = leakDetector_.needsReanalysis(scope);
        // No callbacks are set, so nothing runs ahead. The reading only carries detection's facts
        // or hands over to the profile rebuild.
        LeakDetectionReading reading;
        auto events = leakDetector_.detectLeaks(scope, needsReanalysis, reading);
        rebuildProfile(scope, reading);
        // As in analyze, a reanalysis records nothing; otherwise each scope is recorded with its
        // session summary.
        if (!needsReanalysis) recordObservations(scope, std::move(events), true);
    }
    result.didRun = true;
    result.gameFormats = formatsOf(scopes);
    result.message = "Analysis rebuilt for " + *name + " (" + gameFormatsLabel(result.gameFormats) + ").";
    return result;
}

// The asynchronous entry points hand a copy of the service to the worker, so the work never
// touches an owner that went away while it ran.

QCoro::Task<PostImportAnalysisResult> PostImportAnalysisService::rebuildScope(AnalysisScope scope) {
    // The lambda is not mutable, so self is const inside it and the Now methods have to be const.
    return runInBackground(
        [self = *this, scope = std::move(scope)] { return self.rebuildScopeNow(scope); });
}

QCoro::Task<PostImportAnalysisResult> PostImportAnalysisService::analyzeAfterImport(
    int importedHandCount, PokerIdentity identity, std::set<GameFormat> importedGameFormats) {
    // The arguments arrive by value and are moved into the lambda, so the work owns them however
    // long it runs after the caller has gone on.
    return runInBackground([self = *this, importedHandCount, identity = std::move(identity),
                                        formats = std::move(importedGameFormats)] {
        return self.analyzeAfterImportNow(importedHandCount, identity, formats);
    });
}

QCoro::Task<PostImportAnalysisResult> PostImportAnalysisService::analyzeHeroAfterImport(
    int importedHandCount, std::optional<std::string> heroUsername, std::set<GameFormat> importedGameFormats) {
    return runInBackground([self = *this, importedHandCount, name = std::move(heroUsername),
                                        formats = std::move(importedGameFormats)] {
        return self.analyzeHeroAfterImportNow(importedHandCount, name, formats);
    });
}

QCoro::Task<PostImportAnalysisResult> PostImportAnalysisService::recalculateLeaks(
    std::optional<std::string> heroUsername) {
    return runInBackground(
        [self = *this, name = std::move(heroUsername)] { return self.recalculateLeaksNow(name); });
}

} // namespace oxa
