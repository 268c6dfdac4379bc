#pragma once

#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// A read-modify-write of a leak (or a drill completion) that found no leak row.
class LeakRepositoryError : public UserFacingError {
public:
    enum class Kind { notFound };

    static LeakRepositoryError notFound(std::string leakId) {
        return LeakRepositoryError(Kind::notFound, std::move(leakId));
    }

    Kind kind() const { return kind_; }
    const std::string& leakId() const { return leakId_; }

private:
    LeakRepositoryError(Kind kind, std::string leakId)
        : UserFacingError("Leak '" + leakId + "' not found."), kind_(kind), leakId_(std::move(leakId)) {}

    Kind kind_;
    std::string leakId_;
};

} // namespace oxa
