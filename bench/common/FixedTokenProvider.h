#pragma once

#include "application/coach/channel/OxaAccessTokenProviding.h"

#include <string>

namespace oxa {

// The one token the local service issued the benchmark; a refresh gives it again.
class FixedTokenProvider final : public OxaAccessTokenProviding {
public:
    explicit FixedTokenProvider(std::string token) : token_(std::move(token)) {}
    QCoro::Task<std::string> accessToken() override { co_return std::string(token_); }
    QCoro::Task<std::string> refreshedAccessToken() override { co_return std::string(token_); }

private:
    std::string token_;
};

} // namespace oxa
