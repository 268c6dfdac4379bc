/*
 * Moves the issue list into the error, behind a fixed message without details.
 */
#include "infrastructure/database/DatabaseSchemaError.h"

namespace oxa {

DatabaseSchemaError::DatabaseSchemaError(std::vector<std::string> issues)
    : UserFacingError("OXAPoker couldn't prepare the local database schema."), issues_(std::move(issues)) {}

} // namespace oxa
