/*
 * Turns each import failure case into the sentence shown to the user. The constructor visits the
 * variant with Describe, hands the text to the base class and keeps the case itself so that
 * callers can tell failures apart.
 */
#include "domain/identity/HandHistoryImportValidationError.h"

#include "domain/identity/PokerSiteID.h"

namespace oxa {

namespace {

// std::visit needs an overload for each alternative of Case, so a new alternative without one here
// does not compile.
struct Describe {
    std::string operator()(const HandHistoryImportValidationError::UnsupportedContent& c) const {
        return c.message;
    }
    std::string operator()(const HandHistoryImportValidationError::UnsupportedSite& c) const {
        return "Only " + pokerSite::joinedDisplayNames("and") +
               " hand histories are supported right now. '" + c.siteName + "' isn't supported.";
    }
    std::string operator()(const HandHistoryImportValidationError::SiteMismatch& c) const {
        return "This file contains " + c.actual + " hands, but the selected import source is " + c.expected +
               ". Choose the matching poker account.";
    }
    std::string operator()(const HandHistoryImportValidationError::EmptyFile&) const {
        return "The selected file is empty.";
    }
    std::string operator()(const HandHistoryImportValidationError::FileIsNotRegularFile&) const {
        return "Choose a plain-text hand-history file, not a folder or package.";
    }
    std::string operator()(const HandHistoryImportValidationError::DirectoryIsNotFolder&) const {
        return "Choose a hand-history folder before scanning.";
    }
};

} // namespace

// The base class is initialised before value_, so the text is built before value is moved from.
HandHistoryImportValidationError::HandHistoryImportValidationError(Case value)
    : UserFacingError(std::visit(Describe{}, value)), value_(std::move(value)) {}

} // namespace oxa
