#pragma once

#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// The signed-in account as the service reports it. Its JSON form has snake_case keys; the
// optional fields are left out when absent and read as absent when missing or null. `role`
// and `status` are free text: any value is kept as received ("admin"/"user",
// "active"/"disabled" are the ones the application acts on). Dates travel as service date
// text, so read it with the service's JSON decoder.
struct SessionUser {
    std::string id;
    std::string email;
    std::optional<std::string> displayName;
    std::optional<std::string> profileImageURL;
    std::string role;
    std::string status;
    Date createdAt;
    std::optional<Date> lastLoginAt;

    // A user built in code, with the display name normalised (DisplayName::normalize), so it
    // never carries an untidy name. Decoding keeps the name exactly as received.
    static SessionUser make(std::string id, std::string email, std::optional<std::string> displayName,
                            std::optional<std::string> profileImageURL, std::string role, std::string status,
                            Date createdAt, std::optional<Date> lastLoginAt);

    friend bool operator==(const SessionUser&, const SessionUser&) = default;
};

void to_json(Json& json, const SessionUser& value);
void from_json(const Json& json, SessionUser& value);

} // namespace oxa
