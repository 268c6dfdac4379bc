/*
 * Defines an exception whose reason is one alternative of a variant, with the text derived from it
 * once at construction. The named factories wrap their arguments in the matching struct and pass
 * it to the constructor; a handler can then inspect value() for the case and its data.
 */
#pragma once

#include "support/UserFacingError.h"

#include <string>
#include <variant>

namespace oxa {

// Why a hand-history file or folder cannot be imported; the description is shown unchanged.
class HandHistoryImportValidationError : public UserFacingError {
public:
    // The message becomes the whole description, so it must already be a finished sentence.
    struct UnsupportedContent {
        std::string message;
    };
    struct UnsupportedSite {
        std::string siteName;
    };
    struct SiteMismatch {
        std::string expected; // the chosen account's or import source's site
        std::string actual;   // the site the file or hand is from
    };
    // These last three cases carry no data; the type alone picks the text.
    struct EmptyFile {};
    struct FileIsNotRegularFile {};
    struct DirectoryIsNotFolder {};
    using Case = std::variant<UnsupportedContent, UnsupportedSite, SiteMismatch, EmptyFile,
                              FileIsNotRegularFile, DirectoryIsNotFolder>;

    explicit HandHistoryImportValidationError(Case value);

    static HandHistoryImportValidationError unsupportedContent(std::string message) {
        return HandHistoryImportValidationError(UnsupportedContent{std::move(message)});
    }
    static HandHistoryImportValidationError unsupportedSite(std::string siteName) {
        return HandHistoryImportValidationError(UnsupportedSite{std::move(siteName)});
    }
    // Both parameters are strings, so swapped arguments compile and name the two sites the wrong
    // way round.
    static HandHistoryImportValidationError siteMismatch(std::string expected, std::string actual) {
        return HandHistoryImportValidationError(SiteMismatch{std::move(expected), std::move(actual)});
    }
    static HandHistoryImportValidationError emptyFile() { return HandHistoryImportValidationError(EmptyFile{}); }
    static HandHistoryImportValidationError fileIsNotRegularFile() {
        return HandHistoryImportValidationError(FileIsNotRegularFile{});
    }
    static HandHistoryImportValidationError directoryIsNotFolder() {
        return HandHistoryImportValidationError(DirectoryIsNotFolder{});
    }

    // The reference is valid only as long as the error object lives.
    const Case& value() const { return value_; }

private:
    Case value_;
};

} // namespace oxa
