/*
 * Supplies the player-facing sentence for each kind of text-loading failure, chosen once when the
 * error is constructed.
 */
#include "application/import/HandHistoryTextLoading.h"

namespace oxa {

namespace {

std::string describe(HandHistoryTextLoadingError::Kind kind) {
    switch (kind) {
    case HandHistoryTextLoadingError::Kind::unsupportedEncoding:
        return "The file uses an unsupported text encoding. Re-export it as UTF-8, UTF-16, or Windows-1252 text.";
    case HandHistoryTextLoadingError::Kind::fileTooLarge:
        // The figure repeats maximumFileSize (256 * 1024 * 1024 bytes) by hand, so change both
        // together.
        return "The file is larger than 256 MB and can't be imported. Export your hand histories in smaller files.";
    }
    // Reached only by a value outside the enum.
    return {};
}

} // namespace

HandHistoryTextLoadingError::HandHistoryTextLoadingError(Kind kind) : UserFacingError(describe(kind)), kind_(kind) {}

} // namespace oxa
