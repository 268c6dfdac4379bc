/*
 * Converts a stored profile snapshot to a table row and back. On the way out the snapshot is
 * encoded whole as JSON while its filter values are copied into columns of their own; on the way
 * back those columns, not the payload, supply the identity, name, dates and counts. Reading takes
 * two steps that fail differently: fromRow reports column mismatches, and toStoredSnapshot then
 * parses the id and the payload and reports its own error type.
 */
#include "infrastructure/database/records/PlayerProfileSnapshotRecord.h"

#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"

namespace oxa {

PlayerProfileSnapshotRecordError::PlayerProfileSnapshotRecordError(Kind kind, std::string description, std::string id)
    : PlayerProfileSnapshotDecodingError(std::move(description)), kind_(kind), id_(std::move(id)) {}

PlayerProfileSnapshotRecordError PlayerProfileSnapshotRecordError::invalidID(std::string id) {
    // The message is built before the id is moved into the error; the other way round it would
    // quote a moved-from string.
    std::string text = "Invalid player profile snapshot id '" + id + "'.";
    return {Kind::invalidID, std::move(text), std::move(id)};
}

PlayerProfileSnapshotRecordError PlayerProfileSnapshotRecordError::invalidSnapshot(std::string id) {
    std::string text = "Invalid player profile snapshot payload for id '" + id + "'.";
    return {Kind::invalidSnapshot, std::move(text), std::move(id)};
}

PlayerProfileSnapshotRecord PlayerProfileSnapshotRecord::fromStoredSnapshot(const StoredPlayerProfileSnapshot& stored) {
    PlayerProfileSnapshotRecord record;
    record.id = stored.id.string();
    if (stored.pokerIdentityID) record.pokerIdentityID = stored.pokerIdentityID->rawValue.string();
    record.heroUsername = stored.heroUsername;
    record.gameFormat = std::string(rawValue(stored.gameFormat));
    record.generatedAt = stored.generatedAt;
    record.latestHandAt = stored.latestHandAt;
    record.handsAnalyzed = stored.handsAnalyzed;
    record.schemaVersion = stored.schemaVersion;
    record.snapshotJSON = record_json::encode(stored.snapshot);
    return record;
}

StoredPlayerProfileSnapshot PlayerProfileSnapshotRecord::toStoredSnapshot() const {
    const auto uuid = Uuid::parse(id);
    if (!uuid) throw PlayerProfileSnapshotRecordError::invalidID(id);

    PlayerProfileSnapshot snapshot;
    // Every standard exception from parsing or decoding ends as invalidSnapshot with the row's id,
    // so the decoder's own message is not passed on.
    try {
        snapshot = record_json::decode<PlayerProfileSnapshot>(snapshotJSON);
    } catch (const std::exception&) {
        throw PlayerProfileSnapshotRecordError::invalidSnapshot(id);
    }

    StoredPlayerProfileSnapshot stored;
    if (pokerIdentityID) {
        if (const auto identity = Uuid::parse(*pokerIdentityID)) stored.pokerIdentityID = PokerIdentityID{*identity};
    }
    stored.id = *uuid;
    stored.heroUsername = heroUsername;
    // The payload's format is read here as the fallback, so the snapshot may only be moved into
    // the result after this line.
    stored.gameFormat = gameFormatFromRaw(gameFormat).value_or(snapshot.gameFormat);
    stored.generatedAt = generatedAt;
    stored.latestHandAt = latestHandAt;
    stored.handsAnalyzed = handsAnalyzed;
    stored.schemaVersion = schemaVersion;
    stored.snapshot = std::move(snapshot);
    return stored;
}

// Values are bound by position: the order must stay that of databaseColumnNames, because
// updateRecord picks out the key by its index there.
DatabaseArguments PlayerProfileSnapshotRecord::databaseValues() const {
    return {id, pokerIdentityID, heroUsername, gameFormat, generatedAt, latestHandAt, handsAnalyzed, schemaVersion,
            snapshotJSON};
}

PlayerProfileSnapshotRecord PlayerProfileSnapshotRecord::fromRow(const DatabaseRow& row) {
    PlayerProfileSnapshotRecord record;
    record.id = row.columnText("id");
    record.pokerIdentityID = row.optionalText("pokerIdentityID");
    record.heroUsername = row.columnText("heroUsername");
    record.gameFormat = row.columnText("gameFormat");
    record.generatedAt = record_columns::requiredDate(row, "generatedAt");
    record.latestHandAt = record_columns::optionalDate(row, "latestHandAt");
    record.handsAnalyzed = row.columnInt64("handsAnalyzed");
    record.schemaVersion = row.columnInt64("schemaVersion");
    record.snapshotJSON = row.columnText("snapshotJSON");
    return record;
}

} // namespace oxa
