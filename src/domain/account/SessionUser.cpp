/*
 * Builds users in code and converts them to and from JSON; only `make` passes the display name
 * through normalisation.
 */
#include "domain/account/SessionUser.h"

#include "domain/account/DisplayName.h"
#include "support/JsonFields.h"

namespace oxa {

SessionUser SessionUser::make(std::string id, std::string email, std::optional<std::string> displayName,
                              std::optional<std::string> profileImageURL, std::string role, std::string status,
                              Date createdAt, std::optional<Date> lastLoginAt) {
    // The values fill the fields by position, so this order must follow the declaration in the
    // struct: two swapped strings, such as role and status, would still compile.
    return {std::move(id),   std::move(email),  DisplayName::normalize(displayName), std::move(profileImageURL),
            std::move(role), std::move(status), createdAt,                           lastLoginAt};
}

OXA_JSON_SNAKE_CASE(SessionUser)
OXA_JSON_CODERS(SessionUser, id, email, displayName, profileImageURL, role, status, createdAt, lastLoginAt)

} // namespace oxa
