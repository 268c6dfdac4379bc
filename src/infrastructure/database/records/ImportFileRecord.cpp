/*
 * Converts between an ImportedFileStatus and a row of import_file, by way of a record that holds
 * enums and ids as text. On the way to the database, fromStatus builds the record and
 * databaseValues lays it out as a list of column values. On the way back, fromRow copies the
 * columns without judging them, and toImportedFileStatus checks the texts and may give nothing.
 * The tracking key is built when a status becomes a record, and taken as stored when a row is
 * read.
 */
#include "infrastructure/database/records/ImportFileRecord.h"

#include "infrastructure/database/records/RecordPersistence.h"

namespace oxa {

std::string ImportFileRecord::trackingKeyFor(const std::optional<PokerIdentityID>& identity, const std::string& path) {
    // A UUID's text holds no colon, so the first colon ends the identity part even when the path
    // has one, as in legacy:C:/hands/a.txt.
    return (identity ? identity->rawValue.string() : std::string("legacy")) + ":" + path;
}

ImportFileRecord ImportFileRecord::fromStatus(const ImportedFileStatus& status) {
    ImportFileRecord record;
    record.trackingKey = trackingKeyFor(status.pokerIdentityID, status.path);
    if (status.pokerIdentityID) record.pokerIdentityID = status.pokerIdentityID->rawValue.string();
    record.path = status.path;
    record.fileSize = status.fileSize;
    record.modifiedAt = status.modifiedAt;
    record.lastScannedAt = status.lastScannedAt;
    record.status = std::string(rawValue(status.status));
    record.handsImported = status.handsImported;
    record.duplicatesSkipped = status.duplicatesSkipped;
    record.errorMessage = status.errorMessage;
    record.source = std::string(rawValue(status.source));
    if (status.sessionId) record.sessionId = status.sessionId->string();
    return record;
}

std::optional<ImportedFileStatus> ImportFileRecord::toImportedFileStatus() const {
    // Both texts are checked before a result is built, so a failure gives none and not a
    // half-filled status.
    const auto statusType = importedFileStatusTypeFromRaw(status);
    if (!statusType) return std::nullopt;
    const auto sessionSource = sessionSourceFromRaw(source);
    if (!sessionSource) return std::nullopt;

    ImportedFileStatus result;
    if (pokerIdentityID) {
        if (const auto identity = Uuid::parse(*pokerIdentityID)) result.pokerIdentityID = PokerIdentityID{*identity};
    }
    if (sessionId) result.sessionId = Uuid::parse(*sessionId);
    result.path = path;
    result.fileSize = fileSize;
    result.modifiedAt = modifiedAt;
    result.lastScannedAt = lastScannedAt;
    result.status = *statusType;
    result.handsImported = handsImported;
    result.duplicatesSkipped = duplicatesSkipped;
    result.errorMessage = errorMessage;
    result.source = *sessionSource;
    return result;
}

DatabaseArguments ImportFileRecord::databaseValues() const {
    // The order must follow databaseColumnNames, so a new column goes at the same place in both.
    return {trackingKey, pokerIdentityID, path,          fileSize,     modifiedAt, lastScannedAt,
            status,      handsImported,   duplicatesSkipped, errorMessage, source,   sessionId};
}

ImportFileRecord ImportFileRecord::fromRow(const DatabaseRow& row) {
    ImportFileRecord record;
    record.trackingKey = row.columnText("trackingKey");
    record.pokerIdentityID = row.optionalText("pokerIdentityID");
    record.path = row.columnText("path");
    record.fileSize = row.columnInt64("fileSize");
    record.modifiedAt = record_columns::requiredDate(row, "modifiedAt");
    record.lastScannedAt = record_columns::requiredDate(row, "lastScannedAt");
    record.status = row.columnText("status");
    record.handsImported = row.columnInt64("handsImported");
    record.duplicatesSkipped = row.columnInt64("duplicatesSkipped");
    record.errorMessage = row.optionalText("errorMessage");
    record.source = row.columnText("source");
    record.sessionId = row.optionalText("sessionId");
    return record;
}

} // namespace oxa
