/*
 * Picks a single recommendation by falling through three sources in order: the first focus item,
 * the graded dimension with the largest gap among the soft spots, and a plain message. Only the
 * first source can carry a button, which present() gets by calling the stored resolver.
 * resolveAction() and action() are static helpers that choose between a train and a review button
 * from a leak and its workflow.
 */
#include "application/profilescreen/PlayerProfileNextMovePresenter.h"

#include "application/leakdeepdive/LeakWorkflowResolver.h"
#include "application/profile/PlayerProfileTraits.h"

namespace oxa {
namespace {

// The enabled flag is passed in because a training step can be shown while it cannot be started;
// the review action below is enabled in every case.
PlayerProfileNextMoveActionModel trainNextMoveAction(const std::string& leakId, bool isEnabled) {
    return {"Go to the first drill", leakId, isEnabled, PlayerProfileNextMoveActionKind::train};
}

PlayerProfileNextMoveActionModel reviewNextMoveAction(const std::string& leakId) {
    return {"Review leak", leakId, true, PlayerProfileNextMoveActionKind::review};
}

// The tone is the focus item's status. The return after the switch covers a value outside the
// listed ones.
std::string nextMoveClosing(PlayerProfileTone tone) {
    switch (tone) {
    case PlayerProfileTone::positive: return "Lock it in before moving on.";
    case PlayerProfileTone::warning: return "It's the clearest leak to work on next.";
    case PlayerProfileTone::neutral: return "It's the clearest thing to work on next.";
    }
    return "It's the clearest thing to work on next.";
}

} // namespace

PlayerProfileNextMoveModel
PlayerProfileNextMovePresenter::present(const std::vector<PlayerFocusPresentationItem>& items,
                                        const std::vector<PlayerProfileDimension>& dimensions) const {
    PlayerProfileNextMoveModel model{PresentationIcon::target, std::string(PlayerProfileCopy::nextMoveTitle), {}, {}, {}};
    // A focus item ends the search here, so the dimensions are not looked at, however large their
    // gaps are.
    if (!items.empty()) {
        const PlayerFocusPresentationItem& first = items.front();
        model.headlineSegments = {{0, "Work on ", UXAccentTone::neutral},
                                  {1, first.title, UXAccentTone::warning},
                                  {2, ". ", UXAccentTone::neutral},
                                  {3, nextMoveClosing(first.statusTone), UXAccentTone::neutral}};
        model.body = first.rationale;
        // An empty std::function throws when called, hence the test. The resolver may also return
        // nothing, which leaves the recommendation without a button.
        if (actionResolver) model.action = actionResolver(first);
        return model;
    }
    // Points into the caller's vector and is set only for a graded dimension, so weakest->grade
    // can be read below without another check.
    const PlayerProfileDimension* weakest = nullptr;
    bool anyGraded = false;
    for (const PlayerProfileDimension& dimension : dimensions) {
        if (!dimension.grade) continue;
        anyGraded = true;
        // The strict comparison keeps the earlier dimension on a tie: soft spots with gaps 4, 9
        // and 9 give the second one. A larger gap that is not a soft spot is passed over.
        if (dimension.grade->isSoftSpot && (!weakest || dimension.grade->gap > weakest->grade->gap))
            weakest = &dimension;
    }
    if (weakest) {
        model.headlineSegments = {{0, "Work on ", UXAccentTone::neutral},
                                  {1, weakest->title, UXAccentTone::warning},
                                  {2, ". It’s your weakest area.", UXAccentTone::neutral}};
        model.body = breakdownForDimension(weakest->id, weakest->grade->standing).detail;
        return model;
    }
    model.headlineSegments = {{0, "Nothing urgent stands out right now.", UXAccentTone::neutral}};
    // With at least one grade and no soft spot the body stays empty, since more hands are not what
    // is lacking.
    if (!anyGraded) model.body = "Import more hands and OXAPoker will point you to the next clear spot.";
    return model;
}

PlayerProfileNextMoveActionModel
PlayerProfileNextMovePresenter::resolveAction(const PlayerFocusPresentationItem& item, const std::optional<Leak>& leak,
                                              const std::optional<LeakSpec>& spec,
                                              const std::optional<DrillAvailability>& availability) {
    // Must come before the call below, which dereferences the leak.
    if (!leak) return reviewNextMoveAction(item.leakId);
    return action(item, leak, LeakWorkflowResolver::resolve(*leak, spec, availability, std::nullopt));
}

PlayerProfileNextMoveActionModel
PlayerProfileNextMovePresenter::action(const PlayerFocusPresentationItem& item, const std::optional<Leak>& leak,
                                       const std::optional<LeakWorkflowState>& workflow) {
    // A workflow that asks for training but has it disabled still gives the train action, greyed
    // by its flag, and does not fall back to review.
    if (leak && workflow && workflow->primaryAction == LeakPrimaryAction::train)
        return trainNextMoveAction(item.leakId, workflow->primaryActionEnabled);
    return reviewNextMoveAction(item.leakId);
}

} // namespace oxa
