/*
 * Checks how access tokens are handed out, refreshed and retried around a signed-in session.
 * LifecycleFixture supplies the lifecycle with a fake authenticator whose refresh answers are
 * queued before the call and whose refresh calls are recorded. A Gate holds an asynchronous answer
 * back, start launches a task without waiting for it, settle lets pending work proceed, and run
 * waits for a result. The usual order is therefore sign in, queue answers, start, settle, open the
 * gate, settle again, then check. A SessionOwner ties a request to one particular session, and
 * requests from an earlier one get no token.
 */
#include "SessionTestSupport.h"

#include "application/coach/contract/OxaChannelError.h"
#include "application/session/SessionAccessTokenProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

using namespace oxa::testing;

// The caller's own error for a call without a usable session.
class NotSignedInError : public std::runtime_error {
public:
    NotSignedInError() : std::runtime_error("missing_access_token") {}
};

// withAuthorization is given this function rather than an error, so the caller decides which
// exception means that there is no usable session.
std::exception_ptr notSignedIn() { return std::make_exception_ptr(NotSignedInError()); }

// An operation that records the tokens it ran with and answers from a script, in order; an
// empty answer succeeds with "ok".
struct ScriptedOperation {
    // Tokens in the order the operation received them; the length is also the number of attempts.
    std::vector<std::string> tokens;
    // A null entry, like an exhausted queue, means success.
    std::deque<std::exception_ptr> failures;

    std::function<QCoro::Task<std::string>(std::string)> operation() {
        // The lambda holds a bare pointer to this object, so the ScriptedOperation must outlive
        // every task started from it.
        return [this](std::string token) -> QCoro::Task<std::string> {
            // Recorded before the scripted failure is thrown, so failed attempts are counted as
            // well.
            tokens.push_back(token);
            std::exception_ptr failure;
            if (!failures.empty()) {
                failure = failures.front();
                failures.pop_front();
            }
            // The check matters because rethrowing a null exception_ptr is undefined behaviour.
            if (failure) std::rethrow_exception(failure);
            co_return "ok with " + token;
        };
    }
};

// Uses a before-retry hook that does nothing; tests that care about the hook call
// withAuthorization themselves.
QCoro::Task<std::string> authorised(LifecycleFixture& f, ScriptedOperation& op, bool retry,
                                    std::optional<SessionOwner> owner = std::nullopt) {
    return f.lifecycle->withAuthorization<std::string>(owner, retry, notSignedIn, [] {}, op.operation());
}

TEST(SessionAccessToken, AHeldTokenIsGivenAtOnceAndAMissingOneIsRefreshedOnceForAllCallers) {
    LifecycleFixture f;
    f.signIn("u1", "A1", "R1");
    const SessionOwner owner = *f.lifecycle->currentOwner();
    EXPECT_EQ(run(f.lifecycle->accessToken(owner)), "A1");
    EXPECT_TRUE(f.authenticator->refreshCalls.empty());

    // Opened from the cache: no access token yet.
    LifecycleFixture g;
    // A stored refresh token and a cached snapshot are enough for bootstrap to restore the user,
    // but they provide no access token, so the first request has to refresh.
    g.tokens->stored = "R1";
    g.snapshots->snapshot = SessionSnapshot{user("u1"), Date{5}};
    ASSERT_TRUE(run(g.lifecycle->bootstrap()));
    // With the gate closed the refresh stays in flight, which gives all ten callers time to arrive
    // while it is pending.
    g.authenticator->gate = std::make_shared<Gate>();
    g.authenticator->answer(payload("u1", "A2", "R2"));
    const SessionOwner restored = *g.lifecycle->currentOwner();

    std::vector<std::shared_ptr<Started<std::optional<std::string>>>> callers;
    for (int i = 0; i < 10; ++i) callers.push_back(start(g.lifecycle->accessToken(restored)));
    // Lets the callers reach the wait before the gate opens. Opening it first could let an early
    // caller finish and hide whether the others shared its refresh.
    settle();
    g.authenticator->gate->open();
    settle();
    EXPECT_EQ(g.authenticator->refreshCalls, (std::vector<std::string>{"R1"}));
    for (const auto& caller : callers) {
        ASSERT_TRUE(caller->done);
        // The outer optional says that the task delivered a value, the inner one whether that
        // value is a token.
        EXPECT_EQ(caller->value, std::optional<std::optional<std::string>>("A2"));
    }
}

// An owner stands for one session, not one user. After the final sign-in u1 is signed in again,
// yet the owner taken from the first u1 session still gets nothing, and neither does the one ended
// by signing out.
TEST(SessionAccessToken, AStaleOwnerGetsNothingWithoutARefresh) {
    LifecycleFixture f;
    f.signIn("u1", "A1", "R1");
    const SessionOwner replacedByAnotherUser = *f.lifecycle->currentOwner();
    f.signIn("u2", "B1", "S1");
    const SessionOwner endedBySignOut = *f.lifecycle->currentOwner();
    run(f.lifecycle->end(SessionEndReason::signedOut()));
    f.signIn("u1", "A3", "R3");

    for (const SessionOwner& stale : {replacedByAnotherUser, endedBySignOut}) {
        EXPECT_EQ(run(f.lifecycle->accessToken(stale)), std::nullopt);
        EXPECT_EQ(run(f.lifecycle->refreshedAccessToken(stale)), std::nullopt);
        ScriptedOperation op;
        EXPECT_THROW(run(authorised(f, op, true, stale)), NotSignedInError);
        EXPECT_TRUE(op.tokens.empty()) << "the operation never runs";
    }
    // A stale request must not spend the current session's refresh token.
    EXPECT_TRUE(f.authenticator->refreshCalls.empty());
}

// Although A1 is still held, asking for a refreshed token does not return it. The second request
// joins the first one's refresh, so one queued answer serves both.
TEST(SessionAccessToken, RefreshedAccessTokenJoinsTheRefreshInFlight) {
    LifecycleFixture f;
    f.signIn("u1", "A1", "R1");
    const SessionOwner owner = *f.lifecycle->currentOwner();
    f.authenticator->gate = std::make_shared<Gate>();
    f.authenticator->answer(payload("u1", "A2", "R2"));

    const auto first = start(f.lifecycle->refreshedAccessToken(owner));
    const auto second = start(f.lifecycle->refreshedAccessToken(owner));
    settle();
    f.authenticator->gate->open();
    settle();
    EXPECT_EQ(f.authenticator->refreshCalls.size(), 1u);
    EXPECT_EQ(first->value, std::optional<std::optional<std::string>>("A2"));
    EXPECT_EQ(second->value, std::optional<std::optional<std::string>>("A2"));
}

// The result is a plain optional, not a task, so this call cannot wait for a refresh. It also
// matches the user ID.
TEST(SessionAccessToken, CurrentAccessTokenNeverWaits) {
    LifecycleFixture f;
    EXPECT_EQ(f.lifecycle->currentAccessToken("u1"), std::nullopt);
    f.signIn("u1", "A1", "R1");
    EXPECT_EQ(f.lifecycle->currentAccessToken("u1"), "A1");
    EXPECT_EQ(f.lifecycle->currentAccessToken("u2"), std::nullopt);
    // An empty token string is reported as no token at all.
    f.signIn("u1", "", "R1");
    EXPECT_EQ(f.lifecycle->currentAccessToken("u1"), std::nullopt);
    EXPECT_TRUE(f.authenticator->refreshCalls.empty());
}

// At most one retry takes place, and only for a 401 with retry switched on. The usual path runs
// with A1, refreshes with R1 and runs again with A2; a second 401 reaches the caller without
// another refresh.
TEST(SessionWithAuthorization, RetriesOnceAfterA401WithTheRefreshedToken) {
    const struct {
        const char* label;
        bool retry;
        std::vector<std::exception_ptr> failures;
        std::vector<std::string> tokens;
        std::vector<std::string> refreshes;
        const char* outcome; // "ok", "401", "500"
    } cases[] = {
        {"401 then success", true, {std::make_exception_ptr(FakeServiceError::status(401))}, {"A1", "A2"}, {"R1"},
         "ok"},
        {"a second 401 passes on", true,
         {std::make_exception_ptr(FakeServiceError::status(401)), std::make_exception_ptr(FakeServiceError::status(401))},
         {"A1", "A2"}, {"R1"}, "401"},
        {"no retry asked", false, {std::make_exception_ptr(FakeServiceError::status(401))}, {"A1"}, {}, "401"},
        {"other failures pass on", true, {std::make_exception_ptr(FakeServiceError::status(500))}, {"A1"}, {}, "500"},
    };
    for (const auto& c : cases) {
        LifecycleFixture f;
        f.signIn("u1", "A1", "R1");
        // Queued for every case, even those that should not refresh, so an unwanted refresh would
        // succeed and be seen in refreshCalls.
        f.authenticator->answer(payload("u1", "A2", "R2"));
        ScriptedOperation op;
        op.failures.assign(c.failures.begin(), c.failures.end());
        std::string outcome;
        try {
            // Whenever the call succeeds it must be with the refreshed token, as the sole
            // successful case fails its first run.
            EXPECT_EQ(run(authorised(f, op, c.retry)), "ok with A2") << c.label;
            outcome = "ok";
        } catch (const FakeServiceError& e) {
            outcome = std::to_string(*e.sessionFailure().statusCode);
        }
        EXPECT_EQ(outcome, c.outcome) << c.label;
        EXPECT_EQ(op.tokens, c.tokens) << c.label;
        EXPECT_EQ(f.authenticator->refreshCalls, c.refreshes) << c.label;
    }
}

// What happens after a failed refresh depends on the reason. A rejected refresh ends the session,
// so the caller gets its own error in place of the 401; a network failure leaves the session
// usable and the retry goes ahead.
TEST(SessionWithAuthorization, WithoutASessionOrATokenAfterTheRefreshFailsWithTheCallersError) {
    {
        LifecycleFixture f;
        ScriptedOperation op;
        EXPECT_THROW(run(authorised(f, op, true)), NotSignedInError) << "nobody signed in";
        EXPECT_TRUE(op.tokens.empty());
    }
    {
        // The refresh after the 401 is itself answered 401 and ends the session.
        LifecycleFixture f;
        f.signIn("u1", "A1", "R1");
        f.authenticator->fail(FakeServiceError::status(401));
        ScriptedOperation op;
        op.failures.push_back(std::make_exception_ptr(FakeServiceError::status(401)));
        EXPECT_THROW(run(authorised(f, op, true)), NotSignedInError);
        EXPECT_EQ(op.tokens, (std::vector<std::string>{"A1"}));
        EXPECT_TRUE(f.lifecycle->phase().isSignedOut());
    }
    {
        // The refresh after the 401 fails for lack of network: the earlier token is used again.
        LifecycleFixture f;
        f.signIn("u1", "A1", "R1");
        f.authenticator->fail(FakeServiceError::network());
        ScriptedOperation op;
        op.failures.push_back(std::make_exception_ptr(FakeServiceError::status(401)));
        EXPECT_EQ(run(authorised(f, op, true)), "ok with A1");
        // The script holds a single failure, so the second attempt succeeds even with the
        // unchanged token.
        EXPECT_EQ(op.tokens, (std::vector<std::string>{"A1", "A1"}));
    }
}

// The session is checked again once the operation has finished, so a result obtained for a user
// who has since signed out is not delivered.
TEST(SessionWithAuthorization, ASuccessThatArrivesAfterSignOutIsDropped) {
    LifecycleFixture f;
    f.signIn("u1", "A1", "R1");
    // Shared ownership lets the lambda keep its own copy of the gate for as long as it is waiting.
    const auto answer = std::make_shared<Gate>();
    const auto call = start(f.lifecycle->withAuthorization<std::string>(
        std::nullopt, true, notSignedIn, [] {}, [answer](std::string token) -> QCoro::Task<std::string> {
            co_await answer->pass();
            co_return token;
        }));
    // The operation has to be waiting at the gate before the session ends. Otherwise the call
    // could fail for lack of a session at its start, with the same error and without testing the
    // late result.
    settle();
    run(f.lifecycle->end(SessionEndReason::signedOut()));
    answer->open();
    settle();
    ASSERT_TRUE(call->done);
    EXPECT_THROW(std::rethrow_exception(call->error), NotSignedInError);
}

// The hook runs between the failed attempt and the next one. What it throws replaces the 401 for
// the caller, and the operation is not run a second time.
TEST(SessionWithAuthorization, AFailingBeforeRetryStopsTheRetry) {
    LifecycleFixture f;
    f.signIn("u1", "A1", "R1");
    f.authenticator->answer(payload("u1", "A2", "R2"));
    ScriptedOperation op;
    op.failures.push_back(std::make_exception_ptr(FakeServiceError::status(401)));
    EXPECT_THROW(run(f.lifecycle->withAuthorization<std::string>(
                     std::nullopt, true, notSignedIn, [] { throw std::logic_error("not now"); }, op.operation())),
                 std::logic_error);
    EXPECT_EQ(op.tokens, (std::vector<std::string>{"A1"}));
}

TEST(SessionAccessTokenProvider, ServesOnlyTheSessionItWasMadeFor) {
    LifecycleFixture f;
    // Made before anyone has signed in, so it belongs to no session and a later sign-in does not
    // make it work.
    SessionAccessTokenProvider signedOut(f.lifecycle);
    f.signIn("u1", "A1", "R1");
    const auto expectNotSignedIn = [](QCoro::Task<std::string> task) {
        try {
            run(std::move(task));
            // Reached only if run returns normally, since a token here is the failure being looked
            // for.
            ADD_FAILURE() << "a token was given";
        } catch (const OxaChannelError& e) {
            // The provider reports the channel's own error type, and comparing by value rules out
            // some other channel error.
            EXPECT_EQ(e, OxaChannelError::notSignedIn());
        }
    };
    expectNotSignedIn(signedOut.accessToken());
    expectNotSignedIn(signedOut.refreshedAccessToken());

    SessionAccessTokenProvider provider(f.lifecycle);
    EXPECT_EQ(run(provider.accessToken()), "A1");
    f.authenticator->answer(payload("u1", "A2", "R2"));
    EXPECT_EQ(run(provider.refreshedAccessToken()), "A2");

    // Signing in as u2 replaces the session, so the provider that worked a moment ago must refuse
    // rather than hand out B1.
    f.signIn("u2", "B1", "S1");
    expectNotSignedIn(provider.accessToken());
    expectNotSignedIn(provider.refreshedAccessToken());
}

} // namespace
} // namespace oxa
