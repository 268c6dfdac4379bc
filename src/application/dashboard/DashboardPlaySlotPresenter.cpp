#include "application/dashboard/DashboardPlaySlotPresenter.h"

#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/practice/PlayLeakFocusPolicy.h"

namespace oxa {

namespace {

std::optional<DashboardPlayFocusModel> focusFor(const DashboardSnapshot& snapshot, const LeakCatalogService& catalog) {
    // Resolved as the Play page resolves its focus card, so the card never promises a focus the
    // page does not offer: a weakly sampled leak, or one awaiting its retest, is no focus.
    const auto resolution = PlayLeakFocusPolicy::resolve(snapshot.prioritizedLeaks(), catalog);
    if (!resolution) return std::nullopt;
    return DashboardPlayFocusModel{
        resolution->trainableLeakID,
        catalog.displayName(resolution->trainableLeakID),
        catalog.displayName(resolution->topLeakID),
        resolution->persona,
        resolution->trainableLeakID == resolution->topLeakID,
    };
}

} // namespace

DashboardPlayCardModel DashboardPlaySlotPresenter::playCard(const DashboardSnapshot* snapshot) const {
    DashboardPlayCardModel card{"Practice a hand", "Choose an opponent and practice a hand one-on-one.", {}, std::nullopt};
    for (const PlayPersona persona : allPlayPersonas)
        card.personas.push_back({persona, std::string(title(persona)), std::string(styleLine(persona))});
    if (snapshot) card.focus = focusFor(*snapshot, leakCatalog);
    return card;
}

} // namespace oxa
