/*
 * Words the dashboard footer from the snapshot's scan facts, preferring the last scanned file over
 * the bare time of the last scan. The overloads without a time read the system clock once and pass
 * it on, so one line never mixes two readings.
 */
#include "application/dashboard/DashboardFooterPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "application/text/PresentationDateFormatting.h"
#include "support/Clock.h"

#include <filesystem>

namespace oxa {

std::optional<std::string> DashboardFooterPresenter::present(const DashboardSnapshot& snapshot) const {
    return present(snapshot, SystemClock().now());
}

namespace {

// "table.txt could not be imported", "3 files could not be imported".
std::string refusedText(const std::vector<ImportedFileStatus>& refused) {
    // A single file is named without its folder; several are only counted. Both uses below make
    // sure the list is not empty, which would otherwise read "0 files".
    if (refused.size() == 1)
        return std::filesystem::path(refused.front().path).filename().string() + " could not be imported";
    return IntegerFormatter::format(static_cast<int64_t>(refused.size())) + " files could not be imported";
}

} // namespace

std::optional<std::string> DashboardFooterPresenter::present(const DashboardSnapshot& snapshot, Date now) const {
    if (const auto& scan = snapshot.lastScannedFileStatus) {
        const std::vector<ImportedFileStatus>& refused = snapshot.refusedFiles;
        // Several refusals are summed up instead of naming just the scanned file. With exactly
        // one, the scanned file's own line is used.
        if (scan->status == ImportedFileStatusType::failed && refused.size() > 1)
            return "Last scan: " + PresentationDateFormatting::compactRelative(scan->lastScannedAt, now) + " · " +
                   refusedText(refused);
        std::string text = fileStatusText(*scan, now);
        // Hands added beside files refused: the refused ones are said too, as long as they stand.
        if (scan->status != ImportedFileStatusType::failed && !refused.empty()) text += " · " + refusedText(refused);
        return text;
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
        // An import that added nothing is worded as a scan, the same as an unchanged file. One
        // hand gives "added 1 hand", two give "added 2 hands".
        if (file.handsImported > 0)
            return "Last import: " + when + " · added " + IntegerFormatter::format(file.handsImported) +
                   (file.handsImported == 1 ? " hand" : " hands");
        return "Last scan: " + when + " · no new hands";
    case ImportedFileStatusType::unchanged: return "Last scan: " + when + " · no new hands";
    // Leaves the switch for the line below, which names the file.
    case ImportedFileStatusType::failed: break;
    }
    // Which file, so the line says what needs attention.
    return "Last scan: " + when + " · " + std::filesystem::path(file.path).filename().string() +
           " could not be imported";
}

} // namespace oxa
