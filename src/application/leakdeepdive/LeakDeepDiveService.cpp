/*
 * Builds the snapshot behind the leak page for one leak. buildSnapshot takes the evidence along
 * one of two routes that fill the same EvidenceSummary: decision facts kept by the analysis,
 * joined to hand headers, or a read of all the evidence hands. Metric, copy, resolution and trend
 * are then laid around that summary, in an order that matters because the copy reads the pattern
 * and the sessions. Trend, kept session totals and personalization run on std::async tasks, some
 * of which borrow locals or parameters, so those must outlive the futures. A std::exception in
 * personalization, kept totals or the lesson check costs only that part, while one from reading
 * the evidence or the trend reaches the caller.
 */
#include "application/leakdeepdive/LeakDeepDiveService.h"

#include "application/text/IntegerFormatter.h"
#include "application/analysis/LeakReading.h"
#include "application/drill/DrillVerdictCache.h"
#include "application/leakanalysis/LeakSampleStrength.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"
#include "application/leakdeepdive/LeakWorkflowResolver.h"
#include "application/sessionreview/SessionReviewService.h"
#include "application/spot/PreflopDecisionContext.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/ParallelPieces.h"
#include "support/Text.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace oxa {
namespace {

std::string_view preflopChipLabel(PreflopDecisionContextBucket bucket) {
    switch (bucket) {
    case PreflopDecisionContextBucket::unopened: return "Unopened";
    case PreflopDecisionContextBucket::facingRaise: return "Facing Raise";
    case PreflopDecisionContextBucket::afterLimp: return "After Limp";
    case PreflopDecisionContextBucket::other: return "Other";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a bucket is added.
    return "Other";
}

// The percentages are display text only. The bucket is already chosen when it arrives, so moving a
// size boundary means changing these labels as well.
std::string_view pressureChipLabel(BetSizeBucket bucket) {
    switch (bucket) {
    case BetSizeBucket::small: return "Small (<=40%)";
    case BetSizeBucket::medium: return "Medium (41-75%)";
    case BetSizeBucket::large: return "Large (76-100%)";
    case BetSizeBucket::overbet: return "Overbet (>100%)";
    }
    return {};
}

// None and unknown give no label, so such a decision adds nothing to the role dimension instead of
// forming a chip of its own.
std::optional<std::string_view> aggressionChipLabel(AggressionRoleTag tag) {
    switch (tag) {
    case AggressionRoleTag::aggressor: return "Aggressor";
    case AggressionRoleTag::defender: return "Defender";
    case AggressionRoleTag::caller: return "Caller";
    case AggressionRoleTag::preflopRaiser: return "Preflop raiser";
    case AggressionRoleTag::none:
    case AggressionRoleTag::unknown: return std::nullopt;
    }
    return std::nullopt;
}

std::string_view sprChipLabel(SPRBucket bucket) {
    switch (bucket) {
    case SPRBucket::low: return "low SPR";
    case SPRBucket::medium: return "medium SPR";
    case SPRBucket::high: return "high SPR";
    }
    return {};
}

// A leak without a spec, or with any other training mode, does not support training. The result
// becomes the snapshot's closedLoopEnabled.
bool supportsTraining(const std::optional<LeakSpec>& spec) {
    return spec && (spec->trainingMode == LeakTrainingMode::staticAwareness ||
                    spec->trainingMode == LeakTrainingMode::policyBacked);
}

// "hands" for one becomes "hand".
std::string unitFor(int64_t count, const std::string& unit) {
    // Cuts the last byte, so it suits only units whose plural is a plain trailing s: 1 with
    // "hands" gives "hand", while 0 and 2 keep "hands". An empty unit comes back unchanged.
    return count == 1 && !unit.empty() ? unit.substr(0, unit.size() - 1) : unit;
}

// The active leak the focus plan would make the leak's item from: the first of the scope's
// active leaks with its id.
const Leak* focusLeakOf(const std::vector<Leak>& active, const Leak& leak, const AnalysisScope& scope) {
    // The result points into the caller's vector, which must stay alive and unchanged while the
    // pointer is in use. It is null when no active leak matches.
    for (const Leak& candidate : active)
        if (PlayerFocusPlanContextBuilder::leakMatchesScope(candidate, scope) && candidate.leakId == leak.leakId)
            return &candidate;
    return nullptr;
}

// A dimension's labels counted as they come, held in ascending byte order, so that a leak's
// hundreds of thousands of decisions are never written out as labels all at once.
struct ChipTally {
    // The transparent comparator lets find take a string_view directly, so a label already counted
    // costs no string. Only the first sighting of a label builds one.
    std::map<std::string, int64_t, std::less<>> counts;

    void add(std::string_view label, int64_t times = 1) {
        if (const auto found = counts.find(label); found != counts.end()) found->second += times;
        else counts.emplace(std::string(label), times);
    }
    // The flag marks each chip that reaches the largest count, so ties share it. Counts of B 5, A
    // 5 and C 2 come out as A, B, C with the flag on A and B.
    std::vector<LeakChipStat> ranked() const {
        int64_t maximal = 0;
        for (const auto& [label, count] : counts) maximal = std::max(maximal, count);
        std::vector<LeakChipStat> chips;
        for (const auto& [label, count] : counts)
            chips.push_back(LeakChipStat{label, label, count, maximal > 0 && count == maximal});
        // The map already holds the labels in ascending byte order, so a stable sort by count
        // breaks ties by label.
        std::stable_sort(chips.begin(), chips.end(),
                         [](const LeakChipStat& a, const LeakChipStat& b) { return a.count > b.count; });
        return chips;
    }
};

// The dimensions of `count` decisions, each read through the accessors: its hero position, its
// spot's context (none when the builder gave none) and its preflop context's bucket.
template <class PositionAt, class SpotAt, class PreflopAt>
std::vector<LeakPatternDimension> dimensionsOf(size_t count, PositionAt positionAt, SpotAt spotAt, PreflopAt preflopAt) {
    // One tally for each dimension. Their totals may differ, because a decision adds to a
    // dimension only where it has a value for it.
    ChipTally positions, potTypes, preflop, textures, pressures, roles, sprs;
    // Positions are few: counted by value, then by their labels.
    std::map<Position, int64_t> byPosition;
    for (size_t at = 0; at < count; ++at) {
        // Counted before the context is looked at, so a decision whose spot has no context still
        // shows up under its position and, where it has one, its preflop bucket.
        ++byPosition[positionAt(at)];
        if (const std::optional<PreflopDecisionContextBucket>& bucket = preflopAt(at))
            preflop.add(preflopChipLabel(*bucket));
        // The callers' accessors return references into their own vectors, so binding by reference
        // here avoids copying a context for each decision.
        const std::optional<SpotContext>& spot = spotAt(at);
        if (!spot) continue;
        const SpotContext& context = *spot;
        potTypes.add(label(context.potType));
        // A preflop spot counts towards the pot type but not towards the dimensions below. Of 10
        // decisions with contexts, 4 of them preflop, at most 6 can appear under board texture.
        if (context.street == Street::preflop) continue;
        if (context.boardTexture)
            if (const std::string texture = context.boardTexture->label(); !texture.empty()) textures.add(texture);
        // A size bucket alone is not enough: without pressure on the hero the decision is left out
        // of the sizing chips.
        if (context.pressure != PressureTag::none && context.betSizeBucket)
            pressures.add(pressureChipLabel(*context.betSizeBucket));
        if (const auto role = aggressionChipLabel(context.aggressionRole)) roles.add(*role);
        if (context.sprBucket) sprs.add(sprChipLabel(*context.sprBucket));
    }
    // Each position is turned into text once and added with its whole count, instead of building
    // the label again for each decision.
    for (const auto& [position, times] : byPosition) positions.add(text::uppercased(rawValue(position)), times);

    // The ids are lookup keys as well as data: humanContext asks for "position" and "pot_type"
    // through LeakPatternSnapshot::chips. Renaming one here without the other would silently give
    // the fallback wording.
    std::vector<LeakPatternDimension> dimensions{
        {"position", "Position", positions.ranked()},
        {"pot_type", "Pot Type", potTypes.ranked()},
        {"preflop_context", "Preflop Context", preflop.ranked()},
        {"board_texture", "Board Texture", textures.ranked()},
        {"pressure_sizing", "Pressure Size", pressures.ranked()},
        {"aggression_role", "Aggression Role", roles.ranked()},
        {"spr", "SPR", sprs.ranked()},
    };
    // A dimension nobody counted towards is dropped, so readers must not rely on a fixed number of
    // dimensions or on their index.
    std::erase_if(dimensions, [](const LeakPatternDimension& dimension) { return dimension.chips.empty(); });
    return dimensions;
}

} // namespace

// Gives a copy of the chips, ranked with the most frequent first. A dimension dropped for having
// no chips and an id that never existed look the same to the caller: an empty list.
std::vector<LeakChipStat> LeakPatternSnapshot::chips(std::string_view dimensionId) const {
    for (const LeakPatternDimension& dimension : dimensions)
        if (dimension.id == dimensionId) return dimension.chips;
    return {};
}

AnalysisScope LeakDeepDiveService::scope(const Leak& leak) { return analysisScope(leak); }

// The order of the input does not matter and repeats are what is counted: "b", "a", "b" gives b
// with 2, then a with 1.
std::vector<LeakChipStat> LeakDeepDiveService::rankedChips(const std::vector<std::string>& labels) {
    ChipTally tally;
    for (const std::string& label : labels) tally.add(label);
    return tally.ranked();
}

LeakDeepDiveService::DecisionSituations LeakDeepDiveService::situations(const ParsedHand& hand,
                                                                       const LeakEvidenceSpot& spot,
                                                                       const LeakDecisionSpot& decision) {
    // The spot context is asked for on every street, while the preflop bucket starts empty and is
    // filled only in the case below.
    DecisionSituations found{SpotContextBuilder::build(hand, spot), std::nullopt};
    // Only a preflop call by the hero gets a bucket. Raises, folds and later streets leave it
    // empty and so add nothing to the preflop dimension.
    if (spot.street == Street::preflop && decision.heroAction.type == ActionType::call)
        if (const auto preflop = PreflopDecisionContext::make(hand, decision.decisionPointIndex))
            found.preflop = preflop->bucket;
    return found;
}

// The two lists are matched by index, so situations must hold an entry for each decision in the
// same order. readEvidence keeps them that way by pushing to both together.
std::vector<LeakPatternDimension>
LeakDeepDiveService::patternDimensions(const std::vector<SessionEvidenceEntry>& decisions,
                                       const std::vector<DecisionSituations>& situations) {
    return dimensionsOf(
        decisions.size(), [&](size_t at) { return decisions[at].hand->hand.heroPosition; },
        [&](size_t at) -> const std::optional<SpotContext>& { return situations[at].spot; },
        [&](size_t at) -> const std::optional<PreflopDecisionContextBucket>& { return situations[at].preflop; });
}

// The same count for callers that hold only the hero positions. The index rule is the same:
// situations[at] must belong to heroPositions[at].
std::vector<LeakPatternDimension> LeakDeepDiveService::patternDimensions(const std::vector<Position>& heroPositions,
                                                                       const std::vector<DecisionSituations>& situations) {
    return dimensionsOf(
        heroPositions.size(), [&](size_t at) { return heroPositions[at]; },
        [&](size_t at) -> const std::optional<SpotContext>& { return situations[at].spot; },
        [&](size_t at) -> const std::optional<PreflopDecisionContextBucket>& { return situations[at].preflop; });
}

// Averages the results in big blinds and scales the average to 100 hands, each hand weighing the
// same whatever its stakes. A win of 10 at a big blind of 2 is 5 and a loss of 3 at a big blind of
// 1 is -3, which sum to 2 over 2 hands, or 100 big blinds per 100.
LeakEvidenceOutcome LeakDeepDiveService::evidenceOutcome(const std::map<Uuid, HandWithSession>& hands) {
    double sum = 0;
    int64_t count = 0;
    for (const auto& [id, hand] : hands) {
        const double bigBlind = hand.hand.blinds.big;
        // Written as a negated comparison so that NaN is skipped along with zero and negative
        // blinds. A skipped hand is left out of the count too, so it does not pull the average
        // towards zero.
        if (!(bigBlind > 0)) continue;
        sum += hand.hand.heroResult / bigBlind;
        ++count;
    }
    // With no usable hand there is no average, which is told apart from an average of exactly
    // zero.
    if (count == 0) return LeakEvidenceOutcome{std::nullopt, 0};
    return LeakEvidenceOutcome{sum / static_cast<double>(count) * 100, count};
}

// Newest hand first, and within equal timestamps the larger decision index first. The stable sort
// keeps stored order for full ties. The pointers refer to the argument's elements, so that vector
// must outlive the result and not be resized.
std::vector<const SessionEvidenceEntry*>
LeakDeepDiveService::reviewOrder(const std::vector<SessionEvidenceEntry>& decisions) {
    std::vector<const SessionEvidenceEntry*> order;
    order.reserve(decisions.size());
    for (const auto& decision : decisions) order.push_back(&decision);
    std::stable_sort(order.begin(), order.end(), [](const SessionEvidenceEntry* a, const SessionEvidenceEntry* b) {
        if (a->hand->hand.timestamp != b->hand->hand.timestamp) return a->hand->hand.timestamp > b->hand->hand.timestamp;
        return a->decision.decisionPointIndex > b->decision.decisionPointIndex;
    });
    return order;
}

LeakHumanContext LeakDeepDiveService::humanContext(const Leak& leak, const LeakPatternSnapshot& pattern,
                                                   const std::vector<LeakSessionOccurrence>& sessions) const {
    LeakCopyContext context;
    context.leakId = leak.leakId;
    context.displayName = leakCatalog.displayName(leak.leakId);
    context.metricValue = pattern.metric.currentValue;
    context.sampleSize = LeakReading(leak).sampleSize;
    context.metricLabel = pattern.metric.currentLabel;
    context.currentValueText = pattern.metric.currentValueText;
    context.targetLabel = pattern.metric.targetLabel;
    context.targetValueText = pattern.metric.targetValueText;
    context.comparisonText = pattern.metric.comparisonText;
    // The chips come ranked, so the first is the most frequent position, with ties settled by
    // label.
    const auto positions = pattern.chips("position");
    context.topPosition = positions.empty() ? "mixed positions" : positions.front().label;
    // The chip's short label names the pot type in a sentence in words.
    const auto potTypes = pattern.chips("pot_type");
    // Turns the chip text back into a tag, which works because dimensionsOf built that text with
    // label() from the same tag type. A label that no longer maps back would fall to the unknown
    // phrase.
    const std::optional<PotTypeTag> topPotType =
        potTypes.empty() ? std::nullopt : potTypeTagFromLabel(potTypes.front().label);
    context.topPotType = std::string(phrase(topPotType.value_or(PotTypeTag::unknown)));
    // Only the first session in the list decides. A result of exactly zero, or no sessions at all,
    // gives the standard wording.
    context.commonAfter = !sessions.empty() && sessions.front().netResult < 0 ? "after a losing session"
                                                                               : "during standard session flow";
    const LeakCopyService& copy = leakCatalog.copyService();
    return LeakHumanContext{copy.explanationBullets(context), copy.triggerBullets(context)};
}

// Picks the first state that applies: not drillable, resolved, the progress verdict, awaiting a
// retest, drilled before, and last untouched. The leading number is the step reached, from 0 to 4,
// and the last value is how many more spots are needed, where that is known. Reordering the checks
// changes which message wins when several apply.
LeakResolutionProgressModel LeakDeepDiveService::resolutionProgress(const Leak& leak, Date now) const {
    const std::optional<LeakSpec> spec = leakCatalog.spec(leak.leakId);
    if (!spec || spec->trainingMode == LeakTrainingMode::reviewOnly)
        return {0, "Goal: review the evidence for this leak. Drills are not available for this leak yet.",
                "Next check: review the evidence", std::nullopt};
    if (leak.status == LeakLifecycle::resolved)
        return {3, "Goal: maintain resolved state.", "Next check: periodic monitoring", std::nullopt};

    if (const auto summary = LeakProgressSummaryPresenter::summary(leak, spec->retestMinAdditionalSample, now)) {
        // A drilled leak's retest counts its own spots, from the drill on: said beside the check's.
        const auto withRetest = [&](std::string checkpoint, std::optional<int64_t> named) {
            // Adds the retest sentence with one full stop between the two: a checkpoint that
            // already ends in '.' gets only a space. Without a retest sentence the checkpoint is
            // returned as it came.
            if (const auto retest = LeakWorkflowResolver::retestAfterDrillSentence(leak, named, summary->sampleUnit))
                checkpoint += (checkpoint.ends_with('.') ? " " : ". ") + *retest;
            return checkpoint;
        };
        // Cases that break do not end the method. They leave the summary aside and go on to the
        // retest and drill checks below.
        switch (summary->verdict) {
        case LeakProgressVerdict::tooEarly:
            // Too early to judge only leads to waiting for hands if a drill was done. With 1 hand
            // left in the unit "hands" this reads "Next check after 1 more new hand". Without a
            // drill the checks below choose the message.
            if (leak.drillsCompleted > 0)
                return {2, "Goal: let new hands check this spot.",
                        withRetest("Next check after " + IntegerFormatter::format(summary->remainingSample) + " more new " +
                                       unitFor(summary->remainingSample, summary->sampleUnit),
                                   summary->remainingSample),
                        summary->remainingSample};
            break;
        case LeakProgressVerdict::improving:
            return {2, "Goal: let new hands confirm it is inside the target.",
                    withRetest(summary->changeText + " " + summary->sinceText +
                                   ". OXAPoker checks again after every import.",
                               std::nullopt),
                    std::nullopt};
        case LeakProgressVerdict::gettingWorse:
        case LeakProgressVerdict::holding:
            // A drill finished since: its step is done and new hands check it next.
            if (leak.fixState == LeakFixState::awaitingRetest) break;
            // Sends the player back to step 1, since the last check did not show progress and no
            // retest is pending.
            return {1, "Goal: drill this spot again, then let new hands check it.",
                    "Next check: practice this spot, then check it with new hands", std::nullopt};
        case LeakProgressVerdict::fixed:
            return {4, "Goal: keep it inside the target.",
                    withRetest("Inside the target " + summary->sinceText + ". OXAPoker keeps checking it on new hands.",
                               std::nullopt),
                    std::nullopt};
        }
    }

    if (leak.fixState == LeakFixState::awaitingRetest) {
        // Without a recorded start the current sample is the start, so nothing counts as gathered
        // yet.
        const int64_t start = leak.retestStartSampleSize.value_or(leak.sampleSize);
        // Held at zero, because a sample now smaller than at the start would otherwise raise the
        // remaining count above the target.
        const int64_t gathered = std::max<int64_t>(0, leak.sampleSize - start);
        // With a start of 200, a sample of 260 and a target of 100, 60 are gathered and 40 remain.
        // Without a target the result is zero or less, which reads as ready to check.
        const int64_t remaining = leak.retestTargetAdditionalSample.value_or(0) - gathered;
        const std::string goal = "Goal: let new hands check this spot before changing your plan.";
        if (remaining > 0)
            return {2, goal, "Next check after " + IntegerFormatter::format(remaining) + " more matching spots", remaining};
        return {2, goal, "Ready to check on the next scan", 0};
    }
    if (leak.drillsCompleted > 0)
        return {1, "Goal: reinforce the adjustment with another focused drill if this leak persists.",
                "Next check: practice this spot, then check it with new hands", std::nullopt};
    return {0, "Goal: review the evidence and complete one focused drill.",
            "Next check: practice this spot, then check it with new hands", std::nullopt};
}

// Builds the player's whole focus plan to find this leak's item in it. The profile context is
// returned even when the plan holds no item for the leak.
LeakDeepDiveService::FocusContext LeakDeepDiveService::focusContext(const Leak& leak) const {
    const AnalysisScope leakScope = scope(leak);
    const std::vector<Leak> active = leakRepository->fetchActiveLeaks(leakScope);
    const PlayerFocusPlanContext context = focusPlanContextBuilder.build(active, leakScope);
    const PlayerFocusPlan plan = focusPlanService.makePlan(context);
    FocusContext result;
    result.profileContext = context.profileContext;
    for (const PlayerFocusItem& item : plan.focusItems)
        if (item.leakId == leak.leakId) {
            result.focusItem = item;
            break;
        }
    return result;
}

std::optional<DeepDivePersonalizationFrame> LeakDeepDiveService::personalizationFrame(const Leak& leak) const {
    FocusContext context;
    try {
        context = focusContext(leak);
    } catch (const std::exception&) {
        // Drops whatever was gathered. With no failure mode left,
        // DeepDivePersonalizationFrames::make then gives no frame, so the page simply goes without
        // one.
        context = {};
    }
    return DeepDivePersonalizationFrames::make(
        leakCatalog.displayName(leak.leakId), context.profileContext,
        context.focusItem ? context.focusItem->failureModeContext : std::nullopt);
}

std::optional<DeepDivePersonalizationFrame>
LeakDeepDiveService::personalizationFrame(const Leak& leak,
                                          const std::vector<std::optional<SpotContext>>& spotContexts) const {
    // Keeps the contexts in spot order and drops the empty ones, giving the form that
    // personalizationFrameOfContexts shares with the kept-facts route.
    std::vector<SpotContext> contexts;
    for (const std::optional<SpotContext>& context : spotContexts)
        if (context) contexts.push_back(*context);
    return personalizationFrameOfContexts(leak, contexts);
}

// Reaches the frame from contexts the caller has already read, instead of having the focus plan
// built from scratch. That holds only while the active leak of this scope stores the same evidence
// spots. If they differ, the work goes to the overload that builds the plan.
std::optional<DeepDivePersonalizationFrame>
LeakDeepDiveService::personalizationFrameOfContexts(const Leak& leak, const std::vector<SpotContext>& contexts) const {
    try {
        const AnalysisScope leakScope = scope(leak);
        const std::vector<Leak> active = leakRepository->fetchActiveLeaks(leakScope);
        const Leak* focusLeak = focusLeakOf(active, leak, leakScope);
        // Another stored evidence than the one read: the plan is built the whole way.
        if (focusLeak && !(focusLeak->evidenceSpots == leak.evidenceSpots)) return personalizationFrame(leak);
        std::optional<PlayerProfileContext> profileContext;
        if (focusPlanContextBuilder.playerProfileContextProvider) {
            try {
                // The inner try keeps a failing profile provider from ending the whole attempt:
                // the steps after it go on without a profile.
                profileContext = focusPlanContextBuilder.playerProfileContextProvider->profileContext(leakScope);
            } catch (const std::exception&) {
                profileContext = std::nullopt;
            }
        }
        std::vector<Leak> activeInScope;
        for (const Leak& candidate : active)
            if (PlayerFocusPlanContextBuilder::leakMatchesScope(candidate, leakScope)) activeInScope.push_back(candidate);
        // Read as the whole plan reads it, so that its failure removes the frame alike.
        (void)focusPlanContextBuilder.trainingState(activeInScope, leakScope);
        // A leak that is not among the active ones has no failure mode, and make gives no frame
        // without one.
        if (!focusLeak) return DeepDivePersonalizationFrames::make(leakCatalog.displayName(leak.leakId), profileContext,
                                                                   std::nullopt);
        // The focus leak holds the same spots in the same order as the contexts.
        const auto failureMode = FailureModeContext::make(leakCatalog.profileLink(leak.leakId), profileContext,
                                                          SpotContextSummary::make(contexts));
        return DeepDivePersonalizationFrames::make(leakCatalog.displayName(leak.leakId), profileContext, failureMode);
    } catch (const std::exception&) {
        return DeepDivePersonalizationFrames::make(leakCatalog.displayName(leak.leakId), std::nullopt, std::nullopt);
    }
}

// Resolves each spot against its hand and returns the decisions that show the leak, in stored spot
// order whatever order the hands arrive in. The contexts stay aligned with all the spots,
// including those whose decision is dropped.
LeakDeepDiveService::EvidenceRead LeakDeepDiveService::readEvidence(const std::vector<LeakEvidenceSpot>& spots,
                                                                   const AnalysisScope& scope,
                                                                   const std::string& leakId) const {
    // A review-only leak has no answer to judge its spots by: its evidence stands as measured.
    const std::optional<LeakSpec> spec = showsTheLeak ? leakCatalog.spec(leakId) : std::nullopt;
    // When false, every resolved decision is kept. That is so without a showsTheLeak callback,
    // without a spec, or for a review-only leak.
    const bool judged = spec && spec->trainingMode != LeakTrainingMode::reviewOnly;
    const std::vector<Uuid> handIds = LeakEvidenceService::evidenceHandIds(spots);
    std::unordered_map<Uuid, std::vector<size_t>> spotsOfHand; // positions in `spots`
    spotsOfHand.reserve(handIds.size());
    // One hand can hold several spots, so each hand id maps to all its places and the hand needs
    // to be visited only once.
    for (size_t at = 0; at < spots.size(); ++at) spotsOfHand[spots[at].handId].push_back(at);

    // Each hand comes once, possibly beside others on other threads: it fills the slots of its
    // own spots and leaves its header in the map.
    EvidenceRead read;
    // Guards only the map of hands. The vectors below get their full size before the visit and
    // each spot belongs to one hand, so concurrent visits write to different elements and need no
    // lock. Growing a vector inside the callback would break that.
    std::mutex handsLock;
    std::vector<std::optional<LeakDecisionSpot>> decisions(spots.size());
    std::vector<DecisionSituations> situationsOfSpots(spots.size());
    read.spotContexts.resize(spots.size());
    leakEvidenceService.visitEvidenceHandsWithSessions(handIds, scope, [&](HandWithSession& row) {
        const auto own = spotsOfHand.find(row.hand.id);
        if (own == spotsOfHand.end()) return;
        for (const size_t at : own->second) {
            decisions[at] = LeakDecisionSpotResolver::resolve(row.hand, spots[at]);
            // A decision the leak's answer does not call a mistake is no example of it.
            if (decisions[at] && judged && !showsTheLeak(row.hand, spots[at], leakId, spec)) decisions[at].reset();
            if (decisions[at]) {
                situationsOfSpots[at] = situations(row.hand, spots[at], *decisions[at]);
                read.spotContexts[at] = situationsOfSpots[at].spot;
            } else {
                // A spot without a kept decision still gets its context, because the
                // personalization looks at all the spots and not just at the judged mistakes.
                read.spotContexts[at] = SpotContextBuilder::build(row.hand, spots[at]);
            }
        }
        // Only the steps above read the play itself.
        row.hand.players = std::vector<HandPlayer>();
        // Assigning a fresh vector hands back the storage, which clear() would keep. With many
        // evidence hands held in the map at once, that is what keeps memory down.
        row.hand.actions = std::vector<HandAction>();
        row.hand.board = std::vector<Card>();
        row.hand.heroHoleCards.reset();
        // Copied before the row is moved from, so the key does not depend on an object that is
        // giving up its contents.
        const Uuid id = row.hand.id;
        const std::lock_guard lock(handsLock);
        read.hands.insert_or_assign(id, std::move(row));
    });

    for (size_t at = 0; at < spots.size(); ++at) {
        if (!decisions[at]) continue;
        // The entries store this address. Elements of a std::map keep their place when others are
        // added and when the map itself is moved, so the pointers remain valid in the returned
        // EvidenceRead. Copying the result would leave the copy pointing into the first map.
        const HandWithSession& hand = read.hands.at(spots[at].handId);
        read.decisions.push_back(SessionEvidenceEntry{spots[at], &hand, std::move(*decisions[at])});
        // Pushed together with the decision, so both lists share one index, as patternDimensions
        // requires.
        read.situations.push_back(std::move(situationsOfSpots[at]));
    }
    return read;
}

LeakDeepDiveService::EvidenceSummary LeakDeepDiveService::summaryOfEvidence(const Leak& leak,
                                                                           const AnalysisScope& leakScope) const {
    // 2 and 3. Evidence hands, each read once, and the resolved decisions in stored spot order.
    const EvidenceRead evidence = readEvidence(leak.evidenceSpots.storage(), leakScope, leak.leakId);
    const std::vector<SessionEvidenceEntry>& decisions = evidence.decisions;
    // The personalization reads the focus plan's inputs beside the session grouping.
    std::future<std::optional<DeepDivePersonalizationFrame>> frame = std::async(
        std::launch::async, [this, &leak, &evidence] { return personalizationFrame(leak, evidence.spotContexts); });
    EvidenceSummary summary;
    // 4. Sessions, from the decisions already resolved.
    summary.sessions = SessionReviewService{handRepository, sessionRepository}.occurrencesOfEntries(decisions, leakScope);
    summary.dimensions = patternDimensions(decisions, evidence.situations);
    summary.outcome = evidenceOutcome(evidence.hands);
    // 9. Review order.
    const auto order = reviewOrder(decisions);
    if (!order.empty()) {
        summary.latestHandId = order.front()->spot.handId;
        summary.latestDecisionPointIndex = order.front()->decision.decisionPointIndex;
    }
    // Waits for the task, which reads evidence by reference. The future is declared after
    // evidence, so even when an exception unwinds this method the future's destructor waits before
    // evidence goes away.
    summary.personalizationFrame = frame.get();
    return summary;
}

std::optional<LeakDeepDiveService::EvidenceSummary>
LeakDeepDiveService::summaryOfKeptFacts(const Leak& leak, const AnalysisScope& leakScope,
                                        const std::vector<EvidenceDecisionFact>& facts) const {
    // The analysis keeps the facts of judged decisions only.
    const std::optional<LeakSpec> spec = showsTheLeak ? leakCatalog.spec(leak.leakId) : std::nullopt;
    // Tells buildSnapshot to read every evidence hand instead. Passing this check also guarantees
    // that showsTheLeak is set, which the call further down relies on.
    if (!spec || spec->trainingMode == LeakTrainingMode::reviewOnly) return std::nullopt;
    const std::vector<LeakEvidenceSpot>& spots = leak.evidenceSpots.storage();

    // The sessions' totals the analysis kept, read beside the headers: finding the facts'
    // revision may wait for the trend's look at them.
    std::future<std::optional<SessionTotals>> keptTotals;
    // Without a source the future stays empty, which is why valid() is asked before get() below.
    if (handFacts)
        keptTotals = std::async(std::launch::async, [source = handFacts, &leakScope]() -> std::optional<SessionTotals> {
            try {
                if (const auto text = source->keptResult(leakScope, KeptSessionTotals::keptName, source->revision(leakScope)))
                    return KeptSessionTotals::fromKeptText(*text);
            } catch (const std::exception&) {
                // Each session's hands are read instead.
            }
            return std::nullopt;
        });
    // Step 2's hands, their headers alone, looked up by id through their places sorted by id.
    const std::vector<HandHeader> headers =
        handRepository->fetchHandHeadersWithIDs(LeakEvidenceService::evidenceHandIds(spots), HandAnalysisQuery{leakScope});
    // Sorts small indices instead of moving the headers themselves, so headers keeps its order and
    // pointers into it stay good.
    std::vector<uint32_t> byId(headers.size());
    std::iota(byId.begin(), byId.end(), uint32_t{0});
    std::sort(byId.begin(), byId.end(), [&](uint32_t a, uint32_t b) { return headers[a].id < headers[b].id; });
    // Drops repeated ids, so that the outcome below counts each hand once.
    byId.erase(std::unique(byId.begin(), byId.end(), [&](uint32_t a, uint32_t b) { return headers[a].id == headers[b].id; }),
               byId.end());
    // Binary search over the sorted places. It gives null for a hand the repository did not
    // return, and such a spot is then left out of every figure.
    const auto headerOf = [&](const Uuid& id) -> const HandHeader* {
        const auto found = std::lower_bound(byId.begin(), byId.end(), id,
                                            [&](uint32_t place, const Uuid& wanted) { return headers[place].id < wanted; });
        return found != byId.end() && headers[*found].id == id ? &headers[*found] : nullptr;
    };

    // Each spot whose hand was read, with its fact: the kept one, or one worked out below.
    std::vector<const HandHeader*> handOfSpot(spots.size(), nullptr);
    std::vector<const EvidenceDecisionFact*> factOfSpot(spots.size(), nullptr);
    // Looked up side by side: a large leak's spots are hundreds of thousands.
    constexpr size_t spotsPerPiece = 8'192;
    // The piece count rounds up: 20,000 spots make 3 pieces, the last covering 16,384 to 19,999,
    // and no spots make none. Each piece writes only its own range of the two vectors.
    forEachPiece((spots.size() + spotsPerPiece - 1) / spotsPerPiece, [&](size_t piece) {
        for (size_t at = piece * spotsPerPiece; at < std::min(spots.size(), (piece + 1) * spotsPerPiece); ++at) {
            handOfSpot[at] = headerOf(spots[at].handId);
            if (handOfSpot[at])
                factOfSpot[at] = EvidenceDecisionFacts::find(facts, DrillVerdictCache::decisionKey(spots[at]), spots[at]);
        }
    });
    // Collects the spots whose hand was read but which have no matching fact. Only their hands are
    // read in full, so the cost grows with what the analysis has not covered.
    std::vector<size_t> unanswered;
    for (size_t at = 0; at < spots.size(); ++at)
        if (handOfSpot[at] && !factOfSpot[at]) unanswered.push_back(at);
    // One for each unanswered spot, in its order there.
    std::vector<std::optional<EvidenceDecisionFact>> workedOut(unanswered.size());
    if (!unanswered.empty()) {
        std::unordered_map<Uuid, std::vector<size_t>> unansweredOfHand; // places in `unanswered`
        for (size_t place = 0; place < unanswered.size(); ++place)
            unansweredOfHand[spots[unanswered[place]].handId].push_back(place);
        std::vector<Uuid> handIds;
        for (const auto& [id, own] : unansweredOfHand) handIds.push_back(id);
        leakEvidenceService.visitEvidenceHandsWithSessions(handIds, leakScope, [&](HandWithSession& row) {
            const auto own = unansweredOfHand.find(row.hand.id);
            if (own == unansweredOfHand.end()) return;
            for (const size_t place : own->second) {
                const LeakEvidenceSpot& spot = spots[unanswered[place]];
                EvidenceDecisionFact fact = EvidenceDecisionFacts::describe(row.hand, spot);
                // The judge is asked only about a resolved decision. An unresolved one is marked
                // as not showing the leak, yet its context still counts below.
                fact.showsTheLeak = fact.resolved && showsTheLeak(row.hand, spot, leak.leakId, spec);
                workedOut[place] = std::move(fact);
            }
        });
        // Takes addresses only after the visit has filled every slot it will fill. workedOut keeps
        // its size from here on, so they hold until the method returns. A slot the visit left
        // empty leaves its spot without a fact.
        for (size_t place = 0; place < unanswered.size(); ++place)
            if (workedOut[place]) factOfSpot[unanswered[place]] = &*workedOut[place];
    }

    // 3. The decisions that show the leak, in stored spot order, with their facts, and every
    // spot's context that the builder gave.
    std::vector<SessionReviewService::HeaderEvidenceEntry> decisions;
    std::vector<const EvidenceDecisionFact*> factOfDecision;
    std::vector<SpotContext> contexts;
    for (size_t at = 0; at < spots.size(); ++at) {
        const EvidenceDecisionFact* fact = factOfSpot[at];
        if (!fact) continue;
        // Taken before the filter on purpose: as in readEvidence, the personalization sees the
        // contexts of dropped decisions too.
        if (fact->context) contexts.push_back(*fact->context);
        if (!fact->resolved || !fact->showsTheLeak) continue;
        decisions.push_back({&spots[at], handOfSpot[at], fact->decisionPointIndex});
        // Kept in step with decisions, because the dimension accessors below read both by the same
        // index.
        factOfDecision.push_back(fact);
    }
    // Swapping with an empty temporary releases the storage at once instead of at the end of the
    // method. The headers and facts pointed to are not touched.
    std::vector<const HandHeader*>().swap(handOfSpot);
    std::vector<const EvidenceDecisionFact*>().swap(factOfSpot);
    std::future<std::optional<DeepDivePersonalizationFrame>> frame = std::async(
        std::launch::async, [this, &leak, &contexts] { return personalizationFrameOfContexts(leak, contexts); });

    EvidenceSummary summary;
    // 4. Sessions, counted from the totals the analysis kept when they are of the hands as now.
    const std::optional<SessionTotals> totals = keptTotals.valid() ? keptTotals.get() : std::nullopt;
    // A null pointer says there are no kept totals to count from. That covers no source, no stored
    // result, text that gave no totals, and a failed read.
    summary.sessions = SessionReviewService{handRepository, sessionRepository}.occurrencesOfHeaderEntries(
        decisions, leakScope, totals ? &*totals : nullptr);
    summary.dimensions = dimensionsOf(
        decisions.size(), [&](size_t at) { return decisions[at].hand->heroPosition; },
        [&](size_t at) -> const std::optional<SpotContext>& { return factOfDecision[at]->context; },
        [&](size_t at) -> const std::optional<PreflopDecisionContextBucket>& { return factOfDecision[at]->preflop; });
    // 8. Every read hand once, in the order of their ids, as the whole read adds them up.
    double sum = 0;
    int64_t count = 0;
    // Floating-point sums depend on the order of adding. Going by ascending id matches the walk
    // over the std::map in evidenceOutcome, so both routes give the same figure.
    for (const uint32_t place : byId) {
        const HandHeader& header = headers[place];
        if (!(header.bigBlind > 0)) continue;
        sum += header.heroResult / header.bigBlind;
        ++count;
    }
    summary.outcome = count == 0 ? LeakEvidenceOutcome{std::nullopt, 0}
                                 : LeakEvidenceOutcome{sum / static_cast<double>(count) * 100, count};
    // 9. The latest decision: the later hand, then the larger decision index, the first of full ties.
    const SessionReviewService::HeaderEvidenceEntry* latest = nullptr;
    // Finds in one pass what reviewOrder would put first. The strict comparisons keep the earliest
    // entry on a full tie, as its stable sort does, so changing one means changing the other.
    for (const auto& decision : decisions)
        if (!latest || decision.hand->timestamp > latest->hand->timestamp ||
            (decision.hand->timestamp == latest->hand->timestamp && decision.decisionPointIndex > latest->decisionPointIndex))
            latest = &decision;
    if (latest) {
        summary.latestHandId = latest->spot->handId;
        summary.latestDecisionPointIndex = latest->decisionPointIndex;
    }
    summary.personalizationFrame = frame.get();
    return summary;
}

LeakDeepDiveSnapshot LeakDeepDiveService::buildSnapshot(const Leak& leak) const {
    // 1. Scope.
    const AnalysisScope leakScope = scope(leak);
    // 12, started first: the trend reads the scope on its own and waits for nothing else.
    std::future<std::optional<LeakTrend>> trend;
    // The task owns copies of the service handle, the id and the scope, so it depends on no local
    // here. Should the evidence fail, the future's destructor still waits for it during unwinding.
    if (trendService)
        trend = std::async(std::launch::async, [service = trendService, leakId = leak.leakId, leakScope] {
            return service->trend(leakId, leakScope);
        });

    // 2 to 4, 6 (its dimensions), 8, 9 and the personalization frame: from the facts the analysis
    // kept where it kept them, else from every evidence hand.
    std::optional<EvidenceSummary> evidence;
    // Both no facts and an empty list lead to the full read, as does a nullopt from
    // summaryOfKeptFacts.
    if (keptDecisionFacts)
        if (const auto facts = keptDecisionFacts(leak); facts && !facts->empty())
            evidence = summaryOfKeptFacts(leak, leakScope, *facts);
    if (!evidence) evidence = summaryOfEvidence(leak, leakScope);

    // The values are matched to the fields by position, so adding or moving a field in
    // LeakDeepDiveSnapshot means revisiting this list. The time is taken once, after the evidence
    // is read, and serves as builtAt.
    LeakDeepDiveSnapshot snapshot{leak, {}, {}, {}, std::nullopt, {}, 0, {}, std::nullopt, std::nullopt, false,
                                  std::nullopt, false, clock ? clock->now() : SystemClock{}.now()};
    snapshot.sessions = std::move(evidence->sessions);
    // 5. Metric.
    const std::optional<LeakSpec> spec = leakCatalog.spec(leak.leakId);
    // 6. Pattern.
    snapshot.pattern.metric = LeakMetricPresenter::presentation(leak, spec);
    // Must be filled, like the metric and the sessions above, before humanContext is called, since
    // that reads all three.
    snapshot.pattern.dimensions = std::move(evidence->dimensions);
    // 7. Human context, personalization frame and resolution.
    snapshot.context = humanContext(leak, snapshot.pattern, snapshot.sessions);
    snapshot.personalizationFrame = std::move(evidence->personalizationFrame);
    // Uses the snapshot's own time instead of asking the clock again, so wording such as "since"
    // agrees with builtAt.
    snapshot.resolution = resolutionProgress(leak, snapshot.builtAt);
    // 8. Evidence outcome: every fetched hand once, resolved or not.
    snapshot.evidenceOutcome = evidence->outcome;
    // 10. Closed loop.
    snapshot.closedLoopEnabled = supportsTraining(leakCatalog.spec(leak.leakId));
    // 9 and 11. Pressure and latest decision.
    snapshot.priorityPressureBBPer100 = leak.estimatedCostBBPer100;
    // Both values stay empty when no decision was kept.
    snapshot.latestReviewHandId = evidence->latestHandId;
    snapshot.latestReviewDecisionPointIndex = evidence->latestDecisionPointIndex;
    // 12. Trend.
    if (trend.valid()) snapshot.trend = trend.get();
    // The plan marks the lesson step done only once the lesson was completed.
    if (lessonCompleted) {
        try {
            snapshot.mappedLessonCompleted = lessonCompleted(leak.leakId);
        } catch (const std::exception&) {
            // A failed lookup counts as not completed, so an error never marks the lesson step as
            // done.
            snapshot.mappedLessonCompleted = false;
        }
    }
    return snapshot;
}

namespace DeepDivePersonalizationFrames {

// Gives a frame only for a failure mode that fits the player's profile. The profile itself is
// optional and adds only the style label.
std::optional<DeepDivePersonalizationFrame> make(const std::string& displayName,
                                                 const std::optional<PlayerProfileContext>& profileContext,
                                                 const std::optional<FailureModeContext>& failureModeContext) {
    if (!failureModeContext || !failureModeContext->isProfileAligned) return std::nullopt;
    DeepDivePersonalizationFrame frame;
    if (profileContext) frame.styleLabel = profileContext->styleLabel;
    frame.dimensionTitle = failureModeContext->dimensionTitle;
    frame.failureModeID = failureModeContext->id;
    // Without a title there is no sentence, but the frame is still returned with its failure mode
    // id.
    if (frame.dimensionTitle) {
        const std::string title = text::lowercased(*frame.dimensionTitle);
        const std::string phrases = failureModeContext->spotSummary ? failureModeContext->spotSummary->phrases() : "";
        // With the name "Overfolding" and the title "Defense", empty phrases give "Overfolding
        // fits your defense profile." Otherwise the sentence goes on to say where the leak shows
        // up most.
        frame.framingSentence = phrases.empty()
                                    ? displayName + " fits your " + title + " profile."
                                    : displayName + " fits your " + title + " profile and shows up most in " + phrases + ".";
    }
    return frame;
}

} // namespace DeepDivePersonalizationFrames

} // namespace oxa
