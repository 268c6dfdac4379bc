/*
 * Takes a played hand through the hand table and back: HandRecord::fromHand turns a ParsedHand
 * into column values, the record is inserted and fetched, and toParsedHand rebuilds the hand.
 * sampleHand gives one valid cash hand that the tests alter for their case, and the fixture's
 * store must run before storedRecord or storedRow has anything to read. Some tests look at raw
 * columns or JSON, since a round trip would also pass if writer and reader shared a wrong
 * spelling. Tests of bad data compare the captured error messages whole, so wording and order
 * count.
 */
#include "infrastructure/database/records/HandRecord.h"

#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/RecordTestSupport.h"
#include "infrastructure/database/records/SessionRecord.h"
#include "support/Log.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

using testing::CapturedDiagnostics;
using testing::TemporaryDatabase;

Card card(Rank rank, Suit suit) { return Card{rank, suit}; }

// Every call draws a new id, so two actions built from the same arguments differ. The fixed false
// is the all-in flag.
HandAction action(Street street, std::string player, Position position, ActionType type,
                  std::optional<double> amount, bool isHero) {
    return HandAction{Uuid::random(), street, std::move(player), position, type, amount, false, isHero};
}

// A cash hand the hero raises before the flop and continuation-bets; the villain folds.
ParsedHand sampleHand() {
    // The ids are new on each call but the site and hand number are not. Two sample hands can
    // therefore share a table only after one gets another handNumber; otherwise the second insert
    // throws.
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.site = "PokerStars";
    hand.handNumber = "254100001";
    // The 123 milliseconds would show a loss of precision. The timestamp column must read
    // 2024-03-05 14:30:00.123, the same clock time as here, so the offset of -18000 seconds, five
    // hours behind, is kept beside the time and not applied to it.
    hand.timestamp = dateFromCivil(CivilDateTime{2024, 3, 5, 14, 30, 0, 123});
    hand.sourceTimeZoneOffsetSeconds = -18000;
    hand.sourceTimeZoneAbbreviation = "ET";
    hand.tableName = "Alcor VI";
    hand.tableSize = 6;
    hand.currencyCode = "USD";
    hand.blinds = Blinds{0.5, 1};
    hand.buttonSeat = 1;
    hand.heroUsername = "Ann";
    hand.heroSeat = 1;
    hand.heroPosition = Position::btn;
    hand.heroHoleCards = std::vector<Card>{card(Rank::ace, Suit::spades), card(Rank::king, Suit::diamonds)};
    hand.board = {card(Rank::two, Suit::clubs), card(Rank::seven, Suit::hearts), card(Rank::ten, Suit::spades)};
    hand.finalStreet = Street::flop;
    // The amounts agree with the actions: the pot of 6.5 less the rake of 0.25 less the 3 Ann paid
    // before the flop leaves her result of 3.25. Her flop bet of 3.5 is not matched and so takes
    // no part.
    hand.pot = 6.5;
    hand.rake = 0.25;
    hand.heroResult = 3.25;
    hand.players = {HandPlayer{"Ann", 1, Position::btn, 100, hand.heroHoleCards},
                    HandPlayer{"Bob", 2, Position::bb, 85.5, std::nullopt}};
    // The order matters twice. The hero flags come from this sequence, a raise before the flop and
    // then the first bet on it. Other tests also pick entries by index, 1 for the raise and 3 for
    // the check without an amount.
    hand.actions = {action(Street::preflop, "Bob", Position::bb, ActionType::postBigBlind, 1, false),
                    action(Street::preflop, "Ann", Position::btn, ActionType::raise, 3, true),
                    action(Street::preflop, "Bob", Position::bb, ActionType::call, 2, false),
                    action(Street::flop, "Bob", Position::bb, ActionType::check, std::nullopt, false),
                    action(Street::flop, "Ann", Position::btn, ActionType::bet, 3.5, true),
                    action(Street::flop, "Bob", Position::bb, ActionType::fold, std::nullopt, false)};
    return hand;
}

// Hands compare by id alone; their JSON compares every field. The date column keeps
// milliseconds, which a double of seconds does not always hold exactly.
void expectSameHand(const std::optional<ParsedHand>& actual, const ParsedHand& expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(formatSQLiteDate(actual->timestamp), formatSQLiteDate(expected.timestamp));
    ParsedHand comparable = *actual;
    comparable.timestamp = expected.timestamp;
    EXPECT_EQ(json::encode(comparable), json::encode(expected));
}

class HandRecordTest : public ::testing::Test {
protected:
    void store(const HandRecord& record) {
        database.write([&](DatabaseConnection& connection) { insertRecord(connection, record); });
    }
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. With no row,
    // at(0) then throws, so the test fails without reading past the end.
    HandRecord storedRecord() {
        return database.read([](DatabaseConnection& connection) {
            auto records = fetchRecords<HandRecord>(connection, "SELECT * FROM hand");
            EXPECT_EQ(records.size(), 1u);
            return records.at(0);
        });
    }
    // Reads columns without going through HandRecord, so the test sees the stored words and nulls
    // themselves. The result is dereferenced at once, so a hand must be stored first.
    DatabaseRow storedRow(std::string_view columns) {
        return database.read([&](DatabaseConnection& connection) {
            return *connection.fetchOne("SELECT " + std::string(columns) + " FROM hand");
        });
    }

    TemporaryDatabase database;
};

TEST_F(HandRecordTest, HandRoundTripsThroughTheTableWithItsFlagsAndSession) {
    const ParsedHand hand = sampleHand();
    Session session;
    session.id = Uuid::random();
    session.site = "PokerStars";
    session.stakes = "$0.50/$1";
    database.write([&](DatabaseConnection& connection) { insertRecord(connection, SessionRecord::fromSession(session)); });
    store(HandRecord::fromHand(hand, session.id));

    HandRecord record = storedRecord();
    EXPECT_EQ(formatSQLiteDate(record.timestamp), "2024-03-05 14:30:00.123");
    // The column text has just been checked to the millisecond. With the original double back in
    // place, the whole record can be compared by equality.
    record.timestamp = hand.timestamp;
    EXPECT_EQ(record, HandRecord::fromHand(hand, session.id));
    expectSameHand(storedRecord().toParsedHand(), hand);

    const auto row = storedRow("gameFormat, heroPosition, finalStreet, heroVPIP, heroPFR, heroCBet, "
                               "heroWentToShowdown, heroWonAtShowdown, sessionId, timestamp, pokerIdentityID");
    EXPECT_EQ(row.columnText("gameFormat"), "cash");
    EXPECT_EQ(row.columnText("heroPosition"), "BTN");
    EXPECT_EQ(row.columnText("finalStreet"), "flop");
    EXPECT_EQ(row.columnInt64("heroVPIP"), 1);
    EXPECT_EQ(row.columnInt64("heroPFR"), 1);
    EXPECT_EQ(row.columnInt64("heroCBet"), 1);
    // The hand ends on the flop, so going to showdown is a plain 0, but winning there has no
    // answer and is null, not 0.
    EXPECT_EQ(row.columnInt64("heroWentToShowdown"), 0);
    EXPECT_TRUE(row.columnIsNull("heroWonAtShowdown"));
    EXPECT_EQ(row.columnText("sessionId"), session.id.string());
    EXPECT_EQ(row.columnText("timestamp"), "2024-03-05 14:30:00.123");
    EXPECT_TRUE(row.columnIsNull("pokerIdentityID"));
}

TEST_F(HandRecordTest, TournamentHandWithIdentityRoundTrips) {
    const auto identity = PokerIdentityID::generate();
    database.write([&](DatabaseConnection& connection) {
        connection.execute("INSERT INTO poker_identity (id, siteID, label) VALUES (?, 'pokerstars', 'Main')",
                           {identity.rawValue});
    });
    ParsedHand hand = sampleHand();
    hand.gameFormat = GameFormat::tournament;
    hand.pokerIdentityID = identity;
    hand.currencyCode = std::nullopt;
    hand.tournamentContext = TournamentContext{"3456789", "IV", 10, 2.5, 2.5, 0.5, "EUR"};
    store(HandRecord::fromHand(hand));

    const auto row = storedRow("gameFormat, tournamentContextJSON, pokerIdentityID");
    EXPECT_EQ(row.columnText("gameFormat"), "tournament");
    EXPECT_EQ(json::parse(row.columnText("tournamentContextJSON")),
              json::parse(R"({"tournamentId":"3456789","level":"IV","ante":10,"buyIn":2.5,"bounty":2.5,"fee":0.5,)"
                          R"("currencyCode":"EUR"})"));
    EXPECT_EQ(row.columnText("pokerIdentityID"), identity.rawValue.string());
    expectSameHand(storedRecord().toParsedHand(), hand);
}

// An absent hole card list and an empty one must stay apart: null for the first, [] for the
// second. Board, actions and players have no absent state in ParsedHand, so their empty lists are
// stored as null and read back as empty.
TEST_F(HandRecordTest, MissingAndEmptyListsHaveTheirOwnColumnForms) {
    ParsedHand withoutCards = sampleHand();
    withoutCards.heroHoleCards = std::nullopt;
    withoutCards.board.clear();
    withoutCards.actions.clear();
    withoutCards.players.clear();
    ParsedHand withEmptyCards = sampleHand();
    withEmptyCards.heroHoleCards = std::vector<Card>{};

    const HandRecord none = HandRecord::fromHand(withoutCards);
    EXPECT_EQ(none.heroHoleCardsJSON, std::nullopt);
    EXPECT_EQ(none.boardJSON, std::nullopt);
    EXPECT_EQ(none.actionsJSON, std::nullopt);
    EXPECT_EQ(none.playersJSON, std::nullopt);
    EXPECT_EQ(HandRecord::fromHand(withEmptyCards).heroHoleCardsJSON, std::optional<std::string>("[]"));

    for (const ParsedHand* hand : {&withoutCards, &withEmptyCards}) {
        // Both hands carry the same site and hand number, so each needs a table of its own.
        TemporaryDatabase fresh;
        fresh.write([&](DatabaseConnection& connection) { insertRecord(connection, HandRecord::fromHand(*hand)); });
        const auto back = fresh.read([](DatabaseConnection& connection) {
            return fetchRecords<HandRecord>(connection, "SELECT * FROM hand").at(0).toParsedHand();
        });
        expectSameHand(back, *hand);
    }
}

TEST_F(HandRecordTest, JSONColumnsUseTheStoredShapes) {
    const HandRecord record = HandRecord::fromHand(sampleHand());
    EXPECT_EQ(json::parse(*record.boardJSON),
              json::parse(R"([{"rank":"2","suit":"c"},{"rank":"7","suit":"h"},{"rank":"T","suit":"s"}])"));
    const Json actions = json::parse(*record.actionsJSON);
    EXPECT_EQ(actions[1]["type"], "raise");
    EXPECT_EQ(actions[1]["position"], "BTN");
    EXPECT_EQ(actions[1]["amount"], 3);
    EXPECT_FALSE(actions[3].contains("amount"));
    const Json players = json::parse(*record.playersJSON);
    EXPECT_FALSE(players[1].contains("holeCards"));
    EXPECT_EQ(players[0]["holeCards"][0], json::parse(R"({"rank":"A","suit":"s"})"));
}

TEST_F(HandRecordTest, ShowdownWinIsStoredOnlyAboveOneMillionth) {
    struct Case {
        double heroResult;
        std::optional<bool> wonAtShowdown;
    };
    // The limit itself does not count as a win: 0.000001 gives false and 0.0000011 gives true. A
    // loss such as -2 is false as well, not null, because the hand did reach showdown.
    for (const Case& c : {Case{0.000001, false}, Case{0.0000011, true}, Case{-2, false}}) {
        ParsedHand hand = sampleHand();
        hand.finalStreet = Street::showdown;
        // With no actions, the showdown flag rests on the final street, and the continuation bet
        // becomes null instead of false, as there is no flop play to judge.
        hand.actions.clear();
        hand.heroResult = c.heroResult;
        const HandRecord record = HandRecord::fromHand(hand);
        EXPECT_TRUE(record.heroWentToShowdown);
        EXPECT_EQ(record.heroWonAtShowdown, c.wonAtShowdown) << c.heroResult;
        EXPECT_EQ(record.heroCBet, std::nullopt);
    }
}

TEST_F(HandRecordTest, RowsWithUnknownWordsGiveNoHandAndSayWhy) {
    const ParsedHand hand = sampleHand();
    struct Case {
        const char* name;
        // Changes the record after fromHand, because these words could not come from a ParsedHand,
        // whose fields are enums and a Uuid.
        std::function<void(HandRecord&)> damage;
    };
    const std::vector<Case> cases{
        {"capitalised game format", [](HandRecord& r) { r.gameFormat = "Cash"; }},
        {"lower-case position", [](HandRecord& r) { r.heroPosition = "btn"; }},
        {"capitalised street", [](HandRecord& r) { r.finalStreet = "Flop"; }},
        {"id that is no UUID", [](HandRecord& r) { r.id = "hand-1"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandRecord record = HandRecord::fromHand(hand);
        c.damage(record);
        TemporaryDatabase fresh;
        fresh.write([&](DatabaseConnection& connection) { insertRecord(connection, record); });
        const auto stored = fresh.read([](DatabaseConnection& connection) {
            return fetchRecords<HandRecord>(connection, "SELECT * FROM hand").at(0);
        });
        // Opened after storing and fetching, so that the list can hold only what toParsedHand
        // reports. All four kinds of damage give the same message, and it quotes the id as stored,
        // hand-1 in the last case.
        CapturedDiagnostics log;
        EXPECT_EQ(stored.toParsedHand(), std::nullopt);
        EXPECT_EQ(log.errors(), std::vector<std::string>{log::privateValue("Failed to decode hand " + record.id +
                                                                           ": invalid UUID, position, or street")});
    }
}

TEST_F(HandRecordTest, UnknownPositionAndLowerCaseIdsAreValid) {
    ParsedHand hand = sampleHand();
    hand.heroPosition = Position::unknown;
    HandRecord record = HandRecord::fromHand(hand);
    // The word unknown is a stored value of its own, so it reads back without an error, unlike a
    // word outside the set such as btn in lower case.
    EXPECT_EQ(record.heroPosition, "unknown");
    record.id = text::lowercased(record.id);
    store(record);
    CapturedDiagnostics log;
    const auto back = storedRecord().toParsedHand();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->heroPosition, Position::unknown);
    EXPECT_EQ(back->id, hand.id);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(HandRecordTest, DamagedJSONColumnsLoseOnlyTheirPartAndAreLogged) {
    const ParsedHand hand = sampleHand();
    HandRecord record = HandRecord::fromHand(hand);
    // Three kinds of damage: text that is no JSON, an object where a list belongs, and an object
    // holding only the level. Each costs its own field, while board and players must come back
    // whole.
    record.actionsJSON = "[{not json";
    record.heroHoleCardsJSON = R"({"rank":"A"})";
    record.tournamentContextJSON = R"({"level":"IV"})";
    store(record);

    CapturedDiagnostics log;
    const auto back = storedRecord().toParsedHand();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->actions.empty());
    EXPECT_EQ(back->heroHoleCards, std::nullopt);
    EXPECT_EQ(back->tournamentContext, std::nullopt);
    EXPECT_EQ(back->board, hand.board);
    EXPECT_EQ(back->players, hand.players);
    const std::string readFailure = "The data couldn’t be read because it isn’t in the correct format.";
    // The messages follow the order in which the columns are decoded, hole cards before actions,
    // and not the order of the damage above.
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{
                  log::privateValue("Failed to decode heroHoleCards for hand " + record.id + ": " + readFailure),
                  log::privateValue("Failed to decode actions for hand " + record.id + ": " + readFailure),
                  log::privateValue("Failed to decode tournamentContext for hand " + record.id + ": " + readFailure),
              }));
}

TEST_F(HandRecordTest, IdentityTextThatIsNoUUIDReadsAsALegacyHandSilently) {
    HandRecord record = HandRecord::fromHand(sampleHand());
    // Text that names no row in poker_identity, hence writeUnchecked for the insert. A bad
    // identity only leaves the hand without one, where a bad hand id would cost the whole hand.
    record.pokerIdentityID = "not-an-identity";
    database.writeUnchecked([&](DatabaseConnection& connection) { insertRecord(connection, record); });
    CapturedDiagnostics log;
    const auto back = storedRecord().toParsedHand();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pokerIdentityID, std::nullopt);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(HandRecordTest, ActionAndPlayerColumnsMatchTheDocumentEncoderByteForByte) {
    ParsedHand hand = sampleHand();
    // Values whose text is easy to get wrong, such as negative zero, fractions with no exact
    // binary form and very large or small numbers. Each goes once into an action and once into a
    // player.
    const double amounts[] = {0.0, -0.0, 0.1, 0.25, 1.0 / 3.0, 3, 1e15, 1e16, 1e17, 123456789.125, 1e-5, 2.5e-300, -7.75};
    hand.actions.clear();
    hand.players.clear();
    int seat = 1;
    for (const double amount : amounts) {
        hand.actions.push_back(action(Street::turn, "Name " + std::to_string(seat), Position::co, ActionType::bet, amount, false));
        hand.players.push_back(HandPlayer{"Seat" + std::to_string(seat), seat, Position::sb, amount, std::nullopt});
        ++seat;
    }
    hand.actions.push_back(action(Street::river, "Quote\"Back\\slash", Position::bb, ActionType::fold, std::nullopt, true));
    hand.actions.push_back(action(Street::river, "Jos\xC3\xA9\tTab", Position::btn, ActionType::check, std::nullopt, false));
    hand.players.push_back(HandPlayer{"Jos\xC3\xA9", -3, Position::unknown, 1e300, std::nullopt});
    const HandRecord record = HandRecord::fromHand(hand);
    EXPECT_EQ(record.actionsJSON, record_json::encode(hand.actions));
    EXPECT_EQ(record.playersJSON, record_json::encode(hand.players));

    // Takes off the entries added after the loop, leaving 13 actions and 13 players whose names
    // need no escaping, so that lists without special text are compared too.
    hand.players.erase(hand.players.end() - 1);
    hand.actions.erase(hand.actions.end() - 2, hand.actions.end());
    const HandRecord plain = HandRecord::fromHand(hand);
    EXPECT_EQ(plain.actionsJSON, record_json::encode(hand.actions));
    EXPECT_EQ(plain.playersJSON, record_json::encode(hand.players));
    const ParsedHand sample = sampleHand();
    const HandRecord sampleRecord = HandRecord::fromHand(sample);
    EXPECT_EQ(sampleRecord.actionsJSON, record_json::encode(sample.actions));
    EXPECT_EQ(sampleRecord.playersJSON, record_json::encode(sample.players));
}

TEST_F(HandRecordTest, NonFiniteAmountLeavesActionsNullAndIsLogged) {
    ParsedHand hand = sampleHand();
    // JSON has no NaN, so this one amount costs the whole actions column. The flags are worked out
    // from the hand and not from the encoded text, so heroPFR still sees the raise at index 1.
    hand.actions[1].amount = std::numeric_limits<double>::quiet_NaN();
    CapturedDiagnostics log;
    const HandRecord record = HandRecord::fromHand(hand);
    EXPECT_EQ(record.actionsJSON, std::nullopt);
    EXPECT_TRUE(record.playersJSON.has_value());
    EXPECT_TRUE(record.heroPFR);
    EXPECT_EQ(log.errors(), std::vector<std::string>{log::privateValue(
                                "Failed to encode actions for hand 254100001: The data couldn’t be written because it "
                                "isn’t in the correct format.")});
    store(record);
    EXPECT_TRUE(storedRecord().toParsedHand()->actions.empty());
}

// Rows written by earlier versions or other tools may hold forms the stored writer never
// produces; they read as the document decoder reads them.
TEST_F(HandRecordTest, OlderJSONFormsStillRead) {
    const ParsedHand hand = sampleHand();
    HandRecord record = HandRecord::fromHand(hand);
    const std::string id = hand.actions[0].id.string();
    // Each value is a variant the reader accepts: a capitalised street, button for the position,
    // all-in with a hyphen, an escaped letter, and a key note that is skipped with its nested
    // content.
    record.actionsJSON = "[ {\"id\": \"" + id +
                         "\", \"street\": \"Preflop\", \"playerName\": \"B\\u00f6b \\\"x\\\"\", "
                         "\"position\": \"button\", \"type\": \"all-in\", \"amount\": 7, \"isAllIn\": true, "
                         "\"isHero\": false, \"note\": [1, {\"a\": null}]} ]";
    // A seat of 1.0 reads as 1 and a rank of 10 in quotes as a ten, but a rank given as the number
    // 14 becomes unknown, not an ace.
    record.playersJSON = R"([{"username":"Ann","seat":1.0,"position":"Cut Off","startingStack":100,)"
                         R"("holeCards":[{"rank":"10","suit":"spades"},{"rank":14,"suit":"h"}]}])";
    record.boardJSON = "\xEF\xBB\xBF" R"([{"rank":"a","suit":"C"}])";
    store(record);

    CapturedDiagnostics log;
    const auto back = storedRecord().toParsedHand();
    ASSERT_TRUE(back);
    EXPECT_TRUE(log.errors().empty());
    // The literal is split after the byte B6 because a hex escape takes in every following hex
    // digit, and b is one.
    EXPECT_EQ(back->actions, (std::vector<HandAction>{HandAction{hand.actions[0].id, Street::preflop, "B\xC3\xB6" "b \"x\"",
                                                                 Position::btn, ActionType::allIn, 7.0, true, false}}));
    EXPECT_EQ(back->players, (std::vector<HandPlayer>{HandPlayer{
                                 "Ann", 1, Position::co, 100,
                                 std::vector<Card>{{Rank::ten, Suit::spades}, {Rank::unknown, Suit::hearts}}}}));
    EXPECT_EQ(back->board, (std::vector<Card>{{Rank::ace, Suit::clubs}}));
}

// The repositories read rows straight from their statements; the result is the fetched row's.
TEST_F(HandRecordTest, StatementReadingMatchesRowReading) {
    ParsedHand hand = sampleHand();
    hand.sourceTimeZoneAbbreviation = std::nullopt;
    hand.currencyCode = std::nullopt;
    store(HandRecord::fromHand(hand));
    HandRecord damaged = HandRecord::fromHand(sampleHand());
    // Its own number, since the table refuses a repeated one. The numbers also fix the row order:
    // the good hand, then the damaged one, then the unusable one.
    damaged.handNumber = "254100002";
    damaged.actionsJSON = "[{not json";
    store(damaged);
    HandRecord unusable = HandRecord::fromHand(sampleHand());
    unusable.handNumber = "254100003";
    unusable.heroPosition = "Button";
    store(unusable);
    database.read([&](DatabaseConnection& connection) {
        auto statement = connection.prepare("SELECT h.* FROM hand h ORDER BY handNumber");
        for (int row = 0; row < 3; ++row) {
            ASSERT_TRUE(statement.step());
            const auto positions = HandRecord::columnPositions(statement);
            const HandRecord record = HandRecord::fromRow(statement.row());
            EXPECT_EQ(HandRecord::fromStatement(statement, positions), record);
            CapturedDiagnostics log;
            const auto expected = record.toParsedHand();
            std::vector<std::string> messages = log.errors();
            // The good row logs nothing. The damaged one logs once but still gives a hand, and the
            // unusable one logs once and gives none.
            EXPECT_EQ(messages.size(), row == 0 ? 0u : 1u);
            const auto actual = HandRecord::parsedHandFromStatement(statement, positions);
            // The log keeps collecting, so after the second reading it must hold the first
            // reading's messages twice: the same words in the same order.
            std::vector<std::string> twice = messages;
            twice.insert(twice.end(), messages.begin(), messages.end());
            EXPECT_EQ(log.errors(), twice);
            EXPECT_EQ(actual.has_value(), expected.has_value());
            if (expected) expectSameHand(actual, *expected);
        }
        // With columns missing, both ways of reading must throw instead of filling in defaults.
        auto partial = connection.prepare("SELECT id, site FROM hand");
        ASSERT_TRUE(partial.step());
        EXPECT_THROW(HandRecord::columnPositions(partial), DatabaseError);
        EXPECT_THROW(HandRecord::fromRow(partial.row()), DatabaseError);
    });
}

TEST_F(HandRecordTest, SecondHandWithTheSameNumberOnTheSiteIsRefused) {
    // The two hands have different ids, so a repeated id is not what makes the second insert fail.
    store(HandRecord::fromHand(sampleHand()));
    EXPECT_THROW(store(HandRecord::fromHand(sampleHand())), DatabaseError);
}

} // namespace
} // namespace oxa
