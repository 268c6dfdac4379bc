#pragma once

#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// A stored profile snapshot row that cannot be read back (its id or its snapshot document),
// as against a failure of the database itself. Snapshot repositories throw it, or a subclass,
// so that readers may go on without the row.
class PlayerProfileSnapshotDecodingError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
};

} // namespace oxa
