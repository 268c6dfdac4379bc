/*
 * Checks SessionStore as the layer that joins the session lifecycle to the auth service,
 * telemetry, error reports and Qt signals, and then the helpers that classify service errors.
 * FakeAuthService answers through functions a test can replace, so an answer may also throw, and
 * it passes refresh and logout on to the FakeAuthenticator it holds. The two recorders turn calls
 * into lines of text that are compared as whole lists, so order and absence count as well. Sign-in
 * and name changes do nothing until configure has handed the store its collaborators.
 */
#include "SessionTestSupport.h"

#include "application/memory/MemorySynthesisError.h"
#include "application/service/APIClientError.h"
#include "application/service/ServiceErrorDetails.h"
#include "application/session/SessionStore.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Lines = std::vector<std::string>;

// The answers are called at the time of the request, so a test must set one before the store
// reaches it: calling an empty std::function throws std::bad_function_call.
class FakeAuthService : public AuthServicing {
public:
    std::function<AuthSessionPayload()> signInAnswer;
    std::function<SessionStatusPayload()> nameAnswer;
    std::vector<std::optional<std::string>> namesSent;
    // While this is set, a name change is recorded and then waits, which lets a test end the
    // session in the middle of the request. The answer is produced only after the gate opens, so a
    // failure arrives late as well.
    std::shared_ptr<Gate> nameGate;
    FakeAuthenticator tokens;

    QCoro::Task<AuthSessionPayload> signIn() override { co_return signInAnswer(); }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string> name) override {
        namesSent.push_back(name);
        // The local copy shares ownership of the gate, so it stays alive during the wait even if
        // the test replaces nameGate.
        if (const auto waiting = nameGate) co_await waiting->pass();
        co_return nameAnswer();
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string refreshToken) override {
        // Hands back the inner authenticator's task directly, so answers and failures scripted on
        // tokens also decide what the store's refreshes see.
        return tokens.refresh(std::move(refreshToken));
    }
    QCoro::Task<void> logout(std::string refreshToken) override { return tokens.logout(std::move(refreshToken)); }
};

// Writes every event as one line: "auth_failure code=... request=...", "deliver u1 token=A1".
class RecordingTelemetry : public SessionTelemetry {
public:
    Lines events;

    void trackAuthSubmit() override { events.push_back("auth_submit"); }
    void trackAuthSuccess() override { events.push_back("auth_success"); }
    void trackAuthFailure(std::optional<std::string> code, std::optional<std::string> request) override {
        events.push_back("auth_failure" + describe(code, request));
    }
    void trackSessionRestoreFailed(std::optional<std::string> code, std::optional<std::string> request) override {
        events.push_back("session_restore_failed" + describe(code, request));
    }
    void trackSessionRefreshFailed(std::optional<std::string> code, std::optional<std::string> request) override {
        events.push_back("session_refresh_failed" + describe(code, request));
    }
    void trackSessionAuthenticated(SessionAuthenticationOrigin origin) override {
        events.push_back("session_authenticated " + std::string(rawValue(origin)));
    }
    void trackSignedOut() override { events.push_back("signed_out"); }
    void flush() override { events.push_back("flush"); }
    QCoro::Task<void> deliverPending(std::string account, std::optional<std::string> token) override {
        // A missing token is written as "token=-", which tells the delivery after an expired
        // session from the one made during sign-out, "token=A1".
        events.push_back("deliver " + account + " token=" + token.value_or("-"));
        co_return;
    }

private:
    // Missing values become "-", so a network failure, which has a request ID but no code, reads "
    // code=- request=REQ-1".
    static std::string describe(const std::optional<std::string>& code, const std::optional<std::string>& request) {
        return " code=" + code.value_or("-") + " request=" + request.value_or("-");
    }
};

// User changes and captures share one list, so a test can see that a failure was captured while
// the user was still set: first "capture ...", then "user -" for the cleared user.
class RecordingErrorReporter : public ErrorReporting {
public:
    Lines events;

    void setUser(std::optional<std::string> userID) override { events.push_back("user " + userID.value_or("-")); }
    void capture(const std::exception& error, const ErrorReportContext& context) override {
        events.push_back("capture " + context.operation + " request=" + context.requestID.value_or("-") + " " +
                         error.what());
    }
};

// Members are initialised in the order of their declaration, so store has to stay below tokens and
// snapshots, which its initialiser reads. Its clock is fixed at 1000.
struct StoreFixture {
    std::shared_ptr<FakeRefreshTokenStore> tokens = std::make_shared<FakeRefreshTokenStore>();
    std::shared_ptr<FakeSnapshotCache> snapshots = std::make_shared<FakeSnapshotCache>();
    std::shared_ptr<FakeAuthService> auth = std::make_shared<FakeAuthService>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<RecordingErrorReporter> errors = std::make_shared<RecordingErrorReporter>();
    SessionStore store{tokens, snapshots, [] { return Date{1000}; }};

    StoreFixture() { ensureApplication(); }
    void configure() { store.configure(auth, telemetry, errors); }
    // Call configure first, or the store returns without asking the service. The lambda copies the
    // user because signInAnswer stays set after this method returns. Both recorders are emptied at
    // the end, so a test sees only what happens after the sign-in.
    void signIn(SessionUser user) {
        auth->signInAnswer = [user] { return AuthSessionPayload{"A1", "R1", "Bearer", user}; };
        run(store.signIn());
        telemetry->events.clear();
        errors->events.clear();
    }
};

APIClientError apiError(int64_t status, std::optional<std::string> code, std::string message, std::string request) {
    return APIClientError::api(status, std::move(code), std::move(message), {}, std::move(request));
}

// Without a service, a sign-in returns without an error and the phase stays restoring, so a caller
// cannot take a quiet return as a sign that somebody is signed in.
TEST(SessionStore, DoesNothingBeforeItIsConfigured) {
    StoreFixture f;
    run(f.store.signIn());
    EXPECT_EQ(run(f.store.updateDisplayName("Pat")), std::nullopt);
    EXPECT_TRUE(f.store.phase().isRestoring());
}

// Follows one sign-in to its end: the payload reaches the lifecycle, R1 is stored, and telemetry
// runs from submit to flush in that order. The changed signal fires once, although phase, user and
// sync time all change.
TEST(SessionStore, ASignInTracksAndAuthenticates) {
    StoreFixture f;
    f.configure();
    int changes = 0;
    QObject::connect(&f.store, &SessionStore::changed, [&] { ++changes; });
    f.auth->signInAnswer = [] { return AuthSessionPayload{"A1", "R1", "Bearer", user("u1")}; };
    run(f.store.signIn());

    EXPECT_TRUE(f.store.phase().isAuthenticated());
    EXPECT_EQ(f.store.user(), user("u1"));
    EXPECT_EQ(f.store.lastSyncAt(), Date{1000});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.tokens->stored, "R1");
    EXPECT_EQ(f.telemetry->events, (Lines{"auth_submit", "auth_success", "session_authenticated sign_in", "flush"}));
    EXPECT_EQ(f.errors->events, (Lines{"user u1"}));
}

// A cancelled sign-in is recognised by its code, not by the 401 status. It leaves auth_submit
// without a matching failure and is not thrown. The other failure is tracked, captured and passed
// on, and the caller gets an error equal to the one the service threw.
TEST(SessionStore, ACancelledSignInIsQuietAndAFailedOneIsTrackedCapturedAndThrown) {
    {
        StoreFixture f;
        f.configure();
        f.auth->signInAnswer = []() -> AuthSessionPayload {
            throw apiError(401, "authentication_cancelled", "Sign in was cancelled.", "R9");
        };
        EXPECT_NO_THROW(run(f.store.signIn()));
        EXPECT_EQ(f.telemetry->events, (Lines{"auth_submit"}));
        EXPECT_TRUE(f.errors->events.empty());
    }
    {
        StoreFixture f;
        f.configure();
        f.auth->signInAnswer = []() -> AuthSessionPayload {
            throw apiError(400, "invalid_auth_state", "The code was used.", "REQ-7");
        };
        try {
            run(f.store.signIn());
            ADD_FAILURE() << "the failure reaches the caller";
        } catch (const APIClientError& error) {
            EXPECT_EQ(error, apiError(400, "invalid_auth_state", "The code was used.", "REQ-7"));
        }
        EXPECT_EQ(f.telemetry->events,
                  (Lines{"auth_submit", "auth_failure code=invalid_auth_state request=REQ-7"}));
        EXPECT_EQ(f.errors->events, (Lines{"capture auth.sign_in request=REQ-7 The code was used."}));
        EXPECT_FALSE(f.store.phase().isAuthenticated());
    }
}

// Names are tidied before they are compared: outer whitespace goes and inner runs shrink to one
// space, so "  Pat   Lee \n" becomes "Pat Lee" and no request is sent. A name made only of spaces
// becomes no name at all and is sent as nullopt.
TEST(SessionStore, UpdateDisplayNameSendsOnlyAChange) {
    StoreFixture f;
    f.configure();
    f.signIn(user("u1", "Pat Lee"));
    f.auth->nameAnswer = [] { return SessionStatusPayload{user("u1", std::nullopt)}; };

    EXPECT_EQ(run(f.store.updateDisplayName("  Pat   Lee \n")), std::nullopt);
    EXPECT_TRUE(f.auth->namesSent.empty()) << "only spaces differ";

    EXPECT_EQ(run(f.store.updateDisplayName("   ")), std::nullopt);
    EXPECT_EQ(f.auth->namesSent, (std::vector<std::optional<std::string>>{std::nullopt})) << "the name goes";
    EXPECT_EQ(f.store.user(), user("u1", std::nullopt)) << "the service's answer is adopted";

    f.auth->nameAnswer = [] { return SessionStatusPayload{user("u1", "Sam")}; };
    EXPECT_EQ(run(f.store.updateDisplayName(" Sam")), std::nullopt);
    EXPECT_EQ(f.auth->namesSent.back(), "Sam");
    EXPECT_EQ(f.store.user(), user("u1", "Sam"));
}

// The returned string is the sentence to show, and nullopt means there is nothing to show. A
// failure that arrives after the session has ended is neither returned nor captured, because it
// concerns a user who is no longer signed in.
TEST(SessionStore, AFailedNameChangeShowsItsSentenceUnlessTheSessionChanged) {
    StoreFixture f;
    f.configure();
    f.signIn(user("u1"));
    f.auth->nameAnswer = []() -> SessionStatusPayload { throw apiError(422, std::nullopt, "Name taken.", "REQ-3"); };
    EXPECT_EQ(run(f.store.updateDisplayName("Pat")), "Name taken.");
    EXPECT_EQ(f.errors->events, (Lines{"capture auth.update_display_name request=REQ-3 Name taken."}));

    f.errors->events.clear();
    f.auth->nameGate = std::make_shared<Gate>();
    const auto update = start(f.store.updateDisplayName("Lee"));
    settle();
    run(f.store.signOut());
    f.auth->nameGate->open();
    settle();
    ASSERT_TRUE(update->done);
    ASSERT_TRUE(update->value);
    EXPECT_EQ(*update->value, std::nullopt);
    // This line comes from the sign-out, which clears the reporter's user.
    EXPECT_EQ(f.errors->events, (Lines{"user -"})) << "nothing captured";
}

// The comparison is case-sensitive, so "Admin" gives no rights, and without a user the answer is
// false. The second sign-in has the same user ID, so the new role must replace the old one for the
// last check to hold.
TEST(SessionStore, IsAdminOnlyForTheExactRole) {
    StoreFixture f;
    f.configure();
    EXPECT_FALSE(f.store.isAdmin());
    SessionUser admin = user("u1");
    admin.role = "Admin";
    f.signIn(admin);
    EXPECT_FALSE(f.store.isAdmin());
    admin.role = "admin";
    f.signIn(admin);
    EXPECT_TRUE(f.store.isAdmin());
}

// Both endings are handled alike: the failure is tracked and captured, the reporter's user is
// cleared, and the pending events go out once. The delivery still names u1 but carries no token,
// even though the session held A1 before it ended.
TEST(SessionStore, AnExpiredOrLockedSessionDeliversItsEventsOnceWithoutToken) {
    for (const int64_t status : {401, 403}) {
        StoreFixture f;
        f.configure();
        f.signIn(user("u1"));
        f.auth->tokens.fail(APIClientError::api(status, std::nullopt, "No.", {}, "REQ-5"));
        run(f.store.lifecycle()->refresh(SessionRefreshOrigin::backgroundRefresh));
        settle();
        EXPECT_EQ(f.telemetry->events, (Lines{"session_refresh_failed code=- request=REQ-5", "deliver u1 token=-"}))
            << status;
        EXPECT_EQ(f.errors->events, (Lines{"capture auth.session_refresh request=REQ-5 No.", "user -"})) << status;
    }
}

// Here the farewell makes the delivery and passes on A1. The ended session must not trigger a
// second delivery without a token, as it does after an expiry, so the list holds exactly one. The
// work goes on in signOutDelivery after signOut returns.
TEST(SessionStore, SignOutDeliversThroughItsFarewellWithTheToken) {
    StoreFixture f;
    f.configure();
    f.signIn(user("u1"));
    run(f.store.signOut());
    ASSERT_TRUE(f.store.signOutDelivery());
    settle();
    EXPECT_TRUE(f.store.signOutDelivery()->isFinished());
    EXPECT_TRUE(f.store.phase().isSignedOut());
    EXPECT_EQ(f.telemetry->events, (Lines{"signed_out", "deliver u1 token=A1"}));
    EXPECT_EQ(f.auth->tokens.logoutCalls, (std::vector<std::string>{"R1"}));
}

// Whether a network failure is captured depends on the origin of the refresh: the restore at
// launch is reported, while a background refresh is only tracked in telemetry.
TEST(SessionStore, RefreshEventsAndReports) {
    StoreFixture f;
    f.configure();
    f.tokens->stored = "R1";
    f.snapshots->snapshot = SessionSnapshot{user("u1"), Date{5}};
    f.auth->tokens.fail(APIClientError::network("Could not reach the OXAPoker service.", "REQ-1"));
    // Unlike the lifecycle's own bootstrap, this call also makes the restore refresh, so the
    // failure scripted above is used up here.
    run(f.store.bootstrapIfNeeded());
    EXPECT_EQ(f.store.lastSyncError(), "Could not reach the OXAPoker service.");
    EXPECT_EQ(f.telemetry->events, (Lines{"session_restore_failed code=- request=REQ-1"}));
    EXPECT_EQ(f.errors->events, (Lines{"capture auth.session_restore request=REQ-1 Could not reach the OXAPoker service."}))
        << "a restore that could not reach the service is reported";

    f.telemetry->events.clear();
    f.errors->events.clear();
    f.auth->tokens.fail(APIClientError::network("Could not reach the OXAPoker service.", "REQ-2"));
    run(f.store.lifecycle()->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_EQ(f.telemetry->events, (Lines{"session_refresh_failed code=- request=REQ-2"}));
    EXPECT_TRUE(f.errors->events.empty()) << "a passing network failure of a later refresh is not";

    f.telemetry->events.clear();
    f.auth->tokens.answer(payload("u1", "A2", "R1"));
    run(f.store.lifecycle()->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_EQ(f.telemetry->events, (Lines{"flush"})) << "the same user refreshed: not tracked, still flushed";
    EXPECT_EQ(f.errors->events, (Lines{"user u1"}));
}

// The second caller returns while the first is still held at the token read, so a finished call
// does not mean that the launch decision has been made. Nothing is stored, so the one bootstrap
// that runs ends signed out with one clear; a second run would have made it two.
TEST(SessionStore, BootstrapsOncePerProcess) {
    StoreFixture f;
    f.configure();
    f.tokens->readGate = std::make_shared<Gate>();
    const auto first = start(f.store.bootstrapIfNeeded());
    const auto second = start(f.store.bootstrapIfNeeded());
    settle();
    EXPECT_TRUE(second->done) << "returns at once";
    f.tokens->readGate->open();
    settle();
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(f.store.phase().isSignedOut());
    EXPECT_EQ(f.tokens->clears, 1) << "one launch decision";
}

// Two tokens go unkept, R1 at the sign-in and R2 at the refresh, yet the notice signal fires once.
TEST(SessionStore, TellsOnceWhenTheSessionCannotBeKept) {
    StoreFixture f;
    f.configure();
    f.tokens->keeps = false;
    int notices = 0;
    // Connected before the sign-in, because the first failed save already happens during it.
    QObject::connect(&f.store, &SessionStore::sessionNotKeptNoticeChanged, [&] { ++notices; });
    f.signIn(user("u1"));
    EXPECT_TRUE(f.store.phase().isAuthenticated()) << "the session works for this run";
    f.auth->tokens.answer(payload("u1", "A2", "R2"));
    run(f.store.lifecycle()->refresh(SessionRefreshOrigin::backgroundRefresh));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(f.store.sessionNotKeptNotice(), SessionStore::sessionNotKeptNoticeText);
}

// A request ID can be read from API and network errors alike, but only an API error has a code.
// Other exception types give nullopt, even one that carries a 401.
TEST(ServiceErrorDetails, ReadsTheAPIClientsErrorsOnly) {
    const APIClientError api = apiError(409, "authentication_in_progress", "Busy.", "R1");
    const APIClientError network = APIClientError::network("Offline.", "R2");
    EXPECT_EQ(apiRequestID(api), "R1");
    EXPECT_EQ(apiRequestID(network), "R2");
    EXPECT_EQ(apiErrorCode(api), "authentication_in_progress");
    EXPECT_EQ(apiErrorCode(network), std::nullopt);
    EXPECT_EQ(apiRequestID(FakeServiceError::status(401)), std::nullopt) << "not the API client's";
    EXPECT_TRUE(isAuthenticationCancelled(apiError(401, "authentication_cancelled", "x", "r")));
    EXPECT_FALSE(isAuthenticationCancelled(apiError(401, "authentication_failed", "x", "r")));

    // The status counts as well as the code: invalid_access_token is not reportable with 401 but
    // is with 500. For memory errors, 599 stays unreported and 600 is reported, which fixes the
    // upper edge of the quiet range; 400 is reported while 403 and 429 are not.
    const struct {
        const char* label;
        // The rows hold errors of different types. An exception_ptr keeps the real type, so the
        // reference caught after the rethrow still lets isReportableError tell them apart, where a
        // std::exception held by value would be sliced.
        std::exception_ptr error;
        bool reportable;
    } cases[] = {
        {"expected auth code", std::make_exception_ptr(apiError(401, "invalid_access_token", "x", "r")), false},
        {"server error", std::make_exception_ptr(apiError(500, "invalid_access_token", "x", "r")), true},
        {"network", std::make_exception_ptr(network), true},
        {"memory 403", std::make_exception_ptr(MemorySynthesisError::requestFailed(403)), false},
        {"memory 429", std::make_exception_ptr(MemorySynthesisError::requestFailed(429)), false},
        {"memory 599", std::make_exception_ptr(MemorySynthesisError::requestFailed(599)), false},
        {"memory 400", std::make_exception_ptr(MemorySynthesisError::requestFailed(400)), true},
        {"memory 600", std::make_exception_ptr(MemorySynthesisError::requestFailed(600)), true},
        {"memory without output", std::make_exception_ptr(MemorySynthesisError::noOutput()), true},
        {"anything else", std::make_exception_ptr(std::runtime_error("x")), true},
    };
    for (const auto& c : cases) {
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& error) {
            EXPECT_EQ(isReportableError(error), c.reportable) << c.label;
        }
    }
    EXPECT_EQ(MemorySynthesisError::requestFailed(503).description(), "Memory synthesis request failed (status 503).");
}

} // namespace
} // namespace oxa
