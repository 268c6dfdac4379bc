#pragma once

#include "application/dashboard/DashboardPlayCardModel.h"

namespace oxa {

class LeakCatalogService;
struct DashboardSnapshot;

// Builds the practice card of the dashboard home page from the selected track's snapshot.
struct DashboardPlaySlotPresenter {
    const LeakCatalogService& leakCatalog;

    // Always a card with the three personas; the focus is the first leak, in focus order, that
    // a persona trains, and none without a snapshot or a trainable leak.
    DashboardPlayCardModel playCard(const DashboardSnapshot* snapshot) const;
};

} // namespace oxa
