#pragma once

#include "support/UserFacingError.h"

#include <exception>
#include <string>

namespace oxa {

// The account database could not be opened or prepared. The player always reads the same
// sentence; the underlying error (a file-system error, DatabaseError or
// DatabaseSchemaError) stays inside for logs and tests.
class AppDatabaseOpenError : public UserFacingError {
public:
    enum class Case { openFailed };

    explicit AppDatabaseOpenError(std::exception_ptr underlying);

    Case errorCase() const { return Case::openFailed; }
    const std::exception_ptr& underlying() const { return underlying_; }
    // The underlying error's own description, for logs.
    std::string underlyingDescription() const;

private:
    std::exception_ptr underlying_;
};

} // namespace oxa
