/*
 * Turns each reason a folder cannot be watched into the sentence shown to the player, and keeps
 * the reason itself so that callers can still branch on it.
 */
#include "application/autoimport/HandHistoryDirectoryWatcherError.h"

namespace oxa {

namespace {
const char* descriptionOf(HandHistoryDirectoryWatcherError::Case errorCase) {
    switch (errorCase) {
    case HandHistoryDirectoryWatcherError::Case::directoryRequired:
        return "Choose a hand-history folder before enabling automatic imports.";
    case HandHistoryDirectoryWatcherError::Case::streamCreationFailed:
        return "OXAPoker couldn't initialize hand-history folder watching.";
    case HandHistoryDirectoryWatcherError::Case::streamStartFailed:
        return "OXAPoker couldn't start watching the saved hand-history folder.";
    }
    // Reached only by a value outside the enumeration; the cases above all return.
    return "";
}
} // namespace

HandHistoryDirectoryWatcherError::HandHistoryDirectoryWatcherError(Case errorCase)
    : UserFacingError(descriptionOf(errorCase)), case_(errorCase) {}

} // namespace oxa
