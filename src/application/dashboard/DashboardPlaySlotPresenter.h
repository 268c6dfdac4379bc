#pragma once

#include "application/dashboard/DashboardPlayCardModel.h"

namespace oxa {

class LeakCatalogService;
struct DashboardSnapshot;

// Builds the practice card of the dashboard home page from the selected track's snapshot.
struct DashboardPlaySlotPresenter {
    const LeakCatalogService& leakCatalog;

    // Always a card with the three personas; the focus is the Play page's (the practice focus
    // policy over the snapshot's prioritised leaks), and none without a snapshot or a focus.
    DashboardPlayCardModel playCard(const DashboardSnapshot* snapshot) const;
};

} // namespace oxa
