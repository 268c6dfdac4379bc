#pragma once

#include "domain/hand/ParsedHand.h"
#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseStatement.h"
#include "infrastructure/database/DatabaseValue.h"
#include "infrastructure/database/records/HandRowCopy.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The row of table "hand": one imported hand in flat form. Cards, actions, players and the
// tournament context are JSON columns; five hero flags are computed once on the way in so
// that aggregate queries count them in SQL without decoding any JSON.
struct HandRecord {
    std::string id;
    std::string site;
    std::string handNumber;
    Date timestamp;
    std::optional<int64_t> sourceTimeZoneOffsetSeconds;
    std::optional<std::string> sourceTimeZoneAbbreviation;
    std::string tableName;
    int64_t tableSize = 0;
    std::optional<std::string> currencyCode;
    std::string gameFormat;
    std::optional<std::string> tournamentContextJSON;
    double smallBlind = 0;
    double bigBlind = 0;
    int64_t buttonSeat = 0;
    std::string heroUsername;
    int64_t heroSeat = 0;
    std::string heroPosition;
    std::string finalStreet;
    double pot = 0;
    double rake = 0;
    double heroResult = 0;
    std::optional<std::string> heroHoleCardsJSON;
    std::optional<std::string> boardJSON;
    std::optional<std::string> actionsJSON;
    std::optional<std::string> playersJSON;
    bool heroVPIP = false;
    bool heroPFR = false;
    std::optional<bool> heroCBet;
    bool heroWentToShowdown = false;
    std::optional<bool> heroWonAtShowdown;
    std::optional<std::string> sessionId;
    std::optional<std::string> pokerIdentityID;

    static constexpr std::string_view databaseTableName = "hand";
    static constexpr std::array<std::string_view, 32> databaseColumnNames{
        "id", "site", "handNumber", "timestamp", "sourceTimeZoneOffsetSeconds", "sourceTimeZoneAbbreviation",
        "tableName", "tableSize", "currencyCode", "gameFormat", "tournamentContextJSON", "smallBlind", "bigBlind",
        "buttonSeat", "heroUsername", "heroSeat", "heroPosition", "finalStreet", "pot", "rake", "heroResult",
        "heroHoleCardsJSON", "boardJSON", "actionsJSON", "playersJSON", "heroVPIP", "heroPFR", "heroCBet",
        "heroWentToShowdown", "heroWonAtShowdown", "sessionId", "pokerIdentityID"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    // Never fails: a JSON column that cannot be written is stored as NULL and logged.
    static HandRecord fromHand(const ParsedHand& hand, const std::optional<Uuid>& sessionId = std::nullopt);
    // None when the id, hero position, final street or game format is not a stored value
    // (logged); a damaged JSON column only loses that part (logged). The session id and the
    // hero flags are not read back: the hand computes its flags itself.
    std::optional<ParsedHand> toParsedHand() const;

    DatabaseArguments databaseValues() const&;
    // The values taken from the record, its texts moved instead of copied.
    DatabaseArguments databaseValues() &&;
    // Reads the 32 columns by name. Throws DatabaseError when a column is missing or a date
    // column holds no date.
    static HandRecord fromRow(const DatabaseRow& row);

    // Where each of the 32 columns stands in a statement's result (in the order of
    // databaseColumnNames), looked up by name once per statement. Throws DatabaseError when a
    // column is missing.
    using ColumnPositions = std::array<int, 32>;
    static ColumnPositions columnPositions(const DatabaseStatement& statement);
    // Reads the statement's current row as fromRow reads a fetched row, without copying the
    // row first.
    static HandRecord fromStatement(const DatabaseStatement& statement, const ColumnPositions& positions);
    // fromStatement followed by toParsedHand, reading the JSON columns in place.
    static std::optional<ParsedHand> parsedHandFromStatement(const DatabaseStatement& statement,
                                                             const ColumnPositions& positions);

    // One row decoded away from the thread that reads the statement: the hand (none when the
    // row is no hand), the failure lines decoding would have logged, held back so that the
    // reader logs them in row order, and the error decoding threw, if any.
    struct HeldDecoding {
        std::optional<ParsedHand> hand;
        std::vector<std::string> heldFailures;
        std::exception_ptr error;

        // Logs the held lines, then rethrows the error; otherwise gives the hand.
        std::optional<ParsedHand> release() &&;
    };
    // parsedHandFromStatement on a copied row, with its log lines held back.
    static HeldDecoding decodeHolding(const HandRowCopy& row);
    // The copied row's date, read as fromStatement reads it: throws DatabaseError when the
    // column holds no date.
    static Date timestampOf(const HandRowCopy& row);
    // The copied row's session, read as the session lookups read it: none for NULL or for text
    // that is no id.
    static std::optional<Uuid> sessionIdOf(const HandRowCopy& row);

    friend bool operator==(const HandRecord&, const HandRecord&) = default;
};

} // namespace oxa
