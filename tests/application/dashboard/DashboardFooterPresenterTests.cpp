/*
 * Checks the one-line footer that reports the latest import or scan. The first table covers the
 * text for a single file status, and the next one whole snapshots, where files that stand refused
 * are added to the line. Time is passed in as a fixed value, so the wording of the age does not
 * depend on when the tests run.
 */
#include "../text/IcuDefaultsGuard.h"
#include "application/dashboard/DashboardFooterModel.h"
#include "application/dashboard/DashboardFooterPresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

const Date now = dateFromCivil(CivilDateTime{2026, 6, 15, 12, 0, 0, 0});

// By default the scan lies 10 seconds before the fixed time, which reads as "just now". The path
// has a folder so that the tests can see the footer show just the file name.
ImportedFileStatus fileStatus(ImportedFileStatusType type, int64_t hands, Date scannedAt = now.addingSeconds(-10)) {
    ImportedFileStatus status;
    status.path = "/hh/table.txt";
    status.lastScannedAt = scannedAt;
    status.status = type;
    status.handsImported = hands;
    return status;
}

struct FooterCase {
    std::string name;
    ImportedFileStatusType type;
    int64_t hands;
    std::string text;
};

class DashboardFooterFileStatusTest : public ::testing::TestWithParam<FooterCase> {};

TEST_P(DashboardFooterFileStatusTest, TextByStatusAndCount) {
    const FooterCase& c = GetParam();
    EXPECT_EQ(DashboardFooterPresenter().fileStatusText(fileStatus(c.type, c.hands), now), c.text);
}

// "Last import" needs at least one added hand: an import of 0 reads as a scan with no new hands.
// The count is ignored for the other statuses, so 7 and 12 never show. The escapes are the UTF-8
// bytes of the middle dot; the space after them matters, since a following "a" would be read as
// part of the hex number.
INSTANTIATE_TEST_SUITE_P(Statuses, DashboardFooterFileStatusTest,
                         ::testing::Values(FooterCase{"ImportedOne", ImportedFileStatusType::imported, 1,
                                                      "Last import: just now \xC2\xB7 added 1 hand"},
                                           FooterCase{"ImportedGrouped", ImportedFileStatusType::imported, 1234,
                                                      "Last import: just now \xC2\xB7 added 1,234 hands"},
                                           FooterCase{"ImportedOnlyDuplicates", ImportedFileStatusType::imported, 0,
                                                      "Last scan: just now \xC2\xB7 no new hands"},
                                           FooterCase{"Unchanged", ImportedFileStatusType::unchanged, 7,
                                                      "Last scan: just now \xC2\xB7 no new hands"},
                                           FooterCase{"FailedNamesTheFile", ImportedFileStatusType::failed, 12,
                                                      "Last scan: just now \xC2\xB7 table.txt could not be imported"}),
                         [](const auto& info) { return info.param.name; });

// The latest scan's line, with the files that stand refused after it: a file refused before
// is one of every scan's while it is unchanged, so the footer keeps saying so beside new hands.
TEST(DashboardFooterPresenter, TheLatestScanAndTheFilesThatStandRefused) {
    // Makes one failed status per name, each under the same folder.
    const auto refused = [](std::vector<std::string> names) {
        std::vector<ImportedFileStatus> files;
        for (const std::string& name : names) {
            ImportedFileStatus file = fileStatus(ImportedFileStatusType::failed, 0);
            file.path = "/hh/" + name;
            files.push_back(file);
        }
        return files;
    };
    std::vector<std::string> many;
    // 1204 files are enough to need a thousands separator, which the footer writes as "1,204
    // files".
    for (int index = 0; index < 1204; ++index) many.push_back(std::to_string(index) + ".txt");
    struct Case {
        const char* name;
        std::optional<ImportedFileStatus> scan;
        // Chooses whether the snapshot has a scan time of its own, apart from the time inside the
        // file status.
        bool scanDate;
        std::vector<ImportedFileStatus> refused;
        std::optional<std::string> text;
    };
    // One refused file is named and several are counted. After a failed scan the refused files are
    // the message itself, so table.txt is mentioned once; after an import they follow the added
    // hands as a third part. With neither a status nor a scan time there is no line.
    const std::vector<Case> cases{
        {"nothing scanned", std::nullopt, false, {}, std::nullopt},
        {"a scan date only", std::nullopt, true, {}, "Last scan: just now"},
        {"a failed scan names its file", fileStatus(ImportedFileStatusType::failed, 0), true, refused({"table.txt"}),
         "Last scan: just now \xC2\xB7 table.txt could not be imported"},
        {"a failed scan counts its files", fileStatus(ImportedFileStatusType::failed, 0), true,
         refused({"table.txt", "b.txt", "c.txt"}), "Last scan: just now \xC2\xB7 3 files could not be imported"},
        {"hands added beside a refused file", fileStatus(ImportedFileStatusType::imported, 1), true, refused({"old.txt"}),
         "Last import: just now \xC2\xB7 added 1 hand \xC2\xB7 old.txt could not be imported"},
        {"hands added beside refused files, grouped", fileStatus(ImportedFileStatusType::imported, 12), true,
         refused(many), "Last import: just now \xC2\xB7 added 12 hands \xC2\xB7 1,204 files could not be imported"},
        {"hands added, nothing refused", fileStatus(ImportedFileStatusType::imported, 3), true, {},
         "Last import: just now \xC2\xB7 added 3 hands"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DashboardSnapshot snapshot;
        // This is also recent enough to read as "just now".
        if (row.scanDate) snapshot.lastScanAt = now.addingSeconds(-30);
        snapshot.lastScannedFileStatus = row.scan;
        snapshot.refusedFiles = row.refused;
        EXPECT_EQ(DashboardFooterPresenter().present(snapshot, now), row.text);
    }
}

TEST(DashboardFooterPresenter, OlderScansUseTheRelativeText) {
    // The age of an older scan is worded for a locale, so the defaults are pinned before the text
    // is made.
    testing::IcuDefaultsGuard guard("en_US", "UTC");
    DashboardSnapshot snapshot;
    // 300 seconds are the 5 minutes in the expected text.
    snapshot.lastScannedFileStatus = fileStatus(ImportedFileStatusType::imported, 3, now.addingSeconds(-300));
    EXPECT_EQ(DashboardFooterPresenter().present(snapshot, now), "Last import: 5 min. ago \xC2\xB7 added 3 hands");
}

// Without text the object is empty; no null is written.
TEST(DashboardFooterModel, JSONOmitsAbsentText) {
    EXPECT_EQ(Json(DashboardFooterModel{}), Json::object());
    EXPECT_EQ(Json(DashboardFooterModel{"Last scan: just now"}),
              Json::parse(R"({"lastImportText":"Last scan: just now"})"));
}

} // namespace
} // namespace oxa
