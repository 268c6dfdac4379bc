#pragma once

#include "domain/account/SessionUser.h"

#include <optional>

namespace oxa {

// Who was signed in, kept between launches so the application can open the account before the
// first token refresh. Its form is {"user": the user with its snake_case keys, "lastSyncAt":
// the last successful authentication}; "lastSyncAt" is camelCase and left out when absent.
struct SessionSnapshot {
    SessionUser user;
    std::optional<Date> lastSyncAt;

    friend bool operator==(const SessionSnapshot&, const SessionSnapshot&) = default;
};

void to_json(Json& json, const SessionSnapshot& value);
void from_json(const Json& json, SessionSnapshot& value);

} // namespace oxa
