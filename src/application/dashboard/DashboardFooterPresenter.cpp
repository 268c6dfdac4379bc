#include "application/dashboard/DashboardFooterPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "application/text/PresentationDateFormatting.h"
#include "support/Clock.h"

#include <filesystem>

namespace oxa {

std::optional<std::string> DashboardFooterPresenter::present(const DashboardSnapshot& snapshot) const {
    return present(snapshot, SystemClock().now());
}

std::optional<std::string> DashboardFooterPresenter::present(const DashboardSnapshot& snapshot, Date now) const {
    if (const auto& scan = snapshot.lastScannedFileStatus) {
        if (scan->status == ImportedFileStatusType::failed && snapshot.lastScanFailedFiles > 1)
            return "Last scan: " + PresentationDateFormatting::compactRelative(scan->lastScannedAt, now) + " · " +
                   IntegerFormatter::format(snapshot.lastScanFailedFiles) + " files could not be imported";
        return fileStatusText(*scan, now);
    }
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
    case ImportedFileStatusType::failed: break;
    }
    // Which file, so the line says what needs attention.
    return "Last scan: " + when + " · " + std::filesystem::path(file.path).filename().string() +
           " could not be imported";
}

} // namespace oxa
