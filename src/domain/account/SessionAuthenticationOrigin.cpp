/*
 * Converts each authentication origin to its text and back through one shared table, so the two
 * directions cannot disagree. A text with no row has no origin to give, hence the optional result.
 */
#include "domain/account/SessionAuthenticationOrigin.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new origin needs a row here, a larger count, and an entry in the header's array of all
// origins.
constexpr raw::Table<SessionAuthenticationOrigin, 4> sessionAuthenticationOriginTable{{
    {SessionAuthenticationOrigin::signIn, "sign_in"},
    {SessionAuthenticationOrigin::restore, "restore"},
    {SessionAuthenticationOrigin::refresh, "refresh"},
    {SessionAuthenticationOrigin::profileRefresh, "profile_refresh"},
}};
} // namespace

std::string_view rawValue(SessionAuthenticationOrigin value) { return raw::valueOf(sessionAuthenticationOriginTable, value); }
std::optional<SessionAuthenticationOrigin> sessionAuthenticationOriginFromRaw(std::string_view raw) {
    return raw::caseOf(sessionAuthenticationOriginTable, raw);
}

} // namespace oxa
