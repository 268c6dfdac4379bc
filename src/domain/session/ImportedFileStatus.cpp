#include "domain/session/ImportedFileStatus.h"

#include "support/JsonFields.h"

#include <fmt/format.h>

namespace oxa {

std::string_view rawValue(ImportedFileStatusType type) {
    switch (type) {
    case ImportedFileStatusType::imported: return "imported";
    case ImportedFileStatusType::unchanged: return "unchanged";
    case ImportedFileStatusType::failed: return "failed";
    }
    return "failed";
}

std::optional<ImportedFileStatusType> importedFileStatusTypeFromRaw(std::string_view raw) {
    for (auto type : {ImportedFileStatusType::imported, ImportedFileStatusType::unchanged,
                      ImportedFileStatusType::failed})
        if (rawValue(type) == raw) return type;
    return std::nullopt;
}

// The enumeration has no raw table, so its coders are written by hand.
void to_json(Json& json, const ImportedFileStatusType& type) {
    json = std::string(rawValue(type));
}

void from_json(const Json& json, ImportedFileStatusType& type) {
    const std::string raw = json::asString(json);
    auto parsed = importedFileStatusTypeFromRaw(raw);
    if (!parsed)
        throw JsonDecodingError(
            JsonDecodingError::Kind::dataCorrupted, "",
            fmt::format("Cannot initialize ImportedFileStatusType from invalid String value {}", raw));
    type = *parsed;
}

OXA_JSON_CODERS(ImportedFileStatus, pokerIdentityID, path, fileSize, modifiedAt, lastScannedAt, status, handsImported,
                duplicatesSkipped, errorMessage, source, sessionId)

} // namespace oxa
