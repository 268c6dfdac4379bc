#pragma once

// Small admin records for tests: accounts, telemetry rows, timeline items, feedback and versions,
// with dates given as local wall-clock times so their short forms are known in en_US.

#include "domain/admin/AdminUserRecords.h"
#include "domain/admin/CurriculumVersionRecords.h"
#include "domain/admin/FeedbackSubmission.h"

#include <QDateTime>
#include <QLocale>

#include <string>

namespace oxa::testing {

// 2025-03-<day> at <hour>:<minute>, local time; in en_US it reads "3/<day>/25 <h>:<mm> AM".
inline Date adminLocalDate(int day, int hour, int minute) {
    const QDateTime local(QDate(2025, 3, day), QTime(hour, minute));
    return Date::fromUnixSeconds(static_cast<double>(local.toSecsSinceEpoch()));
}

inline SessionUser adminTestUser(const std::string& id, const std::string& role = "user",
                                 const std::string& status = "active") {
    return SessionUser{id, id + "@oxapoker.test", std::nullopt, std::nullopt, role, status, adminLocalDate(1, 9, 0),
                       std::nullopt};
}

inline AdminTelemetryUserRow adminTelemetryUser(const std::string& id, const std::string& role = "user",
                                           const std::string& status = "active") {
    AdminTelemetryUserRow row;
    row.user = adminTestUser(id, role, status);
    return row;
}

inline AdminUserTimelineItem adminTimelineItem(const std::string& id, const std::string& kind = "app_opened") {
    return AdminUserTimelineItem{id, adminLocalDate(2, 8, 5), kind, "Title " + id, "Detail " + id,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

inline FeedbackSubmission adminFeedbackSubmission(const std::string& id) {
    return FeedbackSubmission{id, adminTestUser("player"), FeedbackCategory::bugReport, "Message " + id,
                              std::nullopt, std::nullopt, adminLocalDate(3, 7, 30)};
}

inline CurriculumVersionRow adminCurriculumVersion(const std::string& id, const std::string& status,
                                              const std::string& label = "2026.1") {
    return CurriculumVersionRow{id, label, 1, "en", "sum", status, std::nullopt, adminLocalDate(4, 6, 0), std::nullopt};
}

// Sets en_US as the default locale for the test's life.
class AdminUSLocale {
public:
    AdminUSLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~AdminUSLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

} // namespace oxa::testing
