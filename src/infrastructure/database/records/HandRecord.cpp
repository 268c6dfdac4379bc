/*
 * Converts hands to rows and back. Writing goes from a ParsedHand through a HandRecord to a list
 * of values in the order of databaseColumnNames; reading goes through a HandRecord or straight
 * from a statement's row or its copy. Both reading ways share handFromParts, so they accept and
 * refuse the same rows: a bad JSON column loses only that column, a bad id, position, street or
 * format loses the hand, and an unreadable date throws. Decoding failures pass through a sink kept
 * per thread, which lets decodeHolding collect them for release() to log later.
 */
#include "infrastructure/database/records/HandRecord.h"

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/PersistenceDiagnostics.h"
#include "domain/hand/HandJSONText.h"
#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "support/ErrorDescription.h"

#include <exception>

#include <sqlite3.h>

namespace oxa {
namespace {

const PersistenceDiagnostics& diagnostics() { return PersistenceDiagnostics::handRecord(); }

// Where this thread's decoding failures go while a caller holds them back (see HeldDecoding);
// none: straight to the log.
thread_local std::vector<std::string>* heldFailures = nullptr;

// Only decoding failures come this way; encoding failures are logged at once, even while a hold is
// active. The sink belongs to the thread, so decoders on several threads do not mix their
// messages.
void logDecodeFailure(std::string message) {
    if (heldFailures)
        heldFailures->push_back(std::move(message));
    else
        diagnostics().logFailure(message);
}

// Holds this thread's decoding failures in `into` while alive.
class FailureHold {
public:
    // Remembers the sink in place before, so an inner hold that ends hands the failures back to
    // the outer one and not to the log.
    explicit FailureHold(std::vector<std::string>& into) : previous_(heldFailures) { heldFailures = &into; }
    ~FailureHold() { heldFailures = previous_; }
    // A copy would put the previous sink back when it was destroyed, while the first hold was
    // still meant to collect.
    FailureHold(const FailureHold&) = delete;
    FailureHold& operator=(const FailureHold&) = delete;

private:
    // Null when no other hold was active; restoring it then sends failures to the log again.
    std::vector<std::string>* previous_;
};

// Encodes one JSON column; a value that cannot be written leaves the column NULL and the rest
// of the row intact.
template <class T>
std::optional<std::string> encodeColumn(const T& value, std::string_view key, const std::string& handNumber) {
    // The exception stops here, so one bad column does not keep the hand from being stored.
    try {
        return record_json::encode(value);
    } catch (const std::exception& error) {
        diagnostics().logFailure("Failed to encode " + std::string(key) + " for hand " + handNumber + ": " +
                                 errorDescription(error));
        return std::nullopt;
    }
}

// The card, action and player columns take the direct writer; what it does not cover (a
// number that is not finite, text that is not UTF-8) goes to the document encoder, which
// reports it.
template <class T, class Write>
std::optional<std::string> encodeList(const std::vector<T>& values, Write&& write, std::string_view key,
                                      const std::string& handNumber) {
    // An empty result here only means that the direct writer passed; a failure is logged only if
    // encodeColumn fails as well.
    if (auto direct = write(values)) return direct;
    return encodeColumn(values, key, handNumber);
}

using TextView = std::optional<std::string_view>;

// The view borrows the string's characters, so the record must outlive it. NULL stays apart from
// empty text: an empty string gives a view of no length, which is still decoded.
TextView viewOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

template <class T>
std::optional<T> decodeColumn(TextView text, std::string_view key, std::string_view id) {
    // NULL is an absent value and not a failure, so nothing is logged.
    if (!text) return std::nullopt;
    try {
        return record_json::decode<T>(*text);
    } catch (const std::exception& error) {
        logDecodeFailure("Failed to decode " + std::string(key) + " for hand " + std::string(id) + ": " +
                         errorDescription(error));
        // To the caller a failed column now looks like a NULL one; only the logged or held message
        // tells them apart.
        return std::nullopt;
    }
}

// The direct reader takes the stored form; anything else, errors included, is the document
// decoder's to read or to refuse.
template <class T, class Read>
std::optional<std::vector<T>> decodeList(TextView text, Read&& read, std::string_view key, std::string_view id) {
    if (!text) return std::nullopt;
    // The test is on the optional and not on the list's length, so a list read as empty is a
    // result and does not go to the second decoder.
    if (auto direct = read(*text)) return direct;
    return decodeColumn<std::vector<T>>(text, key, id);
}

// What decides whether a row is a hand, and its JSON columns; views into the record or into
// the statement's current row.
struct RowParts {
    // Both callers fill this struct by position, and the first four fields share a type as the
    // JSON fields do. Reordering them here without changing the callers would still compile and
    // put texts in the wrong fields.
    std::string_view id;
    std::string_view heroPosition;
    std::string_view finalStreet;
    std::string_view gameFormat;
    TextView tournamentContextJSON;
    TextView heroHoleCardsJSON;
    TextView boardJSON;
    TextView actionsJSON;
    TextView playersJSON;
    TextView pokerIdentityID;
};

// Starts the hand from the row's parts; none (logged) when the id, hero position, final street
// or game format is not a stored value. The caller copies the plain columns.
std::optional<ParsedHand> handFromParts(const RowParts& row) {
    // These four are checked before any JSON is read, so a refused row costs no list decoding and
    // logs one message instead of several.
    const auto uuid = Uuid::parse(row.id);
    const auto position = positionFromRaw(row.heroPosition);
    const auto street = streetFromRaw(row.finalStreet);
    const auto format = gameFormatFromRaw(row.gameFormat);
    if (!uuid || !position || !street || !format) {
        logDecodeFailure("Failed to decode hand " + std::string(row.id) + ": invalid UUID, position, or street");
        return std::nullopt;
    }

    // The hand is built inside the optional that is returned, so its lists are not copied on the
    // way out.
    std::optional<ParsedHand> result(std::in_place);
    ParsedHand& hand = *result;
    hand.id = *uuid;
    // The hero's cards stay optional, because unknown cards differ from an empty list. The board,
    // actions and players fall back to empty lists, matching fromHand, which stores an empty one
    // as NULL.
    hand.heroHoleCards = decodeList<Card>(row.heroHoleCardsJSON, hand_json_text::readCards, "heroHoleCards", row.id);
    hand.board =
        decodeList<Card>(row.boardJSON, hand_json_text::readCards, "board", row.id).value_or(std::vector<Card>{});
    hand.actions = decodeList<HandAction>(row.actionsJSON, hand_json_text::readActions, "actions", row.id)
                       .value_or(std::vector<HandAction>{});
    hand.players = decodeList<HandPlayer>(row.playersJSON, hand_json_text::readPlayers, "players", row.id)
                       .value_or(std::vector<HandPlayer>{});
    if (row.tournamentContextJSON) {
        try {
            hand.tournamentContext = record_json::decode<TournamentContext>(*row.tournamentContextJSON);
        } catch (const std::exception& error) {
            // The hand is kept without its tournament context.
            logDecodeFailure("Failed to decode tournamentContext for hand " + std::string(row.id) + ": " +
                             errorDescription(error));
        }
    }
    if (row.pokerIdentityID) {
        // An identity that does not parse is dropped without a message and the hand is kept,
        // unlike the hand's own id, which must parse.
        if (const auto identity = Uuid::parse(*row.pokerIdentityID)) hand.pokerIdentityID = PokerIdentityID{*identity};
    }
    hand.gameFormat = *format;
    hand.heroPosition = *position;
    hand.finalStreet = *street;
    return result;
}

} // namespace

// The session is passed in separately because the hand does not carry it into the record; without
// one the column stays NULL.
HandRecord HandRecord::fromHand(const ParsedHand& hand, const std::optional<Uuid>& sessionId) {
    HandRecord record;
    record.id = hand.id.string();
    record.site = hand.site;
    record.handNumber = hand.handNumber;
    record.timestamp = hand.timestamp;
    record.sourceTimeZoneOffsetSeconds = hand.sourceTimeZoneOffsetSeconds;
    record.sourceTimeZoneAbbreviation = hand.sourceTimeZoneAbbreviation;
    record.tableName = hand.tableName;
    record.tableSize = hand.tableSize;
    record.currencyCode = hand.currencyCode;
    // The format, position and final street are stored as their raw texts, which handFromParts
    // must be able to turn back. Changing a raw text would make rows stored with the old one
    // unreadable as hands.
    record.gameFormat = std::string(rawValue(hand.gameFormat));
    if (hand.tournamentContext)
        record.tournamentContextJSON = encodeColumn(*hand.tournamentContext, "tournamentContext", hand.handNumber);
    record.smallBlind = hand.blinds.small;
    record.bigBlind = hand.blinds.big;
    record.buttonSeat = hand.buttonSeat;
    record.heroUsername = hand.heroUsername;
    record.heroSeat = hand.heroSeat;
    record.heroPosition = std::string(rawValue(hand.heroPosition));
    record.finalStreet = std::string(rawValue(hand.finalStreet));
    record.pot = hand.pot;
    record.rake = hand.rake;
    record.heroResult = hand.heroResult;
    // An empty list of hero cards is a value of its own ("[]"), distinct from unknown cards.
    if (hand.heroHoleCards)
        record.heroHoleCardsJSON =
            encodeList(*hand.heroHoleCards, hand_json_text::writeCards, "heroHoleCards", hand.handNumber);
    // An empty list is left NULL and reads back as an empty list, so nothing is lost for these
    // three columns.
    if (!hand.board.empty())
        record.boardJSON = encodeList(hand.board, hand_json_text::writeCards, "board", hand.handNumber);
    if (!hand.actions.empty())
        record.actionsJSON = encodeList(hand.actions, hand_json_text::writeActions, "actions", hand.handNumber);
    if (!hand.players.empty())
        record.playersJSON = encodeList(hand.players, hand_json_text::writePlayers, "players", hand.handNumber);
    // The flags are worked out from the hand now and stored beside it. Neither way of reading a
    // ParsedHand copies them back, so a change in how they are computed does not reach rows
    // already stored.
    record.heroVPIP = hand.heroVPIP();
    record.heroPFR = hand.heroPFR();
    record.heroCBet = hand.heroCBet();
    record.heroWentToShowdown = hand.heroWentToShowdown();
    record.heroWonAtShowdown = hand.heroWonAtShowdown();
    if (sessionId) record.sessionId = sessionId->string();
    if (hand.pokerIdentityID) record.pokerIdentityID = hand.pokerIdentityID->rawValue.string();
    return record;
}

std::optional<ParsedHand> HandRecord::toParsedHand() const {
    // The views point into this record, which outlives the call; handFromParts keeps none of them.
    auto result = handFromParts(RowParts{id, heroPosition, finalStreet, gameFormat, viewOf(tournamentContextJSON),
                                         viewOf(heroHoleCardsJSON), viewOf(boardJSON), viewOf(actionsJSON),
                                         viewOf(playersJSON), viewOf(pokerIdentityID)});
    if (!result) return std::nullopt;
    ParsedHand& hand = *result;
    hand.site = site;
    hand.handNumber = handNumber;
    hand.timestamp = timestamp;
    // Without a stored offset the hand keeps its initial value.
    if (sourceTimeZoneOffsetSeconds) hand.sourceTimeZoneOffsetSeconds = static_cast<int>(*sourceTimeZoneOffsetSeconds);
    hand.sourceTimeZoneAbbreviation = sourceTimeZoneAbbreviation;
    hand.tableName = tableName;
    hand.tableSize = static_cast<int>(tableSize);
    hand.currencyCode = currencyCode;
    hand.blinds = Blinds{smallBlind, bigBlind};
    hand.buttonSeat = static_cast<int>(buttonSeat);
    hand.heroUsername = heroUsername;
    hand.heroSeat = static_cast<int>(heroSeat);
    hand.pot = pot;
    hand.rake = rake;
    hand.heroResult = heroResult;
    return result;
}

namespace {

// Built value by value: a braced list would copy each value, the action and player texts included.
template <class Record>
DatabaseArguments handValuesOf(Record&& record) {
    // The values carry no names, so their order alone ties them to the columns: it must follow
    // databaseColumnNames, as must the numbers used by both readers below.
    DatabaseArguments values;
    values.reserve(HandRecord::databaseColumnNames.size());
    const auto add = [&values](auto&& value) { values.emplace_back(std::forward<decltype(value)>(value)); };
    // The forward casts the whole record but takes only one member, so the later members are still
    // intact when their turn comes. From a const record the same line copies. Numbers and flags
    // are passed plainly, as moving them would save nothing.
    add(std::forward<Record>(record).id);
    add(std::forward<Record>(record).site);
    add(std::forward<Record>(record).handNumber);
    add(record.timestamp);
    add(record.sourceTimeZoneOffsetSeconds);
    add(std::forward<Record>(record).sourceTimeZoneAbbreviation);
    add(std::forward<Record>(record).tableName);
    add(record.tableSize);
    add(std::forward<Record>(record).currencyCode);
    add(std::forward<Record>(record).gameFormat);
    add(std::forward<Record>(record).tournamentContextJSON);
    add(record.smallBlind);
    add(record.bigBlind);
    add(record.buttonSeat);
    add(std::forward<Record>(record).heroUsername);
    add(record.heroSeat);
    add(std::forward<Record>(record).heroPosition);
    add(std::forward<Record>(record).finalStreet);
    add(record.pot);
    add(record.rake);
    add(record.heroResult);
    add(std::forward<Record>(record).heroHoleCardsJSON);
    add(std::forward<Record>(record).boardJSON);
    add(std::forward<Record>(record).actionsJSON);
    add(std::forward<Record>(record).playersJSON);
    add(record.heroVPIP);
    add(record.heroPFR);
    add(record.heroCBet);
    add(record.heroWentToShowdown);
    add(record.heroWonAtShowdown);
    add(std::forward<Record>(record).sessionId);
    add(std::forward<Record>(record).pokerIdentityID);
    return values;
}

} // namespace

DatabaseArguments HandRecord::databaseValues() const& { return handValuesOf(*this); }

// Inside the method *this is an lvalue even for a temporary, so without std::move the texts would
// be copied. Afterwards the record's texts are moved from and must not be relied on.
DatabaseArguments HandRecord::databaseValues() && { return handValuesOf(std::move(*this)); }

namespace {

template <class Row>
HandRecord::ColumnPositions positionsIn(const Row& row) {
    // Names are looked up once, so a query may return the columns in another order or with others
    // between them. If it returns site before id, the first two positions are 1 and 0.
    HandRecord::ColumnPositions positions{};
    for (size_t index = 0; index < HandRecord::databaseColumnNames.size(); ++index) {
        const std::string_view name = HandRecord::databaseColumnNames[index];
        const auto position = row.columnIndex(name);
        // Throws instead of leaving the position at 0, which would quietly read the query's first
        // column in its place.
        if (!position) throw DatabaseError(SQLITE_RANGE, "no such column: " + std::string(name));
        positions[index] = *position;
    }
    return positions;
}

// The columns by position, in the order of databaseColumnNames.
template <class Row>
HandRecord readRecord(const Row& row, const HandRecord::ColumnPositions& at) {
    // The numbers index the positions and not the query's columns directly: at[3] is wherever this
    // query put the timestamp.
    HandRecord record;
    record.id = row.columnText(at[0]);
    record.site = row.columnText(at[1]);
    record.handNumber = row.columnText(at[2]);
    // A hand without a readable time is not given a default one; the throw abandons the whole
    // record.
    if (auto timestamp = row.columnDate(at[3]))
        record.timestamp = *timestamp;
    else
        throw DatabaseError(SQLITE_MISMATCH, "could not read a date from column timestamp");
    record.sourceTimeZoneOffsetSeconds = row.optionalInt64(at[4]);
    record.sourceTimeZoneAbbreviation = row.optionalText(at[5]);
    record.tableName = row.columnText(at[6]);
    record.tableSize = row.columnInt64(at[7]);
    record.currencyCode = row.optionalText(at[8]);
    record.gameFormat = row.columnText(at[9]);
    record.tournamentContextJSON = row.optionalText(at[10]);
    record.smallBlind = row.columnDouble(at[11]);
    record.bigBlind = row.columnDouble(at[12]);
    record.buttonSeat = row.columnInt64(at[13]);
    record.heroUsername = row.columnText(at[14]);
    record.heroSeat = row.columnInt64(at[15]);
    record.heroPosition = row.columnText(at[16]);
    record.finalStreet = row.columnText(at[17]);
    record.pot = row.columnDouble(at[18]);
    record.rake = row.columnDouble(at[19]);
    record.heroResult = row.columnDouble(at[20]);
    record.heroHoleCardsJSON = row.optionalText(at[21]);
    record.boardJSON = row.optionalText(at[22]);
    record.actionsJSON = row.optionalText(at[23]);
    record.playersJSON = row.optionalText(at[24]);
    record.heroVPIP = row.columnBool(at[25]);
    record.heroPFR = row.columnBool(at[26]);
    // This flag and heroWonAtShowdown keep NULL apart from false; the other three flags have no
    // third state.
    record.heroCBet = row.optionalBool(at[27]);
    record.heroWentToShowdown = row.columnBool(at[28]);
    record.heroWonAtShowdown = row.optionalBool(at[29]);
    record.sessionId = row.optionalText(at[30]);
    record.pokerIdentityID = row.optionalText(at[31]);
    return record;
}

} // namespace

// Looks up every column name again on each call. For many rows of one statement, take
// columnPositions once and pass it to fromStatement.
HandRecord HandRecord::fromRow(const DatabaseRow& row) { return readRecord(row, positionsIn(row)); }

// The result fits this statement's column layout only; another query needs positions of its own.
HandRecord::ColumnPositions HandRecord::columnPositions(const DatabaseStatement& statement) {
    return positionsIn(statement);
}

HandRecord HandRecord::fromStatement(const DatabaseStatement& statement, const ColumnPositions& positions) {
    return readRecord(statement, positions);
}

namespace {

// The statement's current row, read as a copied row is read.
struct StatementColumns {
    // Holds references only, so it must not outlive the statement or the positions. It offers the
    // same calls that parsedHandFrom makes on a HandRowCopy, which lets one template serve both.
    const DatabaseStatement& statement;
    const HandRecord::ColumnPositions& at;

    // The view is good only until the statement steps or is reset, so whatever is kept must be
    // copied before then.
    std::optional<std::string_view> textView(size_t column) const { return statement.columnTextView(at[column]); }
    std::optional<int64_t> optionalInt64(size_t column) const { return statement.optionalInt64(at[column]); }
    int64_t columnInt64(size_t column) const { return statement.columnInt64(at[column]); }
    double columnDouble(size_t column) const { return statement.columnDouble(at[column]); }
};

// A row whose date cannot be read is no record at all, as in fromStatement.
Date timestampFrom(std::optional<std::string_view> text) {
    // A NULL date is parsed as empty text, so it passes through the same check as a damaged one.
    if (const auto timestamp = parseSQLiteDate(text.value_or(""))) return *timestamp;
    throw DatabaseError(SQLITE_MISMATCH, "could not read a date from column timestamp");
}

// The columns by their number in databaseColumnNames, from the statement or from a copy.
template <class Columns>
std::optional<ParsedHand> parsedHandFrom(const Columns& row) {
    // NULL in one of the plain text columns reads as empty text here, without an error.
    auto text = [&](size_t column) { return row.textView(column).value_or(""); };
    auto optionalText = [&](size_t column) -> std::optional<std::string> {
        // Copied because the hand outlives the row that the view points into.
        if (auto view = row.textView(column)) return std::string(*view);
        return std::nullopt;
    };
    // Read first, so an unreadable date throws before any JSON is decoded or a failure reported. A
    // row with both a bad date and a bad id therefore throws here, as it does when read through a
    // HandRecord.
    const Date timestamp = timestampFrom(row.textView(3));
    // The order is that of RowParts: id, position (16), street (17), format (9), tournament
    // context, the four lists and the identity. Columns 25 to 30, the flags and the session, are
    // not read here.
    auto result = handFromParts(RowParts{text(0), text(16), text(17), text(9), row.textView(10), row.textView(21),
                                         row.textView(22), row.textView(23), row.textView(24), row.textView(31)});
    if (!result) return std::nullopt;
    ParsedHand& hand = *result;
    hand.site = text(1);
    hand.handNumber = text(2);
    hand.timestamp = timestamp;
    if (const auto offset = row.optionalInt64(4)) hand.sourceTimeZoneOffsetSeconds = static_cast<int>(*offset);
    hand.sourceTimeZoneAbbreviation = optionalText(5);
    hand.tableName = text(6);
    hand.tableSize = static_cast<int>(row.columnInt64(7));
    hand.currencyCode = optionalText(8);
    hand.blinds = Blinds{row.columnDouble(11), row.columnDouble(12)};
    hand.buttonSeat = static_cast<int>(row.columnInt64(13));
    hand.heroUsername = text(14);
    hand.heroSeat = static_cast<int>(row.columnInt64(15));
    hand.pot = row.columnDouble(18);
    hand.rake = row.columnDouble(19);
    hand.heroResult = row.columnDouble(20);
    return result;
}

template <class Decode>
HandRecord::HeldDecoding decodeHoldingFailures(Decode&& decode) {
    // Declared before the hold, so the list that the hold points to still exists when the hold
    // ends.
    HandRecord::HeldDecoding decoding;
    FailureHold hold(decoding.heldFailures);
    try {
        decoding.hand = decode();
    } catch (...) {
        // Kept instead of thrown, so failures collected before the exception survive beside it and
        // release() can report both.
        decoding.error = std::current_exception();
    }
    return decoding;
}

} // namespace

std::optional<ParsedHand> HandRecord::parsedHandFromStatement(const DatabaseStatement& statement,
                                                              const ColumnPositions& at) {
    // No hold is set up here: failures go to the log, or to a hold the caller already has, and a
    // bad date throws at once.
    return parsedHandFrom(StatementColumns{statement, at});
}

HandRecord::HeldDecoding HandRecord::decodeHolding(const HandRowCopy& row) {
    // Nothing is logged or thrown for the row's own faults until the caller calls release() on the
    // result.
    return decodeHoldingFailures([&] { return parsedHandFrom(row); });
}

// Applies the same date rule as the full decoding, so a row that yields a time here will not be
// refused for its date there.
Date HandRecord::timestampOf(const HandRowCopy& row) { return timestampFrom(row.textView(3)); }

std::optional<Uuid> HandRecord::sessionIdOf(const HandRowCopy& row) {
    const auto text = row.textView(30);
    // A NULL session and a text that is no UUID both give none, and neither is logged.
    return text ? Uuid::parse(*text) : std::nullopt;
}

std::optional<ParsedHand> HandRecord::HeldDecoding::release() && {
    // The messages come out before the exception, in the order they arose, as in decoding without
    // a hold. They go straight to the log, even if this thread has a hold active.
    for (const auto& failure : heldFailures) diagnostics().logFailure(failure);
    if (error) std::rethrow_exception(error);
    // The hand is moved out, so a result is meant to be released once; the method can be called
    // only on an rvalue, such as std::move(decoding).
    return std::move(hand);
}

} // namespace oxa
