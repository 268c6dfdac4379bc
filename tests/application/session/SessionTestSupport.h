/*
 * Runs session coroutines to their end from ordinary test code and stands in for the lifecycle's
 * ports with in-memory fakes that log their calls. A started task shares its outcome with the
 * test, settling turns the event loop so that queued resumptions run, and run joins the two into
 * one blocking call. A closed gate holds a fake in the middle of a call: start, settle, look at
 * the waiting state, open the gate, settle again. The fixture ties the fakes to one lifecycle,
 * whose clock the test sets and whose notifications become lines of text.
 */
#pragma once

// Fakes of the session's ports and a way to drive its coroutines from a test: start them,
// let the event loop turn, and look at what they gave.

#include "application/session/SessionLifecycle.h"
#include "application/session/SessionTask.h"
#include "domain/account/SessionFailure.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

inline void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // Qt keeps a reference to argc and the argv pointer for as long as the application exists, so
    // both are static rather than locals of this call.
    static int argc = 1;
    static char name[] = "oxa_application_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// Lets every queued resumption run.
inline void settle() {
    ensureApplication();
    // One resumption can queue the next, so a chain of awaits may need several turns; twenty is
    // the bound. A turn with nothing pending returns at once, so a timer that is not yet due is
    // not waited for.
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A coroutine started by a test, and what it gave.
template <class T>
struct Started {
    // Empty while the coroutine waits and also after it threw, so look at done and error before
    // reading it.
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

// An optional of void cannot be formed, so a task without a result gets its own form without a
// value.
template <>
struct Started<void> {
    std::exception_ptr error;
    bool done = false;
};

template <class T>
std::shared_ptr<Started<T>> start(QCoro::Task<T> task) {
    ensureApplication();
    auto started = std::make_shared<Started<T>>();
    // The lambda captures nothing: its parameters are moved into the coroutine's frame, while
    // captures would die with the temporary lambda at the end of this statement. QCoro tasks start
    // at once and run on when the returned Task is dropped, so the shared outcome is what the test
    // holds on to.
    [](QCoro::Task<T> running, std::shared_ptr<Started<T>> into) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(running);
            else
                into->value.emplace(co_await std::move(running));
        } catch (...) {
            // Nobody awaits this wrapper, so an exception has to be kept here for run or the test
            // to see it.
            into->error = std::current_exception();
        }
        // Set last, on both paths, so done means that the value or the error is already in place.
        into->done = true;
    }(std::move(task), started);
    return started;
}

// Starts, settles and gives the value, or rethrows the failure.
template <class T>
T run(QCoro::Task<T> task) {
    const auto started = start(std::move(task));
    settle();
    // A task held by a closed gate ends here; without the check the empty value below would be
    // dereferenced.
    if (!started->done) throw std::logic_error("the coroutine is still waiting");
    if (started->error) std::rethrow_exception(started->error);
    if constexpr (!std::is_void_v<T>) return std::move(*started->value);
}

// A failure of a service call that describes itself, as the service clients' errors do.
class FakeServiceError : public std::exception, public SessionFailureDescribing {
public:
    explicit FakeServiceError(SessionFailure failure) : failure_(std::move(failure)) {}
    static FakeServiceError status(int64_t code, std::string message = "Refused.",
                                   std::optional<std::string> errorCode = std::nullopt) {
        return FakeServiceError(SessionFailure::make(code, std::move(errorCode), std::move(message), "REQ-1", false,
                                                     SessionFailure::Kind::api));
    }
    // Has no status code, so the recording observer writes it as "fail -" followed by the origin.
    static FakeServiceError network() {
        return FakeServiceError(SessionFailure::make(std::nullopt, std::nullopt,
                                                     "Could not reach the OXAPoker service.", "REQ-2", true,
                                                     SessionFailure::Kind::network));
    }
    SessionFailure sessionFailure() const override { return failure_; }
    // The pointer leads into this error's own failure and is valid only while the error lives and
    // is unchanged.
    const char* what() const noexcept override { return failure_.message.c_str(); }

private:
    SessionFailure failure_;
};

inline SessionUser user(const std::string& id, std::optional<std::string> displayName = std::nullopt) {
    return SessionUser{id, id + "@example.com", std::move(displayName), std::nullopt, "user", "active", Date{0},
                       std::nullopt};
}

inline AuthSessionPayload payload(const std::string& userID, const std::string& accessToken,
                                  const std::string& refreshToken) {
    return AuthSessionPayload{accessToken, refreshToken, "Bearer", user(userID)};
}

// While closed, whoever awaits it waits.
class Gate {
public:
    QCoro::Task<void> pass() {
        // The waiting coroutine holds its own reference, so the task outlives a gate that is
        // destroyed meanwhile.
        const auto task = task_;
        co_await task;
    }
    // Nothing here closes a gate again; to block a second time, make a new one.
    void open() { task_->finish(); }

private:
    std::shared_ptr<SessionTask> task_ = std::make_shared<SessionTask>();
};

class FakeAuthenticator : public SessionAuthenticating {
public:
    using Answer = std::function<AuthSessionPayload()>;

    std::vector<std::string> refreshCalls;
    std::vector<std::string> logoutCalls;
    std::deque<Answer> answers; // one per refresh, in order
    std::shared_ptr<Gate> gate; // while set, refreshes wait for it

    void answer(AuthSessionPayload payload) {
        // Answers are functions so that successes and failures can share one queue and keep their
        // order.
        answers.push_back([payload] { return payload; });
    }
    template <class Error>
    void fail(Error error) {
        // The error is captured by its concrete type, so the code under test can catch it as that
        // type.
        answers.push_back([error]() -> AuthSessionPayload { throw error; });
    }

    QCoro::Task<AuthSessionPayload> refresh(std::string refreshToken) override {
        // Logged before the wait, so a test can see that a refresh is in flight while the gate is
        // closed.
        refreshCalls.push_back(refreshToken);
        if (const auto waiting = gate) co_await waiting->pass();
        // Looked at only after the gate opens, so answers may be added while the refresh waits.
        // With none left, the service counts as unreachable.
        if (answers.empty()) throw FakeServiceError::network();
        const Answer next = answers.front();
        // Removed before it is called, so an answer that throws is used up too: after one failure
        // and one payload are queued, the first refresh throws and the second succeeds.
        answers.pop_front();
        co_return next();
    }
    QCoro::Task<void> logout(std::string refreshToken) override {
        logoutCalls.push_back(refreshToken);
        co_return;
    }
};

class FakeRefreshTokenStore : public SessionRefreshTokenStoring {
public:
    std::optional<std::string> stored;
    std::vector<std::string> saves;
    int clears = 0;
    bool keeps = true; // false: like a keyring that does not answer
    std::shared_ptr<Gate> readGate;

    QCoro::Task<std::optional<std::string>> refreshToken() override {
        // The token is read after the wait, so the caller gets what is stored when the gate opens,
        // not when it asked.
        if (const auto waiting = readGate) co_await waiting->pass();
        co_return std::optional<std::string>(stored); // a copy: co_return moves from lvalues
    }
    QCoro::Task<bool> saveRefreshToken(std::string token) override {
        // Refused saves are logged as well; compare with stored to learn what was kept.
        saves.push_back(token);
        // A refusal leaves the earlier token in place: with "R1" stored, saving "" gives false and
        // "R1" remains.
        if (!keeps || token.empty()) co_return false;
        stored = token;
        co_return true;
    }
    QCoro::Task<void> clearRefreshToken() override {
        ++clears;
        stored.reset();
        co_return;
    }
};

class FakeSnapshotCache : public SessionSnapshotCaching {
public:
    std::optional<SessionSnapshot> snapshot;
    int saves = 0;
    int clears = 0;

    std::optional<SessionSnapshot> load() const override { return snapshot; }
    void save(const SessionSnapshot& value) override {
        ++saves;
        snapshot = value;
    }
    void clear() override {
        ++clears;
        snapshot.reset();
    }
};

// Writes each notification as one line: "update", "authenticate restore tracked",
// "fail 401 background", "end expired u1", "not kept".
class RecordingObserver : public SessionLifecycleObserving {
public:
    std::vector<std::string> events;
    std::vector<std::optional<SessionErrorReport>> reports;

    void lifecycleDidUpdate(const SessionLifecycle&) override { events.push_back("update"); }
    void lifecycleDidAuthenticate(const SessionLifecycle&, const SessionUser& user, SessionAuthenticationOrigin origin,
                                  bool shouldTrack) override {
        // The line ends with the user's id, as in "authenticate restore tracked u1".
        events.push_back("authenticate " + std::string(rawValue(origin)) + (shouldTrack ? " tracked" : " quiet") +
                         " " + user.id);
    }
    void lifecycleDidFail(const SessionLifecycle&, const std::exception&, const SessionFailure& failure,
                          SessionRefreshOrigin origin, const std::optional<SessionErrorReport>& report) override {
        events.push_back("fail " + (failure.statusCode ? std::to_string(*failure.statusCode) : std::string("-")) +
                         (origin == SessionRefreshOrigin::restore ? " restore" : " background"));
        // Pushed even when there is no report, so the entries match the "fail" lines one to one.
        reports.push_back(report);
    }
    void lifecycleDidEnd(const SessionLifecycle&, const SessionEndReason& reason,
                         const std::optional<std::string>& userID) override {
        const char* name = std::holds_alternative<SessionEndReason::Locked>(reason.value)      ? "locked"
                           : std::holds_alternative<SessionEndReason::Expired>(reason.value) ? "expired"
                                                                                             : "signedOut";
        // An end without a user shows "-", as in "end locked -".
        events.push_back(std::string("end ") + name + " " + userID.value_or("-"));
    }
    void lifecycleCouldNotKeepSession(const SessionLifecycle&) override { events.push_back("not kept"); }
};

// A lifecycle over fresh fakes, with the clock at `now`.
struct LifecycleFixture {
    std::shared_ptr<FakeRefreshTokenStore> tokens = std::make_shared<FakeRefreshTokenStore>();
    std::shared_ptr<FakeSnapshotCache> snapshots = std::make_shared<FakeSnapshotCache>();
    std::shared_ptr<FakeAuthenticator> authenticator = std::make_shared<FakeAuthenticator>();
    RecordingObserver observer;
    Date now{1000};
    // Members are initialised in declaration order, so the fakes and the clock must stay above
    // this one. The lambda reads now at each call: assigning to it moves the lifecycle's clock.
    std::shared_ptr<SessionLifecycle> lifecycle = SessionLifecycle::make(tokens, snapshots, [this] { return now; });

    LifecycleFixture() {
        ensureApplication();
        lifecycle->setAuthenticator(authenticator);
        lifecycle->setObserver(&observer);
    }
    // The lifecycle is shared and may outlive the fixture, for instance in a waiting coroutine, so
    // it must let go of the observer's raw address.
    ~LifecycleFixture() { lifecycle->setObserver(nullptr); }

    // Signs `userID` in and forgets what that told the observer and the stores.
    void signIn(const std::string& userID, const std::string& accessToken = "A1",
                const std::string& refreshToken = "R1") {
        // Throws if signing in fails or is still waiting after settling. The clear counts and the
        // observer's reports are not reset below.
        run(lifecycle->authenticate(payload(userID, accessToken, refreshToken), SessionAuthenticationOrigin::signIn));
        observer.events.clear();
        tokens->saves.clear();
        snapshots->saves = 0;
    }
};

} // namespace oxa::testing
