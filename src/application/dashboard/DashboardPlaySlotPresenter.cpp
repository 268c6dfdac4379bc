#include "application/dashboard/DashboardPlaySlotPresenter.h"

#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/practice/PlayLeakFocusPolicy.h"

namespace oxa {

namespace {

std::optional<DashboardPlayFocusModel> focusFor(const DashboardSnapshot& snapshot, const LeakCatalogService& catalog) {
    const auto specFor = [&catalog](const std::string& leakId) { return catalog.spec(leakId); };
    const auto& prioritized = snapshot.focusPlan.prioritizedLeaks;
    std::vector<std::string> candidates;
    for (const auto& ranked : LeakFocusRanking::focusCandidates(prioritized, specFor))
        candidates.push_back(ranked.leak.leakId);
    std::optional<std::string> topLeakID;
    if (const auto top = LeakFocusRanking::primaryFocusLeak(prioritized, specFor)) topLeakID = top->leakId;

    const auto resolution = PlayLeakFocusPolicy::resolve(candidates, topLeakID);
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
