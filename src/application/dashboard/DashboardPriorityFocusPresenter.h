#pragma once

#include "application/dashboard/DashboardLeakHeroModel.h"
#include "application/dashboard/DashboardLeakListModel.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakMetricPresenter.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/leak/Leak.h"
#include "support/Date.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Turns stored leaks into the dashboard's hero card of the priority leak and the ranked list of
// the other active leaks. A leak the catalogue does not know still gets a card: its key as
// name, "Strategy" as category, no progress.
struct DashboardPriorityFocusPresenter {
    LeakCatalogService leakCatalog;
    std::function<std::optional<HelpTooltipContent>(std::string_view leakId)> helpTooltipForLeakID;
    Date now; // when the cards are read: a progress date of another year carries its year

    // `example` is the evidence spot the card holds up; none shows no evidence.
    DashboardLeakHeroModel heroModel(const Leak& leak, const LeakWorkflowState& workflow, std::string priorityBadgeText,
                                     std::optional<std::string> bridgeLine, const LeakEvidenceSpot* example) const;

    // Every plan entry but the priority leak, ranked by its 1-based place in the plan; the
    // priority leak's place is not reused.
    DashboardLeakListModel otherActiveLeaks(const DashboardSnapshot& snapshot,
                                            const std::optional<std::string>& priorityLeakID,
                                            const std::function<LeakWorkflowState(const Leak&)>& workflowForLeak) const;

    // The copy's first explanation bullet without placeholders, else "<current label> is
    // outside the current target."; then a space, the comparison text and ".".
    std::string summaryText(const Leak& leak, const LeakMetricPresentation& metric) const;
    // "BTN · A♠K♦ · Flop" from an evidence spot.
    static std::string evidenceTitle(const LeakEvidenceSpot& spot);
    // The spot the snapshot holds up as the leak's example where it judged the leak (none when
    // no spot shows it), else the leak's newest spot.
    static const LeakEvidenceSpot* exampleSpot(const DashboardSnapshot& snapshot, const Leak& leak);
};

// "preflop aggression" gives "Preflop Aggression": each blank-separated word with its first
// letter upper-cased and the rest lower-cased.
std::string capitalizedWords(std::string_view text);

// A value in percent as a bar position: value / 100 within 0...1; 0 when not finite.
double clampedPercentFraction(double value);

} // namespace oxa
