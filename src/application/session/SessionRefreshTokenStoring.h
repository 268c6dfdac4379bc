#pragma once

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace oxa {

// Where the refresh token is kept between launches. No operation fails: a failed read is no
// token, a failed save answers false, a failed clear is ignored.
class SessionRefreshTokenStoring {
public:
    virtual ~SessionRefreshTokenStoring() = default;
    virtual QCoro::Task<std::optional<std::string>> refreshToken() = 0;
    // True when the store now holds exactly this token.
    virtual QCoro::Task<bool> saveRefreshToken(std::string token) = 0;
    virtual QCoro::Task<void> clearRefreshToken() = 0;
};

} // namespace oxa
