/*
 * Checks how service failures are turned into text for users, text for diagnostics, a retry hint
 * and a SessionFailure. Errors are built through the APIClientError factories,
 * NetworkTransportError or standard exceptions, then given to the function under test. The
 * recurring rule is that an unreadable response keeps its technical wording for diagnostics and
 * shows users a general sentence.
 */
#include "application/service/APIClientError.h"
#include "application/service/NetworkTransportError.h"
#include "application/service/ServiceErrorMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace oxa {
namespace {

using Code = NetworkTransportError::Code;

// Rules are tried from the most specific error type to the least. A service error's own message is
// used exactly as it is, so an empty or padded one survives, whereas other descriptions are
// trimmed and skipped when blank. The general sentence is the last resort.
TEST(ServiceErrorMessages, UserFacingTextTakesTheFirstRuleThatApplies) {
    const struct {
        const char* reason;
        // Each case throws instead of returning an error object, which allows unrelated types,
        // even an int, to share one table.
        std::function<void()> raise;
        const char* expected;
    } cases[] = {
        {"network gives its message", [] { throw APIClientError::network("Could not reach the OXAPoker service.", "R1"); },
         "Could not reach the OXAPoker service."},
        {"api gives its message, even empty", [] { throw APIClientError::api(400, std::nullopt, "", {"d"}, "R1"); }, ""},
        {"api keeps blanks", [] { throw APIClientError::api(400, std::nullopt, " Bad input ", {}, "R1"); },
         " Bad input "},
        {"invalid response is never technical",
         [] { throw APIClientError::invalidResponse("The server returned an unreadable response.", "R1"); },
         "Something went wrong. Please try again."},
        {"no internet", [] { throw NetworkTransportError(Code::notConnectedToInternet, "offline"); },
         "Could not reach the OXAPoker service."},
        {"cancelled", [] { throw NetworkTransportError(Code::cancelled, "cancelled"); },
         "Could not reach the OXAPoker service."},
        {"own description, trimmed", [] { throw UserFacingError("\n  The folder is gone. \t\n"); },
         "The folder is gone."},
        {"blank description falls to what()", [] { throw UserFacingError("  \n"); },
         "Something went wrong. Please try again."},
        {"platform text, trimmed", [] { throw std::runtime_error(" disk full \n"); }, "disk full"},
        {"the placeholder is never shown",
         [] { throw std::runtime_error("The operation couldn’t be completed."); },
         "Something went wrong. Please try again."},
        {"nothing usable", [] { throw std::runtime_error(""); }, "Something went wrong. Please try again."},
        {"not a std::exception", [] { throw 42; }, "Something went wrong. Please try again."},
    };
    for (const auto& c : cases) {
        std::exception_ptr error;
        // Throwing and catching here yields an exception_ptr that keeps the concrete type, and the
        // rules depend on that type.
        try {
            c.raise();
        } catch (...) {
            // The catch-all is needed for the thrown 42, which a handler for std::exception would
            // let through.
            error = std::current_exception();
        }
        EXPECT_EQ(userFacingServiceErrorMessage(error), c.expected) << c.reason;
    }
}

// Transience is decided by the error's type and code, never by its wording: a runtime_error saying
// "timed out" does not count.
TEST(ServiceErrorMessages, OnlyPassingNetworkReasonsAreTransient) {
    const Code transient[] = {Code::timedOut,          Code::cannotFindHost,        Code::cannotConnectToHost,
                              Code::networkConnectionLost, Code::dnsLookupFailed,   Code::notConnectedToInternet,
                              Code::internationalRoamingOff, Code::callIsActive,    Code::dataNotAllowed};
    for (const Code code : transient)
        EXPECT_TRUE(isTransientNetworkError(NetworkTransportError(code, "x"))) << static_cast<int>(code);
    // These are network codes too, so being a NetworkTransportError is not enough to be called
    // transient.
    for (const Code code : {Code::cancelled, Code::unsupportedURL, Code::httpTooManyRedirects,
                            Code::resourceUnavailable, Code::badURL, Code::secureConnectionFailed})
        EXPECT_FALSE(isTransientNetworkError(NetworkTransportError(code, "x"))) << static_cast<int>(code);

    EXPECT_TRUE(isTransientNetworkError(APIClientError::network("x", std::nullopt)));
    // An answer from the server is not a network failure, so even status 503 is not transient by
    // this test.
    EXPECT_FALSE(isTransientNetworkError(APIClientError::api(503, std::nullopt, "x", {}, std::nullopt)));
    EXPECT_FALSE(isTransientNetworkError(APIClientError::invalidResponse("x", std::nullopt)));
    EXPECT_FALSE(isTransientNetworkError(std::runtime_error("timed out")));
}

// Details are left out of the user's text and appended to the diagnostic one, joined by single
// spaces.
TEST(APIClientErrorTest, DescriptionsForUsersAndForDiagnostics) {
    const auto api = APIClientError::api(422, "validation_error", "Name is required.", {"Too long.", "Bad."}, "R1");
    EXPECT_EQ(api.description(), "Name is required.");
    EXPECT_EQ(api.diagnosticDescription(), "Name is required. Too long. Bad.");

    // The two descriptions swap roles here: the message passed in appears in diagnostics alone,
    // and no status code is reported.
    const auto unreadable = APIClientError::invalidResponse("The server returned an unreadable response.", "R2");
    EXPECT_EQ(unreadable.description(), "Something went wrong. Please try again.");
    EXPECT_EQ(unreadable.diagnosticDescription(), "The server returned an unreadable response.");
    EXPECT_EQ(unreadable.statusCode(), std::nullopt);

    // The factory takes just a request ID, yet the error carries status 401 and a fixed code, so
    // code that reacts to a 401 treats it alike.
    const auto missing = APIClientError::missingAccessToken("R3");
    EXPECT_EQ(missing.statusCode(), 401);
    EXPECT_EQ(missing.errorCode(), "missing_access_token");
    EXPECT_EQ(missing.description(), "Sign in before using OXAPoker online services.");
    EXPECT_EQ(missing.requestID(), "R3");
}

// The session code sees failures as SessionFailure values, so this mapping decides what it can
// react to. The boolean is true for the network case alone, and the status and code are empty
// unless the server answered. The final argument holds the diagnostic text, such as "Disabled. By
// an admin.", and two cases leave it at its default.
TEST(APIClientErrorTest, DescribesItselfAsASessionFailure) {
    using Kind = SessionFailure::Kind;
    const struct {
        const char* label;
        APIClientError error;
        SessionFailure failure;
    } cases[] = {
        {"network", APIClientError::network("Could not reach the OXAPoker service.", "R1"),
         SessionFailure::make(std::nullopt, std::nullopt, "Could not reach the OXAPoker service.", "R1", true,
                              Kind::network)},
        {"api with details", APIClientError::api(403, "user_disabled", "Disabled.", {"By an admin."}, "R2"),
         SessionFailure::make(403, "user_disabled", "Disabled.", "R2", false, Kind::api, "Disabled. By an admin.")},
        {"api without code", APIClientError::api(500, std::nullopt, "", {}, std::nullopt),
         SessionFailure::make(500, std::nullopt, "", std::nullopt, false, Kind::api)},
        {"invalid response", APIClientError::invalidResponse("The server returned an unreadable response.", "R3"),
         SessionFailure::make(std::nullopt, std::nullopt, "Something went wrong. Please try again.", "R3", false,
                              Kind::invalidResponse, "The server returned an unreadable response.")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.sessionFailure(), c.failure) << c.label;
        // Reading the failure through SessionFailure::from must give the same value as asking the
        // error directly.
        EXPECT_EQ(SessionFailure::from(c.error), c.failure) << c.label << ": read through the interface";
    }
}

} // namespace
} // namespace oxa
