#pragma once

#include "domain/account/SessionUser.h"

namespace oxa {

// The service's answer about the signed-in user ("auth/me", read or changed): {"user": ...}.
struct SessionStatusPayload {
    SessionUser user;

    friend bool operator==(const SessionStatusPayload&, const SessionStatusPayload&) = default;
};

void to_json(Json& json, const SessionStatusPayload& value);
void from_json(const Json& json, SessionStatusPayload& value);

} // namespace oxa
