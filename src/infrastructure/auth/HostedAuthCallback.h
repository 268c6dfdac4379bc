#pragma once

#include "support/UserFacingError.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace oxa {

// Why a sign-in callback gave no code.
// - provider: the callback carried an "error" parameter (its value, as received); described
//   as "Sign in was cancelled." for "authentication_cancelled", else "Sign in could not be
//   completed.";
// - invalidCallback: the URL is not an acceptable sign-in callback, "The sign-in callback is
//   invalid.".
class HostedAuthCallbackError : public UserFacingError {
public:
    struct Provider {
        std::string error;
        friend bool operator==(const Provider&, const Provider&) = default;
    };
    struct InvalidCallback {
        friend bool operator==(const InvalidCallback&, const InvalidCallback&) = default;
    };
    using Case = std::variant<Provider, InvalidCallback>;

    static HostedAuthCallbackError provider(std::string error);
    static HostedAuthCallbackError invalidCallback();

    const Case& value() const { return value_; }

    friend bool operator==(const HostedAuthCallbackError& a, const HostedAuthCallbackError& b) {
        return a.value_ == b.value_;
    }

private:
    HostedAuthCallbackError(Case value, std::string description)
        : UserFacingError(std::move(description)), value_(std::move(value)) {}

    Case value_;
};

namespace HostedAuthCallback {

inline constexpr std::string_view scheme = "oxapoker";

// The sign-in code of a callback "oxapoker://auth/callback?code=...": scheme and host in any
// letter case, the path exactly "/callback", no user, password, port or fragment, and exactly
// one "code" item whose value is not blank (given back untrimmed) and no "error" item; other
// items ("state") are ignored. A lone non-empty "error" item fails as `provider`; everything
// else fails as `invalidCallback`.
std::string code(std::string_view url);

// The value of the callback's one "state" item, as received; none when the URL has no such
// item, several, or is no URL. Which sign-in a callback answers is told by it alone.
std::optional<std::string> state(std::string_view url);

} // namespace HostedAuthCallback

} // namespace oxa
