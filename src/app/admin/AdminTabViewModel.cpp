/*
 * Runs the admin tab's three panes (users with their timelines, the feedback queue and curriculum
 * versions) and the confirmation dialog they share. An action sets its state, starts a detached
 * coroutine that calls the service, and on return stores the answer or reports the failure. The
 * coroutines keep a copy of a shared alive flag and test it after waiting, before they touch the
 * view model again. The users pane also numbers its requests, so that a late answer cannot
 * overwrite a newer one. State reaches the screens through usersChanged, queueChanged and
 * versionsChanged, which rebuild a pane's map and emit its signal, so one of them has to follow a
 * change to what a pane shows.
 */
#include "app/admin/AdminTabViewModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/admin/AdminScreenCopy.h"
#include "application/appmodel/DetachedTask.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

namespace oxa {
namespace {

using AdminFailure = AdminPresentation::Failure;

// The length is passed along because a string view need not end in a null character.
QString adminQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// No feedback becomes an invalid QVariant, which QML reads as undefined.
QVariant adminFeedbackVariant(const std::optional<UXInlineFeedbackModel>& model) {
    return model ? screenModelVariant(*model) : QVariant();
}

// What one service call answered, or what it threw.
template <class Answer>
struct Attempt {
    // Empty when the call threw, so failure has to be tested before this is dereferenced.
    std::optional<Answer> answer;
    // Null when the call succeeded.
    std::exception_ptr failure;
};
// A call without an answer needs its own form, since std::optional<void> does not exist. It has a
// single member, so callers unpack it as [failure] and not as [answer, failure].
template <>
struct Attempt<void> {
    std::exception_ptr failure;
};

// Runs the call to its end and holds what it throws: the caller looks at the outcome only once
// it knows the view model still stands, so a call that outlives it reports nothing.
template <class Call, class Answer = typename std::invoke_result_t<Call&>::value_type>
QCoro::Task<Attempt<Answer>> attempt(Call call) {
    // The call is a by-value parameter and so lives in this coroutine's frame until the end. What
    // its lambda captures by reference must live as long, which holds because callers await the
    // attempt in the same expression.
    Attempt<Answer> outcome;
    try {
        if constexpr (std::is_void_v<Answer>) {
            co_await call();
        } else {
            outcome.answer.emplace(co_await call());
        }
    } catch (...) {
        // Stored, not rethrown, so that a caller can test its alive flag before it handles the
        // error.
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

} // namespace

// Building all three panes here means that a screen finds complete maps, with empty lists and
// status texts, before anything has been loaded.
AdminTabViewModel::AdminTabViewModel(AdminServing& service, FileSystemLocationPicking& picker,
                                     std::function<Date()> now, QObject* parent)
    : QObject(parent), service_(service), picker_(picker), now_(std::move(now)) {
    usersChanged();
    queueChanged();
    versionsChanged();
}

// The coroutines hold copies of alive_, so the flag outlives the object and they can still read
// the false written here.
AdminTabViewModel::~AdminTabViewModel() { *alive_ = false; }

// MARK: - Conventions

std::optional<UXInlineFeedbackModel> AdminTabViewModel::feedbackModel(AdminCategory category) const {
    // There is one feedback slot for the whole tab, so a pane sees the model only if it carries
    // its own category.
    if (state_.feedback && state_.feedback->category == category) return state_.feedback->model;
    return std::nullopt;
}

// Feedback of another category is left alone, so refreshing the queue does not wipe an error shown
// in the users pane.
void AdminTabViewModel::clearFeedback(AdminCategory category) {
    if (state_.feedback && state_.feedback->category == category) setFeedback(std::nullopt);
}

// Moving the slot from one category to another changes two panes. Going from users to curriculum,
// usersChanged removes the old message and versionsChanged shows the new one. That is why the
// category is noted both before and after the change.
void AdminTabViewModel::setFeedback(std::optional<CategoryFeedback> feedback) {
    const auto before = state_.feedback ? std::optional(state_.feedback->category) : std::nullopt;
    state_.feedback = std::move(feedback);
    const auto after = state_.feedback ? std::optional(state_.feedback->category) : std::nullopt;
    for (const auto category : {before, after}) {
        if (!category) continue;
        if (*category == AdminCategory::users) usersChanged();
        if (*category == AdminCategory::feedback) queueChanged();
        if (*category == AdminCategory::curriculum) versionsChanged();
    }
}

// The pointer must not be null, as rethrowing a null one is undefined. Callers test the failure
// before they come here.
void AdminTabViewModel::reportFailure(AdminCategory category, AdminFailure failure, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        reportFailure(category, failure, caught);
    }
}

// Puts the failure in the tab's single slot, replacing what was there, and rebuilds the affected
// panes through setFeedback.
void AdminTabViewModel::reportFailure(AdminCategory category, AdminFailure failure, const std::exception& error) {
    setFeedback(CategoryFeedback{category,
                                 UXInlineFeedbackModel::failure(std::string(AdminPresentation::title(failure)), error)});
}

// Success goes out as a toast and never enters the feedback slot, so it needs no clearing later.
void AdminTabViewModel::reportSuccess(const std::string& title, const std::string& message) {
    UXToastModel toast;
    toast.tone = UXFeedbackTone::success;
    toast.title = title;
    toast.message = message;
    toast.duration = 3.0;
    reportToast(std::move(toast));
}

// MARK: - Users and timeline

void AdminTabViewModel::refreshCore(AdminCategory category) {
    // The newest number owns the refresh. If run 4 is waiting when run 5 starts, run 4 comes back
    // to find 5, ends without applying its answer and leaves the refreshing flag for run 5 to
    // clear.
    const int64_t request = ++state_.coreRequest;
    state_.isRefreshingCore = true;
    clearFeedback(category);
    // Called before the work starts, so the pane shows the refresh while the service is still
    // being asked.
    usersChanged();
    startDetached(runRefreshCore(category, request));
}

QCoro::Task<void> AdminTabViewModel::runRefreshCore(AdminCategory category, int64_t request) {
    // The copy stays in the coroutine's frame. After each wait it is read before any member,
    // because the view model may be gone by then.
    const auto alive = alive_;
    auto [answer, failure] = co_await attempt([&] { return service_.userUsage(days(state_.telemetryWindow)); });
    if (!*alive) co_return;
    // The flag goes down first because reporting rebuilds the pane of the given category. The
    // extra usersChanged covers a category other than users, whose report would not rebuild the
    // users pane.
    const auto fail = [&](const std::exception_ptr& error) {
        state_.isRefreshingCore = false;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            reportFailure(category, AdminFailure::adminRefresh, thrown);
        }
        usersChanged();
    };
    if (failure) {
        // The failure of an overtaken request is dropped, since the newer run reports its own
        // outcome.
        if (state_.coreRequest == request) fail(failure);
        co_return;
    }
    if (state_.coreRequest != request) co_return;
    // The users come first because applying them settles the selected user, whose timeline is
    // loaded next.
    applyTelemetryUsers(std::move(answer->users));

    // A timeline load overtaken by a newer one ends quietly, so picking another user in the
    // meantime does not make this refresh fail.
    failure = (co_await attempt([&] { return loadTimeline(); })).failure;
    if (!*alive || state_.coreRequest != request) co_return;
    if (failure) {
        fail(failure);
        co_return;
    }
    // The time is set only once both users and timeline have succeeded, so after a failure the
    // status still carries the time of the last complete refresh.
    state_.lastCoreRefreshAt = now_();
    state_.isRefreshingCore = false;
    usersChanged();
}

void AdminTabViewModel::applyTelemetryUsers(std::vector<AdminTelemetryUserRow> users) {
    state_.telemetryUsers = std::move(users);
    // The rows are presented once per list, not on every change of the pane around them.
    presentedUsers_.clear();
    presentedUsers_.reserve(static_cast<qsizetype>(state_.telemetryUsers.size()));
    for (const AdminTelemetryUserRow& row : state_.telemetryUsers)
        presentedUsers_.append(screenModelVariant(AdminPresentation::userRow(row)));
    // The selection may move when the new list arrives. The timeline is emptied only in that case,
    // so a user who stays selected keeps the old entries on screen while new ones load.
    const auto next = AdminPresentation::nextSelectedUserID(state_.selectedUserID, state_.telemetryUsers);
    if (next != state_.selectedUserID) state_.userTimeline.clear();
    state_.selectedUserID = next;
    usersChanged();
}

// Loads the timeline of the selected user and throws only if it is still the newest load. Its
// request number is separate from that of the core refresh, so a new timeline load does not cancel
// a refresh.
QCoro::Task<void> AdminTabViewModel::loadTimeline() {
    const auto alive = alive_;
    const int64_t request = ++state_.timelineRequest;
    // User and window are noted before the wait, to be compared with the state afterwards.
    const auto user = state_.selectedUserID;
    const auto window = state_.telemetryWindow;
    std::vector<AdminUserTimelineItem> items;
    // Without a selected user nothing is asked, and the empty list below clears the timeline.
    if (user) {
        try {
            items = (co_await service_.userTimeline(*user, days(window), timelineLimit)).items;
        } catch (...) {
            // An error of an overtaken load concerns a user or window no longer asked for, so it
            // ends without throwing.
            if (*alive && state_.timelineRequest == request) throw;
            co_return;
        }
    }
    if (!*alive) co_return;
    // The number alone is not enough: applying a new user list can move the selection without
    // starting a load, and entries of the former user would then appear under the new one.
    if (state_.timelineRequest != request || state_.selectedUserID != user || state_.telemetryWindow != window)
        co_return;
    state_.userTimeline = std::move(items);
    usersChanged();
}

void AdminTabViewModel::setTelemetryWindow(AdminTelemetryWindow window) {
    if (window == state_.telemetryWindow) return;
    state_.telemetryWindow = window;
    // Raising the number without starting a load makes a running one stale, so entries for the old
    // window cannot arrive after the timeline is cleared. Loading for the new window is left to
    // the caller.
    ++state_.timelineRequest;
    state_.userTimeline.clear();
    usersChanged();
}

// The old timeline goes at once, so it is not shown under the new user while the load runs. The id
// is not looked up here; for one missing from the list, usersChanged gives no selectedUser.
void AdminTabViewModel::selectUser(const std::string& userID) {
    state_.selectedUserID = userID;
    state_.userTimeline.clear();
    usersChanged();
    startDetached(runSelectUser());
}

QCoro::Task<void> AdminTabViewModel::runSelectUser() {
    const auto alive = alive_;
    try {
        co_await loadTimeline();
    } catch (const std::exception& error) {
        if (*alive) reportFailure(AdminCategory::users, AdminFailure::timelineLoad, error);
    }
}

// The role "admin" becomes "user", and any other role becomes "admin". The status is passed as
// empty, because this action sets the role alone.
void AdminTabViewModel::toggleRole(const AdminTelemetryUserRow& row) {
    startDetached(runUserUpdate(row.user.id, row.user.role == "admin" ? "user" : "admin", std::nullopt));
}

// A status of "active" becomes "disabled"; whatever else it was becomes "active".
void AdminTabViewModel::toggleStatus(const AdminTelemetryUserRow& row) {
    startDetached(runUserUpdate(row.user.id, std::nullopt, row.user.status == "active" ? "disabled" : "active"));
}

// The parameters are taken by value because they live in the coroutine's frame, while the row they
// came from may be replaced during the wait.
QCoro::Task<void> AdminTabViewModel::runUserUpdate(std::string userID, std::optional<std::string> role,
                                                   std::optional<std::string> status) {
    const auto alive = alive_;
    const auto [answer, failure] = co_await attempt([&] { return service_.updateUser(userID, role, status); });
    if (!*alive) co_return;
    if (failure) {
        reportFailure(AdminCategory::users, AdminFailure::userUpdate, failure);
        co_return;
    }
    // The local row is not edited. The new role or status appears once the list has been read
    // again.
    co_await reloadUsersAfterUpdate();
}

QCoro::Task<void> AdminTabViewModel::reloadUsersAfterUpdate() {
    const auto alive = alive_;
    // Taking a new core number discards a refresh already under way, whose answer may predate the
    // update. That run then leaves the refreshing flag alone, so this one clears it on success and
    // on failure.
    const int64_t request = ++state_.coreRequest;
    auto [answer, failure] = co_await attempt([&] { return service_.userUsage(days(state_.telemetryWindow)); });
    if (!*alive || state_.coreRequest != request) co_return;
    if (failure) {
        state_.isRefreshingCore = false;
        reportFailure(AdminCategory::users, AdminFailure::userRefresh, failure);
        usersChanged();
        co_return;
    }
    applyTelemetryUsers(std::move(answer->users));
    state_.isRefreshingCore = false;
    usersChanged();
    // The update itself has gone through, so a failed timeline is not reported; the timeline is
    // just emptied.
    if ((co_await attempt([&] { return loadTimeline(); })).failure) {
        if (!*alive) co_return;
        state_.userTimeline.clear();
        usersChanged();
    }
}

// MARK: - Feedback queue

void AdminTabViewModel::refreshFeedback() {
    state_.isRefreshingFeedback = true;
    clearFeedback(AdminCategory::feedback);
    queueChanged();
    startDetached(runRefreshFeedback());
}

QCoro::Task<void> AdminTabViewModel::runRefreshFeedback() {
    const auto alive = alive_;
    auto [answer, failure] = co_await attempt([&] { return service_.feedbackList(); });
    if (!*alive) co_return;
    // Lowered before the outcome is handled, since reporting a failure rebuilds the pane straight
    // away. After a failure the old submissions and refresh time stay.
    state_.isRefreshingFeedback = false;
    if (failure) {
        reportFailure(AdminCategory::feedback, AdminFailure::feedbackRefresh, failure);
    } else {
        state_.feedbackSubmissions = std::move(answer->submissions);
        state_.lastFeedbackRefreshAt = now_();
    }
    queueChanged();
}

void AdminTabViewModel::deleteFeedback(const FeedbackSubmission& submission) {
    startDetached(runDeleteFeedback(submission));
}

// Takes its own copy, because the id is needed after the wait, when the queue may hold other
// elements.
QCoro::Task<void> AdminTabViewModel::runDeleteFeedback(FeedbackSubmission submission) {
    const auto alive = alive_;
    const auto [failure] = co_await attempt([&] { return service_.deleteFeedback(submission.id); });
    if (!*alive) co_return;
    if (failure) {
        reportFailure(AdminCategory::feedback, AdminFailure::feedbackDeletion, failure);
        co_return;
    }
    // The entry is removed locally instead of reading the queue again. Matching by id also works
    // if the queue was replaced meanwhile; if the entry is already gone, nothing is removed.
    std::erase_if(state_.feedbackSubmissions, [&](const FeedbackSubmission& s) { return s.id == submission.id; });
    clearFeedback(AdminCategory::feedback);
    state_.lastFeedbackRefreshAt = now_();
    queueChanged();
    reportSuccess(AdminPresentation::feedbackDeletedMessage.title, AdminPresentation::feedbackDeletedMessage.message);
}

// MARK: - Curriculum

void AdminTabViewModel::refreshCurriculum() {
    state_.isRefreshingCurriculum = true;
    clearFeedback(AdminCategory::curriculum);
    versionsChanged();
    startDetached(runRefreshCurriculum());
}

QCoro::Task<void> AdminTabViewModel::runRefreshCurriculum() {
    const auto alive = alive_;
    auto [answer, failure] = co_await attempt([&] { return service_.curriculumVersions(); });
    if (!*alive) co_return;
    state_.isRefreshingCurriculum = false;
    if (failure) {
        reportFailure(AdminCategory::curriculum, AdminFailure::curriculumRefresh, failure);
    } else {
        state_.curriculumVersions = std::move(answer->versions);
        // This time also serves versionsChanged as the sign that a load has succeeded, so a failed
        // first load still counts as not loaded.
        state_.lastCurriculumRefreshAt = now_();
    }
    versionsChanged();
}

// Runs synchronously and returns nothing on failure, after reporting it. The source is required as
// soon as the list in memory has a live version, so the answer depends on what was loaded last.
std::optional<AdminCurriculumBundle> AdminTabViewModel::loadCurriculumBundle(const std::filesystem::path& folder) {
    clearFeedback(AdminCategory::curriculum);
    const bool requiresSource = AdminPresentation::liveVersion(state_.curriculumVersions).has_value();
    try {
        return AdminCurriculumBundle::load(folder, requiresSource);
    } catch (const std::exception& error) {
        reportFailure(AdminCategory::curriculum, AdminFailure::curriculumBundle, error);
    }
    return std::nullopt;
}

void AdminTabViewModel::uploadCurriculum(const std::string& envelopeJSON) {
    clearFeedback(AdminCategory::curriculum);
    startDetached(runUpload(envelopeJSON));
}

QCoro::Task<void> AdminTabViewModel::runUpload(std::string envelopeJSON) {
    const auto alive = alive_;
    auto [answer, failure] =
        co_await attempt([&] { return service_.createCurriculumVersion(std::move(envelopeJSON)); });
    if (!*alive) co_return;
    if (failure) {
        reportFailure(AdminCategory::curriculum, AdminFailure::curriculumUpload, failure);
        co_return;
    }
    // Kept so that versionsChanged can add the diff to this version's row. There is one slot, so a
    // later upload takes the diff away from the row of the earlier one.
    state_.pendingCurriculumUpload = *answer;
    // Placed at the front directly, so the new version is visible without another request.
    state_.curriculumVersions.insert(state_.curriculumVersions.begin(), answer->version);
    versionsChanged();
    const auto message = AdminPresentation::uploadAcceptedMessage(*answer);
    reportSuccess(message.title, message.message);
}

void AdminTabViewModel::publishCurriculumVersion(const CurriculumVersionRow& version) {
    clearFeedback(AdminCategory::curriculum);
    startDetached(runPublish(version));
}

QCoro::Task<void> AdminTabViewModel::runPublish(CurriculumVersionRow version) {
    const auto alive = alive_;
    const auto [published, failure] = co_await attempt([&] { return service_.publishCurriculumVersion(version.id); });
    if (!*alive) co_return;
    if (failure) {
        reportFailure(AdminCategory::curriculum, AdminFailure::curriculumPublish, failure);
        co_return;
    }
    // Only the pending upload of this very version is dropped. Publishing another version leaves
    // the uploaded row its diff.
    if (state_.pendingCurriculumUpload && state_.pendingCurriculumUpload->version.id == version.id) {
        state_.pendingCurriculumUpload.reset();
        versionsChanged();
    }
    const auto message = AdminPresentation::publishedMessage(version);
    reportSuccess(message.title, message.message);
    // The versions are read again after publishing, not adjusted here, so the rows show the
    // service's view of them.
    refreshCurriculum();
}

void AdminTabViewModel::deleteCurriculumVersion(const CurriculumVersionRow& version) {
    clearFeedback(AdminCategory::curriculum);
    startDetached(runDeleteVersion(version));
}

QCoro::Task<void> AdminTabViewModel::runDeleteVersion(CurriculumVersionRow version) {
    const auto alive = alive_;
    const auto [failure] = co_await attempt([&] { return service_.deleteCurriculumVersion(version.id); });
    if (!*alive) co_return;
    if (failure) {
        reportFailure(AdminCategory::curriculum, AdminFailure::versionDeletion, failure);
        co_return;
    }
    std::erase_if(state_.curriculumVersions, [&](const CurriculumVersionRow& row) { return row.id == version.id; });
    // Without this the slot would go on holding an upload whose row has just been removed.
    if (state_.pendingCurriculumUpload && state_.pendingCurriculumUpload->version.id == version.id)
        state_.pendingCurriculumUpload.reset();
    versionsChanged();
    const auto message = AdminPresentation::versionRemovedMessage(version);
    reportSuccess(message.title, message.message);
}

void AdminTabViewModel::exportCurriculumVersion(const CurriculumVersionRow& version,
                                                const std::filesystem::path& folder) {
    clearFeedback(AdminCategory::curriculum);
    startDetached(runExport(version, folder));
}

QCoro::Task<void> AdminTabViewModel::runExport(CurriculumVersionRow version, std::filesystem::path folder) {
    const auto alive = alive_;
    std::exception_ptr failure;
    try {
        const std::string stored = co_await service_.curriculumVersion(version.id);
        // The write is inside the try, so a folder that cannot be written to is reported like a
        // failed download. Nothing is written once the view model is gone.
        if (*alive) AdminCurriculumBundle::writeExport(version, stored, folder);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) co_return;
    if (failure) {
        reportFailure(AdminCategory::curriculum, AdminFailure::exportBundle, failure);
        co_return;
    }
    reportSuccess(AdminPresentation::bundleExportedMessage.title, AdminPresentation::bundleExportedMessage.message);
}

// MARK: - The tab around the panes

void AdminTabViewModel::selectCategory(AdminCategory category) {
    // Clears the message of the pane being left, and does so even when the same category is chosen
    // again.
    clearFeedback(tab_.selectedCategory);
    // Compared before the assignment below, which would make the two equal.
    const bool changed = category != tab_.selectedCategory;
    tab_.selectedCategory = category;
    if (changed) Q_EMIT categoryChanged();
    // Curriculum versions are loaded on entering their pane, since appear reads just users and
    // feedback. Choosing the pane already shown does not reload them.
    if (changed && category == AdminCategory::curriculum) refreshCurriculum();
}

void AdminTabViewModel::chooseTelemetryWindow(AdminTelemetryWindow window) {
    if (window == state_.telemetryWindow) return;
    // The window must be set before the refresh, which reads the number of days from the state.
    setTelemetryWindow(window);
    refreshCore(AdminCategory::users);
}

void AdminTabViewModel::appear() {
    refreshCore(AdminCategory::users);
    refreshFeedback();
}

void AdminTabViewModel::selectCategoryNamed(const QString& category) {
    // A name that matches no category is ignored.
    if (const auto chosen = adminCategoryFromRaw(category.toStdString())) selectCategory(*chosen);
}

void AdminTabViewModel::refreshUsers() { refreshCore(AdminCategory::users); }
void AdminTabViewModel::refreshQueue() { refreshFeedback(); }
void AdminTabViewModel::refreshVersions() { refreshCurriculum(); }

void AdminTabViewModel::chooseWindowDays(int days) {
    if (const auto window = adminTelemetryWindowFromDays(days)) chooseTelemetryWindow(*window);
}

// The pointer leads into the current user list and is valid until that list changes. Callers use
// it at once and pass copies of its fields on.
const AdminTelemetryUserRow* AdminTabViewModel::userWithID(const std::string& id) const {
    for (const AdminTelemetryUserRow& row : state_.telemetryUsers)
        if (row.user.id == id) return &row;
    return nullptr;
}

// Returns a copy, so a dialog or an export can hold the version while the list is refreshed.
std::optional<CurriculumVersionRow> AdminTabViewModel::versionWithID(const std::string& id) const {
    for (const CurriculumVersionRow& row : state_.curriculumVersions)
        if (row.id == id) return row;
    return std::nullopt;
}

void AdminTabViewModel::selectUserWithID(const QString& userID) { selectUser(userID.toStdString()); }

void AdminTabViewModel::toggleRoleOf(const QString& userID) {
    if (const auto* row = userWithID(userID.toStdString())) toggleRole(*row);
}

void AdminTabViewModel::toggleStatusOf(const QString& userID) {
    if (const auto* row = userWithID(userID.toStdString())) toggleStatus(*row);
}

void AdminTabViewModel::askToDeleteFeedback(const QString& submissionID) {
    for (const FeedbackSubmission& submission : state_.feedbackSubmissions)
        if (submission.id == submissionID.toStdString()) {
            // The dialog keeps a copy of the submission, so a refresh of the queue does not change
            // what is being confirmed. An unknown id opens no dialog.
            tab_.pendingFeedbackDeletion = submission;
            Q_EMIT confirmationChanged();
            return;
        }
}

void AdminTabViewModel::askToPublishVersion(const QString& versionID) {
    if (auto version = versionWithID(versionID.toStdString())) {
        tab_.pendingCurriculumPublish = std::move(version);
        Q_EMIT confirmationChanged();
    }
}

void AdminTabViewModel::askToDeleteVersion(const QString& versionID) {
    if (auto version = versionWithID(versionID.toStdString())) {
        tab_.pendingCurriculumDeletion = std::move(version);
        Q_EMIT confirmationChanged();
    }
}

void AdminTabViewModel::chooseBundleToUpload() { startDetached(runChooseBundle()); }

QCoro::Task<void> AdminTabViewModel::runChooseBundle() {
    const auto alive = alive_;
    const auto folder = co_await picker_.chooseDirectory(std::string(AdminPresentation::bundlePanelMessage),
                                                         std::string(AdminPresentation::bundlePanelPrompt));
    // No folder means that nothing was chosen, and the tab stays as it is.
    if (!*alive || !folder) co_return;
    // A bundle that does not load has been reported by loadCurriculumBundle already. One that does
    // waits in the tab state until confirm uploads it.
    if (auto bundle = loadCurriculumBundle(*folder)) {
        tab_.selectedCurriculumBundle = std::move(bundle);
        Q_EMIT confirmationChanged();
    }
}

void AdminTabViewModel::chooseExportFolder(const QString& versionID) {
    // The version is looked up before the picker opens and its copy travels with the coroutine, so
    // the export concerns the chosen version even if the list changes meanwhile.
    if (auto version = versionWithID(versionID.toStdString())) startDetached(runChooseExportFolder(*version));
}

QCoro::Task<void> AdminTabViewModel::runChooseExportFolder(CurriculumVersionRow version) {
    const auto alive = alive_;
    const auto folder = co_await picker_.chooseDirectory(std::string(AdminPresentation::exportPanelMessage),
                                                         std::string(AdminPresentation::exportPanelPrompt));
    if (!*alive || !folder) co_return;
    exportCurriculumVersion(version, *folder);
}

// Tries the pending values in the same order as confirmation(), so the dialog shown is the one
// acted on. The exchange empties the slot before the action starts, so a second confirm cannot
// start it again. With nothing pending it returns without a signal.
void AdminTabViewModel::confirm() {
    // Only one dialog waits at a time; the first pending value is the one on screen.
    if (auto submission = std::exchange(tab_.pendingFeedbackDeletion, std::nullopt)) {
        deleteFeedback(*submission);
    } else if (auto bundle = std::exchange(tab_.selectedCurriculumBundle, std::nullopt)) {
        uploadCurriculum(bundle->envelopeJSON);
    } else if (auto publish = std::exchange(tab_.pendingCurriculumPublish, std::nullopt)) {
        publishCurriculumVersion(*publish);
    } else if (auto deletion = std::exchange(tab_.pendingCurriculumDeletion, std::nullopt)) {
        deleteCurriculumVersion(*deletion);
    } else {
        return;
    }
    Q_EMIT confirmationChanged();
}

void AdminTabViewModel::dismissConfirmation() {
    if (!tab_.pendingFeedbackDeletion && !tab_.selectedCurriculumBundle && !tab_.pendingCurriculumPublish &&
        !tab_.pendingCurriculumDeletion)
        return;
    // Keeps the category and empties all four pending values. The members are given by position,
    // so a change to their order in TabState has to be followed here.
    tab_ = TabState{tab_.selectedCategory, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    Q_EMIT confirmationChanged();
}

// MARK: - What the screens read

QVariantMap AdminTabViewModel::copy() const {
    QVariantMap texts;
    for (const auto& [name, text] : AdminScreenCopy::all) texts.insert(adminQString(name), adminQString(text));
    return texts;
}

// The selected mark is worked out on each read, so the list is out of date after categoryChanged
// until it is read again.
QVariantList AdminTabViewModel::categories() const {
    QVariantList list;
    for (const AdminCategory category : allAdminCategories)
        list.append(QVariantMap{{"category", adminQString(rawValue(category))},
                                {"title", adminQString(title(category))},
                                {"icon", adminQString(rawValue(icon(category)))},
                                {"isSelected", category == tab_.selectedCategory}});
    return list;
}

QString AdminTabViewModel::selectedCategoryText() const { return adminQString(title(tab_.selectedCategory)); }

// The three getters hand out maps that were built beforehand, so reading a pane does no
// presentation work.
QVariantMap AdminTabViewModel::usersPane() const { return usersPane_; }
QVariantMap AdminTabViewModel::feedbackPane() const { return feedbackPane_; }
QVariantMap AdminTabViewModel::curriculumPane() const { return curriculumPane_; }

void AdminTabViewModel::usersChanged() {
    QVariantList windows;
    for (const AdminTelemetryWindow window : allAdminTelemetryWindows)
        windows.append(QVariantMap{{"days", static_cast<int>(days(window))},
                                   {"title", adminQString(title(window))},
                                   {"isCurrent", window == state_.telemetryWindow}});
    QVariant selectedUser;
    // If the selected id is not in the list, selectedUser stays invalid while selectedUserID is
    // still passed on.
    if (state_.selectedUserID)
        for (const AdminTelemetryUserRow& row : state_.telemetryUsers)
            if (row.user.id == *state_.selectedUserID) {
                selectedUser = screenModelVariant(AdminPresentation::userRow(row));
                break;
            }
    QVariantList timeline;
    for (const AdminUserTimelineItem& item : state_.userTimeline)
        timeline.append(screenModelVariant(AdminPresentation::timelineRow(item)));
    usersPane_ = QVariantMap{
        {"feedback", adminFeedbackVariant(feedbackModel(AdminCategory::users))},
        {"statusText", adminQString(AdminPresentation::refreshStatus(state_.isRefreshingCore, state_.lastCoreRefreshAt))},
        {"isRefreshing", state_.isRefreshingCore},
        {"windows", windows},
        {"users", presentedUsers_},
        {"selectedUserID", state_.selectedUserID ? adminQString(*state_.selectedUserID) : QVariant()},
        {"selectedUser", selectedUser},
        {"timeline", timeline},
    };
    Q_EMIT usersPaneChanged();
}

// Rebuilds the whole queue from the state, rows included, then signals.
void AdminTabViewModel::queueChanged() {
    QVariantList rows;
    for (const FeedbackSubmission& submission : state_.feedbackSubmissions)
        rows.append(screenModelVariant(AdminPresentation::feedbackRow(submission)));
    feedbackPane_ = QVariantMap{
        {"feedback", adminFeedbackVariant(feedbackModel(AdminCategory::feedback))},
        {"statusText",
         adminQString(AdminPresentation::refreshStatus(state_.isRefreshingFeedback, state_.lastFeedbackRefreshAt))},
        {"isRefreshing", state_.isRefreshingFeedback},
        {"rows", rows},
    };
    Q_EMIT feedbackPaneChanged();
}

void AdminTabViewModel::versionsChanged() {
    const bool hasLoaded = state_.lastCurriculumRefreshAt.has_value();
    QVariantList versions;
    for (const CurriculumVersionRow& version : state_.curriculumVersions) {
        Json presented = AdminPresentation::versionRow(version);
        // At most one row gets a diff, that of the pending upload; the others carry null, so the
        // key is always there.
        const auto& upload = state_.pendingCurriculumUpload;
        // The presented row is the admin presentation's own form; the pending upload adds its diff.
        presented["diff"] = upload && upload->version.id == version.id
                                ? Json(AdminPresentation::diffSummary(upload->diff))
                                : Json(nullptr);
        versions.append(variantFromJson(presented));
    }
    QVariant emptyText;
    // An empty list has two texts: one for a load that found no versions, one for when none has
    // succeeded yet. With rows present the text stays invalid.
    if (state_.curriculumVersions.empty())
        emptyText = adminQString(hasLoaded ? AdminScreenCopy::versionsEmpty : AdminScreenCopy::versionsNotLoaded);
    curriculumPane_ = QVariantMap{
        {"feedback", adminFeedbackVariant(feedbackModel(AdminCategory::curriculum))},
        {"statusText", adminQString(AdminPresentation::refreshStatus(state_.isRefreshingCurriculum,
                                                                     state_.lastCurriculumRefreshAt))},
        {"isRefreshing", state_.isRefreshingCurriculum},
        {"showsSetupNotice", AdminPresentation::needsCurriculumSetup(hasLoaded, state_.curriculumVersions)},
        {"emptyText", emptyText},
        {"versions", versions},
    };
    Q_EMIT curriculumPaneChanged();
}

// Built on each read from the stored copies; with nothing pending the result is an invalid
// QVariant. The kind tells the screen which action is waiting, and the two deletions are the ones
// marked destructive.
QVariant AdminTabViewModel::confirmation() const {
    const auto dialog = [](const char* kind, const AdminPresentation::Confirmation& confirmation, bool destructive) {
        return QVariant(QVariantMap{{"kind", kind},
                                    {"title", adminQString(confirmation.title)},
                                    {"message", adminQString(confirmation.message)},
                                    {"confirmTitle", adminQString(confirmation.confirmTitle)},
                                    {"cancelTitle", adminQString(AdminScreenCopy::cancel)},
                                    {"isDestructive", destructive}});
    };
    if (tab_.pendingFeedbackDeletion)
        return dialog("deleteFeedback", AdminPresentation::feedbackRow(*tab_.pendingFeedbackDeletion).deleteConfirmation,
                      true);
    if (tab_.selectedCurriculumBundle)
        return dialog("upload", AdminPresentation::uploadConfirmation(tab_.selectedCurriculumBundle->summary), false);
    if (tab_.pendingCurriculumPublish)
        return dialog("publish", AdminPresentation::versionRow(*tab_.pendingCurriculumPublish).publishConfirmation,
                      false);
    if (tab_.pendingCurriculumDeletion)
        return dialog("deleteVersion", AdminPresentation::versionRow(*tab_.pendingCurriculumDeletion).deleteConfirmation,
                      true);
    return {};
}

} // namespace oxa
