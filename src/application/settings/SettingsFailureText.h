#pragma once

#include <exception>
#include <string>

namespace oxa {

// The sentence a failed settings operation shows: a typed error's own description, else the
// error's text, trimmed; "Something went wrong. Please try again." when that is empty or the
// platform's placeholder. Service errors get their wording where the service client defines
// it; the settings only ever see local file and repository errors.
std::string settingsFailureText(const std::exception& error);

} // namespace oxa
