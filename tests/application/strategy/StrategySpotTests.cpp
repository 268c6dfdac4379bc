/*
 * Checks the value type that carries a strategy spot: its one-line summary, its equality and its
 * JSON form. A StrategySpot holds a cash preflop, tournament preflop or postflop payload, and the
 * first two wrap the same PreflopStrategySpot. The tests start from bareSpot, fill in what they
 * need, wrap it and compare either the text or the result of encoding and decoding. In JSON a tag
 * names the payload, and reading depends on that tag.
 */
#include "application/strategy/StrategySpot.h"

#include "application/spot/HandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::cards;

// Optional facts and the hole cards stay unset, so this is the smallest spot the tests use and
// each test adds the fields it is about.
PreflopStrategySpot bareSpot() {
    PreflopStrategySpot spot;
    spot.handId = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    spot.leakId = "mtt.short_stack_open_folding";
    spot.kind = DecisionOpportunityKind::unopenedEntry;
    spot.decisionPointIndex = 4;
    spot.heroAction = ActionType::fold;
    spot.heroPosition = Position::btn;
    spot.unopenedBeforeHero = true;
    spot.contextBucket = PreflopDecisionContextBucket::unopened;
    return spot;
}

TEST(StrategySpotTests, Summaries) {
    auto spot = bareSpot();
    // Without cards the text keeps an empty place between two commas, while a missing stack is
    // spelled out.
    EXPECT_EQ(spot.summary(), "Preflop Unopened, BTN, , unknown stack");
    spot.heroStackBB = 25;
    EXPECT_EQ(spot.summary(), "Preflop Unopened, BTN, , 25.0bb");
    spot.heroStackBB = 40;
    spot.heroCards = cards({"Ah", "Td"});
    EXPECT_EQ(spot.summary(), "Preflop Unopened, BTN, A\u2665 T\u2666, 40.0bb");

    const StrategySpot cash{CashPreflopSpot{spot}};
    const StrategySpot tournament{TournamentPreflopSpot{spot, std::nullopt}};
    // Equal preflop facts in different payload types are still unequal spots. Their summaries
    // match, because nothing in the text tells cash from tournament.
    EXPECT_NE(cash, tournament);
    EXPECT_EQ(cash.summary(), tournament.summary());
    EXPECT_EQ(cash.street(), Street::preflop);
    EXPECT_EQ(tournament.tournamentSpot()->preflop, spot);
    // Asking for a payload the spot does not hold gives a null pointer, so a caller has to test it
    // before use.
    EXPECT_EQ(cash.tournamentSpot(), nullptr);

    PostflopSpot postflop;
    postflop.street = Street::turn;
    postflop.heroPosition = Position::unknown;
    EXPECT_EQ(StrategySpot{postflop}.summary(), "Turn, ?, unknown pot");
    // The pot is rounded to one decimal: 6.26 reads as 6.3.
    postflop.potBeforeDecisionBB = 6.26;
    EXPECT_EQ(StrategySpot{postflop}.summary(), "Turn, ?, 6.3bb");
    EXPECT_EQ(StrategySpot{postflop}.preflop(), nullptr);
}

TEST(StrategySpotTests, JsonRoundTripsAndLeavesAbsentFieldsOut) {
    const StrategySpot bare{CashPreflopSpot{bareSpot()}};
    const Json encoded = json::encode(bare);
    EXPECT_EQ(encoded["spotType"], "cash_preflop");
    const Json& preflop = encoded["cashPreflop"]["preflop"];
    // An absent value has no key at all, not a null one. Decoding the same JSON must then give the
    // fields back as absent, or the equality below fails.
    for (const char* key : {"openRaiserName", "openRaiserPosition", "openRaiseAmountBB", "heroStackBB",
                            "effectiveStackBB", "spotContext", "players", "hasAnte"})
        EXPECT_FALSE(preflop.contains(key)) << key;
    EXPECT_EQ(preflop["contextBucket"], "Unopened");
    EXPECT_EQ(json::decode<StrategySpot>(encoded), bare);

    auto full = bareSpot();
    full.heroCards = cards({"Ks", "Kc"});
    full.openRaiserName = "V";
    full.openRaiserPosition = Position::utg1;
    full.openRaiseAmountBB = 2.5;
    full.heroStackBB = 30;
    full.effectiveStackBB = 22.5;
    // The fields in order are index, player name, position, action type, amount in big blinds and
    // whether the hero acted.
    full.actionsBeforeDecision = {{0, "V", Position::utg1, ActionType::raise, 2.5, false}};
    full.players = GradingPlayers::fullRing;
    full.hasAnte = true;
    TournamentContext context;
    context.tournamentId = "T1";
    context.ante = 50;
    const StrategySpot tournament{TournamentPreflopSpot{full, context}};
    const Json tournamentJson = json::encode(tournament);
    // Enumerators are written with their own spellings, so utg1 becomes "UTG+1" and fullRing
    // "full_ring". Changing a spelling would break JSON already written.
    EXPECT_EQ(tournamentJson["tournamentPreflop"]["preflop"]["openRaiserPosition"], "UTG+1");
    EXPECT_EQ(tournamentJson["tournamentPreflop"]["preflop"]["players"], "full_ring");
    EXPECT_EQ(json::decode<StrategySpot>(tournamentJson), tournament);

    PostflopSpot postflop;
    postflop.leakId = "postflop.overfolding_flop";
    postflop.street = Street::flop;
    postflop.boardCards = cards({"Kh", "7d", "2c"});
    // The id is new on each run, so equality after the round trip shows that the id itself is
    // carried.
    postflop.villainPressure = LeakVillainPressure{Uuid::random(), "V", ActionType::bet, 3.0, 6.0};
    const StrategySpot postflopSpot{postflop};
    EXPECT_EQ(json::decode<StrategySpot>(json::encode(postflopSpot)), postflopSpot);
}

TEST(StrategySpotTests, ReadingFollowsTheTag) {
    // Two payloads are present but the tag still says postflop, so the extra cash payload is
    // ignored.
    Json both = json::encode(StrategySpot{PostflopSpot{}});
    both["cashPreflop"] = json::encode(CashPreflopSpot{bareSpot()});
    EXPECT_EQ(json::decode<StrategySpot>(both).spotType(), StrategySpot::SpotType::postflop);

    Json river = both;
    // An unknown tag is an error even with usable payloads beside it; the reader does not fall
    // back to one of them.
    river["spotType"] = "river";
    EXPECT_THROW(json::decode<StrategySpot>(river), JsonDecodingError);
    // A tag without its payload is an error too, not an empty spot.
    Json missingPayload = Json{{"spotType", "cash_preflop"}};
    EXPECT_THROW(json::decode<StrategySpot>(missingPayload), JsonDecodingError);
    Json badBucket = json::encode(StrategySpot{CashPreflopSpot{bareSpot()}});
    // Bucket names must match exactly; an unknown one throws and does not turn into a default.
    badBucket["cashPreflop"]["preflop"]["contextBucket"] = "facing raise";
    EXPECT_THROW(json::decode<StrategySpot>(badBucket), JsonDecodingError);
    Json missingKind = json::encode(StrategySpot{CashPreflopSpot{bareSpot()}});
    // Unlike the optional fields, kind is required, so leaving it out fails the read.
    missingKind["cashPreflop"]["preflop"].erase("kind");
    EXPECT_THROW(json::decode<StrategySpot>(missingKind), JsonDecodingError);
}

} // namespace
} // namespace oxa
