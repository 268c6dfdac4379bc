/*
 * Builds the display text for a player's focus plan. present() joins each focus item to its
 * prioritized leak, takes status and tone from the leak, and takes the rationale mostly from the
 * item. The advice lines are made separately from the full item list. Nothing is stored between
 * calls, and the wording comes from fixed sentences filled with titles, catalogue text and
 * metrics.
 */
#include "application/profilescreen/PlayerFocusPlanPresenter.h"

#include "application/leakanalysis/LeakMetricPresenter.h"
#include "support/JsonFields.h"
#include "support/Text.h"

namespace oxa {

// The encoded members are listed by name, so a member added to either struct has to be added here
// as well to appear in the JSON.
OXA_JSON_ENCODER(PlayerFocusPresentationItem, id, leakId, title, statusLabel, statusTone, rationale, bullets,
                 failureModeID)
OXA_JSON_ENCODER(PlayerFocusPlanPresentation, items, nextAdvice)

const PlayerFocusPlanPresentation& PlayerFocusPlanPresentation::empty() {
    static const PlayerFocusPlanPresentation none;
    return none;
}

PlayerFocusPlanPresentation PlayerFocusPlanPresenter::present(const PlayerFocusPlan& plan, int limit) const {
    PlayerFocusPlanPresentation presentation;
    for (const PlayerFocusItem& item : plan.focusItems) {
        // The limit counts items already shown, not items visited, so a skipped item does not use
        // up a place: with limit 2 and a second item lacking its leak, the first and third are
        // shown. The cast keeps the comparison signed; unsigned, a limit of -1 would become huge
        // and let everything through.
        if (static_cast<int>(presentation.items.size()) >= limit) break;
        const std::optional<PrioritizedLeak> prioritized = PlayerFocusPlan::prioritizedLeak(item, plan.prioritizedLeaks);
        // The plan builder never makes such an item; it is skipped rather than shown half-known.
        if (!prioritized) continue;
        // Refers into the optional local to this pass of the loop, so it must not be kept beyond
        // the pass.
        const Leak& leak = prioritized->leak;
        presentation.items.push_back(PlayerFocusPresentationItem{
            item.id, item.leakId, item.title, statusLabel(leak), statusTone(leak.displayStatus()), rationale(item),
            bullets(item, leak),
            item.failureModeContext ? std::optional(item.failureModeContext->id) : std::nullopt});
    }
    // Uses the plan's items, not the shown ones, so a limit of 0 can still yield two lines of
    // advice.
    presentation.nextAdvice = nextAdvice(plan.focusItems);
    return presentation;
}

std::vector<std::string> PlayerFocusPlanPresenter::nextAdvice(const std::vector<PlayerFocusItem>& items) const {
    std::vector<std::string> lines;
    for (const PlayerFocusItem& item : items) {
        if (lines.size() == 2) break;
        lines.push_back(adviceLine(item));
    }
    return lines;
}

std::string PlayerFocusPlanPresenter::statusLabel(const Leak& leak) {
    switch (leak.displayStatus()) {
    case LeakDisplayStatus::new_: return "New";
    // Severity changes the label for recurring leaks only; a new leak of high severity still reads
    // "New".
    case LeakDisplayStatus::recurring: return leak.severity == LeakSeverity::high ? "High Priority" : "Recurring";
    case LeakDisplayStatus::training: return "Training";
    case LeakDisplayStatus::awaitingRetest: return "Awaiting Retest";
    case LeakDisplayStatus::improving: return "Improving";
    case LeakDisplayStatus::resolved: return "Resolved";
    }
    return "New";
}

// Depends on the status alone, so "High Priority" and "Recurring" have the same warning tone.
PlayerProfileTone PlayerFocusPlanPresenter::statusTone(LeakDisplayStatus status) {
    switch (status) {
    case LeakDisplayStatus::new_:
    case LeakDisplayStatus::recurring: return PlayerProfileTone::warning;
    case LeakDisplayStatus::training:
    case LeakDisplayStatus::awaitingRetest: return PlayerProfileTone::neutral;
    case LeakDisplayStatus::improving:
    case LeakDisplayStatus::resolved: return PlayerProfileTone::positive;
    }
    return PlayerProfileTone::neutral;
}

std::string PlayerFocusPlanPresenter::rationale(const PlayerFocusItem& item) {
    const std::optional<FailureModeContext>& context = item.failureModeContext;
    // All three conditions are needed, as the sentence names the dimension and claims a fit with
    // the profile. The title is lowercased because it falls mid-sentence: "Aggression" becomes
    // "your aggression profile".
    if (context && context->isProfileAligned && context->dimensionTitle)
        return "This matches your " + text::lowercased(*context->dimensionTitle) +
               " profile and is one of the clearest active leaks in this track.";
    return item.title + " is one of the clearest active leaks in this track.";
}

// Each of the three sources adds at most one line, and the metric line is added only if they all
// stay silent, so the result has one to three lines.
std::vector<std::string> PlayerFocusPlanPresenter::bullets(const PlayerFocusItem& item, const Leak& leak) const {
    std::vector<std::string> lines;
    if (std::optional<std::string> explanation = leakCatalog.copyService().shortExplanation(item.leakId))
        lines.push_back(std::move(*explanation));
    if (item.failureModeContext && item.failureModeContext->spotSummary) {
        // Trimmed before the test so that phrases made up of blanks do not produce "Most visible
        // in ." with nothing named.
        const std::string phrases = text::trimWhitespaceNewlines(item.failureModeContext->spotSummary->phrases());
        if (!phrases.empty()) lines.push_back("Most visible in " + phrases + ".");
    }
    if (const std::optional<LeakTrainingProgress>& progress = item.trainingProgress) {
        // Waiting for a retest outranks a due review when both flags are set. adviceLine() tests
        // them in the same order, so bullet and advice do not contradict each other; change both
        // together.
        if (progress->awaitingRetest)
            lines.push_back("Waiting for new hands before judging progress.");
        else if (progress->needsReviewBeforeDrill)
            lines.push_back("Recent drill answers point to a review before more reps.");
    }
    if (lines.empty()) lines.push_back(metricBullet(leak));
    return lines;
}

std::string PlayerFocusPlanPresenter::metricBullet(const Leak& leak) const {
    // Looks up the catalogue by the leak's own id, whereas the short explanation is looked up by
    // the item's id.
    const LeakMetricPresentation metric = LeakMetricPresenter::presentation(leak, leakCatalog.spec(leak.leakId));
    return metric.currentLabel + ": " + metric.currentValueText + ", " + metric.targetLabel + ": " +
           metric.targetValueText + ".";
}

std::string PlayerFocusPlanPresenter::adviceLine(const PlayerFocusItem& item) {
    if (item.trainingProgress && item.trainingProgress->awaitingRetest)
        return "Wait for new hands before retesting " + item.title + ".";
    if (item.trainingProgress && item.trainingProgress->needsReviewBeforeDrill)
        return "Review " + item.title + " before the next drill.";
    // Also reached when the item has no training progress at all, so every item yields a line.
    return "Focus next on " + item.title + ".";
}

} // namespace oxa
