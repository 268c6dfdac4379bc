#include "domain/account/SessionAuthenticationOrigin.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<SessionAuthenticationOrigin, 4> table{{
    {SessionAuthenticationOrigin::signIn, "sign_in"},
    {SessionAuthenticationOrigin::restore, "restore"},
    {SessionAuthenticationOrigin::refresh, "refresh"},
    {SessionAuthenticationOrigin::profileRefresh, "profile_refresh"},
}};
} // namespace

std::string_view rawValue(SessionAuthenticationOrigin value) { return raw::valueOf(table, value); }
std::optional<SessionAuthenticationOrigin> sessionAuthenticationOriginFromRaw(std::string_view raw) {
    return raw::caseOf(table, raw);
}

} // namespace oxa
