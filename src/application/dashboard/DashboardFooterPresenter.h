#pragma once

#include "application/dashboard/DashboardSnapshot.h"
#include "domain/session/ImportedFileStatus.h"
#include "support/Date.h"

#include <optional>
#include <string>

namespace oxa {

// Turns the import facts of a dashboard snapshot into the footer line. The current time is
// read afresh on every call unless a caller names it.
struct DashboardFooterPresenter {
    // The scanned file's line when the snapshot has one ("Last scan: … · 3 files could not be
    // imported" for a scan in which several failed), followed by the files that stand refused
    // beside hands that were added ("Last import: … · added 1 hand · 3 files could not be
    // imported"); else "Last scan: " and the time of the last scan, else none.
    std::optional<std::string> present(const DashboardSnapshot& snapshot) const;
    std::optional<std::string> present(const DashboardSnapshot& snapshot, Date now) const;

    // "Last import: 5 min. ago · added 12 hands", "Last scan: just now · no new hands",
    // "Last scan: 2 hr. ago · table.txt could not be imported".
    std::string fileStatusText(const ImportedFileStatus& file) const;
    std::string fileStatusText(const ImportedFileStatus& file, Date now) const;
};

} // namespace oxa
