/*
 * Checks how PolicyPackProvider picks at most one row of its policy packs for a preflop spot, and
 * what it reports when it does. The helpers build parts that fit together: a cash facing-open row
 * under "policy", a pack holding it, a big-blind spot facing a 2.5 open from the button, and a
 * leak spec whose drill names the same policy. Tests then change a field or two and compare the
 * answer, so a new default in a helper shifts the meaning of many cases at once. Most spots are
 * filled in by hand, while the test about callers plays out a hand and lets StrategySpotBuilder
 * derive the spot. The last tests cover the text of gradingRows, the checks made when a provider
 * is built, and the errors of load.
 */
#include "application/strategy/PolicyPackProvider.h"

#include "application/spot/HandBuilder.h"
#include "application/strategy/ShippedPolicyPacks.h"
#include "application/strategy/StrategySpotBuilder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace oxa {
namespace {

using testing::cards;

// Leaves the optional filters (leak ids, seats, players, ante, stacks, open size) untouched, so a
// test sets just the ones it is about. The policy id has to equal the default of policyBackedSpec,
// or a request finds no row at all.
StrategyPolicyRow makeRow(std::string id, std::string range, ActionType action, bool fallback = false) {
    StrategyPolicyRow row;
    row.id = std::move(id);
    row.policyId = "policy";
    row.family = "Facing an open";
    row.gameFormat = GameFormat::cash;
    row.spot = StrategyPolicySpotKind::preflopFacingOpen;
    row.range = std::move(range);
    row.recommendedAction = action;
    row.confidence = StrategyPolicyConfidence::high;
    row.reasonCodes = {StrategyReasonCode::facingOpen};
    row.isFallback = fallback;
    return row;
}

// The version and the source named here come back in an answer as policyVersion and provenance,
// and AnswersOnlyPolicyBackedPreflopRequests compares both, so they change together with that
// test.
StrategyPolicyPack makePack(std::vector<StrategyPolicyRow> rows, std::string version = "3") {
    return StrategyPolicyPack{std::move(version),
                              {"Test source", StrategyPolicyCurationStatus::externalReviewRequired, std::string("n")},
                              {},
                              std::move(rows)};
}

// The default hand is ace-king offsuit, which a row for AKo matches. The open of 2.5 and the
// stacks of 100 are the figures the caps and stack bounds in the tests are drawn around.
PreflopStrategySpot facingOpen(std::vector<Card> heroCards = cards({"Ah", "Kd"})) {
    PreflopStrategySpot spot;
    spot.leakId = "preflop.bb_defend_vs_btn_overfold";
    spot.kind = DecisionOpportunityKind::facingOpen;
    spot.heroAction = ActionType::fold;
    spot.heroPosition = Position::bb;
    spot.heroCards = std::move(heroCards);
    spot.heroFacingOpen = true;
    spot.openRaiserName = "Villain";
    spot.openRaiserPosition = Position::btn;
    spot.openRaiseAmountBB = 2.5;
    spot.contextBucket = PreflopDecisionContextBucket::facingRaise;
    spot.heroStackBB = 100;
    spot.effectiveStackBB = 100;
    // Short-handed matters even to rows that name no table size: such a row answers three players
    // or more and would stay silent if this were heads-up.
    spot.players = GradingPlayers::shortHanded;
    spot.hasAnte = false;
    return spot;
}

// Passing nullopt gives a policy-backed spec that names no policy, a request the provider has to
// leave unanswered.
LeakSpec policyBackedSpec(std::optional<std::string> policyId = std::string("policy")) {
    LeakSpec spec;
    spec.id = "preflop.bb_defend_vs_btn_overfold";
    spec.trainingMode = LeakTrainingMode::policyBacked;
    LeakDrillConfig drill;
    drill.mistakeAction = ActionType::fold;
    drill.policyId = std::move(policyId);
    spec.drill = drill;
    return spec;
}

// The leak id of the request is fixed and does not follow spec->id, so a row with leak ids has to
// list this very one to match. The spec goes in as a pointer because a request without one is also
// tested.
std::optional<StrategyPolicyResult> ask(const PolicyPackProvider& provider, const StrategySpot& spot,
                                        const LeakSpec* spec) {
    return provider.recommendation(StrategyPolicyRequest{"preflop.bb_defend_vs_btn_overfold", spot, spec});
}

// An empty result stands for two things, no row chosen or a chosen row without an action. A test
// that has to tell them apart, or that reads other fields, calls ask instead.
std::optional<ActionType> actionFor(const PolicyPackProvider& provider, const PreflopStrategySpot& spot) {
    const auto spec = policyBackedSpec();
    const auto result = ask(provider, StrategySpot{CashPreflopSpot{spot}}, &spec);
    return result ? result->recommendedAction : std::nullopt;
}

// The score is read from the row alone, with no spot involved, so it says how narrow a row is
// written and not whether it matches anything.
TEST(PolicyPackProviderTests, SpecificityWeights) {
    auto row = makeRow("r", "any", ActionType::call);
    EXPECT_EQ(PolicyPackProvider::specificity(row), 0);
    // The wildcard is known by its exact text. With a space and capitals it counts as a named
    // range, which is worth 1 where "any" is worth 0.
    row.range = " ANY";
    EXPECT_EQ(PolicyPackProvider::specificity(row), 1);
    row.range = "AKs";
    // The lists are set but hold nothing. RowFilters shows that an empty seat list matches no
    // spot, yet such a row can still be scored.
    row.leakIds = std::vector<std::string>{};
    row.heroPositions = std::vector<Position>{};
    row.openerPositions = std::vector<Position>{};
    row.players = std::vector<GradingPlayers>{};
    row.ante = false;
    row.minHeroStackBB = row.maxHeroStackBB = row.minEffectiveStackBB = row.maxEffectiveStackBB = 1;
    row.maxOpenSizeBB = 3;
    // One sum for the whole set of filters: a changed weight shows up here, but the number does
    // not tell which filter it belongs to.
    EXPECT_EQ(PolicyPackProvider::specificity(row), 173);
}

// Rows that match are compared by rank, and two that come out level give no answer at all, rather
// than the first one loaded.
TEST(PolicyPackProviderTests, ChoosesTheUniqueMostSpecificRow) {
    struct Case {
        const char* name;
        std::vector<StrategyPolicyRow> rows;
        std::optional<ActionType> expected;
    };
    // Most rows here are fallbacks because they overlap on purpose. SetValidation shows two
    // overlapping ordinary rows refused across packs, while a fallback may lie over an ordinary
    // row.
    auto heroBB = makeRow("hero", "any", ActionType::call, true);
    heroBB.heroPositions = std::vector{Position::bb};
    // An opener filter and a players filter together weigh as much as the one hero-seat filter of
    // the row above, which is what makes the first case a tie.
    auto openerAndPlayers = makeRow("opener", "any", ActionType::raise, true);
    openerAndPlayers.openerPositions = std::vector{Position::btn};
    openerAndPlayers.players = std::vector{GradingPlayers::shortHanded};
    // A leak id alone outweighs a hero seat and an opener seat together. The pair is tried in both
    // orders to show that the place in the pack plays no part.
    auto leak = makeRow("leak", "any", ActionType::allIn, true);
    leak.leakIds = std::vector<std::string>{"preflop.bb_defend_vs_btn_overfold"};
    auto heroAndOpener = makeRow("both", "any", ActionType::call, true);
    heroAndOpener.heroPositions = std::vector{Position::bb};
    heroAndOpener.openerPositions = std::vector{Position::btn};
    // Bands of open sizes: rows alike but for their caps (the spot's open is 2.5).
    const auto capped = [](const char* id, ActionType action, std::optional<double> cap) {
        // The hero seat is the same in every band, so the cap is the one thing that can separate
        // them. A nullopt cap leaves the band open at the top.
        auto row = makeRow(id, "any", action, true);
        row.heroPositions = std::vector{Position::bb};
        row.maxOpenSizeBB = cap;
        return row;
    };
    // Fallback status is settled before specificity: the plain row has no filter at all and still
    // beats the leak row, which is a fallback. In the band case the open of 2.5 rules out the cap
    // of 2.49, and of 4.49 and 2.99 the smaller cap wins, so the answer is call. The last case
    // shows the cap deciding merely between rows otherwise alike: the row with a second seat
    // filter beats the capped one.
    const std::vector<Case> cases{
        {"equal fallbacks tie", {heroBB, openerAndPlayers}, std::nullopt},
        {"leak ids outweigh positions", {heroAndOpener, leak}, ActionType::allIn},
        {"order does not matter", {leak, heroAndOpener}, ActionType::allIn},
        {"ordinary beats fallback", {leak, makeRow("plain", "any", ActionType::fold)}, ActionType::fold},
        {"range beats any", {makeRow("wide", "any", ActionType::fold, true), makeRow("ak", "AKo", ActionType::raise, true)},
         ActionType::raise},
        {"the band of the open's size", {capped("to-4.49", ActionType::fold, 4.49), capped("to-2.99", ActionType::call, 2.99),
          capped("to-2.49", ActionType::raise, 2.49)}, ActionType::call},
        {"a capped band before an open one", {capped("any-open", ActionType::fold, std::nullopt),
          capped("to-4.49", ActionType::call, 4.49)}, ActionType::call},
        {"equal caps tie", {capped("a", ActionType::fold, 2.99), capped("b", ActionType::call, 2.99)}, std::nullopt},
        {"a cap does not outweigh a filter", {capped("capped", ActionType::fold, 2.99), heroAndOpener}, ActionType::call},
    };
    for (const auto& c : cases) {
        const PolicyPackProvider provider({makePack(c.rows)});
        EXPECT_EQ(actionFor(provider, facingOpen()), c.expected) << c.name;
    }
}

TEST(PolicyPackProviderTests, RowFilters) {
    // The provider holds a single row, so an empty answer means that the row was turned away,
    // never that it lost or tied with another.
    const auto only = [](auto change) {
        auto row = makeRow("row", "any", ActionType::call);
        change(row);
        return PolicyPackProvider({makePack({row})});
    };
    // Changes the hero's own stack and leaves the effective stack at 100, so the bounds under test
    // are read against the former.
    const auto stack = [](double bb) {
        auto spot = facingOpen();
        spot.heroStackBB = bb;
        return spot;
    };
    const auto maxStack20 = only([](auto& r) { r.maxHeroStackBB = 20; });
    const auto minStack20 = only([](auto& r) { r.minHeroStackBB = 20; });
    // The upper stack bound is exclusive and the lower one inclusive. Two rows that meet at 20
    // therefore leave no gap and no overlap: 19.99 belongs to the row below, 20 to the row above.
    EXPECT_EQ(actionFor(maxStack20, stack(20)), std::nullopt);
    EXPECT_EQ(actionFor(maxStack20, stack(19.99)), ActionType::call);
    EXPECT_EQ(actionFor(minStack20, stack(20)), ActionType::call);
    // A stack a division leaves a hair below 20 is a stack of 20 all the same.
    EXPECT_EQ(actionFor(minStack20, stack(20 - 1e-12)), ActionType::call);
    EXPECT_EQ(actionFor(maxStack20, stack(20 - 1e-12)), std::nullopt);
    // An unknown stack does not satisfy a stack bound, so the row stays silent instead of being
    // treated as unrestricted.
    auto noStack = facingOpen();
    noStack.heroStackBB.reset();
    EXPECT_EQ(actionFor(minStack20, noStack), std::nullopt);

    // Unlike the upper stack bound, the cap on the open is inclusive: 2.5 passes a cap of 2.5 and
    // 2.51 does not.
    const auto cap = only([](auto& r) { r.maxOpenSizeBB = 2.5; });
    EXPECT_EQ(actionFor(cap, facingOpen()), ActionType::call);
    auto bigOpen = facingOpen();
    bigOpen.openRaiseAmountBB = 2.51;
    EXPECT_EQ(actionFor(cap, bigOpen), std::nullopt);
    // An open of 0.07 at a 0.02 big blind divides to 3.5000000000000004: still an open of 3.5.
    const auto capAt35 = only([](auto& r) { r.maxOpenSizeBB = 3.5; });
    auto dividedOpen = facingOpen();
    dividedOpen.openRaiseAmountBB = 0.07 / 0.02;
    // Makes sure the division really lands above 3.5. If it came out exact, the next check would
    // pass without testing the tolerance.
    ASSERT_GT(*dividedOpen.openRaiseAmountBB, 3.5);
    EXPECT_EQ(actionFor(capAt35, dividedOpen), ActionType::call);

    // A list that is set but empty is a filter no seat can meet. Leaving the field unset is what
    // means any seat.
    const auto emptyList = only([](auto& r) { r.heroPositions = std::vector<Position>{}; });
    EXPECT_EQ(actionFor(emptyList, facingOpen()), std::nullopt);
    const auto ante = only([](auto& r) { r.ante = true; });
    EXPECT_EQ(actionFor(ante, facingOpen()), std::nullopt);

    // Spot kinds: a three-bet row ignores heroFacingOpen; a facing-open row skips all-ins.
    const auto threeBet = only([](auto& r) { r.spot = StrategyPolicySpotKind::preflopFacingThreeBet; });
    auto threeBetSpot = facingOpen();
    threeBetSpot.kind = DecisionOpportunityKind::facingThreeBetAfterOpen;
    threeBetSpot.heroFacingOpen = false;
    EXPECT_EQ(actionFor(threeBet, threeBetSpot), ActionType::call);
    // heroFacingOpen stays true in this spot, so the kind alone is what turns the facing-open row
    // away.
    const auto open = only([](auto&) {});
    auto allInSpot = facingOpen();
    allInSpot.kind = DecisionOpportunityKind::facingAllIn;
    EXPECT_EQ(actionFor(open, allInSpot), std::nullopt);
    // With the open's amount reset, the cap of this row has nothing to be compared with, and the
    // expected answer is none.
    const auto unopened = only([](auto& r) { r.spot = StrategyPolicySpotKind::preflopUnopened; r.maxOpenSizeBB = 3; });
    auto unopenedSpot = facingOpen();
    unopenedSpot.heroFacingOpen = false;
    unopenedSpot.unopenedBeforeHero = true;
    unopenedSpot.openRaiseAmountBB.reset();
    EXPECT_EQ(actionFor(unopened, unopenedSpot), std::nullopt);

    // Opener seats: facing an open, the first raiser's; facing an all-in, the seat that moved
    // all in (the last bet or raise before the hero), the first raiser's only without actions.
    // Two raisers before the hero reach only a row written for the leak's own spots.
    const auto openerRow = [&](StrategyPolicySpotKind kind, Position opener) {
        return only([&](auto& r) {
            r.spot = kind;
            r.openerPositions = std::vector{opener};
            r.leakIds = std::vector<std::string>{"preflop.bb_defend_vs_btn_overfold"};
        });
    };
    auto openThenShove = facingOpen();
    openThenShove.kind = DecisionOpportunityKind::facingAllIn;
    openThenShove.openRaiserPosition = Position::utg;
    // The button's 15 is recorded as a raise and is followed by a fold. The seat therefore has to
    // be found by going back to the last raise, not by looking for an all-in entry or taking the
    // last action.
    openThenShove.actionsBeforeDecision = {{0, "SB", Position::sb, ActionType::postSmallBlind, 0.5, false},
                                           {1, "Hero", Position::bb, ActionType::postBigBlind, 1, true},
                                           {2, "Early", Position::utg, ActionType::raise, 2.2, false},
                                           {3, "Late", Position::btn, ActionType::raise, 15, false},
                                           {4, "SB", Position::sb, ActionType::fold, std::nullopt, false}};
    using K = StrategyPolicySpotKind;
    EXPECT_EQ(actionFor(openerRow(K::preflopFacingAllIn, Position::btn), openThenShove), ActionType::call);
    EXPECT_EQ(actionFor(openerRow(K::preflopFacingAllIn, Position::utg), openThenShove), std::nullopt);
    // With no actions to search, the seat comes from openRaiserPosition, which is under the gun,
    // so the row that was refused just above now answers.
    auto withoutActions = openThenShove;
    withoutActions.actionsBeforeDecision.clear();
    EXPECT_EQ(actionFor(openerRow(K::preflopFacingAllIn, Position::utg), withoutActions), ActionType::call);
    // Same actions, different kind. Under facingOpen the opener is the first raiser again, and the
    // two expectations swap seats.
    auto openThenRaise = openThenShove;
    openThenRaise.kind = DecisionOpportunityKind::facingOpen;
    EXPECT_EQ(actionFor(openerRow(K::preflopFacingOpen, Position::utg), openThenRaise), ActionType::call);
    EXPECT_EQ(actionFor(openerRow(K::preflopFacingOpen, Position::btn), openThenRaise), std::nullopt);
}

TEST(PolicyPackProviderTests, AnswersOnlyPolicyBackedPreflopRequests) {
    const PolicyPackProvider provider({makePack({makeRow("row", "any", ActionType::call)})});
    const StrategySpot cash{CashPreflopSpot{facingOpen()}};
    const auto spec = policyBackedSpec();

    const auto result = ask(provider, cash, &spec);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->recommendedAction, ActionType::call);
    // An empty list means that the recommended action is the sole right one. It is not filled with
    // that action.
    EXPECT_TRUE(result->acceptableActions.empty());
    EXPECT_EQ(result->policyId, "policy");
    EXPECT_EQ(result->policyVersion, "3");
    EXPECT_EQ(result->family, "Facing an open");
    EXPECT_EQ(result->source, StrategyPolicySource::policyPack);
    EXPECT_EQ(result->confidence, StrategyPolicyConfidence::high);
    EXPECT_EQ(result->reasonCodes, std::vector{StrategyReasonCode::facingOpen});
    EXPECT_EQ(result->provenance,
              (StrategyPolicyProvenance{"Test source", StrategyPolicyCurationStatus::externalReviewRequired, "n"}));

    // From here on one part of the request is changed at a time against the same provider, whose
    // row has just been shown to answer, so a refusal comes from the changed part.
    EXPECT_FALSE(ask(provider, cash, nullptr));
    for (const auto mode : {LeakTrainingMode::reviewOnly, LeakTrainingMode::staticAwareness}) {
        auto other = spec;
        other.trainingMode = mode;
        EXPECT_FALSE(ask(provider, cash, &other));
    }
    const auto noPolicy = policyBackedSpec(std::nullopt);
    EXPECT_FALSE(ask(provider, cash, &noPolicy));
    const auto otherPolicy = policyBackedSpec("elsewhere");
    EXPECT_FALSE(ask(provider, cash, &otherPolicy));
    // The spec is valid again and the spot's type is what differs. The loaded row is for cash, so
    // a tournament spot finds nothing.
    EXPECT_FALSE(ask(provider, StrategySpot{TournamentPreflopSpot{facingOpen(), std::nullopt}}, &spec));
    EXPECT_FALSE(ask(provider, StrategySpot{PostflopSpot{}}, &spec));
    // Even a range of "any" needs two known cards: no cards, or a card of unknown rank, gives no
    // hand class to look up and so no answer.
    EXPECT_FALSE(ask(provider, StrategySpot{CashPreflopSpot{facingOpen({})}}, &spec));
    EXPECT_FALSE(ask(provider, StrategySpot{CashPreflopSpot{facingOpen({Card{Rank::unknown, Suit::hearts},
                                                                         Card{Rank::ace, Suit::hearts}})}},
                     &spec));
    // The direct lookup takes no spec and reads the hand from its last argument, here seven-deuce,
    // while the spot itself holds ace-king. The leak id "x" does no harm because the row lists no
    // leak ids.
    EXPECT_EQ(provider.recommendedAction("policy", "x", GameFormat::cash, facingOpen(),
                                         *StrategyHandClass::fromHoleCards(cards({"2c", "7d"}))),
              ActionType::call);
}

// A hand the row names at its edge is answered with both plays; the row's other hands, and the
// hands of a row without edges, with its own play alone.
TEST(PolicyPackProviderTests, AHandAtARowsEdgeCarriesBothPlays) {
    auto calls = makeRow("calls", "A2s+, K9o+", ActionType::call);
    // Edge hands are written in range notation under the other play that is fine, so one entry can
    // cover several hands, as A5s-A2s does. Both entries lie inside the row's own range.
    calls.edgeHands = {{"fold", "K9o"}, {"raise", "A5s-A2s"}};
    StrategyPolicyPack pack = makePack({calls});
    const PolicyPackProvider provider({pack});
    const auto spec = policyBackedSpec();
    // The parameter hides the cards helper inside this lambda. The calls below still reach the
    // helper, since they are made outside it.
    const auto answerFor = [&](std::vector<Card> cards) {
        return ask(provider, StrategySpot{CashPreflopSpot{facingOpen(std::move(cards))}}, &spec);
    };
    using enum ActionType;
    const auto edge = answerFor(cards({"Kd", "9c"}));
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->recommendedAction, call);
    // The row's own play comes first and the edge play second, and the comparison depends on that
    // order.
    EXPECT_EQ(edge->acceptableActions, (std::vector{call, fold}));
    EXPECT_EQ(edge->correctActions(), (std::vector{call, fold}));
    // Four and ace of hearts form A4s, which falls within the A5s-A2s span. The order the two
    // cards are dealt in does not matter.
    EXPECT_EQ(answerFor(cards({"4h", "Ah"}))->acceptableActions, (std::vector{call, raise}));
    // AKs is in the row through A2s+ but in no edge entry, so the list stays empty instead of
    // holding the call alone.
    EXPECT_TRUE(answerFor(cards({"Ah", "Kh"}))->acceptableActions.empty());
}

// A row written without a table size answers three players or more; heads-up, where every
// range is another one, only a row written for heads-up answers.
TEST(PolicyPackProviderTests, AHandDealtHeadsUpIsAnsweredOnlyByAHeadsUpRow) {
    // This fallback covers every hand and names no table size, which makes it the row that would
    // show up wherever the heads-up rule failed to hold it back.
    auto anyTable = makeRow("any-table", "any", ActionType::fold, true);
    auto headsUp = makeRow("heads-up", "K2o+", ActionType::call);
    headsUp.players = std::vector{GradingPlayers::headsUp};
    auto sixMax = makeRow("six-max", "AA", ActionType::raise);
    sixMax.players = std::vector{GradingPlayers::shortHanded};
    const PolicyPackProvider provider({makePack({anyTable, headsUp, sixMax})});
    const auto dealt = [](GradingPlayers players, std::vector<Card> cards) {
        auto spot = facingOpen(std::move(cards));
        spot.players = players;
        return spot;
    };
    using G = GradingPlayers;
    EXPECT_EQ(actionFor(provider, dealt(G::headsUp, cards({"Kd", "2c"}))), ActionType::call);
    // Seven-deuce is outside K2o+, and the fallback does not step in although its range is "any":
    // no answer is preferred to one meant for a larger table.
    EXPECT_EQ(actionFor(provider, dealt(G::headsUp, cards({"7d", "2c"}))), std::nullopt);
    // Aces are in the six-max row and in the fallback, but neither is for heads-up, and K2o+ holds
    // no pairs.
    EXPECT_EQ(actionFor(provider, dealt(G::headsUp, cards({"Ad", "Ac"}))), std::nullopt);
    // The same hand that calls heads-up now gets the fallback's fold, as the heads-up row is
    // limited to its own table size.
    EXPECT_EQ(actionFor(provider, dealt(G::shortHanded, cards({"Kd", "2c"}))), ActionType::fold);
    EXPECT_EQ(actionFor(provider, dealt(G::fullRing, cards({"Kd", "2c"}))), ActionType::fold);
    EXPECT_EQ(actionFor(provider, dealt(G::shortHanded, cards({"Ad", "Ac"}))), ActionType::raise);
}

// The chart rows answer one raiser and the blinds. With a limper, a caller or a second raiser
// before the hero the price and the ranges are other ones: such a spot gets no answer from
// them (so it is neither measured nor asked), and only a row written for its leak answers it.
TEST(PackProvider, ASpotWithCallersIsAnsweredOnlyByItsOwnRows) {
    using testing::HandBuilder;
    using A = ActionType;
    using K = DecisionOpportunityKind;
    struct Case {
        const char* name;
        std::vector<Card> heroCards;
        std::vector<std::tuple<const char*, A, std::optional<double>>> actions; // after the blinds
        K kind;
        std::optional<A> shipped;  // what the shipped packs answer
        std::optional<A> ownRow;   // what a pack with a row naming the leak answers
    };
    // With the test's own rows, A8o is called in the first two cases because the row naming the
    // leak also takes spots with callers. K7o is outside that row, and the chart row does not
    // answer after a limp or a second raise, so nothing is left. The two shoves get nothing since
    // both rows are for facing an open.
    const std::vector<Case> cases{
        {"a single button open", cards({"As", "8d"}), {{"UTG", A::fold, {}}, {"HJ", A::fold, {}}, {"CO", A::fold, {}},
          {"BTN", A::raise, 2.5}, {"SB", A::fold, {}}}, K::facingOpen, A::call, A::call},
        {"a raise and two calls, closing the action", cards({"As", "8d"}), {{"UTG", A::raise, 2.5}, {"HJ", A::call, 2.5},
          {"CO", A::fold, {}}, {"BTN", A::call, 2.5}, {"SB", A::fold, {}}}, K::facingOpen, std::nullopt, A::call},
        {"a limp and a raise", cards({"Kh", "7d"}), {{"UTG", A::call, 1}, {"HJ", A::fold, {}}, {"CO", A::fold, {}},
          {"BTN", A::raise, 5}, {"SB", A::fold, {}}}, K::facingOpen, std::nullopt, std::nullopt},
        {"an open and a three-bet", cards({"Kh", "7d"}), {{"UTG", A::raise, 2.5}, {"HJ", A::fold, {}}, {"CO", A::raise, 8},
          {"BTN", A::fold, {}}, {"SB", A::fold, {}}}, K::facingOpen, std::nullopt, std::nullopt},
        {"an open and a shove over it", cards({"Js", "Jd"}), {{"UTG", A::raise, 2.5}, {"HJ", A::fold, {}}, {"CO", A::fold, {}},
          {"BTN", A::allIn, 15}, {"SB", A::fold, {}}}, K::facingAllIn, std::nullopt, std::nullopt},
        {"a single shove", cards({"Js", "Jd"}), {{"UTG", A::fold, {}}, {"HJ", A::fold, {}}, {"CO", A::fold, {}},
          {"BTN", A::allIn, 15}, {"SB", A::fold, {}}}, K::facingAllIn, A::call, std::nullopt},
    };
    // These are the packs the program ships, so the expected answers for A8o and for jacks against
    // 15 big blinds change if those chart rows do.
    const PolicyPackProvider shipped = shippedPolicyPackProvider();
    auto own = makeRow("bb-multiway-call", "A8o", ActionType::call);
    own.leakIds = std::vector<std::string>{"preflop.bb_defend_vs_btn_overfold"};
    own.heroPositions = std::vector{Position::bb};
    // A chart row beside it: it would fold everything else, but answers only single raises.
    auto chart = makeRow("bb-chart-fold", "any", ActionType::fold, true);
    const PolicyPackProvider ownRows({makePack({own, chart})});
    // Each provider has to be asked under the policy id its rows carry. The leak id is the same in
    // both specs, and it is what lets the row above match.
    auto spec = policyBackedSpec("preflop_cash_baseline");
    auto ownSpec = policyBackedSpec("policy");
    for (const Case& c : cases) {
        HandBuilder builder;
        // The names tie the seats to the actions in the cases and must be spelled alike. In the
        // all-in cases the button starts with 15, so its shove of 15 is its whole stack, and the
        // others keep 100.
        for (const auto& [name, position] : std::vector<std::pair<const char*, Position>>{
                 {"SB", Position::sb}, {"Hero", Position::bb}, {"UTG", Position::utg}, {"HJ", Position::hj},
                 {"CO", Position::co}, {"BTN", Position::btn}})
            builder.player(name, position, name == std::string("BTN") && c.kind == K::facingAllIn ? 15 : 100);
        builder.heroCards(c.heroCards);
        builder.blinds("SB", "Hero");
        for (const auto& [name, type, amount] : c.actions) builder.act(name, type, amount);
        // The hero's fold has to be added last: the index below takes the final action of the hand
        // as the decision being asked about.
        builder.act("Hero", ActionType::fold);
        LeakDecisionSpot decision;
        const size_t index = builder.hand().actions.size() - 1;
        decision.evidenceSpot = builder.spotAt(index, c.kind);
        decision.decisionPointIndex = static_cast<int64_t>(index);
        decision.heroAction = builder.hand().actions[index];
        // The builder works from the played hand, so the limpers, callers and raisers are derived
        // from its actions and not set by the test.
        const auto spot = StrategySpotBuilder{}.buildSpot(spec.id, builder.hand(), decision);
        ASSERT_TRUE(spot) << c.name;
        const auto answer = ask(shipped, *spot, &spec);
        EXPECT_EQ(answer ? answer->recommendedAction : std::nullopt, c.shipped) << c.name;
        const auto fromOwnRow = ask(ownRows, *spot, &ownSpec);
        EXPECT_EQ(fromOwnRow ? fromOwnRow->recommendedAction : std::nullopt, c.ownRow) << c.name;
    }
}

// The rows a leak's measurement can be graded by: a change to any of them changes the text, a
// change elsewhere (another leak's row, another format, another policy, a row's words) does not.
TEST(PolicyPackProviderTests, GradingRowsAreThoseThatCanAnswerTheLeak) {
    const auto spec = policyBackedSpec();
    // Builds a new provider for each list of rows and returns the text for the same leak and spec,
    // so two texts can differ only through the rows.
    const auto rowsOf = [&](std::vector<StrategyPolicyRow> rows) {
        return PolicyPackProvider({makePack(std::move(rows))}).gradingRows(spec.id, spec);
    };
    StrategyPolicyRow own = makeRow("own", "22+", ActionType::call);
    own.heroPositions = std::vector{Position::bb};
    // This row and the two after it are kept out for one reason each: the leak ids, the game
    // format, the policy id.
    StrategyPolicyRow otherLeak = makeRow("other-leak", "AA", ActionType::raise);
    otherLeak.leakIds = std::vector<std::string>{"position.sb_overdefend"};
    otherLeak.heroPositions = std::vector{Position::sb};
    StrategyPolicyRow otherFormat = makeRow("other-format", "AA", ActionType::raise);
    otherFormat.gameFormat = GameFormat::tournament;
    StrategyPolicyRow otherPolicy = makeRow("other-policy", "AA", ActionType::raise);
    otherPolicy.policyId = "elsewhere";

    const std::string rows = rowsOf({own, otherLeak, otherFormat, otherPolicy});
    // The text is compared character by character, with its keys in alphabetical order. The row
    // sets no players, and the text spells out what that means, short-handed and full ring. The
    // family, the confidence and the reason codes do not appear.
    EXPECT_EQ(rows, "{\"heroPositions\":[\"BB\"],\"id\":\"own\",\"isFallback\":false,"
                    "\"players\":[\"short_handed\",\"full_ring\"],\"range\":\"22+\","
                    "\"recommendedAction\":\"call\",\"spot\":\"preflop_facing_open\"}");

    auto widened = own;
    widened.range = "22+, A2s+";
    EXPECT_NE(rowsOf({widened, otherLeak, otherFormat, otherPolicy}), rows);
    // Hands named at the row's edge change what the leak counts as a mistake.
    auto edged = own;
    edged.edgeHands = {{"fold", "22"}};
    const std::string withEdge = rowsOf({edged, otherLeak, otherFormat, otherPolicy});
    EXPECT_NE(withEdge, rows);
    // Compared with the earlier edge text and not with the plain row, to show that the edge's
    // range counts and not just its presence. The cap further down is checked against the window's
    // text in the same way.
    edged.edgeHands = {{"fold", "22-33"}};
    EXPECT_NE(rowsOf({edged, otherLeak, otherFormat, otherPolicy}), withEdge);
    auto headsUp = own;
    headsUp.players = std::vector{GradingPlayers::headsUp};
    EXPECT_NE(rowsOf({headsUp, otherLeak, otherFormat, otherPolicy}), rows);
    // The depths and the opens a row answers decide which spots are counted at all.
    auto windowed = own;
    windowed.minEffectiveStackBB = 60;
    windowed.maxEffectiveStackBB = 150;
    const std::string withWindow = rowsOf({windowed, otherLeak, otherFormat, otherPolicy});
    EXPECT_NE(withWindow, rows);
    windowed.maxOpenSizeBB = 5;
    EXPECT_NE(rowsOf({windowed, otherLeak, otherFormat, otherPolicy}), withWindow);
    // A first-in row's window reads the hero's stack against the players still to act, once
    // read against the whole table: its text says so, and a facing-open row's (against the
    // raiser, as ever) does not.
    EXPECT_EQ(withWindow.find("effectiveStackAgainst"), std::string::npos);
    auto firstIn = own;
    firstIn.spot = StrategyPolicySpotKind::preflopUnopened;
    EXPECT_EQ(rowsOf({firstIn}).find("effectiveStackAgainst"), std::string::npos) << "no window, nothing read";
    // A lower bound alone is enough to make a window and bring the note into the text.
    firstIn.minEffectiveStackBB = 60;
    EXPECT_NE(rowsOf({firstIn}).find("\"effectiveStackAgainst\":\"players still to act\""), std::string::npos);
    auto moved = otherLeak;
    moved.range = "KK+";
    auto reworded = own;
    reworded.family = "Defending the big blind";
    reworded.reasonCodes = {};
    // Three changes at once leave the text as it was: the row's family, its reason codes, and the
    // range of a row for another leak.
    EXPECT_EQ(rowsOf({reworded, moved, otherFormat, otherPolicy}), rows);

    // The text is empty when no row can answer: first because the spec names a policy the pack
    // does not have, then because the training mode is not policy backed, although the row would
    // fit.
    EXPECT_EQ(PolicyPackProvider({makePack({own})}).gradingRows(spec.id, policyBackedSpec("elsewhere")), "");
    auto awareness = spec;
    awareness.trainingMode = LeakTrainingMode::staticAwareness;
    EXPECT_EQ(PolicyPackProvider({makePack({own})}).gradingRows(spec.id, awareness), "");
}

TEST(PolicyPackProviderTests, SetValidation) {
    try {
        // The vector type is spelled out so that the call plainly passes an empty list of packs.
        // The line after it runs only if nothing was thrown.
        PolicyPackProvider provider{std::vector<StrategyPolicyPack>{}};
        ADD_FAILURE();
    } catch (const PolicyPackProviderError& error) {
        EXPECT_EQ(error.description(), "PolicyPackProvider requires at least one policy pack.");
    }
    try {
        // QQ+ and AA share just the aces, and that is enough to be refused. Both are cash rows
        // whatever their ids say, since makeRow sets the format, and the message names them in the
        // order of the packs.
        PolicyPackProvider provider({makePack({makeRow("cash-a", "QQ+", ActionType::raise)}),
                                     makePack({makeRow("mtt-b", "AA", ActionType::raise)})});
        ADD_FAILURE();
    } catch (const PolicyPackProviderError& error) {
        EXPECT_EQ(error.description(), "Strategy policy rows 'cash-a' and 'mtt-b' overlap across loaded packs.");
    }
    // The same two rows are accepted once one is a fallback, since an ordinary row beats a
    // fallback and the choice between them is clear.
    EXPECT_NO_THROW(PolicyPackProvider({makePack({makeRow("cash-a", "QQ+", ActionType::raise)}),
                                        makePack({makeRow("mtt-b", "AA", ActionType::raise, true)})}));
}

// Serves pack texts from memory by file name. A name that is not in the map throws, and the text
// of that error ends up inside the message load reports.
class MemoryPackLoader final : public StrategyPolicyPackLoading {
public:
    std::map<std::string, std::string> files;
    std::string loadPolicyPack(std::string_view name) const override {
        const auto file = files.find(std::string(name));
        if (file == files.end()) throw UserFacingError("No such pack.");
        return file->second;
    }
};

TEST(PolicyPackProviderTests, LoadFailuresNameThePack) {
    // A small pack that loads without error. The literals are joined into one JSON text, and the
    // cases below spoil a copy of it or load it twice.
    const std::string good =
        R"({"version":"1","metadata":{"sourceName":"S","curationStatus":"solver_verified"},"rows":[)"
        R"({"id":"a","policyId":"p","family":"F","gameFormat":"cash","spot":"preflop_unopened","range":"AA",)"
        R"("recommendedAction":"raise","confidence":"high","reasonCodes":[]}]})";
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::string message;
    };
    std::string badRange = good;
    // The quotes are part of what is searched for, so the four characters replaced are the whole
    // range value. Should that text ever leave the pack above, find returns npos and replace
    // throws.
    badRange.replace(badRange.find("\"AA\""), 4, "\"AA AK\"");
    // The first pack is good in all three cases, so the error has to name the second. In the
    // cross-pack case the same text is loaded under both names and row 'a' overlaps itself, which
    // is blamed on the later pack.
    const std::vector<Case> cases{
        {"missing", {{"one.json", good}}, "The strategy policy pack 'two.json' could not be loaded: No such pack."},
        {"invalid",
         {{"one.json", good}, {"two.json", badRange}},
         "The strategy policy pack 'two.json' could not be loaded: Invalid strategy policy range for row 'a': "
         "Invalid hand class 'AA AK'."},
        {"cross-pack", {{"one.json", good}, {"two.json", good}},
         "The strategy policy pack 'two.json' could not be loaded: Strategy policy rows 'a' and 'a' overlap across "
         "loaded packs."},
    };
    for (const auto& c : cases) {
        MemoryPackLoader loader;
        loader.files = c.files;
        try {
            // The result is not used. Getting past this line means that no error was thrown, which
            // is the failure recorded next.
            PolicyPackProvider::load({"one.json", "two.json"}, loader);
            ADD_FAILURE() << c.name;
        } catch (const StrategyPolicyPackLoadError& error) {
            EXPECT_EQ(error.description(), c.message) << c.name;
            EXPECT_EQ(error.packName(), "two.json");
        }
    }
    // The JSON is well formed, but its version is a number where the good pack has a string, and
    // it has no metadata or rows. Such a text is reported with the same error type as a pack that
    // cannot be found.
    MemoryPackLoader malformed;
    malformed.files = {{"one.json", "{\"version\": 1}"}};
    EXPECT_THROW(PolicyPackProvider::load({"one.json"}, malformed), StrategyPolicyPackLoadError);
}

} // namespace
} // namespace oxa
