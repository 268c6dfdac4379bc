/*
 * Holds a direct JSON writer and reader for leak evidence spots to the general encoder and decoder
 * in record_json. The writer must give exactly the encoder's bytes or nothing, and the reader the
 * decoder's value or nothing, so that an empty result can be answered by taking the general path.
 * The first tests compare random, authored and damaged input through expectSameTextAndRoundTrip
 * and expectAgreement. The later ones build sets of thousands of spots and check writing into
 * reused memory, reading through a callback that hands out the text in parts, and the digest taken
 * while reading.
 */
#include "infrastructure/database/records/LeakRecordJSON.h"
#include "domain/hand/HandJSONTextTestSupport.h"

#include "infrastructure/database/records/RecordJSON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace oxa {
namespace {

using namespace leak_record_json;

using namespace testing;

// Draws the members from the generator it is given, except the ids: Uuid::random takes no
// generator, so a fixed seed repeats the streets, cards, names and amounts of a run but not its
// ids.
LeakEvidenceSpot randomSpot(std::mt19937_64& random) {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    spot.street = randomCase(random, Street::unknown);
    spot.kind = randomCase(random, DecisionOpportunityKind::turnBarrelContinuation);
    spot.heroActionType = randomCase(random, ActionType::unknown);
    spot.heroPosition = randomCase(random, Position::unknown);
    spot.heroCards = randomCards(random, 2);
    spot.boardCards = randomCards(random, 5);
    spot.potBeforeDecisionBB = randomOptionalAmount(random);
    if (random() % 2 == 0) {
        LeakVillainPressure pressure;
        pressure.actionId = Uuid::random();
        pressure.playerName = randomName(random);
        pressure.actionType = randomCase(random, ActionType::unknown);
        pressure.amountBB = randomOptionalAmount(random);
        pressure.potBeforeActionBB = randomOptionalAmount(random);
        spot.villainPressure = pressure;
    }
    return spot;
}

LeakEvidenceSet randomSpots(std::mt19937_64& random) {
    std::vector<LeakEvidenceSpot> spots(std::uniform_int_distribution<size_t>(1, 12)(random));
    for (auto& spot : spots) spot = randomSpot(random);
    return LeakEvidenceSet(std::move(spots));
}

// The direct text must be the document encoder's, and must read back to the same value: through
// the direct reader, which leaves only escaped text to the document decoder. The values compare
// through their encoded text as well, so that -0.0 and 0.0 count as different.
void expectSameTextAndRoundTrip(const LeakEvidenceSet& spots) {
    const auto direct = writeEvidenceSpots(spots);
    ASSERT_TRUE(direct.has_value());
    ASSERT_EQ(*direct, record_json::encode(spots));
    auto back = readEvidenceSpots(*direct);
    // The direct reader may pass only on text with a backslash in it. Then the decoder finishes
    // the round trip, so the comparison below runs in either case.
    if (!back) {
        EXPECT_NE(direct->find('\\'), std::string::npos) << "unescaped text missed the direct reader: " << *direct;
        back = record_json::decode<LeakEvidenceSet>(*direct);
    }
    EXPECT_EQ(record_json::encode(*back), *direct);
    EXPECT_EQ(*back, spots);
}

TEST(LeakRecordJSONTest, WriterMatchesTheDocumentEncoderAndReadsBack) {
    std::mt19937_64 random(20261214);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        expectSameTextAndRoundTrip(randomSpots(random));
    }
}

// Dereferenced before any test runs, so the literal must be a valid UUID. Its letters are
// capitals, the form the writer is expected to give.
const Uuid handID = *Uuid::parse("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
const Uuid actionID = *Uuid::parse("11111111-2222-4333-8444-555555555555");

// Sets just the required members. The card lists stay empty and the amount and pressure absent, so
// a test can add the one thing it is about. The position is UTG+1 in text, a word with a sign in
// it.
LeakEvidenceSpot plainSpot() {
    LeakEvidenceSpot spot;
    spot.handId = handID;
    spot.heroActionId = actionID;
    spot.street = Street::flop;
    spot.kind = DecisionOpportunityKind::cbetOpportunity;
    spot.heroActionType = ActionType::check;
    spot.heroPosition = Position::utg1;
    return spot;
}

TEST(LeakRecordJSONTest, AuthoredSpotsMatchTheDocumentEncoder) {
    const double amounts[] = {0.0, -0.0, 0.1, 0.25, 1.0 / 3.0, 3, 1e15, 1e16, 1e17, 123456789.125, 1e-5,
                              2.5e-300, -7.75, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(), 100.0};
    std::vector<LeakEvidenceSpot> spots;
    for (const double amount : amounts) {
        LeakEvidenceSpot spot = plainSpot();
        spot.potBeforeDecisionBB = amount;
        spot.villainPressure = LeakVillainPressure{actionID, "V", ActionType::raise, amount, -amount};
        spots.push_back(spot);
    }
    for (const auto& name : names) {
        LeakEvidenceSpot spot = plainSpot();
        spot.villainPressure = LeakVillainPressure{actionID, name, ActionType::allIn, std::nullopt, std::nullopt};
        spots.push_back(spot);
    }
    expectSameTextAndRoundTrip(LeakEvidenceSet(spots));

    LeakEvidenceSpot full = plainSpot();
    full.heroCards = {{Rank::ace, Suit::spades}, {Rank::unknown, Suit::unknown}};
    full.boardCards = {{Rank::ten, Suit::hearts}};
    full.potBeforeDecisionBB = 12.5;
    full.villainPressure = LeakVillainPressure{actionID, "Bob", ActionType::bet, 4.0, std::nullopt};
    // The expected text is written out here because comparing with the encoder would not notice a
    // change made to both. It fixes the order of keys by alphabet, capital ids, [] for empty card
    // lists, no key at all for an absent value, and 4.0 for a whole amount.
    EXPECT_EQ(writeEvidenceSpots(LeakEvidenceSet({plainSpot(), full})),
              R"([{"boardCards":[],"handId":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D",)"
              R"("heroActionId":"11111111-2222-4333-8444-555555555555","heroActionType":"check","heroCards":[],)"
              R"("heroPosition":"UTG+1","kind":"cbet_opportunity","street":"flop"},)"
              R"({"boardCards":[{"rank":"T","suit":"h"}],"handId":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D",)"
              R"("heroActionId":"11111111-2222-4333-8444-555555555555","heroActionType":"check",)"
              R"("heroCards":[{"rank":"A","suit":"s"},{"rank":"unknown","suit":"unknown"}],"heroPosition":"UTG+1",)"
              R"("kind":"cbet_opportunity","potBeforeDecisionBB":12.5,"street":"flop",)"
              R"("villainPressure":{"actionId":"11111111-2222-4333-8444-555555555555","actionType":"bet",)"
              R"("amountBB":4.0,"playerName":"Bob"}}])");
}

// What the document encoder refuses, the writer leaves to it; the record then reports the
// encoder's error exactly as before.
TEST(LeakRecordJSONTest, WriterLeavesWhatTheEncoderRefusesToIt) {
    const double nonFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
    for (const double amount : nonFinite) {
        // Puts the bad number into each of the three amounts in turn: 0 is the spot's own, 1 and 2
        // are in the pressure. The pressure has to be created before either is set, which is why
        // the else comes first.
        for (int field = 0; field < 3; ++field) {
            LeakEvidenceSpot spot = plainSpot();
            if (field == 0) spot.potBeforeDecisionBB = amount;
            else spot.villainPressure = LeakVillainPressure{actionID, "V", ActionType::bet, std::nullopt, std::nullopt};
            if (field == 1) spot.villainPressure->amountBB = amount;
            if (field == 2) spot.villainPressure->potBeforeActionBB = amount;
            const LeakEvidenceSet spots({spot});
            EXPECT_EQ(writeEvidenceSpots(spots), std::nullopt);
            EXPECT_THROW(record_json::encode(spots), JsonEncodingError);
        }
    }
    // Each name breaks UTF-8 in some way: a sequence cut short, a lead byte without its
    // continuation, encodings longer than needed, a surrogate, a value above U+10FFFF, a five-byte
    // form, a byte that never occurs, and a continuation byte on its own.
    for (const std::string name : {"\xC3", "\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                   "\xF8\x88\x80\x80\x80", "\xFF", "ok\x80", "\xE2\x82"}) {
        SCOPED_TRACE(name);
        LeakEvidenceSpot spot = plainSpot();
        spot.villainPressure = LeakVillainPressure{actionID, name, ActionType::bet, std::nullopt, std::nullopt};
        const LeakEvidenceSet spots({spot});
        EXPECT_EQ(writeEvidenceSpots(spots), std::nullopt);
        EXPECT_ANY_THROW(record_json::encode(spots));
    }
}

// The direct reader must never disagree with the document decoder: when it reads a value, the
// decoder reads the same one; when the decoder refuses the text, the reader gives none (and the
// record then reports the decoder's error).
void expectAgreement(std::string_view text, bool directExpected) {
    SCOPED_TRACE(std::string(text));
    std::optional<LeakEvidenceSet> document;
    // A refusal is a valid outcome here: document stays empty, and the reader is then held to
    // giving none.
    try {
        document = record_json::decode<LeakEvidenceSet>(text);
    } catch (const std::exception&) {
    }
    const auto direct = readEvidenceSpots(text);
    if (direct) {
        ASSERT_TRUE(document.has_value()) << "the direct reader accepted what the decoder refuses";
        EXPECT_EQ(record_json::encode(*direct), record_json::encode(*document));
        EXPECT_EQ(*direct, *document);
    }
    // The flag asks in one direction only. True demands that the reader takes the text; false
    // leaves it free to take or decline, as long as it agrees with the decoder.
    if (directExpected) {
        EXPECT_TRUE(direct.has_value()) << "the stored form missed the direct reader";
    }
}

struct Document {
    std::string text;
    bool direct; // the direct reader is expected to take it
};

const std::string ids =
    R"("handId":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","heroActionId":"11111111-2222-4333-8444-555555555555")";

// Gives a one-spot list with everything required except kind, which the caller must supply. The
// caller's members come last, so repeating a key that is already here, such as street, makes a
// text with that key twice: flop first, then the new value.
std::string spotWith(const std::string& members) {
    return "[{" + ids + R"(,"boardCards":[],"heroCards":[],"heroActionType":"check","heroPosition":"BTN",)" +
           R"("street":"flop",)" + members + "}]";
}

// A valid spot around a pressure object whose members are all up to the caller, so a test can
// leave out even a required one.
std::string pressureWith(const std::string& members) {
    return spotWith(R"("kind":"facing_open","villainPressure":{)" + members + "}");
}

const std::string pressureID = R"("actionId":"11111111-2222-4333-8444-555555555555")";

TEST(LeakRecordJSONTest, ReaderAgreesWithTheDecoder) {
    // The entries marked true must be taken without falling back: nulls for optional amounts,
    // lower-case ids, keys given twice, a card with members missing. For a repeated key the two
    // readers have to agree on which value counts. False marks escapes, unknown keys, other
    // spellings such as button, malformed text, and numbers at the edge, such as 1e400, which no
    // double can hold, or 12345678901234567890, which is more than a signed 64-bit integer can.
    const std::vector<Document> documents{
        {spotWith(R"("kind":"facing_open")"), true},
        {" " + spotWith(R"("kind":"facing_open")") + " \n", true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":3.5)"), true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":null)"), true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":-0)"), true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":-0.0)"), true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":12)"), true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":1E-2)"), true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":2.5e+300)"), true},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":1e-400)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":1e400)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":12345678901234567890)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":3,"potBeforeDecisionBB":null)"), true},
        {spotWith(R"("kind":"facing_open","street":"river")"), true},
        {spotWith(R"("kind":"facing_open","heroCards":[{"rank":"A","suit":"s"}],"heroCards":[])"), true},
        {spotWith(R"("kind":"facing_open","boardCards":[{"rank":"A","suit":"s"},{},{"rank":null}])"), true},
        {spotWith(R"("kind":"facing_open","villainPressure":null)"), true},
        {spotWith(R"("kind":"facing_open","note":"extra")"), false},
        {R"([{"handId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","heroActionId":"11111111-2222-4333-8444-555555555555",)"
         R"("boardCards":[],"heroCards":[],"heroActionType":"check","heroPosition":"BTN","street":"flop",)"
         R"("kind":"facing_open"}])",
         true},
        {spotWith(R"("kind":"facing_open"},{)" + ids +
                  R"(,"boardCards":[],"heroCards":[],"heroActionType":"fold","heroPosition":"SB","street":"turn",)"
                  R"("kind":"position_gap")"),
         true},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"Bob","amountBB":2,"potBeforeActionBB":1.5)"),
         true},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"Jos)" "\xC3\xA9" R"(")"), true},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"B","amountBB":null)"), true},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"Q\"\u00e9\\")"), false},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"B","extra":1)"), false},
        {pressureWith(pressureID + R"(,"actionType":"raise")"), false},
        {pressureWith(pressureID + R"(,"playerName":"B")"), false},
        {pressureWith(R"("actionType":"raise","playerName":"B")"), false},
        {pressureWith(pressureID + R"(,"actionType":"Raise","playerName":"B")"), false},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":null)"), false},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":5)"), false},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"B","amountBB":"2")"), false},
        {spotWith(R"("kind":"facing_open","villainPressure":[])"), false},
        {spotWith(R"("kind":"facing_open","villainPressure":5)"), false},
        {"\xEF\xBB\xBF" + spotWith(R"("kind":"facing_open")"), false},
        // Spellings other than the stored raw words.
        {spotWith(R"("kind":"facingOpen")"), false},
        {spotWith(R"("kind":"FACING_OPEN")"), false},
        {spotWith(R"("kind":"facing_open","street":"Flop")"), false},
        {spotWith(R"("kind":"facing_open","heroPosition":"button")"), false},
        {spotWith(R"("kind":"facing_open","heroActionType":"all-in")"), false},
        {spotWith(R"("kind":"facing_open","boardCards":[{"rank":"10","suit":"spades"}])"), false},
        {spotWith(R"("kind":"facing_open","boardCards":[{"rank":5,"suit":"s"}])"), false},
        // Malformed documents and values of the wrong kind.
        {"[]", false},
        {" [ ] ", false},
        {"", false},
        {"[", false},
        {"[{", false},
        {"null", false},
        {"{}", false},
        {"[null]", false},
        {"[1]", false},
        {"[{}]", false},
        {spotWith(R"("kind":"facing_open")") + "x", false},
        {spotWith(R"("kind":"facing_open")") + "[]", false},
        {spotWith(R"("kind":"facing_open",)"), false},
        {spotWith(R"("kind":5)"), false},
        {spotWith(R"("kind":null)"), false},
        {spotWith(R"("kind":"facing_open","street":null)"), false},
        {spotWith(R"("kind":"facing_open","heroCards":null)"), false},
        {spotWith(R"("kind":"facing_open","heroCards":{})"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":"3")"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":true)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":01)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":1.)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":.5)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":+1)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":1e)"), false},
        {spotWith(R"("kind":"facing_open","potBeforeDecisionBB":NaN)"), false},
        {spotWith(R"('kind':'facing_open')"), false},
        {R"([{"handId":"not-a-uuid","heroActionId":"11111111-2222-4333-8444-555555555555","boardCards":[],)"
         R"("heroCards":[],"heroActionType":"check","heroPosition":"BTN","street":"flop","kind":"facing_open"}])",
         false},
        {spotWith(R"("kind":"facing_open","villainPressure":{"actionId":"x","actionType":"bet","playerName":"B"})"),
         false},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"A)" "\x01" R"(")"), false},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"A)" "\xC3(" R"(")"), false},
        {pressureWith(pressureID + R"(,"actionType":"raise","playerName":"A)" "\xED\xA0\x80" R"(")"), false},
    };
    for (const auto& document : documents) expectAgreement(document.text, document.direct);
    // Each required key missing in turn.
    for (const std::string key :
         {"handId", "heroActionId", "street", "kind", "heroActionType", "heroPosition", "heroCards", "boardCards"}) {
        LeakEvidenceSpot spot = plainSpot();
        // The spot has no optional members, so its text holds exactly these eight keys, and
        // erasing one leaves the other seven as the encoder wrote them.
        Json document = json::parse(record_json::encode(LeakEvidenceSet({spot})));
        document[0].erase(key);
        expectAgreement(json::dump(document), false);
    }
}

// Single-byte damage anywhere in stored text: the reader either reads what the decoder reads or
// leaves the text to it.
TEST(LeakRecordJSONTest, DamagedStoredTextNeverReadsDifferently) {
    std::mt19937_64 random(11);
    // Mostly bytes that mean something in JSON, so that damage often gives text which is still
    // nearly valid. The last three are a control character and two bytes that are not UTF-8 on
    // their own.
    const std::string replacements = "{}[],:\"\\ 0123456789.eE+-tfnulx\x01\x80\xC3";
    for (int round = 0; round < 40; ++round) {
        const std::string stored = *writeEvidenceSpots(randomSpots(random));
        for (int damage = 0; damage < 60; ++damage) {
            // Each damage starts from the stored text again, so a text never carries more than
            // one.
            std::string text = stored;
            const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
            const char replacement = replacements[random() % replacements.size()];
            switch (random() % 3) {
            case 0: text[at] = replacement; break;
            case 1: text.erase(at, 1); break;
            default: text.insert(at, 1, replacement); break;
            }
            // Some damage leaves valid text, for example another digit in an amount, and some
            // changes nothing at all, so the reader may succeed or not; only agreement is asked
            // for.
            expectAgreement(text, false);
        }
    }
}

// Sets of thousands of spots are written in pieces on several threads. The text must still be
// the document encoder's, and what the encoder refuses anywhere leaves the whole set to it.
LeakEvidenceSet largeSet(std::mt19937_64& random, size_t count, const std::string& escapedName = {}) {
    std::vector<LeakEvidenceSpot> spots(count);
    for (auto& spot : spots) {
        spot = randomSpot(random);
        // A plain name in place of the random one, so that no backslash comes into the text and
        // the direct reader can take all of it.
        if (spot.villainPressure) spot.villainPressure->playerName = "Villain";
    }
    if (!escapedName.empty()) {
        // Replaces the last spot's pressure or gives it one, so the escapes sit at the very end of
        // the set. The count must then be at least 1 for back() to be valid.
        spots.back().villainPressure =
            LeakVillainPressure{actionID, escapedName, ActionType::bet, std::nullopt, std::nullopt};
    }
    return LeakEvidenceSet(std::move(spots));
}

TEST(LeakRecordJSONTest, LargeSetsAreWrittenInPiecesAsAWhole) {
    std::mt19937_64 random(5);
    const LeakEvidenceSet spots = largeSet(random, 5'000);
    const auto text = writeEvidenceSpots(spots);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, record_json::encode(spots));
    EXPECT_EQ(readEvidenceSpots(*text), spots);

    // A name with escapes in the last piece: written as the encoder does, and left to the
    // decoder by the reader.
    const LeakEvidenceSet escaped = largeSet(random, 5'000, "Quote\"Back\\slash");
    const auto escapedText = writeEvidenceSpots(escaped);
    ASSERT_TRUE(escapedText.has_value());
    EXPECT_EQ(*escapedText, record_json::encode(escaped));
    EXPECT_EQ(readEvidenceSpots(*escapedText), std::nullopt);

    // A number the encoder refuses, in the last piece: the writer leaves the whole set to it.
    std::vector<LeakEvidenceSpot> refused = spots.storage();
    refused.at(refused.size() - 1).potBeforeDecisionBB = std::numeric_limits<double>::infinity();
    EXPECT_EQ(writeEvidenceSpots(LeakEvidenceSet(refused)), std::nullopt);
}

// Texts written one after another into the memory of those before: each is the document
// encoder's text of its own set, whatever the texts and pieces before it held, and a refused set
// between them changes nothing after it. With room asked for, each stands behind its spaces in
// memory that holds the room behind it too.
TEST(LeakRecordJSONTest, TextsWrittenIntoUsedMemoryAreEachTheirOwn) {
    std::mt19937_64 random(11);
    std::vector<LeakEvidenceSpot> refusedSpots = largeSet(random, 6'000).storage();
    refusedSpots.at(refusedSpots.size() / 2).potBeforeDecisionBB = std::numeric_limits<double>::infinity();
    const LeakEvidenceSet refused(refusedSpots);
    // The order is the point of the test. A single spot follows 9,000, fewer pieces follow more,
    // and a good set follows the refused one, so anything left from before would show in the next
    // text.
    const std::vector<std::pair<std::string, LeakEvidenceSet>> series = {
        {"large, in pieces", largeSet(random, 9'000)},
        {"one spot, after a longer text", LeakEvidenceSet({plainSpot()})},
        {"larger, more pieces", largeSet(random, 14'000)},
        {"fewer pieces", largeSet(random, 4'500)},
        {"refused", refused},
        {"after the refused one", largeSet(random, 6'000)},
        {"escapes", largeSet(random, 5'000, "Quote\"Back\\slash")},
    };
    // Grows with the length: a text of 8,000 bytes asks for 8,000 / 8 + 100 = 1,100 bytes behind
    // it.
    const auto spare = [](size_t length) { return length / 8 + 100; };
    const std::vector<std::pair<std::string, EvidenceWriting::Room>> rooms = {
        {"no room", {}}, {"room", {5, spare}}};
    for (const auto& [roomName, room] : rooms) {
        SCOPED_TRACE(roomName);
        // One writer and one string serve the whole series; a new pair for each set would hide
        // leftovers. The string starts with text that the first write must replace, not add to.
        EvidenceWriting writing(room);
        std::string text = "left over";
        for (const auto& [what, spots] : series) {
            SCOPED_TRACE(what);
            const bool written = writing.write(spots, text);
            const auto alone = writeEvidenceSpots(spots);
            ASSERT_EQ(written, alone.has_value());
            if (!written) {
                EXPECT_THROW(record_json::encode(spots), JsonEncodingError);
                continue;
            }
            const std::string json = record_json::encode(spots);
            EXPECT_EQ(text, std::string(room.leading, ' ') + json);
            // Sets written in pieces get the room behind them; small ones are written in one go.
            if (room.spare && spots.count() >= 4'000) {
                EXPECT_GE(text.capacity(), text.size() + room.spare(json.size()));
            }
        }
    }
}

// A long text is read part by part and its pieces, cut between spots, on every core. Whatever the
// text and wherever the parts end, the spots must be the ones reading it whole gives: the stored
// form, then forms where a cut would fall elsewhere or a piece cannot be read on its own.
std::string replacedAfterMiddle(std::string text, std::string_view from, std::string_view to) {
    // Changes only the first match in the second half, so the front of a long text stays as it was
    // and the trouble lies in a later piece. If nothing matches, the text comes back unchanged, so
    // a test that needs the change should check for it.
    const size_t at = text.find(from, text.size() / 2);
    if (at == std::string::npos) return text;
    return text.replace(at, from.size(), to);
}

// Holds the text by reference, so the string must live as long as the callback does.
TextParts partsOf(const std::string& text) {
    return [&text](size_t offset, size_t count, char* into) {
        // A read past the end fails the test here; copy alone would quietly hand over fewer bytes.
        ASSERT_LE(offset + count, text.size());
        text.copy(into, count, offset);
    };
}

TEST(LeakRecordJSONTest, LongTextsReadInPartsAsWhole) {
    std::mt19937_64 random(17);
    const LeakEvidenceSet spots = largeSet(random, 12'000);
    const std::string stored = *writeEvidenceSpots(spots);
    // The limit is 4,194,304 bytes, which 12,000 spots pass once they average 350 bytes. A shorter
    // text might be read in one piece, and the cases would test nothing new.
    ASSERT_GT(stored.size(), size_t(4) << 20) << "the text must be long enough to be cut";
    const std::string escaped = *writeEvidenceSpots(largeSet(random, 12'000, "Quote\"Back\\slash"));

    struct Case {
        const char* name;
        std::string text;
        bool read; // the whole reader takes it
    };
    // In stored text each spot begins with boardCards, so that key after a brace marks where a
    // spot starts. The cases blur this mark with a space or another first key, put it where no
    // spot begins, or break the text around it. Those marked true are still valid for the whole
    // reader.
    const std::vector<Case> cases{
        {"stored", stored, true},
        {"space before a spot", replacedAfterMiddle(stored, R"(},{"boardCards":)", R"(}, {"boardCards":)"), true},
        {"a spot whose first key is another",
         replacedAfterMiddle(stored, R"({"boardCards":)", R"({"street":"flop","boardCards":)"), true},
        {"a key given twice", replacedAfterMiddle(stored, R"({"boardCards":)", R"({"boardCards":[],"boardCards":)"), true},
        {"a card holding a spot's first key", replacedAfterMiddle(stored, R"({"rank":)", R"({"boardCards":[],"rank":)"),
         false},
        {"an unknown position in a later piece", replacedAfterMiddle(stored, R"("heroPosition":")", R"("heroPosition":"Z)"),
         false},
        {"a spot left open", replacedAfterMiddle(stored, R"(},{"boardCards":)", R"(,{"boardCards":)"), false},
        {"cut short", stored.substr(0, stored.size() - 1), false},
        {"text after the list", stored + "[]", false},
        {"escapes in the last spot", escaped, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const auto whole = readEvidenceSpots(item.text);
        EXPECT_EQ(whole.has_value(), item.read);
        // The result for the text in parts is compared with the whole reader's, also when that is
        // none, so a broken piece may not yield a partial list.
        EXPECT_EQ(readEvidenceText(item.text.size(), partsOf(item.text), true).spots, whole);
    }

    // Parts shorter than a spot carry it over whole; parts of any size end anywhere in a spot.
    const std::string shorter = *writeEvidenceSpots(largeSet(random, 300));
    // The two ids of a spot alone take 72 characters, so parts of 64 bytes end inside every spot.
    // 4096 bytes hold several spots, and 1,048,576 bytes take all 300 in one part.
    for (const size_t partBytes : {size_t(64), size_t(100), size_t(4096), size_t(1) << 20}) {
        SCOPED_TRACE(partBytes);
        EXPECT_EQ(readEvidenceText(shorter.size(), partsOf(shorter), true, partBytes).spots, readEvidenceSpots(shorter));
    }
    // Short texts and empty lists, read in one part.
    for (const std::string& text : {spotWith(R"("kind":"facing_open")"), std::string("[]"), std::string()}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readEvidenceText(text.size(), partsOf(text), true).spots, readEvidenceSpots(text));
    }
}

// The digest tells texts apart whether or not they are decoded, and a failing read ends the
// reading with its error.
TEST(LeakRecordJSONTest, TextReadInPartsIsHashedAndStopsAtAFailingRead) {
    std::mt19937_64 random(23);
    const std::string text = *writeEvidenceSpots(largeSet(random, 3'000));
    // Both words have four letters, so the text keeps its length and only its content can change
    // the digest.
    const std::string changed = replacedAfterMiddle(text, R"("street":"flop")", R"("street":"turn")");
    ASSERT_NE(changed, text);
    // Small parts, so that 3,000 spots need many reads: at 72 characters of ids each they make at
    // least 216,000 bytes, over 50 parts. The failing read below is the fifth and must be reached.
    constexpr size_t partBytes = 4096;
    const Sha256Digest digest = readEvidenceText(text.size(), partsOf(text), true, partBytes).digest;
    EXPECT_EQ(readEvidenceText(text.size(), partsOf(text), false, partBytes).digest, digest);
    // Without decoding there are no spots even for valid text; only the digest is worked out.
    EXPECT_EQ(readEvidenceText(text.size(), partsOf(text), false, partBytes).spots, std::nullopt);
    EXPECT_NE(readEvidenceText(changed.size(), partsOf(changed), false, partBytes).digest, digest);
    EXPECT_NE(readEvidenceText(text.size() - 1, partsOf(text), false, partBytes).digest, digest);

    for (const bool decode : {false, true}) {
        size_t reads = 0;
        const TextParts failing = [&](size_t offset, size_t count, char* into) {
            if (++reads == 5) throw std::runtime_error("the value went away");
            text.copy(into, count, offset);
        };
        // The callback's own exception has to come through, whether the reading decodes or only
        // hashes.
        EXPECT_THROW(readEvidenceText(text.size(), failing, decode, partBytes), std::runtime_error);
    }
}

} // namespace
} // namespace oxa
