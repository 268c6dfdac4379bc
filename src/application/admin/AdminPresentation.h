#pragma once

#include "domain/admin/AdminUserRecords.h"
#include "domain/admin/CurriculumVersionRecords.h"
#include "domain/admin/FeedbackSubmission.h"
#include "support/Date.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The exact texts of the admin console: presented rows, the refresh status line, the
// confirmations, the success messages and the failure titles. Pure functions; dates show in
// the short date and time format of the current locale, parts join with " · ".
namespace oxa::AdminPresentation {

struct Confirmation {
    std::string title;
    std::string message;
    std::string confirmTitle;
    friend bool operator==(const Confirmation&, const Confirmation&) = default;
};

struct Message {
    std::string title;
    std::string message;
    friend bool operator==(const Message&, const Message&) = default;
};

struct UserRow {
    std::string id;
    std::string email;
    std::string roleStatusLine;
    std::string lastSeenLine;
    std::string installsLine;
    std::string onboardingLine;
    std::string importLine;
    std::string drillLine;
    std::string buildLine;
    std::optional<std::string> failureLine;
    std::string roleActionTitle;
    std::string statusActionTitle;
    std::string toggledRole;
    std::string toggledStatus;
    std::string latestBuildLine;
    friend bool operator==(const UserRow&, const UserRow&) = default;
};

struct TimelineRow {
    std::string id;
    std::string title;
    std::string detail;
    std::string metaLine;
    std::optional<std::string> appSessionLine;
    std::optional<std::string> installationLine;
    std::optional<std::string> requestLine;
    std::optional<std::string> errorLine;
    bool isHostedRequest = false;
    friend bool operator==(const TimelineRow&, const TimelineRow&) = default;
};

struct FeedbackRow {
    std::string id;
    std::string email;
    std::string categoryLine;
    std::optional<std::string> buildLine;
    std::string message;
    Confirmation deleteConfirmation;
    friend bool operator==(const FeedbackRow&, const FeedbackRow&) = default;
};

// The colour of a version's status label: "live", "draft", "other".
enum class VersionTone { live, draft, other };
std::string_view rawValue(VersionTone tone);

struct VersionRow {
    std::string id;
    std::string curriculumVersion;
    std::string statusLabel;
    VersionTone tone = VersionTone::other;
    std::string uploadedLine;
    std::optional<std::string> publishedLine;
    bool isLive = false;
    Confirmation publishConfirmation;
    Confirmation deleteConfirmation;
    friend bool operator==(const VersionRow&, const VersionRow&) = default;
};

struct DiffSummary {
    std::string title;
    std::optional<std::string> initialExplanation;
    std::vector<std::string> lines;
    std::optional<std::string> copyEditsLine;
    std::optional<std::string> ranksChangedLine;
    std::optional<std::string> noChangesLine;
    friend bool operator==(const DiffSummary&, const DiffSummary&) = default;
};

// The twelve failures, in order; the raw value is the case name.
enum class Failure {
    adminRefresh,
    feedbackRefresh,
    timelineLoad,
    userUpdate,
    feedbackDeletion,
    userRefresh,
    curriculumRefresh,
    curriculumBundle,
    curriculumUpload,
    curriculumPublish,
    versionDeletion,
    exportBundle,
};
inline constexpr std::array<Failure, 12> allFailures{
    Failure::adminRefresh,      Failure::feedbackRefresh,  Failure::timelineLoad,      Failure::userUpdate,
    Failure::feedbackDeletion,  Failure::userRefresh,      Failure::curriculumRefresh, Failure::curriculumBundle,
    Failure::curriculumUpload,  Failure::curriculumPublish, Failure::versionDeletion,  Failure::exportBundle};
std::string_view rawValue(Failure failure);
// "Admin refresh failed", …, "Export failed".
std::string_view title(Failure failure);

// "Refreshing admin data…" while running, "Refresh to load the latest admin snapshot." before
// the first one, else "Last refreshed " and the short date-time.
std::string refreshStatus(bool isRefreshing, const std::optional<Date>& lastRefreshAt);
// The selected id while some row's user has it, else the first row's, else none.
std::optional<std::string> nextSelectedUserID(const std::optional<std::string>& selectedUserID,
                                              const std::vector<AdminTelemetryUserRow>& users);
// The first version whose status is exactly "published".
std::optional<CurriculumVersionRow> liveVersion(const std::vector<CurriculumVersionRow>& versions);
bool needsCurriculumSetup(bool hasLoadedVersions, const std::vector<CurriculumVersionRow>& versions);

// The platform's short date and short time of the current locale.
std::string shortDateTime(Date date);
// shortDateTime, or "Never".
std::string dateLine(const std::optional<Date>& date);
// A usage milestone's date line: "Unknown" rather than "Never" for an account whose usage
// events never reached the service in the window.
std::string milestoneLine(const std::optional<Date>& date, const AdminTelemetryUserRow& row);
// Every word's first letter upper case, the rest lower case.
std::string capitalized(std::string_view text);

UserRow userRow(const AdminTelemetryUserRow& user);
TimelineRow timelineRow(const AdminUserTimelineItem& item);
FeedbackRow feedbackRow(const FeedbackSubmission& submission);
VersionRow versionRow(const CurriculumVersionRow& version);
DiffSummary diffSummary(const CurriculumDiffSummary& diff);
std::string sectionChangeLine(const CurriculumDiffSection& section);
Confirmation uploadConfirmation(const std::string& bundleSummary);

Message uploadAcceptedMessage(const CurriculumUploadResponse& upload);
Message publishedMessage(const CurriculumVersionRow& version);
Message versionRemovedMessage(const CurriculumVersionRow& version);
extern const Message feedbackDeletedMessage;
extern const Message bundleExportedMessage;

inline constexpr std::string_view bundlePanelMessage =
    "Choose the folder containing the curriculum structure, copy, and export source file.";
inline constexpr std::string_view bundlePanelPrompt = "Choose Bundle";
inline constexpr std::string_view exportPanelMessage =
    "Choose where to save the curriculum bundle (two content files and export source metadata).";
inline constexpr std::string_view exportPanelPrompt = "Save Here";

// The screens' JSON forms (field names as above; tones as their raw values).
void to_json(Json& json, const Confirmation& value);
void to_json(Json& json, const UserRow& value);
void to_json(Json& json, const TimelineRow& value);
void to_json(Json& json, const FeedbackRow& value);
void to_json(Json& json, const VersionRow& value);
void to_json(Json& json, const DiffSummary& value);

} // namespace oxa::AdminPresentation
