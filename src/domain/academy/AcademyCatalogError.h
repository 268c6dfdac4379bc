#pragma once

#include "support/UserFacingError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace oxa {

// A failure to load the Academy curriculum. description() is the sentence the start-up
// failure view shows:
// - missingResource: "Missing Academy resource '<file>'. Searched: <paths joined by ", ">."
// - unsupportedSchema: "Academy resource '<file>' uses unsupported schema version <n>."
// - versionMismatch: "Academy structure version '<structure>' does not match copy version '<copy>'."
// - invalid: "Invalid Academy curriculum: <message>"
class AcademyCatalogError : public UserFacingError {
public:
    enum class Kind { missingResource, unsupportedSchema, versionMismatch, invalid };

    static AcademyCatalogError missingResource(std::string fileName, std::vector<std::string> searchedPaths);
    static AcademyCatalogError unsupportedSchema(std::string fileName, int64_t version);
    static AcademyCatalogError versionMismatch(std::string structure, std::string copy);
    static AcademyCatalogError invalid(std::string message);

    Kind kind() const { return kind_; }
    // The file name (missingResource, unsupportedSchema), the structure version
    // (versionMismatch) or the message (invalid).
    const std::string& text() const { return text_; }
    // The copy version of a versionMismatch.
    const std::string& otherText() const { return otherText_; }
    const std::vector<std::string>& searchedPaths() const { return searchedPaths_; }
    int64_t version() const { return version_; }

    friend bool operator==(const AcademyCatalogError& a, const AcademyCatalogError& b) {
        return a.kind_ == b.kind_ && a.text_ == b.text_ && a.otherText_ == b.otherText_ &&
               a.searchedPaths_ == b.searchedPaths_ && a.version_ == b.version_;
    }

private:
    AcademyCatalogError(Kind kind, std::string description, std::string text, std::string otherText,
                        std::vector<std::string> searchedPaths, int64_t version);

    Kind kind_;
    std::string text_;
    std::string otherText_;
    std::vector<std::string> searchedPaths_;
    int64_t version_ = 0;
};

} // namespace oxa
