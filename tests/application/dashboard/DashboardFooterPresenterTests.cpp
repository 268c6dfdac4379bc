#include "../text/IcuDefaultsGuard.h"
#include "application/dashboard/DashboardFooterModel.h"
#include "application/dashboard/DashboardFooterPresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

const Date now = dateFromCivil(CivilDateTime{2026, 6, 15, 12, 0, 0, 0});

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

TEST(DashboardFooterPresenter, FallsBackToLastScanThenNone) {
    DashboardSnapshot snapshot;
    EXPECT_EQ(DashboardFooterPresenter().present(snapshot, now), std::nullopt);
    snapshot.lastScanAt = now.addingSeconds(-30);
    EXPECT_EQ(DashboardFooterPresenter().present(snapshot, now), "Last scan: just now");
    snapshot.lastScannedFileStatus = fileStatus(ImportedFileStatusType::failed, 0);
    EXPECT_EQ(DashboardFooterPresenter().present(snapshot, now),
              "Last scan: just now \xC2\xB7 table.txt could not be imported");
    snapshot.lastScanFailedFiles = 3;
    EXPECT_EQ(DashboardFooterPresenter().present(snapshot, now),
              "Last scan: just now \xC2\xB7 3 files could not be imported");
}

TEST(DashboardFooterPresenter, OlderScansUseTheRelativeText) {
    testing::IcuDefaultsGuard guard("en_US", "UTC");
    DashboardSnapshot snapshot;
    snapshot.lastScannedFileStatus = fileStatus(ImportedFileStatusType::imported, 3, now.addingSeconds(-300));
    EXPECT_EQ(DashboardFooterPresenter().present(snapshot, now), "Last import: 5 min. ago \xC2\xB7 added 3 hands");
}

TEST(DashboardFooterModel, JSONOmitsAbsentText) {
    EXPECT_EQ(Json(DashboardFooterModel{}), Json::object());
    EXPECT_EQ(Json(DashboardFooterModel{"Last scan: just now"}),
              Json::parse(R"({"lastImportText":"Last scan: just now"})"));
}

} // namespace
} // namespace oxa
