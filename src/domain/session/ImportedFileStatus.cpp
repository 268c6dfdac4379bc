/*
 * Ties each scan status to its stored text and gives the status and the per-file record their JSON
 * forms. A single table serves both lookups and the enum's coders, so the directions cannot drift
 * apart.
 */
#include "domain/session/ImportedFileStatus.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
// These texts are the stored form; renaming one would leave records already written with the old
// text unmatched.
constexpr raw::Table<ImportedFileStatusType, 3> importedFileStatusTypeTable{{
    {ImportedFileStatusType::imported, "imported"},
    {ImportedFileStatusType::unchanged, "unchanged"},
    {ImportedFileStatusType::failed, "failed"},
}};
} // namespace

std::string_view rawValue(ImportedFileStatusType type) { return raw::valueOf(importedFileStatusTypeTable, type); }

std::optional<ImportedFileStatusType> importedFileStatusTypeFromRaw(std::string_view raw) {
    return raw::caseOf(importedFileStatusTypeTable, raw);
}

OXA_RAW_VALUE_CODERS(ImportedFileStatusType, importedFileStatusTypeTable, "ImportedFileStatusType")

OXA_JSON_CODERS(ImportedFileStatus, pokerIdentityID, path, fileSize, modifiedAt, lastScannedAt, status, handsImported,
                duplicatesSkipped, errorMessage, source, sessionId)

} // namespace oxa
