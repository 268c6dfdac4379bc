#include "domain/account/SessionUser.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_SNAKE_CASE(SessionUser)
OXA_JSON_CODERS(SessionUser, id, email, displayName, profileImageURL, role, status, createdAt, lastLoginAt)

} // namespace oxa
