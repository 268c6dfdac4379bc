/*
 * Builds each kind of catalog failure through a named factory, which formats the sentence for the
 * user and passes it with the raw values to the one private constructor. The sentence goes to the
 * base class, while the values stay here for callers to read and compare. Slots a kind doesn't use
 * stay empty or 0.
 */
#include "domain/academy/AcademyCatalogError.h"

#include <fmt/format.h>

namespace oxa {

AcademyCatalogError::AcademyCatalogError(Kind kind, std::string description, std::string text, std::string otherText,
                                         std::vector<std::string> searchedPaths, int64_t version)
    : UserFacingError(std::move(description)), kind_(kind), text_(std::move(text)), otherText_(std::move(otherText)),
      searchedPaths_(std::move(searchedPaths)), version_(version) {}

AcademyCatalogError AcademyCatalogError::missingResource(std::string fileName, std::vector<std::string> searchedPaths) {
    // Formatted while both arguments are still intact, since the return below moves them away.
    // With the paths "a" and "b" the sentence ends "Searched: a, b."; an empty list leaves
    // "Searched: ."
    std::string description =
        fmt::format("Missing Academy resource '{}'. Searched: {}.", fileName, fmt::join(searchedPaths, ", "));
    return AcademyCatalogError(Kind::missingResource, std::move(description), std::move(fileName), {},
                               std::move(searchedPaths), 0);
}

AcademyCatalogError AcademyCatalogError::unsupportedSchema(std::string fileName, int64_t version) {
    std::string description = fmt::format("Academy resource '{}' uses unsupported schema version {}.", fileName, version);
    return AcademyCatalogError(Kind::unsupportedSchema, std::move(description), std::move(fileName), {}, {}, version);
}

AcademyCatalogError AcademyCatalogError::versionMismatch(std::string structure, std::string copy) {
    std::string description =
        fmt::format("Academy structure version '{}' does not match copy version '{}'.", structure, copy);
    return AcademyCatalogError(Kind::versionMismatch, std::move(description), std::move(structure), std::move(copy),
                               {}, 0);
}

AcademyCatalogError AcademyCatalogError::invalid(std::string message) {
    // Built before the call: the message is moved into the same call's arguments.
    std::string description = "Invalid Academy curriculum: " + message;
    // The message is kept without its prefix, so text() returns just what the caller passed.
    return AcademyCatalogError(Kind::invalid, std::move(description), std::move(message), {}, {}, 0);
}

} // namespace oxa
