/*
 * Holds the direct text writers and readers of action, player and card lists to the results of the
 * general document coder. Values, random or authored, are written directly, compared byte for byte
 * with the document encoder's text and read back; hand-made and damaged texts go through both
 * readers at once. A writer or reader that returns nothing is not in error by itself: it hands the
 * work to the document coder. So the tests separate two questions: whether the direct path gives a
 * different answer, which must not happen, and whether it gives an answer at all, which is
 * required only for chosen texts.
 */
#include "domain/hand/HandJSONText.h"
#include "domain/hand/HandJSONTextTestSupport.h"

#include "support/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace oxa {
namespace {

using namespace hand_json_text;

using namespace testing;

// The document coder of a hand's JSON form, which the direct coders must agree with.
template <class T>
std::string encode(const T& value) {
    // Builds a whole Json value and then prints it. Either step may throw for a value that has no
    // JSON form, and the tests of refused values rely on that exception reaching them.
    return json::dump(json::encode(value));
}

// Malformed text and well-formed text of the wrong shape both end in an exception here, so a
// caller sees one kind of refusal and need not tell parsing from decoding.
template <class T>
T decode(std::string_view text) {
    // The value is decoded from a temporary document, so T has to own what it keeps; the lists
    // used here hold their own strings and vectors.
    return json::decode<T>(json::parse(text));
}

// The length runs from 0 to 14, so empty lists turn up among the random cases as well.
std::vector<HandAction> randomActions(std::mt19937_64& random) {
    std::vector<HandAction> actions(std::uniform_int_distribution<size_t>(0, 14)(random));
    for (auto& action : actions) {
        // The id does not come from the passed engine, so the fixed seed of a test settles the
        // other fields but not this one.
        action.id = Uuid::random();
        action.street = randomCase(random, Street::unknown);
        action.playerName = randomName(random);
        action.position = randomCase(random, Position::unknown);
        action.type = randomCase(random, ActionType::unknown);
        // About a third of the actions keep an unset amount, so both the present and the absent
        // case meet the writer in one list.
        if (random() % 3 != 0) action.amount = randomAmount(random);
        action.isAllIn = random() % 5 == 0;
        action.isHero = random() % 4 == 0;
    }
    return actions;
}

// Seats range over negative numbers too, since the text form has to carry any int and not only
// seats that exist at a table.
std::vector<HandPlayer> randomPlayers(std::mt19937_64& random) {
    std::vector<HandPlayer> players(std::uniform_int_distribution<size_t>(0, 9)(random));
    for (auto& player : players) {
        player.username = randomName(random);
        player.seat = std::uniform_int_distribution<int>(-20, 20)(random);
        // The smallest int is the one value whose negation does not fit in an int, so a writer
        // that turned the sign before printing digits would fail on it. It is put in by hand
        // because the range above never reaches it.
        if (random() % 50 == 0) player.seat = std::numeric_limits<int>::min();
        player.position = randomCase(random, Position::unknown);
        player.startingStack = randomAmount(random);
        // Cards and the collected amount are drawn independently, so players with both, with one
        // and with neither all occur.
        if (random() % 3 == 0) player.holeCards = randomCards(random, 5);
        if (random() % 3 == 0) player.collected = randomAmount(random);
    }
    return players;
}

// The direct text must be the document encoder's, and must read back to the same value: through
// the direct reader, which leaves only escaped text to the document decoder. The values compare
// through their encoded text so that -0.0 and 0.0 count as different.
template <class T, class Write, class Read>
void expectSameTextAndRoundTrip(const std::vector<T>& values, Write&& write, Read&& read) {
    const auto direct = write(values);
    // The ASSERT lines leave only this helper, before an empty optional is dereferenced or unequal
    // text is read back; the calling test carries on with its next list.
    ASSERT_TRUE(direct.has_value());
    ASSERT_EQ(*direct, encode(values));
    auto back = read(*direct);
    // The reader may decline its own writer's text only when a backslash is in it. The decoder
    // then supplies the value, so the two comparisons below still run for names that need escapes.
    if (!back) {
        EXPECT_NE(direct->find('\\'), std::string::npos) << "unescaped text missed the direct reader: " << *direct;
        back = decode<std::vector<T>>(*direct);
    }
    EXPECT_EQ(encode(*back), *direct);
    // Equality is asked for as well as equal text: a field that both coders dropped would leave
    // the texts the same but not the values.
    EXPECT_EQ(*back, values);
}

TEST(HandJSONTextTest, WritersMatchTheDocumentEncoderAndReadBack) {
    // One engine with a fixed seed feeds all the rounds, so adding or removing a single draw in a
    // helper changes every value drawn after it.
    std::mt19937_64 random(20240305);
    for (int round = 0; round < 400; ++round) {
        // Adds the round number to any failure message, including those raised inside the helper.
        SCOPED_TRACE(round);
        expectSameTextAndRoundTrip(randomActions(random), writeActions, readActions);
        expectSameTextAndRoundTrip(randomPlayers(random), writePlayers, readPlayers);
        expectSameTextAndRoundTrip(randomCards(random, 5), writeCards, readCards);
    }
}

TEST(HandJSONTextTest, AuthoredValuesMatchTheDocumentEncoder) {
    const Uuid id = *Uuid::parse("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // Doubles whose printed form is easy to get wrong: both zeros, fractions with no exact binary
    // value such as 0.1 and 1/3, large whole numbers, and both ends of the range. 5e-324 rounds to
    // the same double as denorm_min, so one value is given in two spellings.
    const double amounts[] = {0.0, -0.0, 0.1, 0.25, 1.0 / 3.0, 3, 1e15, 1e16, 1e17, 123456789.125, 1e-5,
                              2.5e-300, -7.75, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(), 5e-324, 100.0};
    std::vector<HandAction> actions;
    std::vector<HandPlayer> players;
    // Counts along with the amounts and goes into the names, so the first action is "Name 1" with
    // amount 0.0. The literal text expected further down depends on that.
    int seat = 1;
    for (const double amount : amounts) {
        actions.push_back(HandAction{id, Street::turn, "Name " + std::to_string(seat), Position::co, ActionType::bet,
                                     amount, true, false});
        players.push_back(HandPlayer{"Seat" + std::to_string(seat), seat, Position::sb, amount, std::nullopt});
        ++seat;
    }
    for (const auto& name : names) {
        actions.push_back(HandAction{id, Street::river, name, Position::bb, ActionType::fold, std::nullopt, false, true});
        // An empty card list is not the same as no list. Because the value read back must equal
        // the one written, the text has to keep the two apart.
        players.push_back(HandPlayer{name, -3, Position::unknown, 1e300, std::vector<Card>{}});
    }
    // Has to be the last player added, since players.back() is compared with a literal below. It
    // also pairs a known card with one whose rank and suit are both unknown.
    players.push_back(HandPlayer{"Cards", 9, Position::hj, 12.5,
                                 std::vector<Card>{{Rank::ace, Suit::spades}, {Rank::unknown, Suit::unknown}}});
    expectSameTextAndRoundTrip(actions, writeActions, readActions);
    expectSameTextAndRoundTrip(players, writePlayers, readPlayers);
    // An empty list has no element from which the helper could deduce a type, so the vector type
    // is spelled out.
    expectSameTextAndRoundTrip(std::vector<HandAction>{}, writeActions, readActions);
    // Literal text fixes the stored form itself. The comparisons above would still pass if both
    // coders changed together; this one would not. It shows keys in alphabetical order, no spaces
    // between tokens, and a zero amount written as 0.0 rather than 0.
    EXPECT_EQ(writeActions({actions.front()}),
              R"([{"amount":0.0,"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","isAllIn":true,"isHero":false,)"
              R"("playerName":"Name 1","position":"CO","street":"turn","type":"bet"}])");
    // The player has no collected amount, and the expected text has no key for it: an unset
    // optional is left out rather than written as null.
    EXPECT_EQ(writePlayers({players.back()}),
              R"([{"holeCards":[{"rank":"A","suit":"s"},{"rank":"unknown","suit":"unknown"}],"position":"HJ",)"
              R"("seat":9,"startingStack":12.5,"username":"Cards"}])");
}

// What the document encoder refuses (and its callers report), the writers leave to it.
TEST(HandJSONTextTest, WritersLeaveWhatTheEncoderRefusesToIt) {
    // JSON has no spelling for these three values, so there is no text for the writers to return.
    const std::vector<double> nonFinite{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity()};
    for (const double amount : nonFinite) {
        const std::vector<HandAction> actions{
            HandAction{Uuid::random(), Street::flop, "A", Position::btn, ActionType::bet, amount, false, false}};
        // An empty result and the encoder's exception belong together: the first sends the caller
        // to the encoder, the second is the error it then reports.
        EXPECT_EQ(writeActions(actions), std::nullopt);
        EXPECT_THROW(encode(actions), JsonEncodingError);
        const std::vector<HandPlayer> players{HandPlayer{"A", 1, Position::btn, amount, std::nullopt}};
        EXPECT_EQ(writePlayers(players), std::nullopt);
        EXPECT_THROW(encode(players), JsonEncodingError);
    }
    // Ways for bytes to break UTF-8: a lead byte with nothing after it or with a plain character
    // after it, overlong forms (C0 AF would be a slash in two bytes), a surrogate (ED A0 80 is
    // U+D800), a value above U+10FFFF (F4 90 80 80 is U+110000), bytes that never start a
    // sequence, a stray continuation byte, and a sequence cut short.
    const std::vector<std::string> notUTF8{"\xC3", "\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                           "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF", "ok\x80", "\xE2\x82"};
    for (const auto& name : notUTF8) {
        SCOPED_TRACE(name);
        const std::vector<HandAction> actions{
            HandAction{Uuid::random(), Street::flop, name, Position::btn, ActionType::fold, std::nullopt, false, false}};
        EXPECT_EQ(writeActions(actions), std::nullopt);
        // Only the fact of an exception is checked here, not its type, unlike for the amounts
        // above.
        EXPECT_ANY_THROW(encode(actions));
        const std::vector<HandPlayer> players{HandPlayer{name, 1, Position::btn, 1, std::nullopt}};
        EXPECT_EQ(writePlayers(players), std::nullopt);
        EXPECT_ANY_THROW(encode(players));
    }
}

// The direct reader must never disagree with the document decoder: when it reads a value, the
// decoder reads the same one; when the decoder refuses the text, the reader gives none (and the
// caller then reports the decoder's error).
template <class T, class Read>
void expectAgreement(std::string_view text, Read&& read, bool directExpected) {
    // The text under test is attached to each failure, since the calls run in loops and the
    // location alone would not tell which text failed.
    SCOPED_TRACE(std::string(text));
    // Stays empty when parsing or decoding throws, so an empty optional stands for a refusal by
    // the decoder.
    std::optional<std::vector<T>> document;
    try {
        document = decode<std::vector<T>>(text);
    } catch (const std::exception&) {
    }
    const auto direct = read(text);
    if (direct) {
        // Has to stop the helper on failure, because the next line dereferences the decoder's
        // value.
        ASSERT_TRUE(document.has_value()) << "the direct reader accepted what the decoder refuses";
        EXPECT_EQ(encode(*direct), encode(*document));
    }
    // Passing false demands nothing: a text that the reader happens to take still passes, provided
    // that the decoder reads the same value. Only true makes an empty result a failure.
    if (directExpected) {
        EXPECT_TRUE(direct.has_value()) << "the encoded form missed the direct reader";
    }
}

// One text for expectAgreement, along with the value for its last parameter.
struct Document {
    std::string text;
    bool direct; // the direct reader is expected to take it
};

// A complete id member without a comma on either side, so that it can stand first in an object or
// last, as in the reordered text below.
const std::string actionID = R"("id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D")";

// Makes a one-element list with every required member but type, which the argument has to supply.
// The argument is pasted in unchecked, so it may also break the syntax or repeat a key: passing a
// second isHero of false gives an object that holds true first and false later.
std::string actionWith(const std::string& members) {
    return "[{" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":"Ann","position":"BTN","street":"flop",)" +
           members + "}]";
}

TEST(HandJSONTextTest, ActionReaderAgreesWithTheDecoder) {
    // Entries marked false mix texts that the decoder refuses with texts it may read by itself,
    // such as other spellings of a position. The amounts probe the number limits:
    // -9223372036854775808 is the smallest 64-bit integer and is expected to be read directly,
    // while 12345678901234567890 is above the largest one, and 1e400 and 1e-400 are outside the
    // range of a double. With a repeated amount, both readers must settle on the same one.
    const std::vector<Document> documents{
        {"[]", true},
        {" [ ] \n", true},
        {actionWith(R"("type":"bet","amount":3.5)"), true},
        {actionWith(R"("type":"bet")"), true},
        {actionWith(R"("type":"bet","amount":null)"), true},
        {actionWith(R"("type":"bet","amount":-0)"), true},
        {actionWith(R"("type":"bet","amount":-0.0)"), true},
        {actionWith(R"("type":"bet","amount":0)"), true},
        {actionWith(R"("type":"bet","amount":12)"), true},
        {actionWith(R"("type":"bet","amount":1e2)"), true},
        {actionWith(R"("type":"bet","amount":1E-2)"), true},
        {actionWith(R"("type":"bet","amount":2.5e+300)"), true},
        {actionWith(R"("type":"bet","amount":1e-400)"), false},
        {actionWith(R"("type":"bet","amount":12345678901234567890)"), false},
        {actionWith(R"("type":"bet","amount":-9223372036854775808)"), true},
        {actionWith(R"("type":"bet","amount":1e400)"), false},
        {actionWith(R"("type":"bet","amount":3,"amount":null)"), true},
        {actionWith(R"("type":"bet","isHero":false)"), true},
        {actionWith(R"("type":"bet","note":"extra")"), false},
        {"[{ \"type\" : \"call\" ,\t\"street\":\"turn\",\"position\":\"SB\",\"playerName\":\"B\",\"isHero\":false,"
         "\"isAllIn\":true,\r\n" +
             actionID + "}]",
         true},
        {R"([{"id":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","isAllIn":false,"isHero":true,"playerName":"Ann",)"
         R"("position":"BTN","street":"flop","type":"bet"}])",
         true},
        {"\xEF\xBB\xBF" + actionWith(R"("type":"bet")"), false},
        // Spellings the lenient decoder reads.
        {R"([{)" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":"Ann","position":"button",)"
                              R"("street":"Flop","type":"all-in"}])",
         false},
        {actionWith(R"("type":"ALLIN")"), false},
        {actionWith(R"("type":"somethingElse")"), false},
        // Names in other scripts, and escapes.
        {R"([{)" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":"Jos)" "\xC3\xA9" R"(","position":"BTN",)"
                              R"("street":"flop","type":"bet"}])",
         true},
        {R"([{)" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":"Q\"\u00e9\\","position":"BTN",)"
                              R"("street":"flop","type":"bet"}])",
         false},
        // Malformed documents and values of the wrong kind.
        {"", false},
        {"[", false},
        {"[{", false},
        {"null", false},
        {"{}", false},
        {"[null]", false},
        {"[1]", false},
        {"[{}]", false},
        {"[] []", false},
        {"[]x", false},
        {actionWith(R"("type":"bet",)"), false},
        {actionWith(R"("type":"bet"},)"), false},
        {actionWith(R"("type":"bet","amount":"3")"), false},
        {actionWith(R"("type":"bet","amount":true)"), false},
        {actionWith(R"("type":"bet","amount":01)"), false},
        {actionWith(R"("type":"bet","amount":-)"), false},
        {actionWith(R"("type":"bet","amount":1.)"), false},
        {actionWith(R"("type":"bet","amount":.5)"), false},
        {actionWith(R"("type":"bet","amount":+1)"), false},
        {actionWith(R"("type":"bet","amount":1e)"), false},
        {actionWith(R"("type":"bet","amount":NaN)"), false},
        {actionWith(R"("type":"bet","amount":Infinity)"), false},
        {actionWith(R"("type":"bet","isHero":null)"), false},
        {actionWith(R"("type":"bet","isHero":1)"), false},
        {actionWith(R"("type":"bet","isHero":"true")"), false},
        {actionWith(R"("type":"bet","isHero":truex)"), false},
        {actionWith(R"("type":5)"), false},
        {actionWith(R"("type":null)"), false},
        {actionWith(R"('type':'bet')"), false},
        {R"([{"id":"not-a-uuid","isAllIn":false,"isHero":true,"playerName":"Ann","position":"BTN","street":"flop",)"
         R"("type":"bet"}])",
         false},
        {R"([{"id":5,"isAllIn":false,"isHero":true,"playerName":"Ann","position":"BTN","street":"flop","type":"bet"}])",
         false},
        {R"([{)" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":null,"position":"BTN","street":"flop",)"
                              R"("type":"bet"}])",
         false},
        {R"([{)" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":"A)" "\x01" R"(","position":"BTN",)"
                              R"("street":"flop","type":"bet"}])",
         false},
        {R"([{)" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":"A)" "\xC3(" R"(","position":"BTN",)"
                              R"("street":"flop","type":"bet"}])",
         false},
        {R"([{)" + actionID + R"(,"isAllIn":false,"isHero":true,"playerName":"A)" "\xED\xA0\x80" R"(","position":"BTN",)"
                              R"("street":"flop","type":"bet"}])",
         false},
    };
    for (const auto& document : documents) expectAgreement<HandAction>(document.text, readActions, document.direct);
    // Each required key missing in turn.
    for (const std::string key : {"id", "street", "playerName", "position", "type", "isAllIn", "isHero"}) {
        std::vector<HandAction> one{
            HandAction{Uuid::random(), Street::flop, "Ann", Position::btn, ActionType::bet, 2.0, false, true}};
        // The key is removed from the parsed document, not cut out of the text, so the result is
        // still well-formed JSON and differs from a valid action only in the missing member.
        Json document = json::parse(encode(one));
        document[0].erase(key);
        expectAgreement<HandAction>(json::dump(document), readActions, false);
    }
}

TEST(HandJSONTextTest, PlayerAndCardReadersAgreeWithTheDecoder) {
    // The seats probe the limits of int: -2147483648 still fits and must be read directly, while
    // 2147483648 is one too many. A seat written 3.0 is not required of the direct reader. Card
    // lists and collected amounts may be null or missing.
    const std::vector<Document> players{
        {R"([{"position":"BTN","seat":3,"startingStack":100.0,"username":"Ann"}])", true},
        {R"([{"position":"BTN","seat":3,"startingStack":100,"username":"Ann","holeCards":null}])", true},
        {R"([{"holeCards":[],"position":"BTN","seat":-3,"startingStack":1e300,"username":""}])", true},
        {R"([{"holeCards":[{"rank":"A","suit":"s"},{"rank":"T","suit":"unknown"}],"position":"unknown","seat":0,)"
         R"("startingStack":0.5,"username":"B"}])",
         true},
        {R"([{"position":"BTN","seat":3.0,"startingStack":100.0,"username":"Ann"}])", false},
        {R"([{"position":"BTN","seat":3.5,"startingStack":100.0,"username":"Ann"}])", false},
        {R"([{"position":"BTN","seat":2147483648,"startingStack":100.0,"username":"Ann"}])", false},
        {R"([{"position":"BTN","seat":-2147483648,"startingStack":100.0,"username":"Ann"}])", true},
        {R"([{"position":"BTN","seat":"3","startingStack":100.0,"username":"Ann"}])", false},
        {R"([{"position":"BTN","seat":3,"startingStack":"100","username":"Ann"}])", false},
        {R"([{"position":"BTN","seat":3,"username":"Ann"}])", false},
        {R"([{"position":"Cut Off","seat":3,"startingStack":1,"username":"Ann"}])", false},
        {R"([{"holeCards":{},"position":"BTN","seat":3,"startingStack":1,"username":"Ann"}])", false},
        {R"([{"holeCards":[5],"position":"BTN","seat":3,"startingStack":1,"username":"Ann"}])", false},
        {R"([{"holeCards":[{"rank":"10","suit":"spades"}],"position":"BTN","seat":3,"startingStack":1,"username":"A"}])",
         false},
        {R"([{"position":"BTN","seat":3,"startingStack":1,"username":"Ann"},])", false},
        {R"([{"collected":11.7,"position":"BTN","seat":3,"startingStack":1,"username":"Ann"}])", true},
        {R"([{"collected":null,"position":"BTN","seat":3,"startingStack":1,"username":"Ann"}])", true},
        {R"([{"collected":"11.70","position":"BTN","seat":3,"startingStack":1,"username":"Ann"}])", false},
    };
    for (const auto& document : players) expectAgreement<HandPlayer>(document.text, readPlayers, document.direct);

    // Unlike the members of a player, rank and suit may each be missing or null, so even an empty
    // object is a card that the reader is expected to take. The two keys may come in either order,
    // and a repeated rank must give the same card in both readers.
    const std::vector<Document> cards{
        {R"([{"rank":"A","suit":"s"},{"rank":"2","suit":"c"}])", true},
        {R"([{"suit":"h","rank":"K"}])", true},
        {R"([{}])", true},
        {R"([{"rank":null,"suit":"d"}])", true},
        {R"([{"rank":"A"}])", true},
        {R"([{"rank":"A","suit":"s","rank":"Q"}])", true},
        {R"([{"rank":5,"suit":"s"}])", false},
        {R"([{"rank":"a","suit":"S"}])", false},
        {R"([{"rank":"A","suit":"s","extra":[1,2]}])", false},
        {R"([5])", false},
        {R"({"rank":"A","suit":"s"})", false},
        {R"([{"rank":"A","suit":"s"})", false},
        {R"([{"rank":"A" "suit":"s"}])", false},
    };
    for (const auto& document : cards) expectAgreement<Card>(document.text, readCards, document.direct);
}

// Single-byte damage anywhere in written texts: the reader either reads what the decoder reads
// or leaves the text to it.
TEST(HandJSONTextTest, DamagedStoredTextNeverReadsDifferently) {
    std::mt19937_64 random(7);
    // Characters with a meaning in JSON: brackets, separators, quotes and escapes, digits and
    // number signs, and letters of true, false and null. At the end come a control byte, a lone
    // continuation byte and a lone lead byte.
    const std::string replacements = "{}[],:\"\\ 0123456789.eE+-tfnulx\x01\x80\xC3";
    for (int round = 0; round < 40; ++round) {
        // Both results are dereferenced unchecked, which relies on the random values being ones
        // that the writers accept; the first test asserts this for the same generators.
        const std::string actions = *writeActions(randomActions(random));
        const std::string players = *writePlayers(randomPlayers(random));
        for (int damage = 0; damage < 60; ++damage) {
            for (const std::string* original : {&actions, &players}) {
                // Each pass starts again from the undamaged text, so a text carries one change and
                // the changes do not add up.
                std::string text = *original;
                // Even an empty list is written as two characters, so size() - 1 cannot wrap
                // around. An inserted byte goes before an existing one, never after the last.
                const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
                const char replacement = replacements[random() % replacements.size()];
                switch (random() % 3) {
                // The new byte can equal the old one, which leaves the text intact; the two
                // readers must agree on that as well.
                case 0: text[at] = replacement; break;
                case 1: text.erase(at, 1); break;
                default: text.insert(at, 1, replacement); break;
                }
                // The address tells which list the text came from, and so which type to read it
                // as. No direct result is demanded, because a change inside a name may leave a
                // perfectly readable text.
                if (original == &actions)
                    expectAgreement<HandAction>(text, readActions, false);
                else
                    expectAgreement<HandPlayer>(text, readPlayers, false);
            }
        }
    }
}

} // namespace
} // namespace oxa
