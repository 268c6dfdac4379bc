/*
 * Checks the hosted sign-in client without a network: how it reads callback URLs, which requests
 * it builds and how failures become session failures. The client tests queue JSON answers in a
 * recording transport, run each coroutine to its end with wait() and then compare the recorded
 * requests. The callback and error tests call their classes directly, mostly from tables of input
 * and expected result.
 */
#include "infrastructure/auth/HostedAuthClient.h"
#include "infrastructure/auth/HostedAuthErrors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace oxa {
namespace {

// Records each request and answers from a script of JSON texts, decoding as a transport would.
struct RecordingTransport {
    struct Log {
        std::vector<HostedAuthRequest> requests;
        std::deque<std::string> answers;
    };
    // Shared, so that a copy of the transport writes to the same log and the test can still read
    // it through its own object.
    std::shared_ptr<Log> log = std::make_shared<Log>();

    template <class T>
    QCoro::Task<T> send(HostedAuthRequest request) {
        log->requests.push_back(std::move(request));
        // Each request uses up one answer, and front() on an empty deque is undefined, so a test
        // must queue an answer for every request it expects.
        const std::string answer = log->answers.front();
        log->answers.pop_front();
        // A decoding failure is thrown inside the coroutine and reaches the caller when the task
        // is awaited, as a real transport's would.
        co_return json::decode<T>(json::parse(answer));
    }
};

// Runs a coroutine to its end and gives its value or rethrows its failure.
template <class T>
T wait(QCoro::Task<T> task) {
    // QEventLoop needs an application object, and the first call creates it if there is none. Qt
    // keeps references to argc and argv, so they are static and outlive this call.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "oxa_infrastructure_tests";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    std::exception_ptr error;
    // An optional of void does not exist, so a bool stands in for it. For other types the optional
    // avoids requiring a default constructor.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    QEventLoop loop;
    bool done = false;
    [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value.emplace(true);
            } else {
                value.emplace(co_await std::move(task));
            }
        } catch (...) {
            // The task returned by this lambda is discarded, and an exception left in it would be
            // lost. It is stored here and rethrown from wait() itself.
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    }();
    // The coroutine may finish without suspending, as it does with the recording transport. Its
    // quit() then came before exec() and had no effect, so entering the loop now would wait
    // forever.
    if (!done) loop.exec();
    // Must come before the value is read, because the optional is empty after a failure.
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*value);
}

const char* const userJSON = R"({"id":"u1","email":"e","role":"user","status":"active","created_at":"2025-01-31"})";
const std::string payloadJSON =
    std::string(R"({"access_token":"a","refresh_token":"r","token_type":"Bearer","user":)") + userJSON + "}";
const std::string statusJSON = std::string(R"({"user":)") + userJSON + "}";

TEST(HostedAuthCallback, Code) {
    // Scheme and host ignore case, while the path and item names do not. Exactly one code that is
    // not blank is required, other items such as state are ignored, and a fragment, port, user or
    // extra slash makes the callback invalid. Blanks count only for the emptiness test:
    // "%20abc%20" keeps its spaces, "%20%20" is refused.
    const struct {
        const char* url;
        const char* code; // nullptr: invalid callback
    } cases[] = {
        {"OXAPOKER://AUTH/callback?code=abc", "abc"},
        {"oxapoker://auth/callback?code=abc&state=xyz", "abc"},
        {"oxapoker://auth/callback?state=xyz&code=abc", "abc"},
        {"oxapoker://auth/callback?code=%20abc%20", " abc "},
        {"oxapoker://auth/callback?code=%20%20", nullptr},
        {"oxapoker://auth/callback?code=", nullptr},
        {"oxapoker://auth/callback?code", nullptr},
        {"oxapoker://auth/Callback?code=abc", nullptr},
        {"oxapoker://auth/callback/?code=abc", nullptr},
        {"oxapoker://auth/callback?code=abc&error=denied", nullptr},
        {"oxapoker://auth/callback?code=abc&code=def", nullptr},
        {"oxapoker://auth/callback?error=", nullptr},
        {"oxapoker://auth/callback?error=a&error=b", nullptr},
        {"oxapoker://auth/callback?Code=abc", nullptr},
        {"oxapoker://auth/callback", nullptr},
        {"oxapoker://auth/callback?code=abc#top", nullptr},
        {"oxapoker://auth:8080/callback?code=abc", nullptr},
        {"oxapoker://me@auth/callback?code=abc", nullptr},
        {"oxapoker://login/callback?code=abc", nullptr},
        {"https://auth/callback?code=abc", nullptr},
        {"not a url at all", nullptr},
    };
    for (const auto& c : cases) {
        if (c.code) {
            EXPECT_EQ(HostedAuthCallback::code(c.url), c.code) << c.url;
            continue;
        }
        // Covers the rows with a null code. An empty or repeated error item belongs here too: it
        // is an invalid callback and not an answer from the provider.
        try {
            HostedAuthCallback::code(c.url);
            ADD_FAILURE() << c.url << " gave a code";
        } catch (const HostedAuthCallbackError& error) {
            EXPECT_EQ(error, HostedAuthCallbackError::invalidCallback()) << c.url;
            EXPECT_EQ(error.description(), "The sign-in callback is invalid.");
        }
    }
}

TEST(HostedAuthCallback, AnErrorItemIsTheProvidersAnswer) {
    // The error value is kept as decoded, including the leading space of "%20denied". Only the
    // cancellation code has a text of its own, and other codes share the general one.
    const struct {
        const char* url;
        const char* error;
        const char* description;
    } cases[] = {
        {"oxapoker://auth/callback?error=authentication_cancelled", "authentication_cancelled",
         "Sign in was cancelled."},
        {"oxapoker://auth/callback?error=%20denied&state=1", " denied", "Sign in could not be completed."},
    };
    for (const auto& c : cases) {
        try {
            HostedAuthCallback::code(c.url);
            ADD_FAILURE() << c.url;
        } catch (const HostedAuthCallbackError& error) {
            EXPECT_EQ(error, HostedAuthCallbackError::provider(c.error)) << c.url;
            EXPECT_EQ(error.description(), c.description) << c.url;
        }
    }
}

TEST(HostedAuthClient, EachOperationSendsItsRequest) {
    RecordingTransport transport;
    HostedAuthClient<RecordingTransport> client(transport, "linux");
    // One answer for each of the six calls below, in the same order. The logout answer says
    // "revoked":false and is still accepted.
    transport.log->answers = {payloadJSON, payloadJSON, R"({"ok":true,"revoked":false})", statusJSON, statusJSON,
                              statusJSON};

    // Only the code is taken from the callback: C1 goes into the body with the verifier, and the
    // state is left out.
    EXPECT_EQ(wait(client.redeem("oxapoker://auth/callback?code=C1&state=s", "V1")).accessToken, "a");
    EXPECT_EQ(wait(client.refresh("R1")).refreshToken, "r");
    wait(client.logout("R1"));
    EXPECT_EQ(wait(client.currentUser()).user.id, "u1");
    wait(client.updateProfile("Pat Lee"));
    wait(client.updateProfile(std::nullopt));

    // Bodies are compared as text, so the order of the keys counts. The client label goes with
    // redeem and refresh but not with logout, the GET has no body at all, and both flags are true
    // just for the "auth/me" requests.
    const std::vector<HostedAuthRequest> expected{
        {"auth/redeem", "POST", R"({"client_label":"linux","code":"C1","code_verifier":"V1"})", false, false},
        {"auth/refresh", "POST", R"({"client_label":"linux","refresh_token":"R1"})", false, false},
        {"auth/logout", "POST", R"({"refresh_token":"R1"})", false, false},
        {"auth/me", "GET", std::nullopt, true, true},
        {"auth/me", "PATCH", R"({"display_name":"Pat Lee"})", true, true},
        {"auth/me", "PATCH", "{}", true, true},
    };
    EXPECT_EQ(transport.log->requests, expected);
}

TEST(HostedAuthClient, AnInvalidCallbackSendsNothingAndALogoutAnswerMustBeBooleans) {
    RecordingTransport transport;
    HostedAuthClient<RecordingTransport> client(transport, "linux");
    // The callback is parsed before anything is sent, so no answer is queued and the log must stay
    // empty.
    EXPECT_THROW(wait(client.redeem("oxapoker://auth/callback?error=denied", "V1")), HostedAuthCallbackError);
    EXPECT_TRUE(transport.log->requests.empty());

    // A member of the wrong type and an answer that is not an object both fail to decode. The
    // empty object further down passes, so the members may be absent but not mistyped.
    for (const char* answer : {R"({"ok":"yes"})", "[]"}) {
        transport.log->answers = {answer};
        EXPECT_THROW(wait(client.logout("R1")), JsonDecodingError) << answer;
    }
    transport.log->answers = {"{}"};
    EXPECT_NO_THROW(wait(client.logout("R1")));
}

TEST(HostedAuthHTTPError, ReadsTheServiceMessageAndCode) {
    // The service's own message wins when there is one; otherwise the session message is a fixed
    // text. An empty or null message counts as absent, yet an error code beside it is kept, as in
    // the 403 row.
    const struct {
        const char* label;
        int64_t status;
        const char* body;
        std::optional<std::string> serverMessage;
        std::optional<std::string> errorCode;
        std::string sessionMessage;
    } cases[] = {
        {"text form", 429, R"({"detail":"Slow down."})", "Slow down.", std::nullopt, "Slow down."},
        {"object form", 400, R"({"detail":{"message":"Bad code.","error_code":"invalid_auth_state"}})", "Bad code.",
         "invalid_auth_state", "Bad code."},
        {"empty message in the object form", 403, R"({"detail":{"message":"","error_code":"user_disabled"}})",
         std::nullopt, "user_disabled", "Your account cannot access OXA right now."},
        {"null members", 401, R"({"detail":{"message":null,"error_code":null}})", std::nullopt, std::nullopt,
         "Your session has expired. Please sign in again."},
        {"not JSON", 502, "<html>Bad gateway</html>", std::nullopt, std::nullopt,
         "The account service could not complete the request. Please try again."},
        {"empty body", 500, "", std::nullopt, std::nullopt,
         "The account service could not complete the request. Please try again."},
        {"another shape", 500, R"({"error":"x"})", std::nullopt, std::nullopt,
         "The account service could not complete the request. Please try again."},
    };
    for (const auto& c : cases) {
        // Bodies that are empty, not JSON or of another shape must still give an error object
        // instead of throwing, since a gateway may answer with HTML.
        const HostedAuthHTTPError error = HostedAuthHTTPError::fromBody(c.status, c.body, "REQ");
        EXPECT_EQ(error.serverMessage(), c.serverMessage) << c.label;
        EXPECT_EQ(error.errorCode(), c.errorCode) << c.label;
        // The status, code and request ID are carried over, and the failure is not marked
        // transient, not even for 429 or 502.
        EXPECT_EQ(error.sessionFailure(), SessionFailure::make(c.status, c.errorCode, c.sessionMessage, "REQ", false,
                                                               SessionFailure::Kind::api))
            << c.label;
    }

    // Either sign is enough: the error code under another status, or status 426 with no body. The
    // same word as a plain text detail is a message and not a code, so it does not count.
    EXPECT_TRUE(HostedAuthHTTPError::fromBody(400, R"({"detail":{"error_code":"upgrade_required"}})", std::nullopt)
                    .isUpgradeRequired());
    EXPECT_TRUE(HostedAuthHTTPError::fromBody(426, "", std::nullopt).isUpgradeRequired());
    EXPECT_FALSE(HostedAuthHTTPError::fromBody(400, R"({"detail":"upgrade_required"})", std::nullopt)
                     .isUpgradeRequired());
}

TEST(HostedAuthTransportError, DescribesItself) {
    using Case = HostedAuthTransportError::Case;
    using Kind = SessionFailure::Kind;
    // Only the network case is transient. There was no usable HTTP answer to quote, so status,
    // error code and request ID are absent in all three.
    const struct {
        Case value;
        const char* message;
        bool transient;
        Kind kind;
    } cases[] = {
        {Case::invalidConfiguration, "The account service address is invalid.", false, Kind::other},
        {Case::network, "Could not reach the account service. Check your connection and try again.", true,
         Kind::network},
        {Case::invalidResponse, "The account service returned an invalid response.", false, Kind::invalidResponse},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostedAuthTransportError(c.value).sessionFailure(),
                  SessionFailure::make(std::nullopt, std::nullopt, c.message, std::nullopt, c.transient, c.kind))
            << c.message;
}

} // namespace
} // namespace oxa
