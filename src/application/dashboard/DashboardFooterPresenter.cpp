#include "application/dashboard/DashboardFooterPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "application/text/PresentationDateFormatting.h"
#include "support/Clock.h"

namespace oxa {

std::optional<std::string> DashboardFooterPresenter::present(const DashboardSnapshot& snapshot) const {
    return present(snapshot, SystemClock().now());
}

std::optional<std::string> DashboardFooterPresenter::present(const DashboardSnapshot& snapshot, Date now) const {
    if (snapshot.lastScannedFileStatus) return fileStatusText(*snapshot.lastScannedFileStatus, now);
    if (snapshot.lastScanAt)
        return "Last scan: " + PresentationDateFormatting::compactRelative(*snapshot.lastScanAt, now);
    return std::nullopt;
}

std::string DashboardFooterPresenter::fileStatusText(const ImportedFileStatus& file) const {
    return fileStatusText(file, SystemClock().now());
}

std::string DashboardFooterPresenter::fileStatusText(const ImportedFileStatus& file, Date now) const {
    const std::string when = PresentationDateFormatting::compactRelative(file.lastScannedAt, now);
    switch (file.status) {
    case ImportedFileStatusType::imported:
        if (file.handsImported > 0)
            return "Last import: " + when + " · added " + IntegerFormatter::format(file.handsImported) +
                   (file.handsImported == 1 ? " hand" : " hands");
        return "Last scan: " + when + " · no new hands";
    case ImportedFileStatusType::unchanged: return "Last scan: " + when + " · no new hands";
    case ImportedFileStatusType::failed: return "Last scan: " + when + " · needs attention";
    }
    return "Last scan: " + when + " · needs attention";
}

} // namespace oxa
