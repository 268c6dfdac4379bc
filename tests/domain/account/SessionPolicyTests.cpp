/*
 * Pins how a failed call is turned into a SessionFailure, and what is then decided from it:
 * whether the session ends, locks or stays, whether a sign-in is tracked, and whether the failure
 * is reported. The helpers build failures with known values, and DescribedError carries one
 * through functions that accept a std::exception. The policy and monitoring functions are called
 * without any set-up, so the cases do not depend on each other's order.
 */
#include "domain/account/ServiceErrorMonitoring.h"
#include "domain/account/SessionPolicy.h"

#include "support/UserFacingError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

using Kind = SessionFailure::Kind;

// An error of the service that describes itself, as the API client's errors do.
class DescribedError : public std::exception, public SessionFailureDescribing {
public:
    // Holds the failure unchanged, so a case can compare what comes out of a conversion with
    // exactly what it put in.
    explicit DescribedError(SessionFailure failure) : failure_(std::move(failure)) {}
    SessionFailure sessionFailure() const override { return failure_; }

private:
    SessionFailure failure_;
};

// Status and code are what the cases vary. Request ID "R1", the false transient flag and Kind::api
// are fixed, so a difference in outcome comes from the status, the code or the message.
SessionFailure apiFailure(int64_t status, std::optional<std::string> code, std::string message = "M") {
    return SessionFailure::make(status, std::move(code), std::move(message), "R1", false, Kind::api);
}

// A failure with no status and no code, because no answer arrived. The true flag marks it as
// transient, which the background reporting case below depends on.
SessionFailure networkFailure() {
    return SessionFailure::make(std::nullopt, std::nullopt, "Could not reach the OXAPoker service.", "R2", true,
                                Kind::network);
}

// The inner braces fill the user's fields by position, so a change in the order of SessionUser's
// fields changes what these values mean.
const SessionSnapshot snapshot{{"u1", "e", std::nullopt, std::nullopt, "user", "active", Date{0}, std::nullopt},
                               Date{10}};

TEST(SessionFailure, FromAnyError) {
    const SessionFailure described = apiFailure(409, "conflict");
    EXPECT_EQ(SessionFailure::from(DescribedError(described)), described) << "taken as it describes itself";

    const struct {
        const char* label;
        // An exception_ptr lets one table hold errors of unrelated types, even a thrown int that
        // has no what() to ask.
        std::exception_ptr error;
        std::string message;
    } cases[] = {
        {"a user-facing description is trimmed", std::make_exception_ptr(UserFacingError("  \n Disk full. \t\n")),
         "Disk full."},
        {"a blank description", std::make_exception_ptr(UserFacingError(" \n ")),
         "Something went wrong. Please try again."},
        {"what() of another error is technical", std::make_exception_ptr(std::runtime_error("boost::asio EOF")),
         "Something went wrong. Please try again."},
        {"not a std::exception", std::make_exception_ptr(42), "Something went wrong. Please try again."},
    };
    for (const auto& c : cases) {
        const SessionFailure failure = SessionFailure::from(c.error);
        // The whole failure is compared, so an error that does not describe itself must also leave
        // status, code and request ID absent and must not count as transient.
        EXPECT_EQ(failure, SessionFailure::make(std::nullopt, std::nullopt, c.message, std::nullopt, false,
                                                Kind::other))
            << c.label;
        // Without a diagnostic of its own, a failure takes its message as the diagnostic; the line
        // after the loop shows that a given one is kept apart from the message.
        EXPECT_EQ(failure.diagnostic, c.message) << c.label;
    }
    EXPECT_EQ(SessionFailure::make(1, "c", "shown", "r", false, Kind::api, "technical").diagnostic, "technical");
}

TEST(SessionPolicy, Launch) {
    using Launch = SessionPolicy::Launch;
    // Opening from the cache needs both a refresh token and a snapshot. An empty token counts as
    // none, so "" with a snapshot still ends signed out.
    EXPECT_EQ(SessionPolicy::launch("rt", snapshot), (Launch{Launch::OpenFromCache{snapshot, "rt"}}));
    EXPECT_EQ(SessionPolicy::launch("", snapshot), (Launch{Launch::SignedOut{}}));
    EXPECT_EQ(SessionPolicy::launch(std::nullopt, snapshot), (Launch{Launch::SignedOut{}}));
    EXPECT_EQ(SessionPolicy::launch("rt", std::nullopt), (Launch{Launch::SignedOut{}}));
}

TEST(SessionPolicy, RefreshFailureOutcome) {
    using Outcome = SessionPolicy::RefreshFailureOutcome;
    // A 401 ends the session even with no code, whatever the message says. The 500 and the network
    // failure below keep it and pass their message on, so a service outage does not sign the user
    // out.
    EXPECT_EQ(SessionPolicy::refreshFailureOutcome(apiFailure(401, std::nullopt, "anything")),
              (Outcome{Outcome::EndSession{}}));
    EXPECT_EQ(SessionPolicy::refreshFailureOutcome(apiFailure(403, "user_disabled", "Disabled by admin.")),
              (Outcome{Outcome::LockAccount{"Disabled by admin."}}));
    EXPECT_EQ(SessionPolicy::refreshFailureOutcome(apiFailure(500, std::nullopt, "Server down.")),
              (Outcome{Outcome::KeepSession{"Server down."}}));
    EXPECT_EQ(SessionPolicy::refreshFailureOutcome(networkFailure()),
              (Outcome{Outcome::KeepSession{"Could not reach the OXAPoker service."}}));

    EXPECT_TRUE(SessionPolicy::isUnauthorized(DescribedError(apiFailure(401, std::nullopt))));
    EXPECT_FALSE(SessionPolicy::isUnauthorized(DescribedError(apiFailure(403, std::nullopt))));
    // The digits in a message are not read as a status; it has to come from an error that
    // describes itself.
    EXPECT_FALSE(SessionPolicy::isUnauthorized(std::runtime_error("401")));
}

TEST(SessionPolicy, ShouldTrackAuthentication) {
    using O = SessionAuthenticationOrigin;
    const struct {
        O origin;
        bool wasAuthenticated;
        // The user before the change. The current user is "u1" in every row, so {refresh, true,
        // "u2"} is a change of account and is tracked, while the same row with "u1" is a mere
        // renewal and is not.
        std::optional<std::string> previous;
        bool expected;
    } cases[] = {
        {O::refresh, true, "u1", false},        {O::profileRefresh, true, "u1", false},
        {O::restore, true, "u1", true},         {O::signIn, true, "u1", true},
        {O::refresh, true, "u2", true},         {O::profileRefresh, true, "u2", true},
        {O::refresh, false, "u1", true},        {O::refresh, true, std::nullopt, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionPolicy::shouldTrackAuthentication(c.origin, c.wasAuthenticated, c.previous, "u1"),
                  c.expected)
            << rawValue(c.origin) << " " << c.wasAuthenticated << " " << c.previous.value_or("<none>");
}

TEST(ServiceErrorMonitoring, ShouldReportAndReport) {
    const struct {
        const char* label;
        SessionFailure failure;
        bool background;
        // The result expected of report(); the one expected of shouldReport() is derived from it
        // in the loop.
        bool reported;
    } cases[] = {
        {"expected code below 500", apiFailure(400, "invalid_refresh_token"), true, false},
        {"expected code, restore", apiFailure(401, "expired_refresh_token"), false, false},
        {"expected code with 429", apiFailure(429, "invalid_refresh_token"), true, true},
        {"expected code with 503", apiFailure(503, "invalid_refresh_token"), true, true},
        {"unexpected code", apiFailure(401, "teapot"), true, true},
        {"no code", apiFailure(401, std::nullopt), true, true},
        {"transient, background refresh", networkFailure(), true, false},
        {"transient, start-up restore", networkFailure(), false, true},
    };
    for (const auto& c : cases) {
        // Only the API rows can be refused here. For the transient background row this expects
        // true although reported is false: that failure is dropped later, by report(), which knows
        // about the background flag.
        EXPECT_EQ(ServiceErrorMonitoring::shouldReport(c.failure),
                  !(c.failure.kind == Kind::api && !c.reported))
            << c.label;
        const auto report = ServiceErrorMonitoring::report(DescribedError(c.failure), c.failure, c.background);
        EXPECT_EQ(report.has_value(), c.reported) << c.label;
    }

    const auto restore = ServiceErrorMonitoring::report(DescribedError(networkFailure()), networkFailure(), false);
    ASSERT_TRUE(restore);
    // The false flag selects the restore operation name, and the error's type is given without its
    // namespace.
    EXPECT_EQ(*restore, (SessionErrorReport{"auth.session_restore", "DescribedError", "R2", "network",
                                            "Could not reach the OXAPoker service."}));

    // The diagnostic is 500 characters long and differs from the message "M", so the check for 200
    // characters below shows both the cut and which text is sent.
    const SessionFailure longDiagnostic =
        SessionFailure::make(500, std::nullopt, "M", "R3", false, Kind::api, std::string(500, 'd'));
    const auto background = ServiceErrorMonitoring::report(DescribedError(longDiagnostic), longDiagnostic, true);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->operation, "auth.session_refresh");
    EXPECT_EQ(background->errorKind, "api");
    EXPECT_EQ(background->diagnostic, std::string(200, 'd'));

    const std::runtime_error plain("boom");
    const auto other = ServiceErrorMonitoring::report(plain, SessionFailure::from(plain), true);
    ASSERT_TRUE(other);
    // For an error that does not describe itself, the report keeps the type name but leaves out
    // "boom", the request ID and the kind, so the raw text of what() does not leave the app this
    // way.
    EXPECT_EQ(*other, (SessionErrorReport{"auth.session_refresh", "runtime_error", std::nullopt, std::nullopt,
                                          std::nullopt}));
}

} // namespace
} // namespace oxa
