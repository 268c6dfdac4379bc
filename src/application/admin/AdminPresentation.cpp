/*
 * Turns admin records (users, timeline items, feedback, curriculum versions and their differences)
 * into rows, messages and confirmations whose texts are ready to show. The row builders share
 * small helpers for dates, capitals and missing values, so the same case reads alike from row to
 * row. Nothing is kept between calls, but dates depend on the default locale and the local time
 * zone. The encoders at the end turn the results into JSON.
 */
#include "application/admin/AdminPresentation.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <algorithm>

#include <fmt/format.h>

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace oxa::AdminPresentation {
namespace {

constexpr std::string_view separator = " \u00B7 ";

constexpr raw::Table<VersionTone, 3> versionToneValues{{
    {VersionTone::live, "live"},
    {VersionTone::draft, "draft"},
    {VersionTone::other, "other"},
}};

// Each raw value repeats its enumerator except exportBundle, which is written "export", a C++
// keyword that cannot name an enumerator.
constexpr raw::Table<Failure, 12> failureValues{{
    {Failure::adminRefresh, "adminRefresh"},
    {Failure::feedbackRefresh, "feedbackRefresh"},
    {Failure::timelineLoad, "timelineLoad"},
    {Failure::userUpdate, "userUpdate"},
    {Failure::feedbackDeletion, "feedbackDeletion"},
    {Failure::userRefresh, "userRefresh"},
    {Failure::curriculumRefresh, "curriculumRefresh"},
    {Failure::curriculumBundle, "curriculumBundle"},
    {Failure::curriculumUpload, "curriculumUpload"},
    {Failure::curriculumPublish, "curriculumPublish"},
    {Failure::versionDeletion, "versionDeletion"},
    {Failure::exportBundle, "export"},
}};

// Kept apart from failureValues, so a new Failure needs a row in both tables and both sizes
// raised.
constexpr raw::Table<Failure, 12> failureTitles{{
    {Failure::adminRefresh, "Admin refresh failed"},
    {Failure::feedbackRefresh, "Feedback refresh failed"},
    {Failure::timelineLoad, "Timeline load failed"},
    {Failure::userUpdate, "User update failed"},
    {Failure::feedbackDeletion, "Feedback deletion failed"},
    {Failure::userRefresh, "User refresh failed"},
    {Failure::curriculumRefresh, "Curriculum refresh failed"},
    {Failure::curriculumBundle, "Could not read curriculum bundle"},
    {Failure::curriculumUpload, "Curriculum upload rejected"},
    {Failure::curriculumPublish, "Curriculum publish failed"},
    {Failure::versionDeletion, "Version deletion failed"},
    {Failure::exportBundle, "Export failed"},
}};

std::string orNotAvailable(const std::optional<std::string>& value) { return value ? *value : "n/a"; }

// Each half falls back by itself: version 1.4 with no build gives "1.4 (n/a)".
std::string buildText(const AdminTelemetryUserRow& user) {
    return orNotAvailable(user.latestAppVersion) + " (" + orNotAvailable(user.latestAppBuild) + ")";
}

std::string joinedIDs(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ", ") + id;
    return joined;
}

// Copy edits and rank changes are not part of a section, so diffSummary tests them separately.
bool hasChanges(const CurriculumDiffSection& section) {
    return !section.added.empty() || !section.removed.empty() || !section.modified.empty();
}

} // namespace

std::string_view rawValue(VersionTone tone) { return raw::valueOf(versionToneValues, tone); }
std::string_view rawValue(Failure failure) { return raw::valueOf(failureValues, failure); }
std::string_view title(Failure failure) { return raw::valueOf(failureTitles, failure); }

std::string refreshStatus(bool isRefreshing, const std::optional<Date>& lastRefreshAt) {
    // A refresh under way comes first, so the earlier refresh time is hidden until it ends.
    if (isRefreshing) return "Refreshing admin data\u2026";
    if (!lastRefreshAt) return "Refresh to load the latest admin snapshot.";
    return "Last refreshed " + shortDateTime(*lastRefreshAt);
}

// Keeps the selection while that user is still listed, and otherwise falls to the first row. With
// "u7" selected and only "u1" and "u2" listed, the result is "u1"; an empty list drops the
// selection.
std::optional<std::string> nextSelectedUserID(const std::optional<std::string>& selectedUserID,
                                              const std::vector<AdminTelemetryUserRow>& users) {
    if (selectedUserID)
        for (const AdminTelemetryUserRow& row : users)
            if (row.user.id == *selectedUserID) return selectedUserID;
    if (users.empty()) return std::nullopt;
    return users.front().user.id;
}

// Returns a copy of the first row whose status is exactly "published"; if several had it, the list
// order would decide.
std::optional<CurriculumVersionRow> liveVersion(const std::vector<CurriculumVersionRow>& versions) {
    for (const CurriculumVersionRow& version : versions)
        if (version.status == "published") return version;
    return std::nullopt;
}

// Before the first load an empty list says nothing about what is published, so setup is not asked
// for until hasLoadedVersions is true.
bool needsCurriculumSetup(bool hasLoadedVersions, const std::vector<CurriculumVersionRow>& versions) {
    return hasLoadedVersions && !liveVersion(versions);
}

std::string shortDateTime(Date date) {
    // Multiplying before the cast keeps fractions of a second down to the millisecond: 1.2345
    // seconds becomes 1234, the rest being cut off. The moment is then expressed in local time.
    const auto moment = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date.unixSeconds() * 1000.0));
    return QLocale().toString(moment, QLocale::ShortFormat).toStdString();
}

std::string dateLine(const std::optional<Date>& date) { return date ? shortDateTime(*date) : "Never"; }

std::string milestoneLine(const std::optional<Date>& date, const AdminTelemetryUserRow& row) {
    // Installations are counted from the usage events: none means none reached the service
    // (usage analytics off), so a missing milestone is not known to be missing.
    if (!date && row.installationCount == 0) return "Unknown";
    // A date that is present is shown even with an installation count of 0. With 3 installations
    // and no date the line reads "Never".
    return dateLine(date);
}

// Upper-cases the first character of each word and lower-cases the rest, so "APP error" gives "App
// Error". Only white space starts a new word: "sign-in" gives "Sign-in".
std::string capitalized(std::string_view text) {
    // The text is decoded from UTF-8 first so that case changes apply to characters and not to
    // single bytes.
    QString words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    bool startsWord = true;
    for (QChar& character : words) {
        if (character.isSpace()) {
            startsWord = true;
            continue;
        }
        character = startsWord ? character.toUpper() : character.toLower();
        startsWord = false;
    }
    return words.toStdString();
}

UserRow userRow(const AdminTelemetryUserRow& row) {
    const SessionUser& user = row.user;
    // Both tests are exact, and anything else falls on the other side: a role other than "admin"
    // is offered promotion, a status other than "active" is offered enabling. The button titles
    // and the values they stand for come from these same two flags, so they agree. An active admin
    // gets "Demote" with "user" and "Disable" with "disabled".
    const bool isAdmin = user.role == "admin";
    const bool isActive = user.status == "active";
    std::optional<std::string> failureLine;
    // The failure code decides whether there is a line at all. A code without a request id ends in
    // "Request: n/a", while a request id without a code shows nothing.
    if (row.latestFailureCode)
        failureLine = "Latest failure: " + *row.latestFailureCode + std::string(separator) + "Request: " +
                      orNotAvailable(row.latestRequestID);
    // The members are filled by position, so these values must stay in the order UserRow declares
    // them; two swapped strings would still compile.
    return UserRow{
        user.id,
        user.email,
        "Role: " + capitalized(user.role) + std::string(separator) + "Status: " + capitalized(user.status),
        "Last seen: " + dateLine(row.lastSeenAt),
        "Installs: " + fmt::format("{}", row.installationCount) + std::string(separator) +
            "Sessions: " + fmt::format("{}", row.sessionCount) + std::string(separator) +
            "Auth: " + dateLine(row.lastAuthenticatedAt),
        "Onboarding: " + milestoneLine(row.lastOnboardingCompletedAt, row) + std::string(separator) +
            "Directory: " + milestoneLine(row.lastDirectorySelectedAt, row),
        "Import: " + milestoneLine(row.lastSuccessfulImportAt, row) + std::string(separator) +
            "Leak open: " + milestoneLine(row.lastLeakOpenedAt, row),
        "Drill: " + milestoneLine(row.lastDrillCompletedAt, row),
        "Build: " + buildText(row),
        failureLine,
        isAdmin ? "Demote" : "Promote",
        isActive ? "Disable" : "Enable",
        isAdmin ? "user" : "admin",
        isActive ? "disabled" : "active",
        "Latest build: " + buildText(row),
    };
}

TimelineRow timelineRow(const AdminUserTimelineItem& item) {
    std::string kind = item.kind;
    // Done before capitalized, which would not see an underscore as a word break: "hosted_request"
    // becomes "hosted request" and then "Hosted Request". The change is made on a copy because the
    // last field below compares the original kind.
    std::replace(kind.begin(), kind.end(), '_', ' ');
    // Passes absence on, so a missing value gives no line instead of a label with nothing after
    // it.
    const auto prefixed = [](const char* label, const std::optional<std::string>& value) {
        return value ? std::optional<std::string>(label + *value) : std::nullopt;
    };
    return TimelineRow{item.id,
                       item.title,
                       item.detail,
                       shortDateTime(item.occurredAt) + std::string(separator) + capitalized(kind),
                       prefixed("App session: ", item.appSessionID),
                       prefixed("Installation: ", item.installationID),
                       prefixed("Request ID: ", item.requestID),
                       prefixed("Error: ", item.errorCode),
                       item.kind == "hosted_request"};
}

FeedbackRow feedbackRow(const FeedbackSubmission& submission) {
    std::optional<std::string> buildLine;
    // Both parts are needed here. Unlike buildText, a version without a build gives no line at
    // all, not "n/a".
    if (submission.appVersion && submission.appBuild)
        buildLine = "Build: " + *submission.appVersion + " (" + *submission.appBuild + ")";
    // Formatted once, so the row and its delete prompt show the same text for the time.
    const std::string created = shortDateTime(submission.createdAt);
    return FeedbackRow{
        submission.id,
        submission.user.email,
        std::string(title(submission.category)) + std::string(separator) + created,
        buildLine,
        submission.message,
        {"Delete Feedback?",
         "This permanently removes feedback from " + submission.user.email + " submitted on " + created + ".",
         "Delete"},
    };
}

VersionRow versionRow(const CurriculumVersionRow& version) {
    // This label stands for any status not named below, together with the tone other: "on_hold"
    // would show as "On_hold".
    std::string statusLabel = capitalized(version.status);
    VersionTone tone = VersionTone::other;
    if (version.status == "published") {
        statusLabel = "Published \u2014 live";
        tone = VersionTone::live;
    } else if (version.status == "uploaded") {
        statusLabel = "Draft \u2014 not live";
        tone = VersionTone::draft;
    } else if (version.status == "archived") {
        statusLabel = "Archived";
    }
    std::string uploadedLine = "Uploaded " + shortDateTime(version.createdAt);
    if (version.uploadedByEmail) uploadedLine += " by " + *version.uploadedByEmail;
    std::optional<std::string> publishedLine;
    if (version.publishedAt) publishedLine = "Published " + shortDateTime(*version.publishedAt);
    // isLive is derived from the tone, so it is true only for "published". Both confirmations are
    // filled in whatever the status is; choosing which action to offer is not done here.
    return VersionRow{
        version.id,
        version.curriculumVersion,
        statusLabel,
        tone,
        uploadedLine,
        publishedLine,
        tone == VersionTone::live,
        {"Publish Curriculum?",
         "Version " + version.curriculumVersion +
             " becomes the published curriculum. Players receive it on their next app load or sign-in; active "
             "sessions keep their current version. Unfinished attempts on a different version restart when "
             "resumed; completed lessons are kept.",
         "Publish"},
        {"Delete Curriculum Version?",
         "This permanently removes the uploaded version " + version.curriculumVersion +
             ". Published versions cannot be deleted.",
         "Delete"},
    };
}

std::string sectionChangeLine(const CurriculumDiffSection& section) {
    std::string line;
    const auto part = [&](const char* verb, const std::vector<std::string>& ids) {
        if (ids.empty()) return;
        line += (line.empty() ? "" : std::string(separator)) + verb + joinedIDs(ids);
    };
    part("added ", section.added);
    part("removed ", section.removed);
    part("modified ", section.modified);
    return line;
}

DiffSummary diffSummary(const CurriculumDiffSummary& diff) {
    // A first upload returns early, so the sections, copy edits and rank flag of the difference
    // are not looked at and the explanation stands in their place.
    if (diff.isInitial)
        return DiffSummary{"Validated \u2014 first upload",
                           "There is no live curriculum to compare against, so the whole bundle counts as new. "
                           "Publish to make it live.",
                           {},
                           std::nullopt,
                           std::nullopt,
                           std::nullopt};
    DiffSummary summary{"Validated \u2014 changes vs the live curriculum", std::nullopt, {}, std::nullopt,
                        std::nullopt, std::nullopt};
    // Fixes the order of the lines. The pointers lead into diff and are used only within this
    // call; a section without changes adds no line.
    const std::pair<const char*, const CurriculumDiffSection*> sections[] = {
        {"Chapters", &diff.chapters}, {"Lessons", &diff.lessons}, {"Scenarios", &diff.scenarios}};
    for (const auto& [name, section] : sections)
        if (hasChanges(*section)) summary.lines.push_back(std::string(name) + ": " + sectionChangeLine(*section));
    if (diff.copyEdits >= 1) summary.copyEditsLine = "Copy edits: " + fmt::format("{}", diff.copyEdits);
    if (diff.ranksChanged) summary.ranksChangedLine = "Rank thresholds changed";
    // Repeats the conditions above in the negative, so this line appears exactly when none of the
    // others was set. A lone rank change, for example, is enough to suppress it.
    if (summary.lines.empty() && diff.copyEdits < 1 && !diff.ranksChanged)
        summary.noChangesLine = "No content differences from the live curriculum.";
    return summary;
}

Confirmation uploadConfirmation(const std::string& bundleSummary) {
    // The summary passes through unchanged as the message, including the line breaks that
    // AdminCurriculumBundle::load puts in it.
    return Confirmation{"Upload curriculum draft?", bundleSummary, "Upload draft"};
}

Message uploadAcceptedMessage(const CurriculumUploadResponse& upload) {
    return Message{"Curriculum uploaded",
                   "Version " + upload.version.curriculumVersion + " passed validation. Review the changes, then publish."};
}

Message publishedMessage(const CurriculumVersionRow& version) {
    return Message{"Curriculum published", "Version " + version.curriculumVersion +
                                               " is live. Players get it on their next app load or sign-in. Active "
                                               "sessions keep their current version."};
}

Message versionRemovedMessage(const CurriculumVersionRow& version) {
    return Message{"Version deleted", "Curriculum version " + version.curriculumVersion + " was removed."};
}

// These two texts depend on no record, so they are constants where the other messages are
// functions. They are built at program start, so a static initialiser in another source file must
// not count on them being ready.
const Message feedbackDeletedMessage{"Feedback deleted", "The feedback entry was removed."};
const Message bundleExportedMessage{
    "Bundle exported", "Saved both content files and their export source metadata. Keep the three files together."};

// A VersionRow carries a tone, so VersionTone needs an encoder too. A field added to one of the
// structs below must also be named in its list to reach the JSON.
OXA_RAW_VALUE_ENCODER(VersionTone)

OXA_JSON_ENCODER(Confirmation, title, message, confirmTitle)
OXA_JSON_ENCODER(UserRow, id, email, roleStatusLine, lastSeenLine, installsLine, onboardingLine, importLine, drillLine,
                 buildLine, failureLine, roleActionTitle, statusActionTitle, toggledRole, toggledStatus, latestBuildLine)
OXA_JSON_ENCODER(TimelineRow, id, title, detail, metaLine, appSessionLine, installationLine, requestLine, errorLine,
                 isHostedRequest)
OXA_JSON_ENCODER(FeedbackRow, id, email, categoryLine, buildLine, message, deleteConfirmation)
OXA_JSON_ENCODER(VersionRow, id, curriculumVersion, statusLabel, tone, uploadedLine, publishedLine, isLive,
                 publishConfirmation, deleteConfirmation)
OXA_JSON_ENCODER(DiffSummary, title, initialExplanation, lines, copyEditsLine, ranksChangedLine, noChangesLine)

} // namespace oxa::AdminPresentation
