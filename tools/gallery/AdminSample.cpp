/*
 * Builds admin console view models over canned services, so that each gallery page opens in a
 * fixed state. A service is filled first, then a model is made over it and driven with the calls
 * the console itself would make, and the model goes into the map given to QML. The service's
 * coroutines wait for nothing, so an answer or a refusal is ready as soon as it is asked for. The
 * services are static and outlive the function that fills them, because the models go on using
 * them.
 */
#include "AdminSample.h"

#include "app/admin/AdminTabViewModel.h"
#include "application/service/APIClientError.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

namespace {

using namespace oxa;

// The month is fixed, so 17, 5, 40 gives 17 November 2026 at 05:40. QDateTime takes this as local
// time, which keeps the clock times the same in any time zone when they are shown as local time.
Date adminSampleDate(int day, int hour, int minute) {
    return Date::fromUnixSeconds(
        static_cast<double>(QDateTime(QDate(2026, 11, day), QTime(hour, minute)).toSecsSinceEpoch()));
}

SessionUser adminSampleUser(const std::string& id, const std::string& email, const std::string& role,
                            const std::string& status) {
    return SessionUser{id, email, std::nullopt, std::nullopt, role, status, adminSampleDate(2, 9, 0), std::nullopt};
}

// Answers every request at once from what it holds; a change it is told to refuse fails.
class SampleAdminService final : public AdminServing {
public:
    std::vector<AdminTelemetryUserRow> users;
    std::vector<AdminUserTimelineItem> timeline;
    std::vector<FeedbackSubmission> submissions;
    std::vector<CurriculumVersionRow> versions;
    // Must be set before an upload is tried without a refusal, since createCurriculumVersion
    // dereferences it unchecked.
    std::optional<CurriculumUploadResponse> upload;
    // When set, it fails updateUser and createCurriculumVersion; lists and the other calls still
    // answer, so a page can show its rows beside the error.
    std::optional<APIClientError> refusal;

    // The window is echoed back but filters nothing: 7 or 30 days give the same rows.
    QCoro::Task<AdminTelemetryUsersResponse> userUsage(int64_t days) override { co_return {days, users}; }
    // The same timeline comes back for whichever user is asked for, and the last argument is
    // ignored.
    QCoro::Task<AdminUserTimelineResponse> userTimeline(std::string userID, int64_t days, int64_t) override {
        co_return {userID, days, timeline};
    }
    QCoro::Task<AdminUserRow> updateUser(std::string, std::optional<std::string>, std::optional<std::string>) override {
        // Thrown inside a coroutine, the error is kept in the task and reaches the caller where it
        // awaits the result.
        if (refusal) throw *refusal;
        // The returned row is a default one, and `users` keeps its old values.
        co_return {};
    }
    QCoro::Task<FeedbackSubmissionListResponse> feedbackList() override { co_return {submissions}; }
    // Reports success without removing anything, so the next feedbackList still holds the
    // submission.
    QCoro::Task<void> deleteFeedback(std::string) override { co_return; }
    QCoro::Task<CurriculumVersionListResponse> curriculumVersions() override { co_return {versions}; }
    QCoro::Task<CurriculumUploadResponse> createCurriculumVersion(std::string) override {
        // The refusal is tested before `upload` is read, which lets a refusing service leave
        // `upload` empty.
        if (refusal) throw *refusal;
        co_return *upload;
    }
    // Publishing and deleting succeed without touching `versions`, so a reload lists the same rows
    // as before.
    QCoro::Task<CurriculumVersionRow> publishCurriculumVersion(std::string) override { co_return {}; }
    QCoro::Task<void> deleteCurriculumVersion(std::string) override { co_return; }
    QCoro::Task<std::string> curriculumVersion(std::string) override { co_return "{}"; }
};

// The rows go from fully filled to nearly bare, to show how missing values are drawn. Their order
// matters: installAdminSample takes the administrator by index 1.
std::vector<AdminTelemetryUserRow> adminSampleUsers() {
    AdminTelemetryUserRow player;
    player.user = adminSampleUser("u-player", "player@oxapoker.test", "user", "active");
    player.installationCount = 2;
    player.sessionCount = 31;
    player.hostedRequestCount = 12;
    // The models' clock stands at 06:15 on the 17th, so this is 35 minutes ago.
    player.lastSeenAt = adminSampleDate(17, 5, 40);
    player.latestAppVersion = "0.9.0";
    player.latestAppBuild = "412";
    player.lastAuthenticatedAt = adminSampleDate(16, 21, 5);
    player.lastOnboardingCompletedAt = adminSampleDate(3, 10, 12);
    player.lastDirectorySelectedAt = adminSampleDate(3, 10, 14);
    player.lastSuccessfulImportAt = adminSampleDate(16, 21, 9);
    player.lastLeakOpenedAt = adminSampleDate(16, 21, 30);
    player.lastDrillCompletedAt = adminSampleDate(15, 19, 2);
    // The code and the request id are those of the first timeline entry, so the row and the
    // timeline tell of the same failure.
    player.latestFailureCode = "hosted_timeout";
    player.latestRequestID = "req-7f3a";

    AdminTelemetryUserRow admin;
    admin.user = adminSampleUser("u-admin", "admin@oxapoker.test", "admin", "active");
    admin.installationCount = 1;
    admin.sessionCount = 4;
    admin.lastSeenAt = adminSampleDate(17, 6, 2);

    AdminTelemetryUserRow disabled;
    disabled.user = adminSampleUser("u-gone", "tilted@oxapoker.test", "user", "disabled");
    // No lastSeenAt is set, unlike in the two rows above.
    disabled.sessionCount = 2;
    return {player, admin, disabled};
}

// Newest first. The times repeat those of the player's row: last seen, leak opened and import.
// Change both together or the page contradicts itself.
std::vector<AdminUserTimelineItem> adminSampleTimeline() {
    return {
        {"e1", adminSampleDate(17, 5, 40), "hosted_request", "Coach turn", "A review of hand #4431 with Oxa.", "inst-1",
         "sess-9", "req-7f3a", "hosted_timeout"},
        {"e2", adminSampleDate(16, 21, 30), "leak_opened", "Leak opened", "Opening too wide from early position.",
         "inst-1", "sess-8", std::nullopt, std::nullopt},
        {"e3", adminSampleDate(16, 21, 9), "hand_import", "Hands imported", "212 hands from PokerStars.", "inst-1",
         std::nullopt, std::nullopt, std::nullopt},
    };
}

// The first entry carries an app version and build, the second neither, so both forms are shown.
// The senders are users of the sample list.
std::vector<FeedbackSubmission> adminSampleFeedback() {
    return {
        {"f1", adminSampleUser("u-player", "player@oxapoker.test", "user", "active"), FeedbackCategory::bugReport,
         "The replay skips the river when the hand goes all in on the turn. It happened twice tonight, both at the "
         "same table.",
         "0.9.0", "412", adminSampleDate(16, 22, 4)},
        {"f2", adminSampleUser("u-gone", "tilted@oxapoker.test", "user", "disabled"), FeedbackCategory::featureRequest,
         "Could the drills also cover three-bet pots?", std::nullopt, std::nullopt, adminSampleDate(12, 18, 45)},
    };
}

// Without a published day publishedAt stays empty, as for a draft. With day 14 twice, the row is
// dated 09:30 and published at 10:00 on the 14th.
CurriculumVersionRow adminSampleVersion(const std::string& id, const std::string& label, const std::string& status,
                                        int day, std::optional<int> publishedDay) {
    CurriculumVersionRow row{id, label, 1, "en", "c0ffee", status, "admin@oxapoker.test",
                             adminSampleDate(day, 9, 30), std::nullopt};
    if (publishedDay) row.publishedAt = adminSampleDate(*publishedDay, 10, 0);
    return row;
}

AdminTabViewModel* adminSampleModel(QObject* owner, SampleAdminService& service) {
    // One picker serves all the models and lasts until the program exits. The fixed clock below it
    // keeps relative ages the same on whatever day the gallery runs.
    static InertFileSystemLocationPicker picker;
    return new AdminTabViewModel(service, picker, [] { return adminSampleDate(17, 6, 15); }, owner);
}

} // namespace

void installAdminSample(QQmlEngine& engine) {
    auto* owner = new QObject(&engine);
    QVariantMap samples;

    static SampleAdminService usersService;
    usersService.users = adminSampleUsers();
    usersService.timeline = adminSampleTimeline();
    usersService.submissions = adminSampleFeedback();
    auto* users = adminSampleModel(owner, usersService);
    // The service is filled before this call, because its answers are taken from the lists as they
    // stand.
    users->appear();
    samples.insert(QStringLiteral("users"), QVariant::fromValue<QObject*>(users));

    static SampleAdminService refusingService;
    refusingService.users = adminSampleUsers();
    refusingService.refusal = APIClientError::api(409, "last_administrator",
                                                  "The last active administrator cannot be demoted or disabled.", {},
                                                  std::nullopt);
    auto* usersFailed = adminSampleModel(owner, refusingService);
    usersFailed->chooseTelemetryWindow(AdminTelemetryWindow::thirtyDays);
    usersFailed->selectUser("u-admin");
    // Index 1 is the administrator selected on the line above. The refusal has to be in place
    // already, or the change would succeed.
    usersFailed->toggleRole(refusingService.users[1]);
    samples.insert(QStringLiteral("usersFailed"), QVariant::fromValue<QObject*>(usersFailed));

    // A second model over the same service keeps its own category, so this page does not switch
    // the `users` page away.
    auto* feedback = adminSampleModel(owner, usersService);
    feedback->appear();
    feedback->selectCategory(AdminCategory::feedback);
    samples.insert(QStringLiteral("feedback"), QVariant::fromValue<QObject*>(feedback));

    static SampleAdminService curriculumService;
    curriculumService.versions = {adminSampleVersion("v3", "2026.1", "published", 14, 14),
                                  adminSampleVersion("v1", "2025.4", "archived", 2, 2)};
    // The draft v4 exists only in this answer; the version list goes on returning v3 and v1. Some
    // of the nested lists are empty and others filled, so the page shows both.
    curriculumService.upload = CurriculumUploadResponse{
        adminSampleVersion("v4", "2026.2", "uploaded", 17, std::nullopt),
        {false, {{}, {}, {"opening_the_pot"}}, {{"lesson.three_bet_basics"}, {}, {"lesson.steal_from_button"}}, {},
         1, false}};
    auto* curriculum = adminSampleModel(owner, curriculumService);
    curriculum->selectCategory(AdminCategory::curriculum);
    // The service ignores the text, so any string brings back the canned answer.
    curriculum->uploadCurriculum("{}");
    samples.insert(QStringLiteral("curriculum"), QVariant::fromValue<QObject*>(curriculum));

    static SampleAdminService setupService;
    // The only version is archived, which leaves none live. No `upload` is set here, so the
    // refusal below is required: without it the upload would read an empty optional.
    setupService.versions = {adminSampleVersion("v2", "2026.1", "archived", 10, 10)};
    setupService.refusal = APIClientError::api(
        422, "validation_error", "Invalid Academy curriculum: chapter IDs must be unique.", {}, std::nullopt);
    auto* setup = adminSampleModel(owner, setupService);
    setup->selectCategory(AdminCategory::curriculum);
    setup->uploadCurriculum("{}");
    samples.insert(QStringLiteral("setup"), QVariant::fromValue<QObject*>(setup));

    engine.rootContext()->setContextProperty(QStringLiteral("adminSamples"), samples);
}
