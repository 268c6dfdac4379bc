#include "infrastructure/database/records/HandRecord.h"

#include "infrastructure/database/PersistenceDiagnostics.h"
#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"

#include <nlohmann/detail/conversions/to_chars.hpp>

#include <array>
#include <cmath>
#include <exception>

namespace oxa {
namespace {

const PersistenceDiagnostics& diagnostics() { return PersistenceDiagnostics::handRecord(); }

std::string reasonOf(const std::exception& error) {
    if (const auto* userFacing = dynamic_cast<const UserFacingError*>(&error)) return userFacing->description();
    return error.what();
}

// Encodes one JSON column; a value that cannot be written leaves the column NULL and the rest
// of the row intact.
template <class T>
std::optional<std::string> encodeColumn(const T& value, std::string_view key, const std::string& handNumber) {
    try {
        return record_json::encode(value);
    } catch (const std::exception& error) {
        diagnostics().logFailure("Failed to encode " + std::string(key) + " for hand " + handNumber + ": " +
                                 reasonOf(error));
        return std::nullopt;
    }
}

// Writes the compact text the JSON document encoder produces for actions and players
// (keys in sorted order, numbers in the library's own shortest form) without building the
// document, which dominated the cost of storing a hand. Values it does not cover (non-ASCII or
// escaped text, non-finite numbers, hole cards) return false and take the document encoder.
class DirectJsonWriter {
public:
    explicit DirectJsonWriter(std::string& out) : out_(out) {}

    bool text(std::string_view value) {
        for (const char character : value) {
            const auto byte = static_cast<unsigned char>(character);
            if (byte < 0x20 || byte > 0x7E || character == '"' || character == '\\') return false;
        }
        out_ += '"';
        out_ += value;
        out_ += '"';
        return true;
    }

    bool number(double value) {
        if (!std::isfinite(value)) return false;
        std::array<char, 64> buffer{};
        const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), static_cast<size_t>(end - buffer.data()));
        return true;
    }

    void integer(int value) { out_ += std::to_string(value); }
    void boolean(bool value) { out_ += value ? "true" : "false"; }
    void raw(std::string_view value) { out_ += value; }

private:
    std::string& out_;
};

bool writeAction(DirectJsonWriter& writer, const HandAction& action) {
    writer.raw("{");
    if (action.amount) {
        writer.raw("\"amount\":");
        if (!writer.number(*action.amount)) return false;
        writer.raw(",");
    }
    writer.raw("\"id\":");
    if (!writer.text(action.id.string())) return false;
    writer.raw(",\"isAllIn\":");
    writer.boolean(action.isAllIn);
    writer.raw(",\"isHero\":");
    writer.boolean(action.isHero);
    writer.raw(",\"playerName\":");
    if (!writer.text(action.playerName)) return false;
    writer.raw(",\"position\":");
    if (!writer.text(rawValue(action.position))) return false;
    writer.raw(",\"street\":");
    if (!writer.text(rawValue(action.street))) return false;
    writer.raw(",\"type\":");
    if (!writer.text(rawValue(action.type))) return false;
    writer.raw("}");
    return true;
}

bool writePlayer(DirectJsonWriter& writer, const HandPlayer& player) {
    if (player.holeCards) return false;
    writer.raw("{\"position\":");
    if (!writer.text(rawValue(player.position))) return false;
    writer.raw(",\"seat\":");
    writer.integer(player.seat);
    writer.raw(",\"startingStack\":");
    if (!writer.number(player.startingStack)) return false;
    writer.raw(",\"username\":");
    if (!writer.text(player.username)) return false;
    writer.raw("}");
    return true;
}

template <class T, class Write>
std::optional<std::string> directArray(const std::vector<T>& values, Write&& write) {
    std::string out;
    out.reserve(values.size() * 160);
    DirectJsonWriter writer(out);
    writer.raw("[");
    for (size_t index = 0; index < values.size(); ++index) {
        if (index > 0) writer.raw(",");
        if (!write(writer, values[index])) return std::nullopt;
    }
    writer.raw("]");
    return out;
}

std::optional<std::string> encodeActions(const std::vector<HandAction>& actions, const std::string& handNumber) {
    if (auto direct = directArray(actions, writeAction)) return direct;
    return encodeColumn(actions, "actions", handNumber);
}

std::optional<std::string> encodePlayers(const std::vector<HandPlayer>& players, const std::string& handNumber) {
    if (auto direct = directArray(players, writePlayer)) return direct;
    return encodeColumn(players, "players", handNumber);
}

template <class T>
std::optional<T> decodeColumn(const std::optional<std::string>& text, std::string_view key, const std::string& id) {
    if (!text) return std::nullopt;
    try {
        return record_json::decode<T>(*text);
    } catch (const std::exception& error) {
        diagnostics().logFailure("Failed to decode " + std::string(key) + " for hand " + id + ": " + reasonOf(error));
        return std::nullopt;
    }
}

} // namespace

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
    if (hand.heroHoleCards) record.heroHoleCardsJSON = encodeColumn(*hand.heroHoleCards, "heroHoleCards", hand.handNumber);
    if (!hand.board.empty()) record.boardJSON = encodeColumn(hand.board, "board", hand.handNumber);
    if (!hand.actions.empty()) record.actionsJSON = encodeActions(hand.actions, hand.handNumber);
    if (!hand.players.empty()) record.playersJSON = encodePlayers(hand.players, hand.handNumber);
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
    const auto uuid = Uuid::parse(id);
    const auto position = positionFromRaw(heroPosition);
    const auto street = streetFromRaw(finalStreet);
    const auto format = gameFormatFromRaw(gameFormat);
    if (!uuid || !position || !street || !format) {
        diagnostics().logFailure("Failed to decode hand " + id + ": invalid UUID, position, or street");
        return std::nullopt;
    }

    ParsedHand hand;
    hand.id = *uuid;
    hand.heroHoleCards = decodeColumn<std::vector<Card>>(heroHoleCardsJSON, "heroHoleCards", id);
    hand.board = decodeColumn<std::vector<Card>>(boardJSON, "board", id).value_or(std::vector<Card>{});
    hand.actions = decodeColumn<std::vector<HandAction>>(actionsJSON, "actions", id).value_or(std::vector<HandAction>{});
    hand.players = decodeColumn<std::vector<HandPlayer>>(playersJSON, "players", id).value_or(std::vector<HandPlayer>{});
    if (tournamentContextJSON) {
        try {
            hand.tournamentContext = record_json::decode<TournamentContext>(*tournamentContextJSON);
        } catch (const std::exception& error) {
            diagnostics().logFailure("Failed to decode tournamentContext for hand " + id + ": " + reasonOf(error));
        }
    }
    if (pokerIdentityID) {
        if (const auto identity = Uuid::parse(*pokerIdentityID)) hand.pokerIdentityID = PokerIdentityID{*identity};
    }

    hand.site = site;
    hand.handNumber = handNumber;
    hand.timestamp = timestamp;
    if (sourceTimeZoneOffsetSeconds) hand.sourceTimeZoneOffsetSeconds = static_cast<int>(*sourceTimeZoneOffsetSeconds);
    hand.sourceTimeZoneAbbreviation = sourceTimeZoneAbbreviation;
    hand.tableName = tableName;
    hand.tableSize = static_cast<int>(tableSize);
    hand.currencyCode = currencyCode;
    hand.gameFormat = *format;
    hand.blinds = Blinds{smallBlind, bigBlind};
    hand.buttonSeat = static_cast<int>(buttonSeat);
    hand.heroUsername = heroUsername;
    hand.heroSeat = static_cast<int>(heroSeat);
    hand.heroPosition = *position;
    hand.finalStreet = *street;
    hand.pot = pot;
    hand.rake = rake;
    hand.heroResult = heroResult;
    return hand;
}

DatabaseArguments HandRecord::databaseValues() const {
    return {id,         site,           handNumber,     timestamp,  sourceTimeZoneOffsetSeconds,
            sourceTimeZoneAbbreviation, tableName,      tableSize,  currencyCode,
            gameFormat, tournamentContextJSON,          smallBlind, bigBlind,
            buttonSeat, heroUsername,   heroSeat,       heroPosition, finalStreet,
            pot,        rake,           heroResult,     heroHoleCardsJSON, boardJSON,
            actionsJSON, playersJSON,   heroVPIP,       heroPFR,    heroCBet,
            heroWentToShowdown,         heroWonAtShowdown, sessionId, pokerIdentityID};
}

HandRecord HandRecord::fromRow(const DatabaseRow& row) {
    HandRecord record;
    record.id = row.columnText("id");
    record.site = row.columnText("site");
    record.handNumber = row.columnText("handNumber");
    record.timestamp = record_columns::requiredDate(row, "timestamp");
    record.sourceTimeZoneOffsetSeconds = row.optionalInt64("sourceTimeZoneOffsetSeconds");
    record.sourceTimeZoneAbbreviation = row.optionalText("sourceTimeZoneAbbreviation");
    record.tableName = row.columnText("tableName");
    record.tableSize = row.columnInt64("tableSize");
    record.currencyCode = row.optionalText("currencyCode");
    record.gameFormat = row.columnText("gameFormat");
    record.tournamentContextJSON = row.optionalText("tournamentContextJSON");
    record.smallBlind = row.columnDouble("smallBlind");
    record.bigBlind = row.columnDouble("bigBlind");
    record.buttonSeat = row.columnInt64("buttonSeat");
    record.heroUsername = row.columnText("heroUsername");
    record.heroSeat = row.columnInt64("heroSeat");
    record.heroPosition = row.columnText("heroPosition");
    record.finalStreet = row.columnText("finalStreet");
    record.pot = row.columnDouble("pot");
    record.rake = row.columnDouble("rake");
    record.heroResult = row.columnDouble("heroResult");
    record.heroHoleCardsJSON = row.optionalText("heroHoleCardsJSON");
    record.boardJSON = row.optionalText("boardJSON");
    record.actionsJSON = row.optionalText("actionsJSON");
    record.playersJSON = row.optionalText("playersJSON");
    record.heroVPIP = row.columnBool("heroVPIP");
    record.heroPFR = row.columnBool("heroPFR");
    record.heroCBet = row.optionalBool("heroCBet");
    record.heroWentToShowdown = row.columnBool("heroWentToShowdown");
    record.heroWonAtShowdown = row.optionalBool("heroWonAtShowdown");
    record.sessionId = row.optionalText("sessionId");
    record.pokerIdentityID = row.optionalText("pokerIdentityID");
    return record;
}

} // namespace oxa
