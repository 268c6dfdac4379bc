/*
 * Drives the admin tab's view model through overlapping, failing and late service answers and
 * checks its state, messages and toasts. Each test triggers an action on the model, looks up the
 * call it made in the service double, answers or fails that call, and reads the state on the next
 * line, because the model's code resumes inside the answer. A core refresh takes two answers in
 * order, the users and then the selected user's timeline, and the second call exists only once the
 * first is answered. The fixture shares one service, a counting clock and a toast list with the
 * model.
 */
#include "app/admin/AdminTabViewModel.h"

#include "app/admin/AdminServiceDouble.h"
#include "application/admin/AdminTestRecords.h"
#include "application/service/APIClientError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace oxa::testing {
namespace {

using AdminCall = std::shared_ptr<AdminServiceDouble::Call>;

// The rows keep the order of `ids`, which matters because the model selects the first user when it
// has no selection that is still listed.
AdminTelemetryUsersResponse adminUsersAnswer(std::vector<std::string> ids, int64_t days = 7) {
    AdminTelemetryUsersResponse answer{days, {}};
    for (const auto& id : ids) answer.users.push_back(adminTelemetryUser(id));
    return answer;
}

// The window is 7 here even when the request was for 30 days; the items are what the tests
// compare.
AdminUserTimelineResponse adminTimelineAnswer(const std::string& userID, std::vector<std::string> ids) {
    AdminUserTimelineResponse answer{userID, 7, {}};
    for (const auto& id : ids) answer.items.push_back(adminTimelineItem(id));
    return answer;
}

// Keeps order and duplicates, so a comparison also catches a wrong order or a row listed twice.
std::vector<std::string> adminUserIDs(const std::vector<AdminTelemetryUserRow>& users) {
    std::vector<std::string> ids;
    for (const auto& row : users) ids.push_back(row.user.id);
    return ids;
}

std::vector<std::string> adminItemIDs(const std::vector<AdminUserTimelineItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

std::vector<std::string> adminVersionIDs(const std::vector<CurriculumVersionRow>& versions) {
    std::vector<std::string> ids;
    for (const auto& version : versions) ids.push_back(version.id);
    return ids;
}

// A server error without an error code. Its message and its single detail are what the model is
// expected to show in the feedback message.
APIClientError adminServiceFailure(const std::string& message) {
    return APIClientError::api(500, std::nullopt, message, {"first detail"}, std::nullopt);
}

class AdminTabViewModelTest : public ::testing::Test {
protected:
    AdminTabViewModelTest() {
        // Each read moves the clock on by 1000, starting at 1000, so a recorded time also tells
        // which read it came from: a second read would give 2000.
        model = std::make_unique<AdminTabViewModel>(service, picker, [this] {
            ++clockReads;
            return Date{1000.0 * clockReads};
        });
        model->reportToast = [this](UXToastModel toast) { toasts.push_back(std::move(toast)); };
    }

    const AdminTabViewModel::State& state() const { return model->state(); }
    AdminCall last(const std::string& operation) const { return service.last(operation); }

    // A refresh whose users answer is `ids` and whose timeline answer (of the first user) is empty.
    void loadUsers(std::vector<std::string> ids) {
        // The order is fixed: answering the users call makes the model ask for the timeline, so
        // last("userTimeline") is looked up only afterwards. With no users there is no timeline
        // call to answer.
        model->refreshCore(AdminCategory::users);
        AdminServiceDouble::answer(last("userUsage"), adminUsersAnswer(ids));
        if (!ids.empty()) AdminServiceDouble::answer(last("userTimeline"), adminTimelineAnswer(ids.front(), {}));
    }

    // The model is declared after everything it refers to, so it is destroyed first, while the
    // service, the picker and the members its callbacks write to still exist.
    AdminServiceDouble service;
    InertFileSystemLocationPicker picker;
    int clockReads = 0;
    std::vector<UXToastModel> toasts;
    std::unique_ptr<AdminTabViewModel> model;
};

TEST_F(AdminTabViewModelTest, TheFirstRefreshAsksForSevenDaysThenTheFirstUsersTimelineOfFifty) {
    model->refreshCore(AdminCategory::users);
    EXPECT_TRUE(state().isRefreshingCore);
    EXPECT_EQ(last("userUsage")->arguments, (std::vector<std::string>{"7"}));
    AdminServiceDouble::answer(last("userUsage"), adminUsersAnswer({"a", "b"}));
    EXPECT_EQ(state().selectedUserID, "a");
    EXPECT_EQ(last("userTimeline")->arguments, (std::vector<std::string>{"a", "7", "50"}));
    EXPECT_TRUE(state().isRefreshingCore) << "the refresh waits for the timeline";
    AdminServiceDouble::answer(last("userTimeline"), adminTimelineAnswer("a", {"e1", "e2"}));
    EXPECT_EQ(adminItemIDs(state().userTimeline), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_FALSE(state().isRefreshingCore);
    // The first clock reading is 1000, so the refresh read the clock once and not also when it
    // started.
    EXPECT_EQ(state().lastCoreRefreshAt, Date{1000.0});
}

// Two refreshes overlap and only the later may fill the state. The older answer comes either
// before the newer one, when the list must stay empty, or after the whole newer refresh, when it
// must not replace "new".
TEST_F(AdminTabViewModelTest, AnOvertakenUsersAnswerIsDroppedInEitherFinishingOrder) {
    for (const bool olderLast : {true, false}) {
        SCOPED_TRACE(olderLast ? "older answer last" : "older answer first");
        // Each order gets its own service and model, so calls[0] and calls[1] are this round's two
        // requests.
        AdminServiceDouble fresh;
        AdminTabViewModel vm(fresh, picker, [this] { return Date{1000.0 * ++clockReads}; });
        // The count is shared with the fixture and would carry over from the first round, so it
        // starts again for the check that exactly one read took place.
        clockReads = 0;
        vm.refreshCore(AdminCategory::users);
        vm.refreshCore(AdminCategory::users);
        const auto calls = fresh.callsOf("userUsage");
        if (!olderLast) AdminServiceDouble::answer(calls[0], adminUsersAnswer({"old"}));
        EXPECT_TRUE(vm.state().telemetryUsers.empty());
        AdminServiceDouble::answer(calls[1], adminUsersAnswer({"new"}));
        // The users have arrived but their timeline has not, so the newer refresh is still under
        // way, whether or not the older one has finished.
        EXPECT_TRUE(vm.state().isRefreshingCore);
        AdminServiceDouble::answer(fresh.last("userTimeline"), adminTimelineAnswer("new", {"t"}));
        if (olderLast) AdminServiceDouble::answer(calls[0], adminUsersAnswer({"old"}));
        EXPECT_EQ(adminUserIDs(vm.state().telemetryUsers), (std::vector<std::string>{"new"}));
        EXPECT_FALSE(vm.state().isRefreshingCore);
        EXPECT_EQ(clockReads, 1) << "the last refresh time is set once";
        // A dropped users answer must not go on to ask for a timeline; a request for "old" would
        // make this 2.
        EXPECT_EQ(fresh.count("userTimeline"), 1u);
    }
}

TEST_F(AdminTabViewModelTest, AWindowChangeEmptiesTheTimelineAndDropsTheOldAnswer) {
    model->refreshCore(AdminCategory::users);
    AdminServiceDouble::answer(last("userUsage"), adminUsersAnswer({"a"}));
    // Kept now, because last() will return the later timeline call once the thirty-day reload has
    // made one.
    const AdminCall sevenDays = last("userTimeline");
    const int64_t before = state().timelineRequest;

    model->setTelemetryWindow(AdminTelemetryWindow::sevenDays);
    EXPECT_EQ(state().timelineRequest, before) << "the same window changes nothing";

    model->chooseTelemetryWindow(AdminTelemetryWindow::thirtyDays);
    EXPECT_EQ(state().timelineRequest, before + 1);
    EXPECT_EQ(last("userUsage")->arguments, (std::vector<std::string>{"30"})) << "a new window reloads the users";
    // This answers the seven-day request after the window has moved on. The request number has
    // already gone up by one, and the late items must not appear under the new window.
    AdminServiceDouble::answer(sevenDays, adminTimelineAnswer("a", {"stale"}));
    EXPECT_TRUE(state().userTimeline.empty());
    AdminServiceDouble::answer(last("userUsage"), adminUsersAnswer({"a"}, 30));
    EXPECT_EQ(last("userTimeline")->arguments, (std::vector<std::string>{"a", "30", "50"}));
    AdminServiceDouble::answer(last("userTimeline"), adminTimelineAnswer("a", {"fresh"}));
    EXPECT_EQ(adminItemIDs(state().userTimeline), (std::vector<std::string>{"fresh"}));
    EXPECT_EQ(service.count("feedbackList"), 0u) << "a window change reloads only the users";
}

// A refresh keeps a selected user who is still listed, otherwise takes the first user, or clears
// the selection if the list is empty. The old timeline stays on show only while it still belongs
// to the selected user.
TEST_F(AdminTabViewModelTest, TheSelectionIsKeptMovedToTheFirstUserOrCleared) {
    const struct {
        const char* name;
        std::vector<std::string> answer;
        std::optional<std::string> selection;
        bool timelineKept;
    } cases[] = {
        {"still listed", {"x", "b"}, "b", true},
        {"gone", {"x", "y"}, "x", false},
        {"nobody", {}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadUsers({"a", "b"});
        model->selectUser("b");
        // One item is loaded for "b", so after the users answer a size of 1 means the timeline was
        // kept and 0 that it was emptied.
        AdminServiceDouble::answer(last("userTimeline"), adminTimelineAnswer("b", {"e"}));
        // Counted before the refresh, because earlier rounds have made timeline calls of their own
        // and only an increase would mean a new request.
        const size_t timelineRequests = service.count("userTimeline");

        model->refreshCore(AdminCategory::users);
        AdminServiceDouble::answer(last("userUsage"), adminUsersAnswer(c.answer));
        EXPECT_EQ(state().selectedUserID, c.selection);
        EXPECT_EQ(state().userTimeline.size(), c.timelineKept ? 1u : 0u);
        if (c.selection) {
            AdminServiceDouble::answer(last("userTimeline"), adminTimelineAnswer(*c.selection, {}));
        } else {
            EXPECT_EQ(service.count("userTimeline"), timelineRequests) << "no user, no request";
        }
        // This holds for the empty list too: with no timeline to wait for, the users answer alone
        // ends the refresh and sets its time.
        EXPECT_FALSE(state().isRefreshingCore);
        EXPECT_TRUE(state().lastCoreRefreshAt.has_value());
    }
}

TEST_F(AdminTabViewModelTest, SelectingAnotherUserDropsTheEarlierTimelineEvenWhenItArrivesLast) {
    loadUsers({"a", "b"});
    model->selectUser("a");
    // Held on to because last() gives the newest call, which is the one for "b" after the next
    // selection.
    const AdminCall forA = last("userTimeline");
    model->selectUser("b");
    AdminServiceDouble::answer(last("userTimeline"), adminTimelineAnswer("b", {"b1"}));
    AdminServiceDouble::answer(forA, adminTimelineAnswer("a", {"a1"}));
    EXPECT_EQ(adminItemIDs(state().userTimeline), (std::vector<std::string>{"b1"}));

    model->selectUser("b");
    EXPECT_TRUE(state().userTimeline.empty()) << "the same user reloads";
    // A timeline asked for by selecting a user reports under its own title; the same failure
    // within a refresh is reported as "Admin refresh failed".
    AdminServiceDouble::fail(last("userTimeline"), adminServiceFailure("Timeline down."));
    ASSERT_TRUE(model->feedbackModel(AdminCategory::users));
    EXPECT_EQ(model->feedbackModel(AdminCategory::users)->title, "Timeline load failed");
}

TEST_F(AdminTabViewModelTest, ATimelineFailureDuringARefreshIsAnAdminRefreshFailureAndKeepsTheUsers) {
    model->refreshCore(AdminCategory::users);
    AdminServiceDouble::answer(last("userUsage"), adminUsersAnswer({"a"}));
    AdminServiceDouble::fail(last("userTimeline"), adminServiceFailure("Timeline down."));
    const auto message = model->feedbackModel(AdminCategory::users);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Admin refresh failed");
    EXPECT_EQ(message->message, "Timeline down.");
    EXPECT_EQ(message->details, (std::vector<std::string>{"first detail"}));
    EXPECT_EQ(adminUserIDs(state().telemetryUsers), (std::vector<std::string>{"a"}));
    // The time is set only when the whole refresh succeeds, so the users that did arrive do not
    // count as one.
    EXPECT_EQ(state().lastCoreRefreshAt, std::nullopt);
    EXPECT_FALSE(state().isRefreshingCore);
}

// The toggles compare the exact text. The role "admin" becomes "user" and any other tested value,
// "Admin" and "owner" included, becomes "admin"; the status "active" becomes "disabled" and the
// other tested values become "active". The field that is not changed is sent as absent, recorded
// as "-".
TEST_F(AdminTabViewModelTest, RoleAndStatusChangesSendExactlyTheToggledValueThenReloadTheUsers) {
    const struct {
        std::string role;
        std::string status;
        bool changesRole;
        std::vector<std::string> sent;
    } cases[] = {
        {"admin", "active", true, {"u", "user", "-"}},
        {"Admin", "active", true, {"u", "admin", "-"}},
        {"owner", "active", true, {"u", "admin", "-"}},
        {"user", "active", false, {"u", "-", "disabled"}},
        {"user", "Active", false, {"u", "-", "active"}},
        {"user", "disabled", false, {"u", "-", "active"}},
    };
    loadUsers({"u"});
    const auto refreshedAt = state().lastCoreRefreshAt;
    for (const auto& c : cases) {
        const AdminTelemetryUserRow row = adminTelemetryUser("u", c.role, c.status);
        c.changesRole ? model->toggleRole(row) : model->toggleStatus(row);
        EXPECT_EQ(last("updateUser")->arguments, c.sent) << c.role << " " << c.status;
        EXPECT_FALSE(state().isRefreshingCore) << "no refresh flag for a change";
        // Three answers in this order finish one change: the update leads to a users reload, and
        // that to the timeline. Each later call exists only after the one before is answered.
        AdminServiceDouble::answer(last("updateUser"), AdminUserRow{row.user, 0, std::nullopt});
        AdminServiceDouble::answer(last("userUsage"), adminUsersAnswer({"u"}));
        AdminServiceDouble::answer(last("userTimeline"), adminTimelineAnswer("u", {}));
    }
    EXPECT_EQ(state().lastCoreRefreshAt, refreshedAt) << "a reload after a change is no refresh";
    EXPECT_TRUE(toasts.empty());

    model->toggleRole(adminTelemetryUser("u", "admin"));
    // The server refuses the change, and its own sentence must reach the administrator unaltered
    // under the title for user updates.
    AdminServiceDouble::fail(last("updateUser"), APIClientError::api(409, "last_administrator",
                                                                     "The last active administrator cannot be demoted or disabled.",
                                                                     {}, std::nullopt));
    const auto message = model->feedbackModel(AdminCategory::users);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "User update failed");
    EXPECT_EQ(message->message, "The last active administrator cannot be demoted or disabled.");
}

// The model holds one message together with its category, and feedbackModel returns it only for
// that category. A newer failure replaces the message wherever it belonged, while clearing or
// refreshing one category leaves another's message alone.
TEST_F(AdminTabViewModelTest, OneMessageSlotServesAllCategories) {
    model->refreshFeedback();
    AdminServiceDouble::fail(last("feedbackList"), adminServiceFailure("Queue down."));
    EXPECT_EQ(model->feedbackModel(AdminCategory::feedback)->title, "Feedback refresh failed");
    EXPECT_FALSE(model->feedbackModel(AdminCategory::users));

    model->refreshCore(AdminCategory::users);
    EXPECT_TRUE(model->feedbackModel(AdminCategory::feedback)) << "a users refresh clears only its own category";
    AdminServiceDouble::fail(last("userUsage"), adminServiceFailure("Users down."));
    EXPECT_FALSE(model->feedbackModel(AdminCategory::feedback)) << "the newer message replaces it";
    EXPECT_EQ(model->feedbackModel(AdminCategory::users)->message, "Users down.");

    // The message belongs to users, so clearing curriculum must not remove it.
    model->clearFeedback(AdminCategory::curriculum);
    EXPECT_TRUE(model->feedbackModel(AdminCategory::users));
    model->selectCategory(AdminCategory::feedback);
    EXPECT_FALSE(model->feedbackModel(AdminCategory::users)) << "leaving a category drops its message";
    EXPECT_TRUE(toasts.empty()) << "failures never toast";
}

TEST_F(AdminTabViewModelTest, DeletingFeedbackRemovesEveryEntryWithThatIDAndToastsOnce) {
    model->refreshFeedback();
    // "f1" is listed twice, so one deletion has to take the list from three entries to one.
    FeedbackSubmissionListResponse queue{{adminFeedbackSubmission("f1"), adminFeedbackSubmission("f2"), adminFeedbackSubmission("f1")}};
    AdminServiceDouble::answer(last("feedbackList"), queue);
    model->refreshCore(AdminCategory::users);
    // Puts a users message in the single slot first, so the check after the deletion can tell
    // whether success in the feedback category wiped it.
    AdminServiceDouble::fail(last("userUsage"), adminServiceFailure("Users down."));

    model->askToDeleteFeedback("f1");
    model->dismissConfirmation();
    EXPECT_EQ(service.count("deleteFeedback"), 0u) << "closing the dialog deletes nothing";
    model->askToDeleteFeedback("f1");
    EXPECT_EQ(model->confirmation().toMap().value("title").toString(), "Delete Feedback?");
    // Confirming closes the dialog and sends the request at once, before any answer; the entries
    // go only when the service has answered.
    model->confirm();
    EXPECT_FALSE(model->confirmation().isValid());
    EXPECT_EQ(last("deleteFeedback")->arguments, (std::vector<std::string>{"f1"}));
    AdminServiceDouble::answer(last("deleteFeedback"));
    ASSERT_EQ(state().feedbackSubmissions.size(), 1u);
    EXPECT_EQ(state().feedbackSubmissions[0].id, "f2");
    EXPECT_TRUE(model->feedbackModel(AdminCategory::users)) << "another category's message stays";
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].tone, UXFeedbackTone::success);
    EXPECT_EQ(toasts[0].title, "Feedback deleted");
    EXPECT_EQ(toasts[0].message, "The feedback entry was removed.");
    EXPECT_EQ(toasts[0].duration, 3.0);
}

// The pending upload is the latest one. It outlasts the publishing of a different version and is
// cleared when its own version is published. A publish reloads the version list, while an upload
// or a deletion changes the list in place.
TEST_F(AdminTabViewModelTest, UploadsPublishingAndDeletionKeepThePendingUploadTrue) {
    model->selectCategory(AdminCategory::curriculum);
    AdminServiceDouble::answer(last("curriculumVersions"),
                               CurriculumVersionListResponse{{adminCurriculumVersion("live", "published")}});

    // The two uploads differ in their version and in their diff, so the equality check below shows
    // that the second replaced the first entirely.
    const CurriculumUploadResponse first{adminCurriculumVersion("d1", "uploaded"), {false, {}, {}, {}, 1, false}};
    const CurriculumUploadResponse second{adminCurriculumVersion("d2", "uploaded"), {}};
    model->uploadCurriculum("{bundle 1}");
    AdminServiceDouble::answer(last("createCurriculumVersion"), first);
    model->uploadCurriculum("{bundle 2}");
    EXPECT_EQ(last("createCurriculumVersion")->arguments, (std::vector<std::string>{"{bundle 2}"}));
    AdminServiceDouble::answer(last("createCurriculumVersion"), second);
    EXPECT_EQ(state().pendingCurriculumUpload, second);
    // Each uploaded version goes to the front of the list, so the newest comes first and the
    // version loaded from the service last.
    EXPECT_EQ(adminVersionIDs(state().curriculumVersions), (std::vector<std::string>{"d2", "d1", "live"}));
    EXPECT_EQ(toasts.back().title, "Curriculum uploaded");

    model->publishCurriculumVersion(adminCurriculumVersion("d1", "uploaded"));
    AdminServiceDouble::answer(last("publishCurriculumVersion"), adminCurriculumVersion("d1", "published"));
    EXPECT_EQ(state().pendingCurriculumUpload, second) << "publishing another version keeps the upload";
    EXPECT_TRUE(state().isRefreshingCurriculum) << "a publish reloads the versions";
    AdminServiceDouble::answer(last("curriculumVersions"),
                               CurriculumVersionListResponse{{adminCurriculumVersion("d2", "uploaded"),
                                                              adminCurriculumVersion("d1", "published")}});

    model->publishCurriculumVersion(adminCurriculumVersion("d2", "uploaded"));
    AdminServiceDouble::answer(last("publishCurriculumVersion"), adminCurriculumVersion("d2", "published"));
    EXPECT_EQ(state().pendingCurriculumUpload, std::nullopt);
    EXPECT_EQ(toasts.back().title, "Curriculum published");
    // Three loads: one on entering the category and one after each of the two publishes.
    EXPECT_EQ(service.count("curriculumVersions"), 3u);
    // "x" appears twice with different statuses, so the deletion below must match on the id alone
    // to leave only "d2".
    AdminServiceDouble::answer(last("curriculumVersions"),
                               CurriculumVersionListResponse{{adminCurriculumVersion("d2", "published"),
                                                              adminCurriculumVersion("x", "archived"),
                                                              adminCurriculumVersion("x", "uploaded")}});

    model->deleteCurriculumVersion(adminCurriculumVersion("x", "archived"));
    AdminServiceDouble::answer(last("deleteCurriculumVersion"));
    EXPECT_EQ(adminVersionIDs(state().curriculumVersions), (std::vector<std::string>{"d2"})) << "every row of that id";
    EXPECT_EQ(toasts.back().title, "Version deleted");
    EXPECT_EQ(service.count("curriculumVersions"), 3u) << "a deletion does not reload";

    model->deleteCurriculumVersion(adminCurriculumVersion("d2", "published"));
    // The row must stay when the service refuses, which shows that rows are removed on the answer
    // and not when the request is sent.
    AdminServiceDouble::fail(last("deleteCurriculumVersion"), adminServiceFailure("The published curriculum version cannot be deleted."));
    EXPECT_EQ(adminVersionIDs(state().curriculumVersions), (std::vector<std::string>{"d2"}));
    EXPECT_EQ(model->feedbackModel(AdminCategory::curriculum)->title, "Version deletion failed");
}

// The diff is shown on the version's row only through the pending upload, so deleting that version
// has to clear the pending upload as well as the row.
TEST_F(AdminTabViewModelTest, ADraftDeletedAfterUploadTakesItsDiffWithIt) {
    model->uploadCurriculum("{}");
    AdminServiceDouble::answer(last("createCurriculumVersion"),
                               CurriculumUploadResponse{adminCurriculumVersion("d1", "uploaded"), {true, {}, {}, {}, 0, false}});
    EXPECT_FALSE(model->curriculumPane().value("versions").toList().at(0).toMap().value("diff").isNull());
    model->deleteCurriculumVersion(adminCurriculumVersion("d1", "uploaded"));
    AdminServiceDouble::answer(last("deleteCurriculumVersion"));
    EXPECT_EQ(state().pendingCurriculumUpload, std::nullopt);
    EXPECT_TRUE(state().curriculumVersions.empty());
}

TEST_F(AdminTabViewModelTest, AFolderNeedsItsSourceFileOnlyWhileAVersionIsLive) {
    QTemporaryDir temporary;
    const std::filesystem::path folder = temporary.path().toStdString();
    // Writes two of the bundle's three files and leaves out curriculum-source.json, which is
    // required only when the loaded list has a published version.
    writeFileAtomically(folder / "curriculum.v1.json", "{}");
    writeFileAtomically(folder / "curriculum_copy.en.v1.json", "{}");

    EXPECT_TRUE(model->loadCurriculumBundle(folder)) << "nothing loaded: nothing live";
    model->refreshCurriculum();
    // Now a published version is known, so the same folder that was accepted a moment ago must be
    // refused.
    AdminServiceDouble::answer(last("curriculumVersions"),
                               CurriculumVersionListResponse{{adminCurriculumVersion("v", "published")}});
    EXPECT_FALSE(model->loadCurriculumBundle(folder));
    const auto message = model->feedbackModel(AdminCategory::curriculum);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Could not read curriculum bundle");
    EXPECT_EQ(message->message, "Invalid Academy curriculum: Missing curriculum-source.json. Export the current "
                                "curriculum, reapply your edits, and keep all three files together.");
    // A refused folder must leave no dialog open that could still be confirmed.
    EXPECT_FALSE(model->confirmation().isValid());
}

// Loading happens on a change into curriculum, not on every selection: choosing it again while it
// is shown asks for nothing, but coming back from another category asks again, here even though
// the first request is still unanswered.
TEST_F(AdminTabViewModelTest, EnteringCurriculumLoadsItEveryTimeAndNoOtherCategoryLoadsAnything) {
    model->selectCategory(AdminCategory::curriculum);
    model->selectCategory(AdminCategory::curriculum);
    EXPECT_EQ(service.count("curriculumVersions"), 1u) << "the category already shown";
    model->selectCategory(AdminCategory::users);
    model->selectCategory(AdminCategory::feedback);
    model->selectCategory(AdminCategory::curriculum);
    EXPECT_EQ(service.count("curriculumVersions"), 2u);
    EXPECT_EQ(service.count("userUsage") + service.count("feedbackList"), 0u);
}

// The model is destroyed while two of its requests are suspended. The service and the calls live
// on in the fixture and the test, so both can still be resumed, one with a value and one with an
// error, and neither may touch the model.
TEST_F(AdminTabViewModelTest, AnAnswerArrivingAfterTheTabIsGoneIsDropped) {
    model->refreshCore(AdminCategory::users);
    model->refreshFeedback();
    const AdminCall users = last("userUsage");
    const AdminCall queue = last("feedbackList");
    model.reset();
    AdminServiceDouble::answer(users, adminUsersAnswer({"a"}));
    AdminServiceDouble::fail(queue, adminServiceFailure("late"));
    // A living model would ask for the timeline of "a" after this users answer, so a count of zero
    // shows that the late answer was dropped.
    EXPECT_EQ(service.count("userTimeline"), 0u);
}

} // namespace
} // namespace oxa::testing
