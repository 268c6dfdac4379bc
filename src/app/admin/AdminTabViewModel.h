#pragma once

#ifndef Q_MOC_RUN
#include "application/admin/AdminCategory.h"
#include "application/admin/AdminCurriculumBundle.h"
#include "application/admin/AdminPresentation.h"
#include "application/admin/AdminServing.h"
#include "application/importsetup/FileSystemLocationPicking.h"
#include "application/presentation/UXFeedback.h"
#endif

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The admin console's one state holder, owned by the admin tab for the tab's life: users with
// their telemetry and the selected user's timeline, the feedback queue, the curriculum
// versions with the last accepted upload, a refreshing flag and a last-refresh time per group,
// and one inline message tagged with the category whose pane shows it. It also holds what the
// tab shows around the panes: the selected category, the one confirmation that waits, and the
// two folder choosers.
//
// Every action does its bookkeeping at once and starts at most one task on the main thread,
// which waits only for the service. Tasks are never cancelled: a users answer overtaken by a
// newer users request (coreRequest) and a timeline answer overtaken by a newer timeline request,
// another selection or another window (timelineRequest) are dropped when they arrive. A task
// that outlives the object drops its answer. Failures become the inline message; successful
// changes become a 3-second success toast through `reportToast`.
class AdminTabViewModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap copy READ copy CONSTANT)
    // [{"category", "title", "icon", "isSelected"}], in sidebar order.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoryChanged)
    // "Users", "Feedback" or "Curriculum".
    Q_PROPERTY(QString selectedCategory READ selectedCategoryText NOTIFY categoryChanged)
    Q_PROPERTY(QString selectedCategoryTitle READ selectedCategoryText NOTIFY categoryChanged)
    // {"feedback", "statusText", "isRefreshing", "windows": [{"days", "title", "isCurrent"}],
    //  "users": [user rows], "selectedUserID" (or null), "selectedUser": user row or null,
    //  "timeline": [timeline rows]}
    Q_PROPERTY(QVariantMap usersPane READ usersPane NOTIFY usersPaneChanged)
    // {"feedback", "statusText", "isRefreshing", "rows": [feedback rows]}
    Q_PROPERTY(QVariantMap feedbackPane READ feedbackPane NOTIFY feedbackPaneChanged)
    // {"feedback", "statusText", "isRefreshing", "showsSetupNotice", "emptyText",
    //  "versions": [version row + "diff": diff summary or null]}
    Q_PROPERTY(QVariantMap curriculumPane READ curriculumPane NOTIFY curriculumPaneChanged)
    // The confirmation that waits, or null: {"kind", "title", "message", "confirmTitle",
    // "cancelTitle", "isDestructive"}; kind is "deleteFeedback", "upload", "publish" or "deleteVersion".
    Q_PROPERTY(QVariant confirmation READ confirmation NOTIFY confirmationChanged)

public:
    // One message of the console and the category whose pane shows it.
    struct CategoryFeedback {
        AdminCategory category;
        UXInlineFeedbackModel model;
        friend bool operator==(const CategoryFeedback&, const CategoryFeedback&) = default;
    };

    struct State {
        std::vector<AdminTelemetryUserRow> telemetryUsers;
        std::vector<AdminUserTimelineItem> userTimeline;
        std::vector<FeedbackSubmission> feedbackSubmissions;
        bool isRefreshingCore = false;
        bool isRefreshingFeedback = false;
        std::optional<CategoryFeedback> feedback;
        AdminTelemetryWindow telemetryWindow = AdminTelemetryWindow::sevenDays;
        std::optional<std::string> selectedUserID;
        std::vector<CurriculumVersionRow> curriculumVersions;
        bool isRefreshingCurriculum = false;
        std::optional<CurriculumUploadResponse> pendingCurriculumUpload;
        std::optional<Date> lastCoreRefreshAt;
        std::optional<Date> lastFeedbackRefreshAt;
        std::optional<Date> lastCurriculumRefreshAt;
        int64_t coreRequest = 0;
        int64_t timelineRequest = 0;
    };

    // What the tab holds around the panes.
    struct TabState {
        AdminCategory selectedCategory = AdminCategory::users;
        std::optional<FeedbackSubmission> pendingFeedbackDeletion;
        std::optional<AdminCurriculumBundle> selectedCurriculumBundle;
        std::optional<CurriculumVersionRow> pendingCurriculumPublish;
        std::optional<CurriculumVersionRow> pendingCurriculumDeletion;
    };

    static constexpr int64_t timelineLimit = 50;

    // `service` and `picker` outlive the object. `now` gives the refresh times.
    AdminTabViewModel(AdminServing& service, FileSystemLocationPicking& picker, std::function<Date()> now,
                      QObject* parent = nullptr);
    ~AdminTabViewModel() override;

    const State& state() const { return state_; }
    const TabState& tab() const { return tab_; }
    // Where success toasts go; nowhere until the tab sets it.
    std::function<void(UXToastModel)> reportToast = [](UXToastModel) {};

    // The message when it belongs to `category`.
    std::optional<UXInlineFeedbackModel> feedbackModel(AdminCategory category) const;
    void clearFeedback(AdminCategory category);

    // Users, then the selected user's timeline; failures are reported in `category`.
    void refreshCore(AdminCategory category);
    void refreshFeedback();
    // A different window empties the timeline and drops a timeline answer in flight.
    void setTelemetryWindow(AdminTelemetryWindow window);
    void selectUser(const std::string& userID);
    void toggleRole(const AdminTelemetryUserRow& row);
    void toggleStatus(const AdminTelemetryUserRow& row);
    void deleteFeedback(const FeedbackSubmission& submission);

    void refreshCurriculum();
    // Reads a chosen folder, on the calling thread; none after reporting a failure.
    std::optional<AdminCurriculumBundle> loadCurriculumBundle(const std::filesystem::path& folder);
    void uploadCurriculum(const std::string& envelopeJSON);
    void publishCurriculumVersion(const CurriculumVersionRow& version);
    void deleteCurriculumVersion(const CurriculumVersionRow& version);
    void exportCurriculumVersion(const CurriculumVersionRow& version, const std::filesystem::path& folder);

    // The tab's own steps: the sidebar's choice (the message of the category left goes; the
    // curriculum reloads whenever it is entered), and the window buttons (a new window reloads
    // the users).
    void selectCategory(AdminCategory category);
    void chooseTelemetryWindow(AdminTelemetryWindow window);

    QVariantMap copy() const;
    QVariantList categories() const;
    QString selectedCategoryText() const;
    QVariantMap usersPane() const;
    QVariantMap feedbackPane() const;
    QVariantMap curriculumPane() const;
    QVariant confirmation() const;

    // What the screens call. `appear` is the tab coming on screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void selectCategoryNamed(const QString& category);
    Q_INVOKABLE void refreshUsers();
    Q_INVOKABLE void refreshQueue();
    Q_INVOKABLE void refreshVersions();
    Q_INVOKABLE void chooseWindowDays(int days);
    Q_INVOKABLE void selectUserWithID(const QString& userID);
    Q_INVOKABLE void toggleRoleOf(const QString& userID);
    Q_INVOKABLE void toggleStatusOf(const QString& userID);
    Q_INVOKABLE void askToDeleteFeedback(const QString& submissionID);
    Q_INVOKABLE void askToPublishVersion(const QString& versionID);
    Q_INVOKABLE void askToDeleteVersion(const QString& versionID);
    // The folder choosers; a cancelled one changes nothing.
    Q_INVOKABLE void chooseBundleToUpload();
    Q_INVOKABLE void chooseExportFolder(const QString& versionID);
    // The waiting confirmation's buttons; any way of closing it clears it.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void dismissConfirmation();

Q_SIGNALS:
    void categoryChanged();
    void usersPaneChanged();
    void feedbackPaneChanged();
    void curriculumPaneChanged();
    void confirmationChanged();

private:
    QCoro::Task<void> runRefreshCore(AdminCategory category, int64_t request);
    QCoro::Task<void> loadTimeline();
    QCoro::Task<void> runSelectUser();
    QCoro::Task<void> runUserUpdate(std::string userID, std::optional<std::string> role,
                                    std::optional<std::string> status);
    QCoro::Task<void> reloadUsersAfterUpdate();
    QCoro::Task<void> runRefreshFeedback();
    QCoro::Task<void> runDeleteFeedback(FeedbackSubmission submission);
    QCoro::Task<void> runRefreshCurriculum();
    QCoro::Task<void> runUpload(std::string envelopeJSON);
    QCoro::Task<void> runPublish(CurriculumVersionRow version);
    QCoro::Task<void> runDeleteVersion(CurriculumVersionRow version);
    QCoro::Task<void> runExport(CurriculumVersionRow version, std::filesystem::path folder);
    QCoro::Task<void> runChooseBundle();
    QCoro::Task<void> runChooseExportFolder(CurriculumVersionRow version);

    void applyTelemetryUsers(std::vector<AdminTelemetryUserRow> users);
    void reportFailure(AdminCategory category, AdminPresentation::Failure failure, const std::exception& error);
    // The same for a caught failure; one that is no std::exception goes on to the caller.
    void reportFailure(AdminCategory category, AdminPresentation::Failure failure, const std::exception_ptr& error);
    void reportSuccess(const std::string& title, const std::string& message);
    void setFeedback(std::optional<CategoryFeedback> feedback);
    void usersChanged();
    void queueChanged();
    void versionsChanged();
    const AdminTelemetryUserRow* userWithID(const std::string& id) const;
    std::optional<CurriculumVersionRow> versionWithID(const std::string& id) const;

    AdminServing& service_;
    FileSystemLocationPicking& picker_;
    std::function<Date()> now_;
    State state_;
    TabState tab_;
    QVariantList presentedUsers_;
    QVariantMap usersPane_;
    QVariantMap feedbackPane_;
    QVariantMap curriculumPane_;
    // Set while the object lives; a task that resumes after it is gone drops its answer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace oxa
