/*
 * Drives a session lifecycle through launch, refresh, authentication and sign-out, with fakes
 * standing in for the token store, the snapshot cache, the authenticator and the observer. Each
 * test builds its own LifecycleFixture, scripts what the authenticator will answer, and then
 * compares the lifecycle's state with the calls the fakes recorded. Calls that should simply
 * finish go through run; where two pieces of work must overlap, start launches one, a closed Gate
 * holds it halfway, and settle lets pending work go on. The observer's events are compared as
 * whole lists, so an extra, missing or reordered notification fails a test too.
 */
#include "SessionTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Events = std::vector<std::string>;

// Bootstrap needs both a refresh token that is not empty and a snapshot. Half a pair is wiped from
// both places instead of being left for the next launch: with only "R1" stored, the result is
// false and each store still sees one clear. The end event carries "-" because no user was adopted
// before the session ended.
TEST(SessionLifecycleBootstrap, WithoutBothCredentialsEndsSignedOutAndClearsThem) {
    const struct {
        const char* label;
        std::optional<std::string> token;
        bool snapshot;
    } cases[] = {
        {"token without snapshot", "R1", false},
        {"snapshot without token", std::nullopt, true},
        {"snapshot with an empty token", "", true},
    };
    for (const auto& c : cases) {
        LifecycleFixture f;
        f.tokens->stored = c.token;
        if (c.snapshot) f.snapshots->snapshot = SessionSnapshot{user("u1"), Date{5}};

        EXPECT_FALSE(run(f.lifecycle->bootstrap())) << c.label;
        EXPECT_TRUE(f.lifecycle->phase().isSignedOut()) << c.label;
        EXPECT_EQ(f.tokens->clears, 1) << c.label;
        EXPECT_EQ(f.snapshots->clears, 1) << c.label;
        EXPECT_EQ(f.snapshots->snapshot, std::nullopt) << c.label;
        EXPECT_EQ(f.observer.events, (Events{"update", "end signedOut -"})) << c.label;
    }
}

// Launch trusts the cached pair, so for a while the session is authenticated with a refresh token
// but no access token. Code that needs an access token has to allow for that state. The last sync
// stays at the snapshot's Date{5} until the restore refresh succeeds and moves it to f.now.
TEST(SessionLifecycleBootstrap, OpensOfflineFromTheCacheAndTheRestoreRefreshAppliesAsRestore) {
    LifecycleFixture f;
    f.tokens->stored = "R1";
    f.snapshots->snapshot = SessionSnapshot{user("u1"), Date{5}};

    EXPECT_TRUE(run(f.lifecycle->bootstrap()));
    EXPECT_TRUE(f.lifecycle->isAuthenticated());
    EXPECT_EQ(f.lifecycle->user(), user("u1"));
    EXPECT_EQ(f.lifecycle->lastSyncAt(), Date{5});
    EXPECT_EQ(f.lifecycle->accessToken(), std::nullopt);
    EXPECT_EQ(f.lifecycle->refreshToken(), "R1");
    EXPECT_TRUE(f.authenticator->refreshCalls.empty()) << "no network call at launch";
    EXPECT_EQ(f.observer.events, (Events{"update"}));

    // The answer repeats R1, the token read at launch. That is what gives the empty saves list
    // below its meaning, as a different token would have to be saved.
    f.authenticator->answer(payload("u1", "A2", "R1"));
    run(f.lifecycle->refresh(SessionRefreshOrigin::restore));
    EXPECT_EQ(f.authenticator->refreshCalls, (std::vector<std::string>{"R1"}));
    EXPECT_EQ(f.lifecycle->accessToken(), "A2");
    EXPECT_EQ(f.lifecycle->lastSyncAt(), f.now);
    EXPECT_TRUE(f.tokens->saves.empty()) << "the token read at launch is not written again";
    EXPECT_EQ(f.observer.events, (Events{"update", "update", "authenticate restore tracked u1"}));
}

// Bootstrap suspends while it reads the token, and a sign-in can complete in that time. When the
// read then delivers OLD, bootstrap must neither adopt the cached u0 nor clear the store, which by
// now holds the new user's token. It gives way and returns false.
TEST(SessionLifecycleBootstrap, ASignInDuringTheKeychainReadWins) {
    LifecycleFixture f;
    f.tokens->stored = "OLD";
    f.snapshots->snapshot = SessionSnapshot{user("u0"), Date{5}};
    f.tokens->readGate = std::make_shared<Gate>();

    const auto bootstrap = start(f.lifecycle->bootstrap());
    settle();
    // Guards the setup: had bootstrap already finished, the sign-in would not overlap it and the
    // checks below would prove nothing.
    ASSERT_FALSE(bootstrap->done);
    run(f.lifecycle->authenticate(payload("u1", "A1", "R1"), SessionAuthenticationOrigin::signIn));
    f.tokens->readGate->open();
    settle();

    ASSERT_TRUE(bootstrap->done);
    EXPECT_EQ(bootstrap->value, false);
    EXPECT_EQ(f.lifecycle->user(), user("u1"));
    EXPECT_EQ(f.lifecycle->refreshToken(), "R1");
    EXPECT_EQ(f.tokens->clears, 0);
}

// Three callers ask for a refresh while the first request is held at the gate, and the
// authenticator sees a single call with R1. Sharing matters because tokens rotate: a second
// request would send R1 again although the first answer replaces it with R2.
TEST(SessionLifecycleRefresh, ConcurrentCallersShareOneRefresh) {
    LifecycleFixture f;
    f.signIn("u1");
    f.authenticator->gate = std::make_shared<Gate>();
    f.authenticator->answer(payload("u1", "A2", "R2"));

    std::vector<std::shared_ptr<Started<void>>> callers;
    for (int i = 0; i < 3; ++i) callers.push_back(start(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh)));
    settle();
    for (const auto& caller : callers) EXPECT_FALSE(caller->done);
    f.authenticator->gate->open();
    settle();

    EXPECT_EQ(f.authenticator->refreshCalls, (std::vector<std::string>{"R1"}));
    for (const auto& caller : callers) EXPECT_TRUE(caller->done);
    EXPECT_EQ(f.lifecycle->accessToken(), "A2");

    // Once it is over, the next call refreshes again.
    f.authenticator->gate.reset();
    f.authenticator->answer(payload("u1", "A3", "R3"));
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    // The second entry is R2, so the later refresh used the token from the shared answer and not
    // the one the session began with.
    EXPECT_EQ(f.authenticator->refreshCalls, (std::vector<std::string>{"R1", "R2"}));
}

// A save is made only when the refresh token differs from the one already stored. Going from R1 to
// R2 gives one save; receiving R2 again gives none, while the access token still moves on to A3.
TEST(SessionLifecycleRefresh, ARotatedRefreshTokenIsStoredAndAnUnchangedOneIsNotWrittenAgain) {
    LifecycleFixture f;
    // The fixture's signIn leaves the saves and event lists empty, so the lists below hold only
    // what the refresh itself did.
    f.signIn("u1", "A1", "R1");

    f.authenticator->answer(payload("u1", "A2", "R2"));
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_EQ(f.tokens->saves, (std::vector<std::string>{"R2"}));
    EXPECT_EQ(f.tokens->stored, "R2");
    EXPECT_EQ(f.lifecycle->refreshToken(), "R2");
    EXPECT_EQ(f.snapshots->snapshot, (SessionSnapshot{user("u1"), f.now}));
    EXPECT_EQ(f.observer.events, (Events{"update", "authenticate refresh quiet u1"}));

    f.authenticator->answer(payload("u1", "A3", "R2"));
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_EQ(f.tokens->saves, (std::vector<std::string>{"R2"})) << "already in the store";
    EXPECT_EQ(f.lifecycle->accessToken(), "A3");
}

// Of these failures, 401 and 403 end the session and remove the user, the stored token and the
// snapshot. A 500 or a lost network keeps all of them and leaves its message in lastSyncError. A
// 403 message goes into the locked phase instead, so lastSyncError stays empty there.
TEST(SessionLifecycleRefresh, FailuresEndLockOrKeepTheSession) {
    const struct {
        const char* label;
        FakeServiceError error;
        SessionPhase phase;
        std::optional<std::string> lastSyncError;
        // Order matters: the failure is reported first, with "-" where there is no status, then
        // the update, and the end last. The end event still names u1, although user() is empty
        // once the refresh is over.
        Events events;
    } cases[] = {
        {"401 expires the session", FakeServiceError::status(401, "Expired."), SessionPhase::signedOut(),
         std::nullopt, {"fail 401 background", "update", "end expired u1"}},
        {"403 locks it with the service's message", FakeServiceError::status(403, "Your account is disabled."),
         SessionPhase::locked("Your account is disabled."), std::nullopt,
         {"fail 403 background", "update", "end locked u1"}},
        {"500 keeps it", FakeServiceError::status(500, "The service is down."), SessionPhase::authenticated(),
         "The service is down.", {"fail 500 background", "update"}},
        {"no network keeps it", FakeServiceError::network(), SessionPhase::authenticated(),
         "Could not reach the OXAPoker service.", {"fail - background", "update"}},
    };
    for (const auto& c : cases) {
        LifecycleFixture f;
        f.signIn("u1", "A1", "R1");
        f.authenticator->fail(c.error);
        run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));

        EXPECT_EQ(f.lifecycle->phase(), c.phase) << c.label;
        EXPECT_EQ(f.lifecycle->lastSyncError(), c.lastSyncError) << c.label;
        EXPECT_EQ(f.observer.events, c.events) << c.label;
        // Locked counts as ended, because isAuthenticated is false for it. Its row therefore gets
        // the same checks on removed credentials as the 401 row.
        const bool ended = !c.phase.isAuthenticated();
        EXPECT_EQ(f.tokens->stored.has_value(), !ended) << c.label;
        EXPECT_EQ(f.snapshots->snapshot.has_value(), !ended) << c.label;
        if (ended) {
            EXPECT_EQ(f.lifecycle->user(), std::nullopt) << c.label;
            EXPECT_EQ(f.lifecycle->refreshToken(), std::nullopt) << c.label;
        } else {
            EXPECT_EQ(f.lifecycle->accessToken(), "A1") << c.label << ": tokens kept";
            EXPECT_EQ(f.lifecycle->user(), user("u1")) << c.label;
        }
    }
}

// A sync error stays until a refresh succeeds. Leaving the locked phase sends an update but no
// second end event, since the end was already announced when the 403 arrived.
TEST(SessionLifecycleRefresh, TheNextSuccessClearsTheLastSyncErrorAndClearLockSignsOut) {
    LifecycleFixture f;
    f.signIn("u1");
    f.authenticator->fail(FakeServiceError::network());
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    ASSERT_TRUE(f.lifecycle->lastSyncError());
    f.authenticator->answer(payload("u1", "A2", "R1"));
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_EQ(f.lifecycle->lastSyncError(), std::nullopt);

    f.authenticator->fail(FakeServiceError::status(403, "Locked."));
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    ASSERT_EQ(f.lifecycle->phase(), SessionPhase::locked("Locked."));
    f.observer.events.clear();
    f.lifecycle->clearLock();
    EXPECT_TRUE(f.lifecycle->phase().isSignedOut());
    EXPECT_EQ(f.observer.events, (Events{"update"}));
    f.lifecycle->clearLock();
    EXPECT_EQ(f.observer.events, (Events{"update"})) << "nothing happens outside the locked phase";
}

// A refresh is in flight when the user signs out. Its late result must not revive the session,
// write to either store or reach the observer. Both outcomes are run, because a late 401 could
// otherwise report a failure for a session that is already over.
TEST(SessionLifecycleRefresh, AResultThatArrivesAfterSignOutIsDropped) {
    for (const bool succeeds : {true, false}) {
        LifecycleFixture f;
        // The empty access token is what makes accessToken(owner) go through a refresh, and so
        // wait at the gate.
        f.signIn("u1", "", "R1");
        f.authenticator->gate = std::make_shared<Gate>();
        if (succeeds)
            f.authenticator->answer(payload("u1", "A2", "R2"));
        else
            f.authenticator->fail(FakeServiceError::status(401));
        const SessionOwner owner = *f.lifecycle->currentOwner();

        const auto token = start(f.lifecycle->accessToken(owner));
        settle();
        ASSERT_EQ(f.authenticator->refreshCalls.size(), 1u);
        bool farewellRan = false;
        run(f.lifecycle->signOut(std::nullopt, [&](SessionFarewell) -> QCoro::Task<void> {
            farewellRan = true;
            co_return;
        }));
        settle();
        EXPECT_TRUE(token->done) << "the caller does not wait for the cancelled refresh";
        // Two optionals are nested here: the outer one says that the coroutine returned, the inner
        // one is its answer, which is no token.
        ASSERT_TRUE(token->value);
        EXPECT_EQ(*token->value, std::nullopt);

        // Sign-out's own events and writes are set aside first, so whatever is recorded from here
        // on comes from the work the gate was holding back.
        f.observer.events.clear();
        const int snapshotSaves = f.snapshots->saves;
        f.authenticator->gate->open();
        settle();
        EXPECT_TRUE(f.lifecycle->phase().isSignedOut()) << succeeds;
        EXPECT_EQ(f.lifecycle->user(), std::nullopt) << succeeds;
        EXPECT_EQ(f.lifecycle->accessToken(), std::nullopt) << succeeds;
        EXPECT_EQ(f.snapshots->saves, snapshotSaves) << succeeds;
        EXPECT_EQ(f.tokens->stored, std::nullopt) << succeeds;
        EXPECT_TRUE(f.observer.events.empty()) << succeeds;
        EXPECT_TRUE(farewellRan);
    }
}

// Three ways of having nothing to refresh with: no session yet, an empty refresh token, and no
// authenticator. Each call returns without reaching the authenticator and without an error.
TEST(SessionLifecycleRefresh, NothingHappensWithoutAuthenticatorOrToken) {
    LifecycleFixture f;
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    f.signIn("u1", "A1", "");
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    f.lifecycle->setAuthenticator(nullptr);
    f.signIn("u1", "A1", "R1");
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_TRUE(f.authenticator->refreshCalls.empty());
    EXPECT_TRUE(f.observer.events.empty());
}

// Ownership follows the user ID. Payloads for u1 keep the owner valid even as both tokens change,
// whether they come from a refresh or a restore; the payload for u2 makes it stale, so work begun
// for u1 can tell that it is out of date.
TEST(SessionLifecycleAuthentication, AnotherUserIsANewSessionAndTheSameUserKeepsIt) {
    LifecycleFixture f;
    f.signIn("u1");
    const SessionOwner first = *f.lifecycle->currentOwner();

    f.lifecycle->applyAuthentication(payload("u1", "A2", "R2"), SessionAuthenticationOrigin::refresh);
    EXPECT_TRUE(f.lifecycle->isCurrentOwner(first));
    f.lifecycle->applyAuthentication(payload("u1", "A3", "R3"), SessionAuthenticationOrigin::restore);
    EXPECT_TRUE(f.lifecycle->isCurrentOwner(first));

    f.lifecycle->applyAuthentication(payload("u2", "B1", "S1"), SessionAuthenticationOrigin::signIn);
    EXPECT_FALSE(f.lifecycle->isCurrentOwner(first));
    EXPECT_EQ(f.lifecycle->currentOwner()->userID, "u2");
    EXPECT_EQ(f.observer.events, (Events{"update", "authenticate refresh quiet u1", "update",
                                         "authenticate restore tracked u1", "update",
                                         "authenticate sign_in tracked u2"}));
}

// A store that cannot hold the token does not block the sign-in. The observer hears "not kept"
// before the update, and the session is authenticated all the same.
TEST(SessionLifecycleAuthentication, AKeyringThatKeepsNothingLeavesTheSessionForThisRunAndSaysSo) {
    LifecycleFixture f;
    f.tokens->keeps = false;
    run(f.lifecycle->authenticate(payload("u1", "A1", "R1"), SessionAuthenticationOrigin::signIn));
    EXPECT_TRUE(f.lifecycle->isAuthenticated());
    EXPECT_EQ(f.observer.events, (Events{"not kept", "update", "authenticate sign_in tracked u1"}));

    // The next payload offers the token again, since it was never kept.
    f.authenticator->answer(payload("u1", "A2", "R1"));
    run(f.lifecycle->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_EQ(f.tokens->saves, (std::vector<std::string>{"R1", "R1"}));
}

// Both calls refuse a stale owner, and replaceUser also refuses a user with another ID. They
// differ in what they say about freshness: replaceUser keeps the last sync at 1000 and sends only
// an update, while applyProfile moves it to 2000 and also announces an authentication.
TEST(SessionLifecycleAuthentication, ReplaceUserAndApplyProfileOnlyForTheCurrentOwner) {
    LifecycleFixture f;
    f.signIn("u1");
    const SessionOwner owner = *f.lifecycle->currentOwner();
    // It has the right user ID but a different random one, so matching on the user alone is not
    // enough to count as the owner.
    const SessionOwner stale{"u1", Uuid::random()};

    EXPECT_FALSE(f.lifecycle->replaceUser(user("u1", "Pat"), stale));
    EXPECT_FALSE(f.lifecycle->replaceUser(user("u2", "Pat"), owner));
    EXPECT_FALSE(f.lifecycle->applyProfile(user("u1", "Pat"), stale));
    EXPECT_TRUE(f.observer.events.empty());

    // The clock moves on from 1000, so a sync time that was kept can be told from one that was
    // newly taken.
    f.now = Date{2000};
    EXPECT_TRUE(f.lifecycle->replaceUser(user("u1", "Pat"), owner));
    EXPECT_EQ(f.lifecycle->user(), user("u1", "Pat"));
    EXPECT_EQ(f.lifecycle->lastSyncAt(), Date{1000}) << "kept";
    EXPECT_EQ(f.snapshots->snapshot, (SessionSnapshot{user("u1", "Pat"), Date{1000}}));
    EXPECT_TRUE(f.lifecycle->isCurrentOwner(owner));
    EXPECT_EQ(f.observer.events, (Events{"update"}));

    EXPECT_TRUE(f.lifecycle->applyProfile(user("u1", "Lee"), owner));
    EXPECT_EQ(f.lifecycle->accessToken(), "A1");
    EXPECT_EQ(f.lifecycle->lastSyncAt(), Date{2000});
    EXPECT_EQ(f.observer.events, (Events{"update", "update", "authenticate profile_refresh quiet u1"}));
}

// A cached snapshot may lack a sync time. With nothing to keep, replaceUser falls back to the
// clock.
TEST(SessionLifecycleAuthentication, ReplaceUserWithoutALastSyncTakesNow) {
    LifecycleFixture f;
    f.tokens->stored = "R1";
    f.snapshots->snapshot = SessionSnapshot{user("u1"), std::nullopt};
    ASSERT_TRUE(run(f.lifecycle->bootstrap()));
    EXPECT_TRUE(f.lifecycle->replaceUser(user("u1", "Pat"), *f.lifecycle->currentOwner()));
    EXPECT_EQ(f.lifecycle->lastSyncAt(), f.now);
}

// The local session ends first, and the service work follows in the returned SessionTask. With no
// access token, R1 is exchanged for A9 and R9; the farewell receives u1 with A9, and logout is
// sent R9, because R1 has been replaced. None of the new tokens reach the store.
TEST(SessionLifecycleSignOut, WithoutAccessTokenRefreshesOnceThenSaysFarewellAndRevokesTheRotatedToken) {
    LifecycleFixture f;
    f.signIn("u1", "", "R1");
    f.authenticator->answer(payload("u1", "A9", "R9"));
    std::vector<SessionFarewell> farewells;

    const auto farewell = run(f.lifecycle->signOut(std::nullopt, [&](SessionFarewell value) -> QCoro::Task<void> {
        farewells.push_back(value);
        co_return;
    }));
    EXPECT_TRUE(f.lifecycle->phase().isSignedOut()) << "ended before the farewell";
    EXPECT_EQ(f.tokens->stored, std::nullopt);
    EXPECT_EQ(f.snapshots->snapshot, std::nullopt);
    // The task is passed as a parameter, so the shared pointer is copied into the coroutine's
    // frame and stays alive during the wait. A capture would belong to the temporary lambda
    // instead.
    run([](std::shared_ptr<SessionTask> task) -> QCoro::Task<void> { co_await task; }(farewell));

    EXPECT_EQ(f.authenticator->refreshCalls, (std::vector<std::string>{"R1"}));
    EXPECT_EQ(farewells, (std::vector<SessionFarewell>{{"u1", "A9"}}));
    EXPECT_EQ(f.authenticator->logoutCalls, (std::vector<std::string>{"R9"}));
    EXPECT_EQ(f.observer.events, (Events{"update", "end signedOut u1"})) << "the farewell touches no state";
}

// The farewell runs in each row, even with nobody signed in, where it gets neither user nor token.
// Without an authenticator it still receives A1, but no logout is sent.
TEST(SessionLifecycleSignOut, FarewellCases) {
    const struct {
        const char* label;
        bool signedIn;
        bool authenticator;
        std::optional<AuthSessionPayload> refreshAnswer; // none: the refresh fails
        SessionFarewell expected;
        std::vector<std::string> refreshes;
        std::vector<std::string> logouts;
    } cases[] = {
        {"with an access token: no refresh", true, true, std::nullopt, {"u1", "A1"}, {}, {"R1"}},
        {"without authenticator: no service call", true, false, std::nullopt, {"u1", "A1"}, {}, {}},
        {"nobody signed in", false, true, std::nullopt, {std::nullopt, std::nullopt}, {}, {}},
    };
    for (const auto& c : cases) {
        LifecycleFixture f;
        if (c.signedIn) f.signIn("u1", "A1", "R1");
        if (!c.authenticator) f.lifecycle->setAuthenticator(nullptr);
        std::vector<SessionFarewell> farewells;
        const auto farewell = run(f.lifecycle->signOut(std::nullopt, [&](SessionFarewell value) -> QCoro::Task<void> {
            farewells.push_back(value);
            co_return;
        }));
        settle();
        EXPECT_TRUE(farewell->isFinished()) << c.label;
        EXPECT_EQ(farewells, (std::vector<SessionFarewell>{c.expected})) << c.label;
        EXPECT_EQ(f.authenticator->refreshCalls, c.refreshes) << c.label;
        EXPECT_EQ(f.authenticator->logoutCalls, c.logouts) << c.label;
        // The count is 1 for the row without a sign-in too, so clearing does not depend on there
        // being a session to end.
        EXPECT_EQ(f.tokens->clears, 1) << c.label << ": storage cleared again";
        EXPECT_EQ(f.snapshots->clears, 1) << c.label;
        EXPECT_EQ(f.observer.events, (Events{"update", std::string("end signedOut ") + (c.signedIn ? "u1" : "-")}))
            << c.label;
    }
}

// The refresh made for the farewell either fails or answers for somebody else. In both cases
// sign-out keeps what it had: the farewell names u1 without a token, and logout is sent R1, not
// the S1 that belongs to u2.
TEST(SessionLifecycleSignOut, AFailedFarewellRefreshOrAnotherUsersPayloadKeepsTheCredentials) {
    for (const bool otherUser : {false, true}) {
        LifecycleFixture f;
        f.signIn("u1", "", "R1");
        if (otherUser)
            f.authenticator->answer(payload("u2", "B1", "S1"));
        else
            f.authenticator->fail(FakeServiceError::network());
        std::vector<SessionFarewell> farewells;
        run(f.lifecycle->signOut(std::nullopt, [&](SessionFarewell value) -> QCoro::Task<void> {
            farewells.push_back(value);
            co_return;
        }));
        settle();
        EXPECT_EQ(farewells, (std::vector<SessionFarewell>{{"u1", std::nullopt}})) << otherUser;
        EXPECT_EQ(f.authenticator->logoutCalls, (std::vector<std::string>{"R1"})) << otherUser;
    }
}

} // namespace
} // namespace oxa
