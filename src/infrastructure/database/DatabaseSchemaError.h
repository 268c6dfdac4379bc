#pragma once

#include "support/UserFacingError.h"

#include <string>
#include <vector>

namespace oxa {

// The account database does not have the shape the application needs. The player reads one
// fixed sentence; the issues (sorted) say what is wrong.
class DatabaseSchemaError : public UserFacingError {
public:
    enum class Case { invalidCurrentSchema };

    explicit DatabaseSchemaError(std::vector<std::string> issues);

    Case errorCase() const { return Case::invalidCurrentSchema; }
    const std::vector<std::string>& issues() const { return issues_; }

private:
    std::vector<std::string> issues_;
};

} // namespace oxa
