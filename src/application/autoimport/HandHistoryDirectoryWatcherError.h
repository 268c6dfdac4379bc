#pragma once

#include "support/UserFacingError.h"

namespace oxa {

// Why a hand-history folder cannot be watched.
class HandHistoryDirectoryWatcherError : public UserFacingError {
public:
    enum class Case {
        directoryRequired,     // the path is not a folder (a file, or a link to a folder)
        streamCreationFailed,  // the system would not give a change stream
        streamStartFailed,     // the change stream would not start on the folder
    };

    explicit HandHistoryDirectoryWatcherError(Case errorCase);

    Case errorCase() const { return case_; }

private:
    Case case_;
};

} // namespace oxa
