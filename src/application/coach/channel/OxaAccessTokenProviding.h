#pragma once

#include <QCoro/QCoroTask>

#include <string>

namespace oxa {

// Where the coach's service calls get their access token. Both operations fail with
// OxaChannelError notSignedIn when the session that owns the provider is gone or gives no
// token.
class OxaAccessTokenProviding {
public:
    virtual ~OxaAccessTokenProviding() = default;
    // The session's token, refreshed first when it holds none.
    virtual QCoro::Task<std::string> accessToken() = 0;
    // A token got by a refresh.
    virtual QCoro::Task<std::string> refreshedAccessToken() = 0;
};

} // namespace oxa
