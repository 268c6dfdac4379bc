#include "domain/session/ImportedFileStatus.h"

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

void to_json(Json& json, const ImportedFileStatus& status) {
    json = Json::object();
    json::putOptional(json, "pokerIdentityID", status.pokerIdentityID);
    json["path"] = status.path;
    json["fileSize"] = status.fileSize;
    json["modifiedAt"] = json::encode(status.modifiedAt);
    json["lastScannedAt"] = json::encode(status.lastScannedAt);
    json["status"] = json::encode(status.status);
    json["handsImported"] = status.handsImported;
    json["duplicatesSkipped"] = status.duplicatesSkipped;
    json::putOptional(json, "errorMessage", status.errorMessage);
    json["source"] = json::encode(status.source);
    json::putOptional(json, "sessionId", status.sessionId);
}

void from_json(const Json& json, ImportedFileStatus& status) {
    ImportedFileStatus decoded;
    decoded.pokerIdentityID = json::optional<PokerIdentityID>(json, "pokerIdentityID");
    decoded.path = json::required<std::string>(json, "path");
    decoded.fileSize = json::required<int64_t>(json, "fileSize");
    decoded.modifiedAt = json::required<Date>(json, "modifiedAt");
    decoded.lastScannedAt = json::required<Date>(json, "lastScannedAt");
    decoded.status = json::required<ImportedFileStatusType>(json, "status");
    decoded.handsImported = json::required<int64_t>(json, "handsImported");
    decoded.duplicatesSkipped = json::required<int64_t>(json, "duplicatesSkipped");
    decoded.errorMessage = json::optional<std::string>(json, "errorMessage");
    decoded.source = json::required<SessionSource>(json, "source");
    decoded.sessionId = json::optional<Uuid>(json, "sessionId");
    status = std::move(decoded);
}

} // namespace oxa
