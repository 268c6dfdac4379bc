/*
 * Checks what a parsed hand derives from its players and actions: the hero's preflop, flop and
 * showdown figures, antes, effective stack, time reference and positions, along with its JSON
 * form. Hands are put together with a small fluent builder, and two helpers supply common openings
 * that the tests extend. Order matters in them: players have to be seated before they act, and
 * some expected results are places in the action list. Two hands are equal when their ids are, so
 * tests that care about the contents compare the encoded forms instead.
 */
#include "domain/hand/ParsedHand.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Builds small hands: players are seated first; an action's position is the player's and its
// hero flag follows the name.
class HandBuilder {
public:
    // Sets a cash-like hand with blinds of 1 and 2 that ends on the river. The hero's name is
    // fixed here because seat and act compare against it; a test that needs another hero changes
    // the built hand.
    HandBuilder() {
        hand_.id = Uuid::random();
        hand_.site = "PokerStars";
        hand_.handNumber = "2501";
        hand_.timestamp = Date{700000000};
        hand_.tableName = "Alpha";
        hand_.tableSize = 6;
        hand_.currencyCode = "USD";
        hand_.blinds = Blinds{1, 2};
        hand_.heroUsername = "Hero";
        hand_.finalStreet = Street::river;
    }

    // Seating the player called "Hero" also fills the hero's own seat and position. Without such a
    // call those two keep whatever a new ParsedHand holds.
    HandBuilder& seat(const char* name, int seat, Position position, double stack = 200) {
        hand_.players.push_back(HandPlayer{name, seat, position, stack, std::nullopt});
        if (hand_.heroUsername == name) {
            hand_.heroSeat = seat;
            hand_.heroPosition = position;
        }
        return *this;
    }

    HandBuilder& act(Street street, const char* name, ActionType type, std::optional<double> amount = std::nullopt,
                     bool allIn = false) {
        // Remains in place for a name that nobody is seated under, so a test can add an action by
        // a stranger to the table.
        Position position = Position::unknown;
        // The search runs on after a match, so with two players of the same name the later seat
        // supplies the position.
        for (const auto& player : hand_.players)
            if (player.username == name) position = player.position;
        // The amount of a call is what it adds to the chips already in: the big blind, with 2 in,
        // calls a raise to 6 with 4.
        hand_.actions.push_back(
            HandAction{Uuid::random(), street, name, position, type, amount, allIn, hand_.heroUsername == name});
        return *this;
    }
    HandBuilder& pre(const char* name, ActionType type, std::optional<double> amount = std::nullopt, bool allIn = false) {
        return act(Street::preflop, name, type, amount, allIn);
    }
    HandBuilder& flop(const char* name, ActionType type, std::optional<double> amount = std::nullopt) {
        return act(Street::flop, name, type, amount);
    }
    HandBuilder& river(const char* name, ActionType type, std::optional<double> amount = std::nullopt, bool allIn = false) {
        return act(Street::river, name, type, amount, allIn);
    }
    // Sets only the field. Adding actions on a street does not move the final street, so a hand
    // that goes to showdown has to say so.
    HandBuilder& finalStreet(Street street) {
        hand_.finalStreet = street;
        return *this;
    }
    HandBuilder& result(double heroResult) {
        hand_.heroResult = heroResult;
        return *this;
    }

    // Returns a copy, so a test may alter the built hand without touching the builder. The id was
    // drawn in the constructor, so building twice from one builder gives hands that count as
    // equal.
    ParsedHand build() const { return hand_; }

private:
    ParsedHand hand_;
};

// Hero on the button, villains in the blinds.
HandBuilder threeHanded() {
    HandBuilder builder;
    builder.seat("Hero", 1, Position::btn).seat("Sam", 2, Position::sb).seat("Bea", 3, Position::bb);
    // The posted blinds take places 0 and 1 in the action list, which the expected continuation
    // bet places below count on.
    builder.pre("Sam", ActionType::postSmallBlind, 1).pre("Bea", ActionType::postBigBlind, 2);
    return builder;
}

// Hero opens, the small blind folds, the big blind calls; the flop follows.
HandBuilder heroOpensBigBlindCalls() {
    // Adds places 2 to 4, so the first flop action lands at place 5. The chain yields a reference
    // into a temporary builder, which is still alive when the return value is copied from it.
    return threeHanded()
        .pre("Hero", ActionType::raise, 6)
        .pre("Sam", ActionType::fold)
        .pre("Bea", ActionType::call, 4);
}

TEST(ParsedHandHero, Walk) {
    // Everyone folds to the hero in the big blind. Posting a blind is forced, so it is neither
    // voluntary money nor a decision.
    const ParsedHand hand = HandBuilder()
                                .seat("Sam", 1, Position::sb)
                                .seat("Hero", 2, Position::bb)
                                .seat("Uma", 3, Position::btn)
                                .pre("Sam", ActionType::postSmallBlind, 1)
                                .pre("Hero", ActionType::postBigBlind, 2)
                                .pre("Uma", ActionType::fold)
                                .pre("Sam", ActionType::fold)
                                .finalStreet(Street::preflop)
                                .build();
    EXPECT_FALSE(hand.heroVPIP());
    EXPECT_FALSE(hand.heroPFR());
    EXPECT_FALSE(hand.heroHadPreflopDecision());
    EXPECT_FALSE(hand.heroSawFlop());
    EXPECT_EQ(hand.heroCBetOpportunity(), std::nullopt);
    EXPECT_EQ(hand.heroCBet(), std::nullopt);
}

TEST(ParsedHandHero, LimpAndCheckHasNoContinuationBetChance) {
    const ParsedHand hand = threeHanded()
                                .pre("Hero", ActionType::call, 2)
                                .pre("Sam", ActionType::call, 1)
                                .pre("Bea", ActionType::check)
                                .flop("Sam", ActionType::check)
                                .flop("Bea", ActionType::check)
                                .flop("Hero", ActionType::check)
                                .build();
    EXPECT_TRUE(hand.heroVPIP());
    EXPECT_FALSE(hand.heroPFR());
    EXPECT_TRUE(hand.heroHadPreflopDecision());
    EXPECT_TRUE(hand.heroSawFlop());
    // The hero saw the flop and nobody bet before him, but he never raised preflop, so there is no
    // bet to continue.
    EXPECT_EQ(hand.heroCBetOpportunity(), std::nullopt);
}

TEST(ParsedHandHero, ContinuationBetChanceTakenOrChecked) {
    // Others checking or folding before the hero does not take the chance away.
    const ParsedHand bet = heroOpensBigBlindCalls()
                               .flop("Sam", ActionType::fold)
                               .flop("Bea", ActionType::check)
                               .flop("Hero", ActionType::bet, 8)
                               .build();
    EXPECT_TRUE(bet.heroVPIP());
    EXPECT_TRUE(bet.heroPFR());
    // The chance is given as the place of the hero's flop action in the whole list: five preflop
    // actions fill 0 to 4, Sam's fold is 5 and Bea's check 6, so the hero's bet is 7.
    EXPECT_EQ(bet.heroCBetOpportunity(), 7);
    EXPECT_EQ(bet.heroCBet(), true);

    const ParsedHand check = heroOpensBigBlindCalls().flop("Bea", ActionType::check).flop("Hero", ActionType::check).build();
    // With only Bea's check ahead of him on the flop, the hero acts at place 6. A check still
    // counts as having had the chance, so the answer below is false and not empty.
    EXPECT_EQ(check.heroCBetOpportunity(), 6);
    EXPECT_EQ(check.heroCBet(), false);

    const ParsedHand fold = heroOpensBigBlindCalls().flop("Bea", ActionType::check).flop("Hero", ActionType::fold).build();
    // Folding with no bet to face is not treated as a chance that was passed up, so there is no
    // place at all.
    EXPECT_EQ(fold.heroCBetOpportunity(), std::nullopt);
}

TEST(ParsedHandHero, NoChanceWhenSomeoneElseRaisedLastPreflop) {
    // The hero raised, but Bea raised after him, so the last preflop raise is hers. His flop bet
    // is then no continuation bet, although he still counts as a preflop raiser.
    const ParsedHand hand = threeHanded()
                                .pre("Hero", ActionType::raise, 6)
                                .pre("Sam", ActionType::fold)
                                .pre("Bea", ActionType::raise, 18)
                                .pre("Hero", ActionType::call, 12)
                                .flop("Bea", ActionType::check)
                                .flop("Hero", ActionType::bet, 10)
                                .build();
    EXPECT_TRUE(hand.heroPFR());
    EXPECT_EQ(hand.heroCBetOpportunity(), std::nullopt);
    EXPECT_EQ(hand.heroCBet(), std::nullopt);
}

TEST(ParsedHandHero, NoChanceWhenTheCallerLeadsOut) {
    // An opponent's bet, raise or all-in before the hero's first flop action takes the chance
    // away, whichever of the three types it was recorded as.
    for (ActionType lead : {ActionType::bet, ActionType::raise, ActionType::allIn}) {
        const ParsedHand hand =
            heroOpensBigBlindCalls().flop("Bea", lead, 8).flop("Hero", ActionType::call, 8).build();
        // Adds the type of the lead to the message, since the three passes share this line.
        EXPECT_EQ(hand.heroCBetOpportunity(), std::nullopt) << rawValue(lead);
    }
}

TEST(ParsedHandHero, AllInBeforeTheFlop) {
    const ParsedHand hand = threeHanded()
                                .pre("Hero", ActionType::raise, 200, true)
                                .pre("Sam", ActionType::fold)
                                .pre("Bea", ActionType::call, 198, true)
                                .finalStreet(Street::showdown)
                                .result(203)
                                .build();
    EXPECT_TRUE(hand.heroVPIP());
    EXPECT_TRUE(hand.heroPFR());
    // The hand goes to showdown, yet the hero has no action after preflop, and running out the
    // board does not count as seeing the flop.
    EXPECT_FALSE(hand.heroSawFlop());
    EXPECT_EQ(hand.heroCBetOpportunity(), std::nullopt);
    EXPECT_TRUE(hand.heroWentToShowdown());
    EXPECT_EQ(hand.heroWonAtShowdown(), true);
}

TEST(ParsedHandHero, AllInTypedActionIsADecisionButNotVoluntaryMoney) {
    // An action of type allIn does not say whether the chips were a call or a raise, and it counts
    // towards neither figure. It still shows that the hero had a choice to make.
    const ParsedHand hand = threeHanded().pre("Hero", ActionType::allIn, 200).build();
    EXPECT_FALSE(hand.heroVPIP());
    EXPECT_FALSE(hand.heroPFR());
    EXPECT_TRUE(hand.heroHadPreflopDecision());

    // The all-in flag on a call changes nothing: the type remains call, so the money is voluntary.
    const ParsedHand allInCall = threeHanded().pre("Hero", ActionType::call, 2, true).build();
    EXPECT_TRUE(allInCall.heroVPIP());
}

TEST(ParsedHandHero, ShowdownLostWholePot) {
    const ParsedHand hand = threeHanded()
                                .pre("Hero", ActionType::call, 2)
                                .pre("Sam", ActionType::fold)
                                .pre("Bea", ActionType::check)
                                .river("Hero", ActionType::bet, 10)
                                .river("Bea", ActionType::call, 10)
                                .finalStreet(Street::showdown)
                                .result(-12)
                                .build();
    EXPECT_TRUE(hand.heroWentToShowdown());
    // The winnings are the result plus what the hero put in, less anything uncalled: he put in 2 +
    // 10 = 12 and lost 12, and Bea matched all of it, so -12 + 12 - 0 = 0.
    EXPECT_DOUBLE_EQ(hand.heroShowdownWinnings(), 0);
    // The answer is false and not empty, because the hero did reach a showdown and won nothing
    // there.
    EXPECT_EQ(hand.heroWonAtShowdown(), false);
}

TEST(ParsedHandHero, ReturnedUncalledChipsAreNoWinnings) {
    // Both have 2 in before the river; the hero bets 100, the opponent calls the 40 left; the
    // hero wins the 84 pot and gets 60 back.
    const ParsedHand hand = HandBuilder()
                                .seat("Hero", 1, Position::btn)
                                .seat("Bea", 2, Position::bb)
                                .pre("Hero", ActionType::postSmallBlind, 1)
                                .pre("Bea", ActionType::postBigBlind, 2)
                                .pre("Hero", ActionType::call, 1)
                                .pre("Bea", ActionType::check)
                                .river("Hero", ActionType::bet, 100)
                                .river("Bea", ActionType::call, 40, true)
                                .finalStreet(Street::showdown)
                                .result(42)
                                .build();
    // The hero put in 1 + 1 + 100 = 102 and Bea 2 + 40 = 42, so 60 came back uncalled. The result
    // of 42 plus 102 less 60 gives the 84 he won.
    EXPECT_DOUBLE_EQ(hand.heroShowdownWinnings(), 84);
    EXPECT_EQ(hand.heroWonAtShowdown(), true);
}

TEST(ParsedHandHero, ShowdownWinningsWithoutOpponentActions) {
    // With nobody else acting, everything the hero put in counts as uncalled.
    const ParsedHand alone = HandBuilder().seat("Hero", 1, Position::btn).pre("Hero", ActionType::bet, 5).result(0).build();
    // The hero put in 5 and the most anyone else put in is 0, so all 5 are uncalled: 0 + 5 - 5 =
    // 0.
    EXPECT_DOUBLE_EQ(alone.heroShowdownWinnings(), 0);
}

TEST(ParsedHandHero, WonAtShowdownNeedsMoreThanAMillionth) {
    // With no actions there is nothing put in or returned, so the winnings equal the result and
    // the limit can be tested directly. Exactly one millionth is not enough, which keeps tiny
    // rounding remainders from counting as a win.
    const ParsedHand exactly = HandBuilder().finalStreet(Street::showdown).result(0.000001).build();
    EXPECT_TRUE(exactly.heroWentToShowdown()); // no hero action at all still reaches showdown
    EXPECT_EQ(exactly.heroWonAtShowdown(), false);
    const ParsedHand above = HandBuilder().finalStreet(Street::showdown).result(0.0000011).build();
    EXPECT_EQ(above.heroWonAtShowdown(), true);
}

TEST(ParsedHandHero, NoShowdownWithoutTheShowdownStreetOrAfterAFold) {
    const ParsedHand river = threeHanded().pre("Hero", ActionType::call, 2).finalStreet(Street::river).result(50).build();
    EXPECT_FALSE(river.heroWentToShowdown());
    // Empty means that the question does not arise, although the hero finished 50 up; false is
    // kept for showdowns that were reached and not won.
    EXPECT_EQ(river.heroWonAtShowdown(), std::nullopt);

    // Others can go on to a showdown after the hero folds, so the final street by itself is not
    // enough to say he was there.
    const ParsedHand folded = threeHanded().pre("Hero", ActionType::fold).finalStreet(Street::showdown).build();
    EXPECT_FALSE(folded.heroWentToShowdown());
    EXPECT_EQ(folded.heroWonAtShowdown(), std::nullopt);
}

TEST(ParsedHandHero, HasAnte) {
    ParsedHand noAnte = HandBuilder().build();
    noAnte.gameFormat = GameFormat::tournament;
    noAnte.tournamentContext = TournamentContext{"3000", "I", 0.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_FALSE(noAnte.hasAnte());

    ParsedHand withAnte = noAnte;
    // The ante is the only thing changed from the hand above, and nobody posts one in the actions,
    // so the tournament details alone are enough.
    withAnte.tournamentContext->ante = 10;
    EXPECT_TRUE(withAnte.hasAnte());

    // The opposite source: the tournament details leave the ante unset, and the posted ante among
    // the actions makes the answer true.
    ParsedHand postedAnte = threeHanded().pre("Sam", ActionType::postAnte, 5).build();
    postedAnte.tournamentContext = TournamentContext{"3000", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                     std::nullopt, std::nullopt};
    EXPECT_TRUE(postedAnte.hasAnte());

    // An ante post counts without any tournament details. The line after it shows that posted
    // blinds alone do not.
    const ParsedHand cashWithAntePost = threeHanded().pre("Bea", ActionType::postAnte, 0.1).build();
    EXPECT_TRUE(cashWithAntePost.hasAnte());
    EXPECT_FALSE(threeHanded().build().hasAnte());
}

TEST(ParsedHandHero, EffectiveStackInBigBlinds) {
    const ParsedHand hand = HandBuilder()
                                .seat("Hero", 1, Position::btn, 100)
                                .seat("Short", 2, Position::sb, 40)
                                .seat("Deep", 3, Position::bb, 250)
                                .build();
    // The hero can lose at most the smaller of his own stack and the deepest opponent's: min(100,
    // 250) = 100, divided by the big blind of 2, gives 50.
    EXPECT_EQ(hand.effectiveStackInBigBlinds(), 50);
    // Naming an opponent limits the comparison to that stack: min(100, 40) / 2 = 20. The next two
    // lines show that a name that is no opponent gives the same answer as giving no name.
    EXPECT_EQ(hand.effectiveStackInBigBlinds("Short"), 20);
    EXPECT_EQ(hand.effectiveStackInBigBlinds("Nobody"), 50);
    EXPECT_EQ(hand.effectiveStackInBigBlinds("Hero"), 50); // the hero is no opponent

    ParsedHand noBigBlind = hand;
    // There is no stack in big blinds when the big blind is zero, so the result is empty instead
    // of a division by zero.
    noBigBlind.blinds.big = 0;
    EXPECT_EQ(noBigBlind.effectiveStackInBigBlinds(), std::nullopt);

    ParsedHand heroNotSeated = hand;
    // The hero's stack is found by name among the players. With nobody of that name seated, there
    // is no stack to start from.
    heroNotSeated.heroUsername = "Ghost";
    EXPECT_EQ(heroNotSeated.effectiveStackInBigBlinds(), std::nullopt);

    const ParsedHand alone = HandBuilder().seat("Hero", 1, Position::btn, 30).build();
    // With no opponent to limit it, the hero's own stack counts: 30 / 2 = 15.
    EXPECT_EQ(alone.effectiveStackInBigBlinds(), 15);
}

TEST(ParsedHand, SourceTimeReference) {
    ParsedHand hand = HandBuilder().build();
    hand.sourceTimeZoneOffsetSeconds = 3600;
    hand.sourceTimeZoneAbbreviation = "CET";
    EXPECT_EQ(hand.sourceTimeReference(), ParsedHand::SourceTimeReference(ParsedHand::Zoned{3600, "CET"}));

    // Zoned needs both an offset and a non-empty abbreviation. Each change below spoils one of
    // these, and the result falls back to the wall clock alone instead of a half-known zone.
    const ParsedHand::SourceTimeReference wallClock = ParsedHand::WallClockOnly{};
    hand.sourceTimeZoneAbbreviation = "";
    EXPECT_EQ(hand.sourceTimeReference(), wallClock);
    hand.sourceTimeZoneAbbreviation = std::nullopt;
    EXPECT_EQ(hand.sourceTimeReference(), wallClock);
    hand.sourceTimeZoneOffsetSeconds = std::nullopt;
    hand.sourceTimeZoneAbbreviation = "CET";
    EXPECT_EQ(hand.sourceTimeReference(), wallClock);

    // The offset is the same in both, so the abbreviation has to take part in the comparison.
    EXPECT_NE(ParsedHand::SourceTimeReference(ParsedHand::Zoned{3600, "CET"}),
              ParsedHand::SourceTimeReference(ParsedHand::Zoned{3600, "BST"}));
}

TEST(ParsedHand, EqualityIsById) {
    const ParsedHand a = HandBuilder().build();
    ParsedHand b = a;
    // Board and pot now differ while the id was copied, so the hands must still be equal.
    // Containers and tests that compare hands with == therefore notice no change in their
    // contents.
    b.board = {Card{Rank::ace, Suit::spades}};
    b.pot = 99;
    EXPECT_EQ(a, b);
    b.id = Uuid::random();
    EXPECT_NE(a, b);
}

ParsedHand tournamentHand() {
    ParsedHand hand = heroOpensBigBlindCalls().flop("Bea", ActionType::check).flop("Hero", ActionType::bet, 8).build();
    hand.pokerIdentityID = PokerIdentityID{*Uuid::parse("11111111-2222-4333-8444-555555555555")};
    hand.sourceTimeZoneOffsetSeconds = -18000;
    hand.sourceTimeZoneAbbreviation = "ET";
    // The builder set a currency for the hand, which is cleared here so that exactly one optional
    // key is absent when the hand is encoded.
    hand.currencyCode = std::nullopt;
    hand.gameFormat = GameFormat::tournament;
    hand.tournamentContext = TournamentContext{"3000", "I", 10.0, 0.98, std::nullopt, 0.12, "USD"};
    hand.heroHoleCards = std::vector<Card>{{Rank::ace, Suit::hearts}, {Rank::king, Suit::diamonds}};
    hand.board = {{Rank::two, Suit::clubs}, {Rank::seven, Suit::spades}, {Rank::ten, Suit::hearts}};
    hand.finalStreet = Street::flop;
    hand.pot = 21;
    hand.rake = 0;
    hand.heroResult = 13;
    return hand;
}

void expectSameFields(const ParsedHand& a, const ParsedHand& b) {
    // Comparing the hands with == would only compare their ids, so the encoded documents are
    // compared instead. That covers each field that the encoder writes.
    EXPECT_EQ(json::encode(a), json::encode(b));
}

TEST(ParsedHandJson, RoundTripsEveryField) {
    const ParsedHand hand = tournamentHand();
    const Json json = json::encode(hand);
    // That is 19 required keys and five of the six optional ones. A new stored field has to change
    // this count.
    EXPECT_EQ(json.size(), 24u); // every key but the absent currency
    EXPECT_EQ(json["id"], hand.id.string());
    // The poker identity is stored as an object around its text, unlike the hand's own id just
    // above, which is a plain string.
    EXPECT_EQ(json["pokerIdentityID"], Json::parse(R"({"rawValue":"11111111-2222-4333-8444-555555555555"})"));
    EXPECT_EQ(json["timestamp"], Json(700000000.0));
    EXPECT_EQ(json["heroPosition"], "BTN");
    EXPECT_EQ(json["finalStreet"], "flop");
    EXPECT_EQ(json["gameFormat"], "tournament");

    // Goes through printed text and not only the document, so the formatting and parsing of
    // numbers and strings take part in the round trip.
    const ParsedHand read = json::decode<ParsedHand>(json::parse(json::dump(json)));
    expectSameFields(read, hand);
    // The lists are compared by their own equality as well, which does not depend on what the
    // encoder chose to write.
    EXPECT_EQ(read.actions, hand.actions);
    EXPECT_EQ(read.players, hand.players);
    EXPECT_EQ(read.tournamentContext, hand.tournamentContext);
    EXPECT_EQ(read.heroCBet(), true);
}

TEST(ParsedHandJson, OptionalKeysAreLeftOutAndReadAsAbsent) {
    ParsedHand cash = HandBuilder().build();
    // The builder sets a currency, so it has to be cleared before the key can be expected to be
    // absent.
    cash.currencyCode = std::nullopt;
    const Json json = json::encode(cash);
    for (const char* key : {"pokerIdentityID", "sourceTimeZoneOffsetSeconds", "sourceTimeZoneAbbreviation",
                            "currencyCode", "tournamentContext", "heroHoleCards"})
        EXPECT_FALSE(json.contains(key)) << key;

    Json withNulls = json;
    // An explicit null must read the same as a missing key for an optional member.
    withNulls["currencyCode"] = nullptr;
    withNulls["tournamentContext"] = nullptr;
    const ParsedHand read = json::decode<ParsedHand>(withNulls);
    EXPECT_EQ(read.currencyCode, std::nullopt);
    EXPECT_EQ(read.tournamentContext, std::nullopt);
}

TEST(ParsedHandJson, EveryRequiredKeyMustBePresent) {
    const Json json = json::encode(tournamentHand());
    for (const char* key : {"id", "site", "handNumber", "timestamp", "tableName", "tableSize", "gameFormat", "blinds",
                            "buttonSeat", "heroUsername", "heroSeat", "heroPosition", "board", "finalStreet", "pot",
                            "rake", "heroResult", "players", "actions"}) {
        // Each pass erases from a new copy, so only one key is missing at a time and the message
        // names it.
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(json::decode<ParsedHand>(missing), JsonDecodingError) << key;
    }
}

TEST(ParsedHandJson, TimestampReadsFromIsoTextToo) {
    Json json = json::encode(tournamentHand());
    json["timestamp"] = "2001-01-02T00:00:00.000Z";
    // Dates count seconds from the start of 2001 in UTC, so one day later is 24 * 60 * 60 = 86400.
    EXPECT_EQ(json::decode<ParsedHand>(json).timestamp, Date{86400});
}

TEST(ParsedHandJson, ErrorsNameThePathIntoTheHand) {
    Json json = json::encode(tournamentHand());
    // Place 1 is the big blind post that the shared opening adds, so the member exists and only
    // its kind is wrong.
    json["actions"][1]["isHero"] = "yes";
    try {
        json::decode<ParsedHand>(json);
        FAIL();
    } catch (const JsonDecodingError& error) {
        // Keys and array places are joined by dots, which leads straight to the faulty member of a
        // long hand.
        EXPECT_EQ(error.codingPath(), "actions.1.isHero");
    }
}

TEST(ParsedHandPositions, HandWithoutPlayersIsUnchanged) {
    ParsedHand hand = HandBuilder().build();
    hand.heroPosition = Position::co;
    hand.actions.push_back(HandAction{Uuid::random(), Street::preflop, "Hero", Position::co, ActionType::fold,
                                      std::nullopt, false, true});
    // There are no seats to derive anything from, so the positions of the hero and of the action
    // must remain CO. The encoded forms are compared because == would pass on the id alone.
    expectSameFields(hand.withDerivedPositions(), hand);
}

TEST(ParsedHandPositions, RewritesPlayersActionsAndHeroConsistently) {
    ParsedHand hand = HandBuilder()
                          .seat("Ann", 1, Position::utg)
                          .seat("Hero", 4, Position::utg)
                          .seat("Cid", 6, Position::utg)
                          .pre("Cid", ActionType::postSmallBlind, 1)
                          .pre("Ann", ActionType::postBigBlind, 2)
                          .pre("Hero", ActionType::raise, 6)
                          .pre("Ghost", ActionType::fold) // not seated: keeps its position
                          .build();
    // Positions go round from the button in seat order: seat 4 is the button, seat 6 the small
    // blind, and after wrapping round seat 1 is the big blind. All three were seated as UTG, so no
    // expected position below can be a leftover.
    hand.buttonSeat = 4;
    // Set by hand, because the builder gave the unseated Ghost an unknown position. A distinct
    // value shows that it is kept and not reset.
    hand.actions[3].position = Position::mp;
    hand.pokerIdentityID = PokerIdentityID::generate();

    const ParsedHand derived = hand.withDerivedPositions();
    EXPECT_EQ(derived.id, hand.id);
    EXPECT_EQ(derived.pokerIdentityID, hand.pokerIdentityID);
    EXPECT_EQ(derived.players[0].position, Position::bb);
    EXPECT_EQ(derived.players[1].position, Position::btn);
    EXPECT_EQ(derived.players[2].position, Position::sb);
    EXPECT_EQ(derived.actions[0].position, Position::sb);
    EXPECT_EQ(derived.actions[1].position, Position::bb);
    EXPECT_EQ(derived.actions[2].position, Position::btn);
    EXPECT_EQ(derived.actions[3].position, Position::mp);
    // The positions are rewritten in place of the old ones, but each action keeps its id and its
    // place in the list.
    for (size_t i = 0; i < hand.actions.size(); ++i) EXPECT_EQ(derived.actions[i].id, hand.actions[i].id);
    EXPECT_EQ(derived.heroPosition, Position::btn);
}

TEST(ParsedHandPositions, SharedNamesTakeTheFirstSeatAndUnseatedHeroKeepsPosition) {
    ParsedHand hand = HandBuilder()
                          .seat("Twin", 2, Position::unknown)
                          .seat("Twin", 5, Position::unknown)
                          .seat("Hero", 7, Position::unknown)
                          .pre("Twin", ActionType::fold)
                          .build();
    // The button is in seat 7, so wrapping round makes seat 2 the small blind and seat 5 the big
    // blind.
    hand.buttonSeat = 7;
    // The hero is matched by seat number here, not by name: the player called "Hero" sits in seat
    // 7 on the button, yet a hero seat of 9 matches nobody, so the position set below is kept.
    hand.heroSeat = 9; // not among the seats
    hand.heroPosition = Position::co;
    const ParsedHand derived = hand.withDerivedPositions();
    EXPECT_EQ(derived.players[0].position, Position::sb);
    EXPECT_EQ(derived.players[1].position, Position::bb);
    // Both players are called Twin, and the action carries only a name, so it takes the position
    // of the first of them in the list, the small blind.
    EXPECT_EQ(derived.actions[0].position, Position::sb);
    EXPECT_EQ(derived.heroPosition, Position::co);
}

} // namespace
} // namespace oxa
