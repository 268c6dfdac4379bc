/*
 * Turns each admin call into a suspended coroutine that the test finishes by hand. An operation
 * records a Call through wait and awaits the Awaiter it gets back, which leaves the coroutine's
 * handle in that Call. The answer and fail functions then fill the shared Call and resume the
 * handle, so the code that awaited the operation runs on inside the test's own statement, with no
 * event loop. A call has to be made before it can be looked up, and is to be answered or failed
 * once, because its handle stands for a single suspension.
 */
#pragma once

// An admin service whose every call waits until the test answers it, in any order: each call is
// recorded with its arguments and resumes when the test gives its answer or its error.

#include "application/admin/AdminServing.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

class AdminServiceDouble final : public AdminServing {
public:
    struct Call {
        std::string operation;
        std::vector<std::string> arguments;
        std::coroutine_handle<> waiter;
        // Holds a Slot of the operation's result type with the type erased, so that calls with
        // different results fit in one list.
        std::shared_ptr<void> slot; // the answer, once given
        std::exception_ptr error;
        bool answered = false;
    };

    std::vector<std::shared_ptr<Call>> calls;

    // The calls of one operation, in the order they were made.
    std::vector<std::shared_ptr<Call>> callsOf(const std::string& operation) const {
        std::vector<std::shared_ptr<Call>> found;
        for (const auto& call : calls)
            if (call->operation == operation) found.push_back(call);
        return found;
    }
    // Needs at least one recorded call of that operation, since back() on an empty vector is
    // undefined.
    std::shared_ptr<Call> last(const std::string& operation) const { return callsOf(operation).back(); }
    size_t count(const std::string& operation) const { return callsOf(operation).size(); }

    // T is deduced from the argument and the cast back from void is unchecked, so the value must
    // have exactly the operation's response type: a string literal would not do for
    // curriculumVersion, which waits for a std::string.
    template <class T>
    static void answer(const std::shared_ptr<Call>& call, T value) {
        call->answered = true;
        *std::static_pointer_cast<Slot<T>>(call->slot)->value = std::move(value);
        call->waiter.resume();
    }
    // Fits only the operations that pass a preset to wait, the two deletions; the others would
    // read an empty optional on resuming.
    static void answer(const std::shared_ptr<Call>& call) {
        call->answered = true;
        call->waiter.resume();
    }
    template <class Error>
    static void fail(const std::shared_ptr<Call>& call, Error error) {
        call->answered = true;
        // The exception keeps the static type Error, so a handler for APIClientError catches it
        // when await_resume throws it again inside the operation.
        call->error = std::make_exception_ptr(std::move(error));
        call->waiter.resume();
    }

    QCoro::Task<AdminTelemetryUsersResponse> userUsage(int64_t days) override {
        auto pending = wait<AdminTelemetryUsersResponse>("userUsage", {std::to_string(days)});
        co_return co_await pending;
    }
    QCoro::Task<AdminUserTimelineResponse> userTimeline(std::string userID, int64_t days, int64_t limit) override {
        auto pending = wait<AdminUserTimelineResponse>("userTimeline",
                                                           {userID, std::to_string(days), std::to_string(limit)});
        co_return co_await pending;
    }
    QCoro::Task<AdminUserRow> updateUser(std::string userID, std::optional<std::string> role,
                                         std::optional<std::string> status) override {
        // An absent value is recorded as "-", so a role change to "user" for "u" reads {"u",
        // "user", "-"} and shows that no status was sent.
        auto pending = wait<AdminUserRow>("updateUser", {userID, role.value_or("-"), status.value_or("-")});
        co_return co_await pending;
    }
    QCoro::Task<FeedbackSubmissionListResponse> feedbackList() override {
        auto pending = wait<FeedbackSubmissionListResponse>("feedbackList", {});
        co_return co_await pending;
    }
    QCoro::Task<void> deleteFeedback(std::string feedbackID) override {
        // The result type is bool because the Awaiter keeps an optional of T, which cannot hold
        // void; the preset true is what a plain answer yields, and it is discarded.
        auto pending = wait<bool>("deleteFeedback", {feedbackID}, true);
        co_await pending;
    }
    QCoro::Task<CurriculumVersionListResponse> curriculumVersions() override {
        auto pending = wait<CurriculumVersionListResponse>("curriculumVersions", {});
        co_return co_await pending;
    }
    QCoro::Task<CurriculumUploadResponse> createCurriculumVersion(std::string body) override {
        auto pending = wait<CurriculumUploadResponse>("createCurriculumVersion", {body});
        co_return co_await pending;
    }
    QCoro::Task<CurriculumVersionRow> publishCurriculumVersion(std::string versionID) override {
        auto pending = wait<CurriculumVersionRow>("publishCurriculumVersion", {versionID});
        co_return co_await pending;
    }
    QCoro::Task<void> deleteCurriculumVersion(std::string versionID) override {
        auto pending = wait<bool>("deleteCurriculumVersion", {versionID}, true);
        co_await pending;
    }
    QCoro::Task<std::string> curriculumVersion(std::string versionID) override {
        auto pending = wait<std::string>("curriculumVersion", {versionID});
        co_return co_await pending;
    }

private:
    template <class T>
    struct Slot {
        // The optional has its own shared pointer, so the Awaiter can read what answer writes
        // without knowing about the Call's erased slot.
        std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
    };

    template <class T>
    struct Awaiter {
        std::shared_ptr<Call> call;
        std::shared_ptr<std::optional<T>> value;
        std::optional<T> preset;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { call->waiter = waiter; }
        T await_resume() {
            // The error comes first, then the preset if no value was given, then the value, which
            // is moved out and so can be taken only once.
            if (call->error) std::rethrow_exception(call->error);
            if (!*value && preset) return *preset;
            return std::move(**value);
        }
    };

    template <class T>
    Awaiter<T> wait(std::string operation, std::vector<std::string> arguments, std::optional<T> preset = std::nullopt) {
        auto call = std::make_shared<Call>();
        call->operation = std::move(operation);
        call->arguments = std::move(arguments);
        auto slot = std::make_shared<Slot<T>>();
        call->slot = slot;
        // Recorded before the operation suspends, so the test finds the call as soon as the code
        // under test has made it.
        calls.push_back(call);
        return Awaiter<T>{call, slot->value, preset};
    }
};

} // namespace oxa::testing
