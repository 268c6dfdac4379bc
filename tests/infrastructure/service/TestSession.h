#pragma once

// A signed-in session for the client tests: it holds the tokens the service issued, attaches
// the access token, and after a 401 refreshes through the service's "auth/refresh" (whose
// answer rotates the refresh token) and runs the call once more; without a token after that,
// the call fails with the client's missing-token error.

#include "application/service/APIAuthorizing.h"
#include "infrastructure/service/APIClient.h"
#include "support/JsonFields.h"

#include <string>

namespace oxa::testing {

struct IssuedTokens {
    std::string accessToken;
    std::string refreshToken;
};
OXA_JSON_SNAKE_CASE(IssuedTokens)
// A header's coders must be inline, so only the field list comes from the declaration.
OXA_JSON_FIELDS(IssuedTokens, accessToken, refreshToken)
inline void from_json(const Json& json, IssuedTokens& value) { json::decodeFields(json, value); }

struct RefreshBody {
    std::string refreshToken;
    std::string clientLabel;
};
OXA_JSON_SNAKE_CASE(RefreshBody)
OXA_JSON_FIELDS(RefreshBody, refreshToken, clientLabel)
inline void to_json(Json& json, const RefreshBody& value) { json::encodeFields(json, value); }

class TestSession final : public APIAuthorizing {
public:
    TestSession(std::string accessToken, std::string refreshToken)
        : accessToken(std::move(accessToken)), refreshToken(std::move(refreshToken)) {}

    QCoro::Task<APIResponse> withAuthorization(bool retryOnUnauthorized, APIClientError unauthorizedError,
                                               Operation operation) override {
        ++calls;
        if (accessToken.empty()) throw unauthorizedError;
        try {
            co_return co_await operation(accessToken);
        } catch (const APIClientError& error) {
            if (!retryOnUnauthorized || error.statusCode() != 401) throw;
        }
        const bool refreshed = co_await refresh();
        if (!refreshed) throw unauthorizedError;
        co_return co_await operation(accessToken);
    }

    // The client the refresh goes through; set once both exist.
    APIClient* client = nullptr;
    std::string accessToken;
    std::string refreshToken;
    int calls = 0;
    int refreshes = 0;

private:
    QCoro::Task<bool> refresh() {
        ++refreshes;
        const std::string body = client->encoder().encode(RefreshBody{refreshToken, "Linux"});
        try {
            const IssuedTokens tokens =
                co_await client->sendDecoding<IssuedTokens>("auth/refresh", "POST", body, false, false);
            accessToken = tokens.accessToken;
            refreshToken = tokens.refreshToken;
            co_return true;
        } catch (const APIClientError&) {
        }
        accessToken.clear();
        refreshToken.clear();
        co_return false;
    }
};

} // namespace oxa::testing
