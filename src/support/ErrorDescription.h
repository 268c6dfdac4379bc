#pragma once

#include "support/UserFacingError.h"

#include <exception>
#include <string>

namespace oxa {

// What an error says where a reason is shown or logged: a user-facing error's own description,
// else what().
inline std::string errorDescription(const std::exception& error) {
    if (const auto* userFacing = dynamic_cast<const UserFacingError*>(&error)) return userFacing->description();
    return error.what();
}

} // namespace oxa
