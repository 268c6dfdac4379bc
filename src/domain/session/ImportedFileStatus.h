#pragma once

#include "domain/identity/PokerIdentity.h"
#include "domain/session/SessionSource.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// What the last scan of a hand-history file did.
enum class ImportedFileStatusType {
    imported,  // at least one hand was newly stored
    unchanged, // nothing new came from the file
    failed,    // reading or importing the file failed
};

std::string_view rawValue(ImportedFileStatusType type);
std::optional<ImportedFileStatusType> importedFileStatusTypeFromRaw(std::string_view raw);

void to_json(Json& json, const ImportedFileStatusType& type);
void from_json(const Json& json, ImportedFileStatusType& type);

// The record a scan keeps per file so that a later scan can skip files that have not
// changed. Identified by `path`; only `pokerIdentityID` may change after creation.
struct ImportedFileStatus {
    std::optional<PokerIdentityID> pokerIdentityID; // absent for legacy imports
    std::string path;
    int64_t fileSize = 0; // bytes when scanned
    Date modifiedAt;
    Date lastScannedAt;
    ImportedFileStatusType status = ImportedFileStatusType::imported;
    int64_t handsImported = 0;
    int64_t duplicatesSkipped = 0;
    std::optional<std::string> errorMessage;
    SessionSource source = SessionSource::imported;
    std::optional<Uuid> sessionId;

    const std::string& identifier() const { return path; }

    friend bool operator==(const ImportedFileStatus&, const ImportedFileStatus&) = default;
};

void to_json(Json& json, const ImportedFileStatus& status);
void from_json(const Json& json, ImportedFileStatus& status);

} // namespace oxa
