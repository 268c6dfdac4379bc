// The spot context at its edges: every tag's words, the pot type from unopened to four-bet,
// table shapes, roles and positions, the bet-size, stack-to-pot and stack-depth buckets on
// both sides of each bound, and the summary line they make.

#include "application/analysis/SpotContextSummary.h"
#include "application/spot/SpotContextBuilder.h"

#include "application/spot/HandBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace oxa {
namespace {

using testing::cards;
using testing::HandBuilder;
using A = ActionType;
using P = Position;

// Tags have two kinds of wording: label() is a short name and phrase() the words that go into a
// summary line. Unknown tags have phrases too, such as "mixed pots", so code that wants silence
// for an unknown tag has to skip it before asking for its phrase.
TEST(SpotContextEdgeTest, EveryTagHasItsWords) {
    using PT = PotTypeTag;
    const std::vector<std::tuple<PT, const char*, const char*>> pots{
        {PT::singleRaisedPot, "SRP", "single-raised pots"}, {PT::threeBetPot, "3 Bet", "3-bet pots"},
        {PT::fourBetPot, "4 Bet", "4-bet pots"},            {PT::limpedPot, "Limp", "limped pots"},
        {PT::unopenedPreflop, "Unopened", "unopened preflop spots"}, {PT::unknown, "Unknown", "mixed pots"}};
    for (const auto& [tag, text, words] : pots) {
        EXPECT_EQ(label(tag), text);
        EXPECT_EQ(phrase(tag), words);
    }
    using AR = AggressionRoleTag;
    const std::vector<std::tuple<AR, const char*, const char*>> aggression{
        {AR::none, "None", "no current aggression"}, {AR::aggressor, "Aggressor", "aggressor"},
        {AR::defender, "Defender", "defender"},       {AR::caller, "Caller", "caller"},
        {AR::preflopRaiser, "Preflop raiser", "preflop raiser"}, {AR::unknown, "Mixed", "mixed aggression roles"}};
    for (const auto& [tag, text, words] : aggression) {
        EXPECT_EQ(label(tag), text);
        EXPECT_EQ(phrase(tag), words);
    }
    // The labels print whole percentages, but the buckets split on the exact ratio. A bet of 4.01
    // into 10 is 40.1%, which lies between the printed 40 and 41 and counts as Medium.
    EXPECT_EQ(label(BetSizeBucket::small), "Small (<=40%)");
    EXPECT_EQ(label(BetSizeBucket::medium), "Medium (41-75%)");
    EXPECT_EQ(label(BetSizeBucket::large), "Large (76-100%)");
    EXPECT_EQ(label(BetSizeBucket::overbet), "Overbet (>100%)");

    // The table holds views and reads them after it has been built, so phrase() must return text
    // that lives on, such as a literal. A temporary string would be gone before the comparison.
    const std::vector<std::pair<std::string_view, const char*>> phrases{
        {phrase(TableShapeTag::headsUp), "heads-up"},
        {phrase(TableShapeTag::multiway), "multiway"},
        {phrase(TableShapeTag::unknown), "mixed table shapes"},
        {phrase(HeroRoleTag::firstIn), "first-in decisions"},
        {phrase(HeroRoleTag::preflopRaiser), "preflop-raiser decisions"},
        {phrase(HeroRoleTag::caller), "calling decisions"},
        {phrase(HeroRoleTag::defender), "defense decisions"},
        {phrase(HeroRoleTag::bettor), "betting decisions"},
        {phrase(HeroRoleTag::facingPressure), "pressure-response decisions"},
        {phrase(HeroRoleTag::unknown), "mixed decisions"},
        {phrase(PositionRoleTag::inPosition), "in position"},
        {phrase(PositionRoleTag::outOfPosition), "out of position"},
        {phrase(PositionRoleTag::blind), "from the blinds"},
        {phrase(PositionRoleTag::latePosition), "late position"},
        {phrase(PositionRoleTag::earlyPosition), "early position"},
        {phrase(PositionRoleTag::unknown), "mixed positions"},
        {phrase(PressureTag::none), "not facing pressure"},
        {phrase(PressureTag::facingBet), "facing bets"},
        {phrase(PressureTag::facingRaise), "facing raises"},
        {phrase(PressureTag::facingAllIn), "facing all-ins"},
        {phrase(BoardWetnessTag::dry), "dry"},
        {phrase(BoardWetnessTag::unknown), "mixed"},
        {phrase(BoardPairingTag::trips), "trips"},
        {phrase(BoardPairingTag::unknown), "mixed pairing"},
        {phrase(BoardSuitTextureTag::twoTone), "two-tone"},
        {phrase(BoardSuitTextureTag::unknown), "mixed suits"},
        {phrase(BoardHighCardTag::low), "low-card"},
        {phrase(BoardHighCardTag::unknown), "mixed high cards"},
        {phrase(BoardConnectivityTag::semiConnected), "semi-connected"},
        {phrase(BoardConnectivityTag::unknown), "mixed connectivity"},
        {phrase(SPRBucket::low), "low SPR"},
        {phrase(SPRBucket::medium), "medium SPR"},
        {phrase(SPRBucket::high), "high SPR"},
        {phrase(StackDepthBucket::shortStack), "short stacks"},
        {phrase(StackDepthBucket::deep), "deep stacks"},
        {phrase(TournamentStackBucket::medium), "medium tournament stacks"},
        {phrase(TournamentStackBucket::deep), "deep tournament stacks"},
    };
    for (const auto& [actual, expected] : phrases) EXPECT_EQ(actual, expected);
}

// A six-handed cash hand with the blinds posted; the hero sits where the case puts it.
HandBuilder sixHanded(Position hero, double heroStack = 100, double othersStack = 100) {
    HandBuilder builder;
    // Seats are listed from the small blind round to the button. Each seat's name is also how a
    // test refers to that player in act().
    const std::vector<std::pair<std::string, Position>> seats{
        {"SB", P::sb}, {"BB", P::bb}, {"UTG", P::utg}, {"HJ", P::hj}, {"CO", P::co}, {"BTN", P::btn}};
    // The hero's seat is renamed "Hero", so the cases must use that name and not the seat's own.
    // With the hero in the cutoff there is no player "CO", and an action under that name would get
    // no position.
    for (const auto& [name, position] : seats)
        builder.player(position == hero ? "Hero" : name, position, position == hero ? heroStack : othersStack);
    // The posts need the same renaming when the hero sits in a blind. They take indexes 0 and 1,
    // so the first action a case adds has index 2.
    builder.blinds(hero == P::sb ? "Hero" : "SB", hero == P::bb ? "Hero" : "BB");
    return builder;
}

// The context of the hand's last action, which is the hero's.
SpotContext lastDecision(HandBuilder builder, Street street = Street::preflop) {
    // The builder is taken by value, so the caller's hand is left as it was. The hand must end
    // with the hero's action, since the last index is what gets described.
    const size_t last = builder.hand().actions.size() - 1;
    LeakEvidenceSpot spot = builder.spotAt(last);
    // The street comes from the caller and replaces the one spotAt() read from the action. A case
    // that ends on the flop must therefore pass Street::flop, or its spot would be marked as
    // preflop.
    spot.street = street;
    const auto context = SpotContextBuilder::build(builder.hand(), spot);
    // Throwing makes an unresolved decision fail the test with a reason, where reading an empty
    // optional would be undefined.
    if (!context) throw std::logic_error("the decision did not resolve");
    return *context;
}

// The type follows the raises made before the hero acts: none, one, two or three give unopened,
// single-raised, three-bet and four-bet. The hero's own opening raise is not counted, so opening
// first in is still unopened, while a first-in limp does make the pot limped.
TEST(SpotContextEdgeTest, PotTypeRunsFromUnopenedToFourBet) {
    using PT = PotTypeTag;
    struct Row {
        const char* name;
        // Each row builds its hand only when it is run. act() returns a reference to the temporary
        // builder, and a lambda with a deduced return type copies it before the temporary goes
        // away; declaring a reference as the return type would leave it dangling.
        std::function<HandBuilder()> hand;
        PT expected;
        // Preflop unless a row says otherwise; the flop row sets it so that the pot type is looked
        // up from a later street.
        Street street = Street::preflop;
    };
    // The four-bet row shows the count: UTG raises to 2.5, the hero to 8 and UTG to 20, so three
    // raises come before the hero's fold. In the last row the flop decision keeps the type that
    // the preflop betting gave the pot, here limped.
    const Row rows[] = {
        {"the hero opens first in", [] { return sixHanded(P::co).act("UTG", A::fold).act("HJ", A::fold).act("Hero", A::raise, 2.5); },
         PT::unopenedPreflop},
        {"the hero folds first in", [] { return sixHanded(P::utg).act("Hero", A::fold); }, PT::unopenedPreflop},
        {"the hero limps first in", [] { return sixHanded(P::utg).act("Hero", A::call, 1); }, PT::limpedPot},
        {"the big blind checks behind a limp",
         [] { return sixHanded(P::bb).act("UTG", A::call, 1).act("HJ", A::fold).act("CO", A::fold).act("BTN", A::fold)
                  .act("SB", A::fold).act("Hero", A::check); },
         PT::limpedPot},
        {"the hero faces an open", [] { return sixHanded(P::btn).act("UTG", A::raise, 2.5).act("HJ", A::fold).act("CO", A::fold).act("Hero", A::call, 2.5); },
         PT::singleRaisedPot},
        {"the hero faces a three-bet after opening",
         [] { return sixHanded(P::co).act("UTG", A::fold).act("HJ", A::fold).act("Hero", A::raise, 2.5)
                  .act("BTN", A::raise, 8).act("SB", A::fold).act("BB", A::fold).act("Hero", A::call, 8); },
         PT::threeBetPot},
        {"the hero faces a four-bet",
         [] { return sixHanded(P::btn).act("UTG", A::raise, 2.5).act("HJ", A::fold).act("CO", A::fold)
                  .act("Hero", A::raise, 8).act("SB", A::fold).act("BB", A::fold).act("UTG", A::raise, 20)
                  .act("Hero", A::fold); },
         PT::fourBetPot},
        {"a flop decision after a limped preflop",
         [] { return sixHanded(P::bb).act("UTG", A::call, 1).act("HJ", A::fold).act("CO", A::fold).act("BTN", A::fold)
                  .act("SB", A::fold).act("Hero", A::check).act("Hero", A::check, std::nullopt, Street::flop); },
         PT::limpedPot, Street::flop},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lastDecision(row.hand(), row.street).potType, row.expected);
    }
}

TEST(SpotContextEdgeTest, TableShapeCountsThePlayersStillIn) {
    HandBuilder builder = sixHanded(P::bb);
    // With the posts at 0 and 1, the folds are at 2, 3, 5 and 6, the raise is at 4 and the hero's
    // call at 7. The indexes below are picked from this layout.
    builder.act("UTG", A::fold).act("HJ", A::fold).act("CO", A::raise, 2.5).act("BTN", A::fold).act("SB", A::fold)
        .act("Hero", A::call, 2.5);
    EXPECT_EQ(lastDecision(builder).tableShape, TableShapeTag::headsUp);
    const ParsedHand& hand = builder.hand();
    // Only folds before the index count. At 3 just UTG has folded; at 6 the hijack and the button
    // have folded too, leaving three; at 7 the small blind is out as well, leaving the raiser and
    // the hero.
    EXPECT_EQ(SpotContextBuilder::tableShape(hand, 3), TableShapeTag::multiway) << "one fold, five seats left";
    EXPECT_EQ(SpotContextBuilder::tableShape(hand, 6), TableShapeTag::multiway) << "three seats left";
    EXPECT_EQ(SpotContextBuilder::tableShape(hand, 7), TableShapeTag::headsUp);
    // The hand's size is the first index past the end. Both this and a negative index give unknown
    // instead of reading outside the actions.
    EXPECT_EQ(SpotContextBuilder::tableShape(hand, static_cast<int64_t>(hand.actions.size())), TableShapeTag::unknown);
    EXPECT_EQ(SpotContextBuilder::tableShape(hand, -1), TableShapeTag::unknown);

    // Five folds leave the big blind by itself. A single player is neither heads-up nor multiway,
    // so the shape is unknown and not rounded to the nearest tag.
    HandBuilder alone = sixHanded(P::bb);
    alone.act("UTG", A::fold).act("HJ", A::fold).act("CO", A::fold).act("BTN", A::fold).act("SB", A::fold)
        .act("Hero", A::check);
    EXPECT_EQ(SpotContextBuilder::tableShape(alone.hand(), 7), TableShapeTag::unknown) << "one seat left";
}

// The four tags of a decision are checked together, because they come from the same facts: what
// the hero did, what was bet or raised before, and where the seats lie.
TEST(SpotContextEdgeTest, RolesAndPositionsOfTheDecision) {
    struct Row {
        const char* name;
        std::function<HandBuilder()> hand;
        Street street;
        HeroRoleTag heroRole;
        AggressionRoleTag aggressionRole;
        PositionRoleTag positionRole;
        PressureTag pressure;
    };
    using H = HeroRoleTag;
    using G = AggressionRoleTag;
    using R = PositionRoleTag;
    using S = PressureTag;
    // First in, a fold has no aggression, a limp is a caller and a raise an aggressor. Facing a
    // bet or raise turns the hero into a defender whether the answer is a call or a fold. Position
    // is then measured against the raiser: the button is in position against UTG, and the cutoff
    // is out of position against the button. The big blind keeps the blind tag in these rows,
    // facing pressure or not.
    const Row rows[] = {
        {"first in under the gun, folding", [] { return sixHanded(P::utg).act("Hero", A::fold); }, Street::preflop,
         H::firstIn, G::none, R::earlyPosition, S::none},
        {"first in from the hijack, limping", [] { return sixHanded(P::hj).act("UTG", A::fold).act("Hero", A::call, 1); },
         Street::preflop, H::firstIn, G::caller, R::latePosition, S::none},
        {"the button raising first in",
         [] { return sixHanded(P::btn).act("UTG", A::fold).act("HJ", A::fold).act("CO", A::fold).act("Hero", A::raise, 2.5); },
         Street::preflop, H::bettor, G::aggressor, R::latePosition, S::none},
        {"the button facing an under-the-gun open",
         [] { return sixHanded(P::btn).act("UTG", A::raise, 2.5).act("HJ", A::fold).act("CO", A::fold).act("Hero", A::call, 2.5); },
         Street::preflop, H::facingPressure, G::defender, R::inPosition, S::facingRaise},
        {"the cutoff limped and the button raised",
         [] { return sixHanded(P::co).act("UTG", A::fold).act("HJ", A::fold).act("Hero", A::call, 1)
                  .act("BTN", A::raise, 4).act("SB", A::fold).act("BB", A::fold).act("Hero", A::call, 4); },
         Street::preflop, H::facingPressure, G::defender, R::outOfPosition, S::facingRaise},
        {"the big blind checking behind a limp",
         [] { return sixHanded(P::bb).act("UTG", A::call, 1).act("HJ", A::fold).act("CO", A::fold).act("BTN", A::fold)
                  .act("SB", A::fold).act("Hero", A::check); },
         Street::preflop, H::unknown, G::none, R::blind, S::none},
        {"the preflop raiser betting the flop",
         [] { return sixHanded(P::btn).act("UTG", A::fold).act("HJ", A::fold).act("CO", A::fold).act("Hero", A::raise, 2.5)
                  .act("SB", A::fold).act("BB", A::call, 2.5).act("BB", A::check, std::nullopt, Street::flop)
                  .act("Hero", A::bet, 2.5, Street::flop); },
         Street::flop, H::bettor, G::aggressor, R::latePosition, S::none},
        {"the preflop raiser checking the flop",
         [] { return sixHanded(P::btn).act("UTG", A::fold).act("HJ", A::fold).act("CO", A::fold).act("Hero", A::raise, 2.5)
                  .act("SB", A::fold).act("BB", A::call, 2.5).act("BB", A::check, std::nullopt, Street::flop)
                  .act("Hero", A::check, std::nullopt, Street::flop); },
         Street::flop, H::preflopRaiser, G::preflopRaiser, R::latePosition, S::none},
        {"the big blind facing a flop bet",
         [] { return sixHanded(P::bb).act("UTG", A::fold).act("HJ", A::fold).act("CO", A::fold).act("BTN", A::raise, 2.5)
                  .act("SB", A::fold).act("Hero", A::call, 2.5).act("Hero", A::check, std::nullopt, Street::flop)
                  .act("BTN", A::bet, 2.5, Street::flop).act("Hero", A::fold, std::nullopt, Street::flop); },
         Street::flop, H::facingPressure, G::defender, R::blind, S::facingBet},
        {"the button facing an all-in",
         [] { return sixHanded(P::btn).act("UTG", A::allIn, 100).act("HJ", A::fold).act("CO", A::fold).act("Hero", A::fold); },
         Street::preflop, H::facingPressure, G::defender, R::inPosition, S::facingAllIn},
        {"the button facing a raise all in, as the sites write a shove",
         [] {
             // Needs several statements because the all-in flag has no argument in act(). A raise
             // that takes the whole stack is still of type raise, and it must be read as all-in
             // pressure from the flag and not from the type.
             HandBuilder builder = sixHanded(P::btn);
             builder.act("UTG", A::raise, 100);
             // Has to come directly after the raise: back() is the latest action, so after the
             // next fold it would mark the wrong player.
             builder.hand().actions.back().isAllIn = true;
             return builder.act("HJ", A::fold).act("CO", A::fold).act("Hero", A::fold);
         },
         Street::preflop, H::facingPressure, G::defender, R::inPosition, S::facingAllIn},
        {"the big blind facing a flop bet all in",
         [] {
             // The other players start with 20, so the button's 2.5 preflop and 17.5 on the flop
             // add up to exactly its stack.
             HandBuilder builder = sixHanded(P::bb, 100, 20);
             builder.act("UTG", A::fold).act("HJ", A::fold).act("CO", A::fold).act("BTN", A::raise, 2.5)
                 .act("SB", A::fold).act("Hero", A::call, 2.5).act("Hero", A::check, std::nullopt, Street::flop)
                 .act("BTN", A::bet, 17.5, Street::flop);
             // Marks the bet as all in, so the expected pressure is facingAllIn and not facingBet,
             // even though the type is still bet.
             builder.hand().actions.back().isAllIn = true;
             return builder.act("Hero", A::call, 17.5, Street::flop);
         },
         Street::flop, H::facingPressure, G::defender, R::blind, S::facingAllIn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's street must agree with the hand's last action, because lastDecision() puts it
        // on the spot.
        const SpotContext context = lastDecision(row.hand(), row.street);
        EXPECT_EQ(context.heroRole, row.heroRole);
        EXPECT_EQ(context.aggressionRole, row.aggressionRole);
        EXPECT_EQ(context.positionRole, row.positionRole);
        EXPECT_EQ(context.pressure, row.pressure);
    }
}

// The hero in the big blind calls the button's flop bet; the evidence spot carries the pot and
// the bet as given.
SpotContext flopCall(std::optional<double> betBB, std::optional<double> potBB, std::optional<double> spotPotBB,
                     double heroStack = 100, double othersStack = 100, GameFormat format = GameFormat::cash) {
    // Both stack sizes are parameters so a test can make the hero's the smaller one and thereby
    // the one that decides the buckets.
    HandBuilder builder(format);
    builder.player("SB", P::sb, othersStack).player("Hero", P::bb, heroStack).player("BTN", P::btn, othersStack);
    // The hero has already posted 1, so calling the open of 2.5 is written as the 1.5 added. The
    // pot count in the stack-to-pot test relies on this.
    builder.blinds("SB", "Hero").act("BTN", A::raise, 2.5).act("SB", A::fold).act("Hero", A::call, 1.5);
    builder.act("Hero", A::check, std::nullopt, Street::flop).act("BTN", A::bet, betBB, Street::flop)
        .act("Hero", A::call, betBB, Street::flop);
    LeakEvidenceSpot spot = builder.spotAt(builder.hand().actions.size() - 1);
    // Two pots are in play and they serve different tags: this one is set against the stack, while
    // the pot inside the villain pressure is set against the bet. Keeping them as separate
    // parameters lets a test vary one and hold the other.
    spot.potBeforeDecisionBB = spotPotBB;
    // The hero's call is last, so the action before it is the button's bet. Its id ties the
    // pressure to a real action of the hand. The reference stays valid because nothing is appended
    // to the hand after this point.
    const HandAction& bet = builder.hand().actions[builder.hand().actions.size() - 2];
    spot.villainPressure = LeakVillainPressure{bet.id, "BTN", A::bet, betBB, potBB};
    spot.boardCards = cards({"Kh", "7d", "2c"});
    return *SpotContextBuilder::build(builder.hand(), spot);
}

// Upper bounds belong to the smaller bucket: 4 into 10 is exactly 40% and still small, 7.5 is
// still medium and 10 still large. A hair more moves each to the next one.
TEST(SpotContextEdgeTest, BetSizeBucketsAtTheirBounds) {
    struct Row {
        std::optional<double> bet;
        std::optional<double> pot;
        std::optional<BetSizeBucket> expected;
    };
    using B = BetSizeBucket;
    // A bet of 0 is small, as its ratio of 0 is a valid one. A pot of zero or less gives no ratio,
    // and neither does a missing bet; these have no bucket instead of landing in overbet or small.
    const Row rows[] = {
        {4, 10, B::small},      {4.01, 10, B::medium}, {7.5, 10, B::medium}, {7.51, 10, B::large},
        {10, 10, B::large},     {10.01, 10, B::overbet}, {0, 10, B::small},  {5, 0, std::nullopt},
        {5, -1, std::nullopt},  {std::nullopt, 10, std::nullopt},
    };
    for (const Row& row : rows) {
        // The leading colons are needed: HandBuilder.h declares oxa::testing, and inside namespace
        // oxa a plain testing:: would find that one and not GoogleTest's. The -1 for a missing
        // value is just for the message and never reaches the builder.
        SCOPED_TRACE(::testing::Message() << row.bet.value_or(-1) << " into " << row.pot.value_or(-1));
        // The spot's own pot stays at 10 through the rows, so the rows with pots of 0 and -1 show
        // that the bet is measured against the pressure's pot.
        EXPECT_EQ(flopCall(row.bet, row.pot, 10).betSizeBucket, row.expected);
    }
}

// The medium bucket includes both of its ends. With a pot of 10, a stack of 30 is a ratio of 3 and
// one of 80 a ratio of 8, both medium; 29.99 falls to low and 80.1 rises to high. A pot of zero or
// less gives no bucket.
TEST(SpotContextEdgeTest, StackToPotBucketsAtTheirBounds) {
    struct Row {
        double heroStack;
        std::optional<double> pot;
        std::optional<SPRBucket> expected;
    };
    const Row rows[] = {
        {29.99, 10, SPRBucket::low}, {30, 10, SPRBucket::medium}, {80, 10, SPRBucket::medium},
        {80.1, 10, SPRBucket::high}, {50, 0, std::nullopt},       {50, -5, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.heroStack << " behind a pot of " << row.pot.value_or(-1));
        // The other players have 200, so the hero's stack is the smaller and decides the ratio.
        // The bet and its pot stay fixed, as they do not enter into it.
        EXPECT_EQ(flopCall(2, 8, row.pot, row.heroStack, 200).sprBucket, row.expected);
    }
    // Without a pot on the spot the pot before the decision is counted from the hand: the small
    // blind's 0.5, the open and the call to 2.5 and the 2 bet make 7.5 before the call.
    EXPECT_EQ(flopCall(2, 5.5, std::nullopt, 22.5, 200).sprBucket, SPRBucket::medium);
    // Just below the bound: 22.4 over the counted 7.5 is about 2.99, under 3, while 22.5 over 7.5
    // is exactly 3. The pair would break if one of the contributions were left out or counted
    // twice.
    EXPECT_EQ(flopCall(2, 5.5, std::nullopt, 22.4, 200).sprBucket, SPRBucket::low);
}

// Two scales are applied to the same stack. The general one turns medium at 40 and deep above 100;
// the tournament one turns medium at 25 and deep above 60, and exists just for tournament hands.
TEST(SpotContextEdgeTest, StackDepthBucketsAtTheirBounds) {
    struct Row {
        GameFormat format;
        double heroStack;
        StackDepthBucket effective;
        std::optional<TournamentStackBucket> tournament;
    };
    using D = StackDepthBucket;
    using T = TournamentStackBucket;
    // The tournament rows show the scales disagreeing: 25 is short on the general scale but medium
    // on the tournament one, and 60.01 is medium on the first but deep on the second. One must not
    // be derived from the other's bucket.
    const Row rows[] = {
        {GameFormat::cash, 39.99, D::shortStack, std::nullopt},
        {GameFormat::cash, 40, D::medium, std::nullopt},
        {GameFormat::cash, 100, D::medium, std::nullopt},
        {GameFormat::cash, 100.01, D::deep, std::nullopt},
        {GameFormat::tournament, 24.99, D::shortStack, T::shortStack},
        {GameFormat::tournament, 25, D::shortStack, T::medium},
        {GameFormat::tournament, 60, D::medium, T::medium},
        {GameFormat::tournament, 60.01, D::medium, T::deep},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.heroStack);
        // The others have 500, so the hero's stack is the effective one. The big blind is 1, so
        // the row's number is already the depth in big blinds.
        const SpotContext context = flopCall(2, 8, 8, row.heroStack, 500, row.format);
        EXPECT_EQ(context.effectiveStackBucket, row.effective);
        EXPECT_EQ(context.tournamentStackBucket, row.tournament);
    }
}

TEST(SpotContextEdgeTest, TheSummaryLineSpeaksOfTheDominantTags) {
    // Unpaired adds no word of its own, so the text from this board is "dry ace-high rainbow
    // disconnected boards".
    const BoardTexture dryAce{BoardWetnessTag::dry, BoardPairingTag::unpaired, BoardSuitTextureTag::rainbow,
                              BoardHighCardTag::aceHigh, BoardConnectivityTag::disconnected};
    // A texture can be present and still have nothing to say. It must then leave no trace in the
    // line, not even an extra comma.
    const BoardTexture silent{BoardWetnessTag::unknown, BoardPairingTag::unpaired, BoardSuitTextureTag::unknown,
                              BoardHighCardTag::unknown, BoardConnectivityTag::unknown};
    struct Row {
        const char* name;
        SpotContextSummary summary;
        const char* line;
    };
    using PT = PotTypeTag;
    // The values are matched to the summary's fields by position, so a field added or moved there
    // shifts the meaning of these rows. Table shape and bet size are filled in but never show up
    // in the expected lines. Unknown pot, role and position tags do speak, as "mixed", whereas the
    // none tags for pressure and aggression are silent. In the last row deep stacks give way to
    // the medium tournament stacks, so depth is not stated twice.
    const Row rows[] = {
        {"every dominant absent", {}, ""},
        {"pot, role, position and pressure",
         {4, PT::singleRaisedPot, TableShapeTag::headsUp, HeroRoleTag::firstIn, PositionRoleTag::inPosition,
          PressureTag::facingBet, BetSizeBucket::large, std::nullopt, AggressionRoleTag::none, std::nullopt,
          std::nullopt, std::nullopt},
         "single-raised pots, first-in decisions, in position, facing bets"},
        {"no pressure and no aggression say nothing",
         {2, PT::unknown, TableShapeTag::multiway, HeroRoleTag::unknown, PositionRoleTag::unknown, PressureTag::none,
          std::nullopt, std::nullopt, AggressionRoleTag::none, std::nullopt, std::nullopt, std::nullopt},
         "mixed pots, mixed decisions, mixed positions"},
        {"every phrase",
         {9, PT::threeBetPot, TableShapeTag::headsUp, HeroRoleTag::facingPressure, PositionRoleTag::outOfPosition,
          PressureTag::facingAllIn, BetSizeBucket::overbet, dryAce, AggressionRoleTag::defender, SPRBucket::low,
          StackDepthBucket::shortStack, std::nullopt},
         "3-bet pots, pressure-response decisions, out of position, facing all-ins, dry ace-high rainbow "
         "disconnected boards, defender, low SPR, short stacks"},
        {"the tournament depth speaks for the stacks",
         {3, PT::limpedPot, TableShapeTag::headsUp, HeroRoleTag::caller, PositionRoleTag::blind, PressureTag::none,
          std::nullopt, silent, AggressionRoleTag::caller, SPRBucket::high, StackDepthBucket::deep, TournamentStackBucket::medium},
         "limped pots, calling decisions, from the blinds, caller, high SPR, medium tournament stacks"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The order of the phrases and the comma between them are part of what is compared. With
        // no dominant tags at all the line is empty.
        EXPECT_EQ(row.summary.phrases(), row.line);
    }
}

} // namespace
} // namespace oxa
