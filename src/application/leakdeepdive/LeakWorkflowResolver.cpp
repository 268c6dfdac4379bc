/*
 * Maps a stored leak and its training availabilities to the state shown to the player. resolve
 * tests its cases in a fixed order and the first match returns: resolved, awaiting a retest,
 * improving, not trainable, already drilled, then new or recurring. resolveWithProgress runs
 * resolve first and may replace only the sentence, so status, action and remaining sample come
 * from one place. The small helpers keep action and wording in step, and nothing here holds state
 * between calls.
 */
#include "application/leakdeepdive/LeakWorkflowResolver.h"

#include <algorithm>
#include <fmt/format.h>

namespace oxa {

namespace LeakWorkflowResolver {

namespace {

// A leak without a spec is handled like one whose spec supports no drills: it can only be
// reviewed.
bool supportsTraining(const std::optional<LeakSpec>& spec) { return spec && spec->supportsDrills(); }

// A missing availability leads to review, so training is offered only on an explicit isTrainable.
LeakPrimaryAction drillReadyAction(const std::optional<DrillAvailability>& drill) {
    return drill && drill->isTrainable ? LeakPrimaryAction::train : LeakPrimaryAction::review;
}

// Gives a reason only when an availability exists and says no. An empty result makes actionDetail
// use its default sentence.
std::optional<std::string> unavailableReason(const std::optional<DrillAvailability>& drill) {
    if (drill && !drill->isTrainable) return drill->unavailableReason;
    return std::nullopt;
}

// The word "spots" stays plural for every count and for hand-counted leaks alike.
std::string retestSentence(std::optional<int64_t> remaining) {
    // No count, zero and negative counts share a sentence without a number, so the text never asks
    // for 0 more spots.
    if (!remaining || *remaining <= 0)
        return "You already trained this spot. Import your next batch of hands so OXAPoker can check whether it "
               "improved.";
    return fmt::format("You already trained this spot. Import {} more spots like this so OXAPoker can check "
                       "whether it improved.",
                       *remaining);
}

// Picks the action once and uses it for both the state and the sentence, so the two cannot
// disagree. The action stays enabled even without drill spots, because it then becomes review.
LeakWorkflowState drillReadyState(LeakDisplayStatus status, const std::optional<DrillAvailability>& drill,
                                  std::string_view trainSentence) {
    const LeakPrimaryAction action = drillReadyAction(drill);
    return {status, action, true, actionDetail(action, trainSentence, unavailableReason(drill)), std::nullopt};
}

// None for a too-early verdict, which keeps the resolver's sentence.
std::optional<std::string_view> verdictSentence(LeakProgressVerdict verdict) {
    switch (verdict) {
    case LeakProgressVerdict::improving:
        return "Your recent hands are moving toward the target. Another drill helps lock it in.";
    case LeakProgressVerdict::gettingWorse:
        return "Your recent hands moved away from the target. Drill this spot again.";
    case LeakProgressVerdict::holding:
        return "No clear change on your recent hands yet. Drill this spot, then let new hands check it.";
    case LeakProgressVerdict::fixed:
        return "Fixed on your recent hands. Drill it again if this spot still feels unstable.";
    case LeakProgressVerdict::tooEarly: return std::nullopt;
    }
    // Reached only for a value outside the listed enumerators; it then counts as having no
    // sentence.
    return std::nullopt;
}

} // namespace

// With 40 spots left for the retest and a too-early check that needs 25, the result is 25; if that
// check needs 60, it is 40. Without progress, or once the check has a real verdict, the retest's
// count is returned unchanged.
std::optional<int64_t> nextCheckRemainingSample(const Leak& leak) {
    const std::optional<int64_t> retest = leak.remainingRetestSample();
    if (!retest || !leak.progress) return retest;
    const auto check = leak.progress->latestCheck();
    if (!check || check->verdict != LeakProgressVerdict::tooEarly) return retest;
    // A check count below zero is raised to 0 before the comparison, so it cannot make the result
    // negative.
    return std::min(*retest, std::max<int64_t>(check->remainingSample, 0));
}

std::optional<std::string> retestAfterDrillSentence(const Leak& leak, std::optional<int64_t> namedCount,
                                                    const std::string& unit) {
    const std::optional<int64_t> retest = leak.remainingRetestSample();
    // An empty namedCount never equals the retest, which is known to hold a value here, so the
    // sentence is still given. A retest of 40 beside a named 40 gives none; beside a named 25 it
    // gives the sentence.
    if (!retest || *retest <= 0 || retest == namedCount) return std::nullopt;
    // For a count of 1 the last letter is cut, "spots" becoming "spot", so unit must be a plural
    // that ends in a single extra letter. The empty test keeps size() - 1 from wrapping around.
    const std::string noun = *retest == 1 && !unit.empty() ? unit.substr(0, unit.size() - 1) : unit;
    return fmt::format("The retest after your drill needs {} more new {}.", *retest, noun);
}

std::string actionDetail(LeakPrimaryAction action, std::string_view trainSentence,
                         const std::optional<std::string>& fallback) {
    if (action == LeakPrimaryAction::train) return std::string(trainSentence);
    return fallback.value_or("Review the evidence until drill spots are ready.");
}

LeakWorkflowState resolve(const Leak& leak, const std::optional<LeakSpec>& spec,
                          const std::optional<DrillAvailability>& drillAvailability,
                          const std::optional<DrillAvailability>& practiceAvailability) {
    // Tested before fixState, so a resolved leak that is still marked as awaiting a retest shows
    // as resolved and carries no remaining sample.
    if (leak.status == LeakLifecycle::resolved)
        return {LeakDisplayStatus::resolved, LeakPrimaryAction::review, true,
                "Resolved leaks stay visible here for review only.", std::nullopt};

    const bool trainable = supportsTraining(spec);
    // Comes before the improving case: a pending retest decides the display whether the leak is
    // new, recurring or improving.
    if (leak.fixState == LeakFixState::awaitingRetest) {
        // The sentence names the spots the next check needs, the state the retest's own.
        const std::optional<int64_t> remaining = leak.remainingRetestSample();
        // If the retest needs 40 spots and an early check needs 12, the sentence says 12 while
        // remainingRetestSample holds 40.
        const std::string sentence = retestSentence(nextCheckRemainingSample(leak));
        // Only the practice availability counts here; drillAvailability is not read while a retest
        // is pending.
        if (trainable && practiceAvailability && practiceAvailability->isTrainable)
            return {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::train, true,
                    sentence + " Drill the same spots again for practice while you wait.", remaining};
        // The one result of resolve whose action is disabled: the player can only bring in new
        // hands.
        return {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false, sentence, remaining};
    }

    if (leak.status == LeakLifecycle::improving) {
        if (trainable)
            return drillReadyState(LeakDisplayStatus::improving, drillAvailability,
                                   "Retest showed progress. Reinforce it if this spot still feels unstable.");
        return {LeakDisplayStatus::improving, LeakPrimaryAction::review, true,
                "Review the updated evidence and keep watching new hands.", std::nullopt};
    }

    // Resolved and improving have already returned, so any lifecycle other than recurring is shown
    // as new.
    const LeakDisplayStatus ownStatus =
        leak.status == LeakLifecycle::recurring ? LeakDisplayStatus::recurring : LeakDisplayStatus::new_;
    if (!trainable)
        return {ownStatus, LeakPrimaryAction::review, true, "This leak currently supports review only.", std::nullopt};
    // Completed drills replace the leak's own status, so a recurring leak with one drill shows as
    // training. A leak that is not trainable has returned above and keeps new or recurring.
    if (leak.drillsCompleted > 0)
        return drillReadyState(LeakDisplayStatus::training, drillAvailability,
                               "You have recent training history on this leak.");
    return drillReadyState(ownStatus, drillAvailability,
                           "Start with a focused drill once you understand the evidence.");
}

LeakWorkflowState resolveWithProgress(const Leak& leak, const std::optional<LeakSpec>& spec,
                                      const std::optional<DrillAvailability>& drillAvailability,
                                      const std::optional<DrillAvailability>& practiceAvailability) {
    LeakWorkflowState state = resolve(leak, spec, drillAvailability, practiceAvailability);
    // Review and waiting sentences stay as resolve wrote them. A leak that trains for practice
    // while awaiting its retest does pass, so a verdict can replace its import sentence while the
    // remaining sample stays.
    if (state.primaryAction != LeakPrimaryAction::train || state.displayStatus == LeakDisplayStatus::resolved ||
        !leak.progress)
        return state;
    if (const auto check = leak.progress->latestCheck())
        if (const auto sentence = verdictSentence(check->verdict)) state.detailText = std::string(*sentence);
    return state;
}

} // namespace LeakWorkflowResolver

} // namespace oxa
