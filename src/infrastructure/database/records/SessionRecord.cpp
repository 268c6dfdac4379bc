/*
 * Converts a session to a table row and back, with the tournament context as JSON in one nullable
 * column. Reading is strict about the id, source and game format, where a bad value gives no
 * session at all, and lenient about the identity and tournament context, which are dropped while
 * the rest is kept. Date columns are checked earlier, in fromRow, which throws.
 */
#include "infrastructure/database/records/SessionRecord.h"

#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"

namespace oxa {

SessionRecord SessionRecord::fromSession(const Session& session) {
    SessionRecord record;
    if (session.pokerIdentityID) record.pokerIdentityID = session.pokerIdentityID->rawValue.string();
    record.id = session.id.string();
    record.startDate = session.startDate;
    record.endDate = session.endDate;
    record.site = session.site;
    record.stakes = session.stakes;
    record.currencyCode = session.currencyCode;
    record.source = std::string(rawValue(session.source));
    record.gameFormat = std::string(rawValue(session.gameFormat));
    if (session.tournamentContext) {
        // A context that cannot be encoded leaves the column empty, so the session can still be
        // stored, and it later reads back without a context.
        try {
            record.tournamentContextJSON = record_json::encode(*session.tournamentContext);
        } catch (const std::exception&) {
        }
    }
    return record;
}

std::optional<Session> SessionRecord::toSession() const {
    const auto uuid = Uuid::parse(id);
    if (!uuid) return std::nullopt;
    const auto sessionSource = sessionSourceFromRaw(source);
    if (!sessionSource) return std::nullopt;
    // Unlike a profile snapshot, a session has no second copy of its format to fall back on, so an
    // unknown word rejects the row.
    const auto format = gameFormatFromRaw(gameFormat);
    if (!format) return std::nullopt;

    Session session;
    session.id = *uuid;
    if (tournamentContextJSON) {
        // Decoding throws before the assignment takes place, so a failure leaves the context
        // unset.
        try {
            session.tournamentContext = record_json::decode<TournamentContext>(*tournamentContextJSON);
        } catch (const std::exception&) {
        }
    }
    if (pokerIdentityID) {
        if (const auto identity = Uuid::parse(*pokerIdentityID)) session.pokerIdentityID = PokerIdentityID{*identity};
    }
    session.startDate = startDate;
    session.endDate = endDate;
    session.site = site;
    session.stakes = stakes;
    session.currencyCode = currencyCode;
    session.source = *sessionSource;
    session.gameFormat = *format;
    return session;
}

// The identity comes first here, ahead of the id; insertRecord and updateRecord pair values with
// column names by index, so both lists must change together.
DatabaseArguments SessionRecord::databaseValues() const {
    return {pokerIdentityID, id, startDate, endDate, site, stakes, currencyCode, source, gameFormat,
            tournamentContextJSON};
}

SessionRecord SessionRecord::fromRow(const DatabaseRow& row) {
    SessionRecord record;
    record.pokerIdentityID = row.optionalText("pokerIdentityID");
    record.id = row.columnText("id");
    record.startDate = record_columns::requiredDate(row, "startDate");
    record.endDate = record_columns::optionalDate(row, "endDate");
    record.site = row.columnText("site");
    record.stakes = row.columnText("stakes");
    record.currencyCode = row.optionalText("currencyCode");
    record.source = row.columnText("source");
    record.gameFormat = row.columnText("gameFormat");
    record.tournamentContextJSON = row.optionalText("tournamentContextJSON");
    return record;
}

} // namespace oxa
