/*
 * Builds, stores and reports player profiles. The rebuild paths meet in one function, which
 * gathers the input, grades the dimensions, assembles a snapshot and then either keeps the stored
 * row, if nothing changed, or saves a new one. The entry points differ in where the hands come
 * from and in whether a stored profile may be used without rebuilding. Reports compare the current
 * snapshot with the one before it, so the older one has to be read before a new one is saved. The
 * free functions at the end hold the rules for reuse, status, maturity and wording.
 */
#include "application/profile/PlayerProfileService.h"

#include "application/text/IntegerFormatter.h"
#include "application/drill/TrainingState.h"
#include "application/profile/PlayerProfileDimensions.h"
#include "application/profile/PlayerProfileServiceError.h"
#include "application/profile/PlayerProfileStyleRead.h"
#include "application/profile/PlayerProfileTraits.h"
#include "application/profile/ProfileAreaGrader.h"
#include "domain/session/SessionSource.h"
#include "support/Clock.h"
#include "support/Log.h"
#include "support/StageTimes.h"
#include "support/Uuid.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <future>

namespace oxa {

namespace {

auto profileLogger() { return log::category("PlayerProfile"); }

} // namespace

// handFacts may be null, and the hands are then read from the repository. The three repositories
// are used without a check, so they must be set.
PlayerProfileService::PlayerProfileService(std::shared_ptr<HandRepository> handRepository,
                                           std::shared_ptr<LeakRepository> leakRepository,
                                           std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository,
                                           StatsService statsCalculator, LeakCatalogService leakCatalog,
                                           LeakPrioritizer leakPrioritizer, PlayerProfileContextBuilder contextBuilder,
                                           Clock now, std::shared_ptr<HandFactsSource> handFacts)
    : handRepository_(std::move(handRepository)), leakRepository_(std::move(leakRepository)),
      snapshotRepository_(std::move(snapshotRepository)), statsCalculator_(std::move(statsCalculator)),
      leakCatalog_(std::move(leakCatalog)), leakPrioritizer_(std::move(leakPrioritizer)),
      contextBuilder_(contextBuilder), now_(std::move(now)), handFacts_(std::move(handFacts)) {}

// Brings the stored profile up to date without returning it. A scope without hands is left alone
// here, whereas the rebuildProfileSnapshot overloads throw noHands for it.
void PlayerProfileService::loadProfileReport(const AnalysisScope& scope) {
    // The reuse test needs only the hand count and the newest hand's date: the hands (or their
    // facts) are read only when the profile is rebuilt.
    const HandCountAndNewest hands = handRepository_->countHandsAndNewest(HandAnalysisQuery{scope});
    if (hands.count == 0) return;

    std::optional<StoredPlayerProfileSnapshot> stored;
    try {
        stored = snapshotRepository_->fetchLatestSnapshot(scope);
    } catch (const std::exception& error) {
        // A stored profile that cannot be read is rebuilt rather than reported.
        profileLogger()->warn("The latest profile snapshot could not be read; rebuilding: {}", error.what());
    }
    if (stored && storedSnapshotIsCurrent(*stored, hands.count, hands.newestAt)) return;
    // What facts returns lives until the end of the whole expression, so the reference into it
    // holds for the entire rebuild.
    if (handFacts_) rebuildProfileSnapshot(scope, *handFacts_->facts(scope));
    else rebuildProfileSnapshot(scope, handRepository_->fetchHands(HandAnalysisQuery{scope}));
}

PlayerProfileReport PlayerProfileService::rebuildProfileSnapshot(const AnalysisScope& scope,
                                                                 const std::vector<ParsedHand>& hands) {
    if (hands.empty()) throw PlayerProfileServiceError::noHands(scope.heroUsername);
    return rebuildProfileSnapshot(scope, ProfileHandSummary::of(scope.heroUsername, hands, leakCatalog_.rulebook()));
}

PlayerProfileReport PlayerProfileService::rebuildProfileSnapshot(const AnalysisScope& scope,
                                                                 const ScopeHandFacts& facts) {
    if (facts.size() == 0) throw PlayerProfileServiceError::noHands(scope.heroUsername);
    return rebuildProfileSnapshot(scope, ProfileHandSummary::of(scope.heroUsername, facts));
}

PlayerProfileReport PlayerProfileService::rebuildProfileSnapshotKnowingEvidence(const AnalysisScope& scope,
                                                                                const ScopeHandFacts& facts,
                                                                                const StoredEvidence& evidence) {
    if (facts.size() == 0) throw PlayerProfileServiceError::noHands(scope.heroUsername);
    // The stage is reset before the rebuild starts, because the rebuild opens stages of its own
    // that would otherwise run inside this one.
    std::optional<stage_times::Stage> stage(std::in_place, "profile: hands summed");
    ProfileHandSummary hands = ProfileHandSummary::of(scope.heroUsername, facts);
    stage.reset();
    return rebuildProfileSnapshot(scope, hands, &evidence);
}

// Splits the rebuild in two together with rebuildProfileSnapshotFromSums: the facts are summed
// here without touching a repository, and the sums can be passed on later without the facts. The
// optional is filled on every call.
std::optional<ProfileHandSummary> PlayerProfileService::summedFacts(const AnalysisScope& scope,
                                                                    const ScopeHandFacts& facts) const {
    return ProfileHandSummary::of(scope.heroUsername, facts);
}

PlayerProfileReport PlayerProfileService::rebuildProfileSnapshotFromSums(const AnalysisScope& scope,
                                                                        const ProfileHandSummary& sums,
                                                                        const StoredEvidence& evidence) {
    if (sums.handCount == 0) throw PlayerProfileServiceError::noHands(scope.heroUsername);
    return rebuildProfileSnapshot(scope, sums, &evidence);
}

// known may be null, and makeInput then reads the leaks without it. Nothing is written before
// saveSnapshot, so an error while reading or grading leaves the stored profile as it was.
PlayerProfileReport PlayerProfileService::rebuildProfileSnapshot(const AnalysisScope& scope,
                                                                 const ProfileHandSummary& hands,
                                                                 const StoredEvidence* known) {
    if (hands.handCount == 0) throw PlayerProfileServiceError::noHands(scope.heroUsername);

    const PlayerProfileInput input = makeInput(scope, hands, known);
    std::optional<stage_times::Stage> stage(std::in_place, "profile: graded");
    const GradingRulebook& rulebook = leakCatalog_.rulebook();
    const ProfileAreaGrader grader(rulebook);
    const LeakSpecLookup specs = [this](std::string_view leakId) { return leakCatalog_.spec(leakId); };
    std::vector<PlayerProfileDimension> dimensions;
    for (const PlayerProfileDimensionID id : playerProfileDimensionIDAllCases)
        dimensions.push_back(makeDimension(id, input, grader, specs));
    PlayerProfileSnapshot snapshot =
        assembleProfileSnapshot(input, std::move(dimensions), rulebook, profileGenerationTime());

    stage.emplace("profile: snapshot kept");
    // Must come before saveSnapshot: afterwards the newest row would be the snapshot just built,
    // and it would be compared with itself.
    std::optional<PlayerProfileSnapshot> previous = previousSnapshot(scope);
    PlayerProfileReport result;
    if (previous && sameProfile(*previous, snapshot)) {
        // Nothing changed: the stored row stays the current profile, so a rebuild after an
        // import that brought nothing new adds no copy of it.
        result = storedSnapshotReport(scope, *previous);
    } else {
        // Saved before report runs, because report counts the stored rows: with 3 rows in place,
        // the new profile becomes update 4.
        snapshotRepository_->saveSnapshot(storedProfileSnapshot(scope, snapshot));
        result = report(scope, std::move(snapshot), std::move(previous));
    }
    // report leaves these two unset, so they are filled in from the hands whether or not a row was
    // saved.
    result.pokerStatistics = input.stats.opportunityCounts;
    result.pokerStatisticTrends = hands.trends;
    return result;
}

// Does the same work as rebuildProfileReport, but returns quietly for a scope without hands
// instead of throwing.
void PlayerProfileService::recordProfileUpdate(const AnalysisScope& scope) {
    const ProfileHandSummary hands = handSummary(scope);
    if (hands.handCount > 0) rebuildProfileSnapshot(scope, hands);
}

PlayerProfileReport PlayerProfileService::rebuildProfileReport(const AnalysisScope& scope) {
    const ProfileHandSummary hands = handSummary(scope);
    if (hands.handCount == 0) throw PlayerProfileServiceError::noHands(scope.heroUsername);
    return rebuildProfileSnapshot(scope, hands);
}

// Prefers the stored snapshot and does not test for newer hands. A missing row throws, and a row
// of another schema version is replaced by a rebuild.
PlayerProfileReport PlayerProfileService::storedProfileReport(const AnalysisScope& scope) {
    const auto stored = snapshotRepository_->fetchLatestSnapshot(scope);
    if (!stored) throw PlayerProfileServiceError::unavailable(scope.heroUsername);
    if (stored->schemaVersion != PlayerProfileSnapshot::currentSchemaVersion) return rebuildProfileReport(scope);

    PlayerProfileReport result = storedSnapshotReport(scope, stored->snapshot);
    // The statistics and trends come from the hands as they are now, so they can be newer than the
    // stored snapshot they are reported with.
    ProfileHandSummary hands = handSummary(scope);
    result.pokerStatistics = hands.stats.opportunityCounts;
    result.pokerStatisticTrends = std::move(hands.trends);
    return result;
}

// Reads no hands and does not rebuild, so a row of another schema version counts as missing, and
// the statistics and trends are left unset.
PlayerProfileReport PlayerProfileService::latestProfileReport(const AnalysisScope& scope) {
    const auto stored = snapshotRepository_->fetchLatestSnapshot(scope);
    if (!stored || stored->schemaVersion != PlayerProfileSnapshot::currentSchemaVersion)
        throw PlayerProfileServiceError::unavailable(scope.heroUsername);
    return storedSnapshotReport(scope, stored->snapshot);
}

// The snapshot passed in must be the newest stored one, since the second newest row is taken as
// its predecessor.
PlayerProfileReport PlayerProfileService::storedSnapshotReport(const AnalysisScope& scope,
                                                               const PlayerProfileSnapshot& snapshot) {
    std::optional<PlayerProfileSnapshot> previous;
    try {
        // The first of the two rows is the current snapshot itself, the second the one before it.
        // With a single row there is no previous snapshot, and the revision reads as a first
        // update.
        auto recent = snapshotRepository_->fetchRecentSnapshots(2, scope);
        if (recent.size() == 2) previous = std::move(recent[1].snapshot);
    } catch (const PlayerProfileSnapshotDecodingError& error) {
        // A damaged older row only costs the comparison, not the profile.
        profileLogger()->error("A stored profile snapshot could not be decoded; reporting without the previous one: {}",
                        error.what());
    }
    return report(scope, snapshot, std::move(previous));
}

// An empty scope is not an error here; callers that need hands test handCount themselves.
ProfileHandSummary PlayerProfileService::handSummary(const AnalysisScope& scope) const {
    if (handFacts_) return ProfileHandSummary::of(scope.heroUsername, *handFacts_->facts(scope));
    return ProfileHandSummary::of(scope.heroUsername, handRepository_->fetchHands(HandAnalysisQuery{scope}),
                                  leakCatalog_.rulebook());
}

PlayerProfileInput PlayerProfileService::makeInput(const AnalysisScope& scope, const ProfileHandSummary& hands,
                                                  const StoredEvidence* known) const {
    // The profile reads no evidence, but a leak carries it; what an analysis just stored is
    // handed over rather than decoded again.
    // The sessions are counted while the leaks are read: neither reads what the other does.
    std::future<int> sessions = std::async(std::launch::async, [&] {
        // This runs on another thread, so both repositories are in use at once and must allow it.
        // If reading the leaks throws, the future made by std::async waits for the task in its
        // destructor, so the references captured here do not dangle.
        const stage_times::Stage stage("profile: sessions counted");
        return handRepository_->countSessions(HandAnalysisQuery{scope}, SessionSource::imported);
    });
    std::optional<stage_times::Stage> stage(std::in_place, "profile: leaks read");
    const std::vector<Leak> leaks =
        known ? leakRepository_->fetchActiveLeaksKnowingEvidence(scope, *known) : leakRepository_->fetchActiveLeaks(scope);
    // Ranked with no profile context and an empty training state, because the profile is only now
    // being built. The order thus takes nothing from an earlier profile or from drills.
    std::vector<PrioritizedLeak> prioritizedLeaks =
        leakPrioritizer_.prioritize(leaks, std::nullopt, TrainingState::empty());
    stage.emplace("profile: sessions waited for");
    // get waits for the count and rethrows an exception from the task, so a failed count fails the
    // rebuild.
    const int importedSessionCount = sessions.get();
    return PlayerProfileInput{scope.heroUsername, scope.gameFormat,          hands.stats,
                              hands.tally,        std::move(prioritizedLeaks), importedSessionCount,
                              hands.latestHandAt};
}

// Only a decoding error is caught; other repository errors end the rebuild before anything is
// saved. The schema version is not tested, so a row of another version that can be decoded still
// serves as the previous snapshot.
std::optional<PlayerProfileSnapshot> PlayerProfileService::previousSnapshot(const AnalysisScope& scope) const {
    try {
        auto stored = snapshotRepository_->fetchLatestSnapshot(scope);
        if (!stored) return std::nullopt;
        return std::move(stored->snapshot);
    } catch (const PlayerProfileSnapshotDecodingError& error) {
        // Left unread it would stay the newest row, and every rebuild would fail on it for good.
        profileLogger()->error("The latest profile snapshot could not be decoded; rebuilding without it: {}", error.what());
        return std::nullopt;
    }
}

PlayerProfileReport PlayerProfileService::report(const AnalysisScope& scope, PlayerProfileSnapshot current,
                                                 std::optional<PlayerProfileSnapshot> previous) const {
    const GradingPolicy& policy = leakCatalog_.rulebook().policy;
    const int64_t revisionCount = snapshotRepository_->countSnapshots(scope);
    PlayerProfileReport result;
    // These descriptions read current and previous, so both are moved into the result only after
    // them.
    result.revision = describeProfileRevision(current, previous, revisionCount);
    result.improved = improvedChanges(current, previous, policy);
    result.stillNeedsWork = stillNeedsWorkChanges(current);
    result.recentMovements = recentMovements(current, previous, policy, now_());
    result.current = std::move(current);
    result.previous = std::move(previous);
    return result;
}

std::optional<Date> latestHandDate(const std::vector<ParsedHand>& hands) {
    std::optional<Date> latest;
    for (const auto& hand : hands)
        if (!latest || hand.timestamp > *latest) latest = hand.timestamp;
    return latest;
}

// A stored count of 500 against 512 hands now means a rebuild, and two missing dates count as
// equal. A row of another schema version is not current, whatever its hands.
bool storedSnapshotIsCurrent(const StoredPlayerProfileSnapshot& stored, int64_t handCount,
                             const std::optional<Date>& latestHandAt) {
    return stored.handsAnalyzed == handCount && stored.latestHandAt == latestHandAt &&
           stored.schemaVersion == PlayerProfileSnapshot::currentSchemaVersion;
}

// Each limit belongs to the stage it opens: with limits of 500 and 2000, 499 hands are early, 500
// evolving and 2000 mature.
PlayerProfileMaturity profileMaturity(int64_t handsAnalyzed, const GradingPolicy::Maturity& policy) {
    if (handsAnalyzed < policy.evolvingFromHands) return PlayerProfileMaturity::early;
    if (handsAnalyzed < policy.matureFromHands) return PlayerProfileMaturity::evolving;
    return PlayerProfileMaturity::mature;
}

double profileMaturityProgress(int64_t handsAnalyzed, const GradingPolicy::Maturity& policy) {
    // A setting below 2 divides by 1, which rules out zero and negative divisors; a single hand
    // then gives full progress. With a setting of 1000, 250 hands give 0.25, and 3000 give 3,
    // which is cut to 1 below.
    const double divisor = policy.fullProgressHands < 2 ? 1.0 : static_cast<double>(policy.fullProgressHands);
    const double progress = static_cast<double>(handsAnalyzed) / divisor;
    if (!(progress > 0)) return 0;
    return std::min(progress, 1.0);
}

PlayerProfileReadConfidence profileReadConfidence(int64_t handsAnalyzed, const GradingPolicy::ReadConfidence& policy) {
    if (handsAnalyzed < policy.developingFromHands) return PlayerProfileReadConfidence::early;
    if (handsAnalyzed < policy.confidentFromHands) return PlayerProfileReadConfidence::developing;
    return PlayerProfileReadConfidence::confident;
}

// The order of the tests matters: too few graded areas outranks having no prioritised leak, and
// both outrank the gap. With gap limits of 0.5 and 1, areas with gaps of 0.2 and 0.7 give
// Evolving, because the widest decides.
std::string profileStatusText(const std::vector<PlayerProfileDimension>& dimensions, bool hasPrioritizedLeaks,
                              const GradingPolicy& policy) {
    int64_t graded = 0;
    std::optional<double> largestGap;
    for (const auto& dimension : dimensions) {
        if (!dimension.grade) continue;
        ++graded;
        if (!largestGap || dimension.grade->gap > *largestGap) largestGap = dimension.grade->gap;
    }
    if (graded < policy.style.minimumGradedAreas) return "Calibrating";
    if (!hasPrioritizedLeaks) return "No Clear Priority";
    const double gap = largestGap.value_or(0);
    if (gap < policy.status.stableMaxGap) return "Stable";
    if (gap < policy.status.evolvingMaxGap) return "Evolving";
    return "Needs Structure";
}

PlayerProfileSnapshot assembleProfileSnapshot(const PlayerProfileInput& input,
                                              std::vector<PlayerProfileDimension> dimensions,
                                              const GradingRulebook& rulebook, Date generatedAt) {
    const GradingPolicy& policy = rulebook.policy;
    // Stored as handsAnalyzed and later compared with the repository's hand count, so both must
    // count the same hands for a profile to be reused.
    const int64_t handsAnalyzed = input.stats.handsPlayed;
    const bool hasPrioritizedLeaks = !input.prioritizedLeaks.empty();
    // Whatever reads the dimensions is worked out before the constructor call, which moves them
    // into the snapshot.
    std::string statusText = profileStatusText(dimensions, hasPrioritizedLeaks, policy);
    PlayerStyleDescriptor style = styleRead(input, dimensions, hasPrioritizedLeaks, rulebook);
    std::vector<PlayerProfileStrength> strengthCards = strengths(dimensions, input.stats, input.prioritizedLeaks, policy);
    std::vector<PlayerProfileBreakdown> breakdownCards = breakdowns(dimensions);
    const std::optional<int64_t> countdown = styleReadHandCountdown(dimensions, policy);
    return PlayerProfileSnapshot(Uuid::random(), input.heroUsername, input.gameFormat, generatedAt, input.latestHandAt,
                                 handsAnalyzed, input.importedSessionCount,
                                 profileMaturity(handsAnalyzed, policy.maturity),
                                 profileMaturityProgress(handsAnalyzed, policy.maturity), std::move(statusText),
                                 std::move(style), std::move(dimensions), std::move(strengthCards),
                                 std::move(breakdownCards), profileReadConfidence(handsAnalyzed, policy.readConfidence),
                                 countdown);
}

// The id and generation time are new on each rebuild and would make equal profiles look different,
// so they are overwritten before comparing. stored is taken by value, which leaves the caller's
// snapshot with its own.
bool sameProfile(PlayerProfileSnapshot stored, const PlayerProfileSnapshot& rebuilt) {
    stored.id = rebuilt.id;
    stored.generatedAt = rebuilt.generatedAt;
    return stored == rebuilt;
}

// The fields next to the snapshot repeat some of its values, which lets storedSnapshotIsCurrent
// decide without looking inside it. Name and format come from the scope the row is filed under.
StoredPlayerProfileSnapshot storedProfileSnapshot(const AnalysisScope& scope, const PlayerProfileSnapshot& snapshot) {
    StoredPlayerProfileSnapshot stored;
    stored.pokerIdentityID = scope.pokerIdentityID;
    stored.id = snapshot.id;
    stored.heroUsername = scope.heroUsername;
    stored.gameFormat = scope.gameFormat;
    stored.generatedAt = snapshot.generatedAt;
    stored.latestHandAt = snapshot.latestHandAt;
    stored.handsAnalyzed = snapshot.handsAnalyzed;
    stored.schemaVersion = snapshot.schemaVersion;
    stored.snapshot = snapshot;
    return stored;
}

PlayerProfileRevisionSummary describeProfileRevision(const PlayerProfileSnapshot& current,
                                                     const std::optional<PlayerProfileSnapshot>& previous,
                                                     int64_t revisionCount) {
    const std::string builtFrom = fmt::format("Current read is built from {} hands.", IntegerFormatter::format(current.handsAnalyzed));
    if (!previous) return {revisionCount, "First profile update", builtFrom};
    const int64_t newHands = current.handsAnalyzed - previous->handsAnalyzed;
    const std::string update = IntegerFormatter::format(revisionCount);
    // Also covers hands that were removed: 980 after 1000 gives -20 and the wording current. Going
    // from 1000 to 1200 reports 200 new hands instead.
    if (newHands < 1) return {revisionCount, fmt::format("Update {} current", update), builtFrom};
    return {revisionCount, fmt::format("Update {} saved", update),
            IntegerFormatter::countLabel(newHands, "new hand", "new hands") + " since the last profile update."};
}

Date profileGenerationTime() {
    const Date now = SystemClock().now();
    // Whole seconds plus whole milliseconds, summed as the database's date reader sums them,
    // so the value reads back from a date column bit for bit.
    CivilDateTime civil = civilFromDate(now);
    // The milliseconds are taken out before the conversion and added back as a fraction, so 250
    // adds 0.25; clearing them in civil keeps them from entering the sum twice. Anything finer
    // than a millisecond is dropped.
    const int millisecond = civil.millisecond;
    civil.millisecond = 0;
    return Date{dateFromCivil(civil).secondsSinceReferenceDate + millisecond / 1000.0};
}

} // namespace oxa
