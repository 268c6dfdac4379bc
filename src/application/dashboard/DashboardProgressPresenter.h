#pragma once

#include "application/dashboard/DashboardProgressModel.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "support/Date.h"

namespace oxa {

// Answers, for one analysis track, whether the player's work on leaks is paying off: one leak
// headlined by a fixed order of verdicts, a line for every other leak that came back and is
// too early to judge, and the number of leaks per verdict.
struct DashboardProgressPresenter {
    LeakCatalogService leakCatalog;

    // Reads the snapshot's focus plan, `allLeaks` and `hasAnyData`.
    // `now` is when the card is read: a date of another year carries its year.
    DashboardProgressModel present(const DashboardSnapshot& snapshot, Date now) const;
};

} // namespace oxa
