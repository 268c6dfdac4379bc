/*
 * Runs the strategy packs in the source tree's resources folder through the real loader, providers
 * and engine, and compares the answers with a table of preflop decisions worked out beforehand.
 * Each table row is a WorkedSpot; makeSpot turns it into the engine's spot type, and a
 * policy-backed LeakSpec tells the engine which pack policy to consult. The remaining tests check
 * that the packs parse, that the default providers are shared between engines, and that a missing
 * pack is reported with the path that was tried. A change to a pack's ranges can therefore fail a
 * row here without any code having changed.
 */
#include "application/strategy/PolicyPackProvider.h"
#include "TestPaths.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/resources/LeakResourceLoaderError.h"
#include "infrastructure/strategy/BundleStrategyPolicyPackLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oxa {
namespace {

// Points at the source directory, so an edited pack is tested as it stands there.
const ResourceBundle sourceBundle{oxa::test::sourceDir() / "resources"};

// Needs two characters, rank then suit, as in "Ah" or "Td". A character that doesn't parse turns
// into unknown instead of failing, so a typo in the table shows up only as a wrong or absent
// answer.
Card card(const char* text) {
    return Card{rankFromRaw(std::string(1, text[0])).value_or(Rank::unknown),
                suitFromRaw(std::string(1, text[1])).value_or(Suit::unknown)};
}

// The policyId inside the drill links a spec to a pack: the pack's policyIds() must contain the
// same string for it to answer.
LeakSpec policyBacked(const std::string& id, const std::string& policyId) {
    LeakSpec spec;
    spec.id = id;
    spec.trainingMode = LeakTrainingMode::policyBacked;
    LeakDrillConfig drill;
    drill.mistakeAction = ActionType::fold;
    drill.policyId = policyId;
    spec.drill = drill;
    return spec;
}

// Rows fill this struct by position, so reordering fields or adding one in the middle shifts the
// values of existing rows. New fields belong at the end with a default, as the last three have, so
// that shorter rows keep compiling with their meaning intact.
struct WorkedSpot {
    const char* name;
    GameFormat format;
    DecisionOpportunityKind kind;
    Position hero;
    // The raiser the hero has to answer, or none in an unopened pot. In the three-bet rows this is
    // the seat that re-raised, not the hero who opened: "UTG 4-bets KK" has hero utg and btn here.
    std::optional<Position> opener;
    const char* first;
    const char* second;
    // Used for both the hero's stack and the effective stack, so no row describes a hero who has
    // the opponent covered.
    double effectiveBB;
    GradingPlayers players;
    // None means that the engine must give no recommendation at all, which differs from expecting
    // a fold.
    std::optional<ActionType> expected;
    // Facing an all-in: the seat that moved all in over the opener's raise; none when the
    // opener shoved himself.
    std::optional<Position> shover = std::nullopt;
    bool antes = true; // tournaments only
    // The neighbouring play the packs take as well, for a hand at a row's edge.
    std::optional<ActionType> alsoGood = std::nullopt;
};

// Derives the whole spot from a few row fields, so that related flags can't contradict each other:
// the opener alone decides unopenedBeforeHero, heroFacingOpen and the context bucket. A shover is
// valid only together with an opener, whose seat is dereferenced for the action list.
StrategySpot makeSpot(const WorkedSpot& worked) {
    PreflopStrategySpot spot;
    spot.leakId = "leak";
    spot.kind = worked.kind;
    spot.heroPosition = worked.hero;
    spot.heroCards = {card(worked.first), card(worked.second)};
    spot.unopenedBeforeHero = !worked.opener;
    spot.heroFacingOpen = worked.opener.has_value();
    spot.openRaiserPosition = worked.opener;
    // Against an all-in the raise is the whole effective stack, so the 25bb UTG shove is a raise
    // to 25. Other raises count as 2.5 big blinds, three-bets included; there the kind, not the
    // size, tells the spots apart.
    if (worked.opener) spot.openRaiseAmountBB = worked.kind == DecisionOpportunityKind::facingAllIn ? worked.effectiveBB : 2.5;
    spot.contextBucket = worked.opener ? PreflopDecisionContextBucket::facingRaise : PreflopDecisionContextBucket::unopened;
    spot.heroStackBB = worked.effectiveBB;
    spot.effectiveStackBB = worked.effectiveBB;
    spot.players = worked.players;
    // Cash spots stay without an ante even though antes defaults to true.
    spot.hasAnte = worked.format == GameFormat::tournament && worked.antes;
    if (worked.shover) {
        // Replaces the all-in size set above: with a separate shover the opener made only a small
        // raise, and the stack-sized raise belongs to the shover. In the 15bb row UTG raises to
        // 2.2 and the button to 15.
        spot.openRaiseAmountBB = 2.2;
        // Listed in the order the players acted, both blinds first. The last flag can be true only
        // on the big blind's entry, so a shover row fits a hero in the big blind.
        spot.actionsBeforeDecision = {{0, "Small", Position::sb, ActionType::postSmallBlind, 0.5, false},
                                      {1, "Big", Position::bb, ActionType::postBigBlind, 1, worked.hero == Position::bb},
                                      {2, "Opener", *worked.opener, ActionType::raise, 2.2, false},
                                      {3, "Shover", *worked.shover, ActionType::raise, worked.effectiveBB, false}};
    }
    // The wrapper type carries the format, since PreflopStrategySpot gets no format field here.
    // The final checks of WorkedSpots rely on this difference.
    if (worked.format == GameFormat::cash) return StrategySpot{CashPreflopSpot{spot}};
    return StrategySpot{TournamentPreflopSpot{spot, std::nullopt}};
}

TEST(ShippedStrategyPolicyPacksTests, PacksLoadAndValidate) {
    const BundleStrategyPolicyPackLoader loader(sourceBundle);
    for (const auto& name : shippedStrategyPolicyPackNames()) {
        const auto registry = StrategyPolicyPackRegistry::load(loader, name);
        EXPECT_FALSE(registry.pack.rows.empty()) << name;
        // A row whose range text didn't parse would still load, so parsedRange is checked row by
        // row and the row's id is printed on failure.
        for (const auto& row : registry.pack.rows) EXPECT_TRUE(row.parsedRange) << row.id;
    }
    const auto providers = makeStrategyPolicyProviders(loader);
    ASSERT_EQ(providers.size(), 2u);
    // The pack provider has to come first in the list. The cast gives null for another provider
    // type, and the assertion below stops the test before packs() is called on it.
    const auto* packs = dynamic_cast<const PolicyPackProvider*>(providers[0].get());
    ASSERT_TRUE(packs);
    // Compares whole sets, so an additional policy id in a pack fails as much as a missing one.
    // The order is fixed too: cash pack first, tournament pack second.
    EXPECT_EQ(packs->packs()[0].policyIds(), std::set<std::string>{"preflop_cash_baseline"});
    EXPECT_EQ(packs->packs()[1].policyIds(), std::set<std::string>{"preflop_mtt_baseline"});
}

TEST(ShippedStrategyPolicyPacksTests, DefaultProvidersAreBuiltOnceAndShared) {
    const auto& first = defaultStrategyPolicyProviders();
    const auto& second = defaultStrategyPolicyProviders();
    EXPECT_EQ(&first, &second);
    const StrategyPolicyEngine a(first);
    const StrategyPolicyEngine b(second);
    // Engines built separately must point to the same provider object; equal copies would not
    // pass.
    EXPECT_EQ(a.providers()[0].get(), b.providers()[0].get());
}

TEST(ShippedStrategyPolicyPacksTests, MissingPackNamesTheSearchedPath) {
    const BundleStrategyPolicyPackLoader loader(sourceBundle);
    try {
        loader.loadPolicyPack("preflop_mtt.v1");
        ADD_FAILURE();
    } catch (const LeakResourceLoaderError& error) {
        EXPECT_EQ(error.kind(), LeakResourceLoaderError::Kind::missingBundledResource);
        // The pack name is appended as given, with no file extension, and this is the only path
        // the error may list.
        const std::string path = sourceBundle.path().string() + "/StrategyPolicies/preflop_mtt.v1";
        EXPECT_EQ(error.searchedPaths(), std::vector<std::string>{path});
        EXPECT_EQ(error.description(), "Missing bundled leak resource 'preflop_mtt.v1'. Searched: " + path + ".");
    }
}

TEST(ShippedStrategyPolicyPacksTests, WorkedSpots) {
    using K = DecisionOpportunityKind;
    using P = Position;
    using A = ActionType;
    const auto cash = GameFormat::cash;
    const auto mtt = GameFormat::tournament;
    const auto six = GradingPlayers::shortHanded;
    const auto full = GradingPlayers::fullRing;
    const auto hu = GradingPlayers::headsUp;
    // Columns follow WorkedSpot: name, format, kind, hero, opener, two cards, stack, table size,
    // expected action, then optionally shover, antes and second accepted action. A row that needs
    // only the last one must fill the two before it, hence the "{}, true, A::fold" in the K8o
    // button row. Several rows come in pairs that differ in one input, which pins that input's
    // effect: A9o under the gun with 12 big blinds is a shove six-handed but a fold at a full
    // ring.
    const std::vector<WorkedSpot> spots{
        // Cash opening, 100 big blinds.
        {"6max UTG opens AJo", cash, K::unopenedEntry, P::utg, {}, "Ah", "Jd", 100, six, A::raise},
        {"6max UTG opens KJo", cash, K::unopenedEntry, P::utg, {}, "Kh", "Jd", 100, six, A::raise},
        {"6max UTG folds K9o", cash, K::unopenedEntry, P::utg, {}, "Kh", "9d", 100, six, A::fold},
        {"6max CO opens A8o", cash, K::unopenedEntry, P::co, {}, "Ah", "8d", 100, six, A::raise},
        {"6max CO opens A9o", cash, K::unopenedEntry, P::co, {}, "Ah", "9d", 100, six, A::raise},
        {"6max BTN opens or folds K8o", cash, K::unopenedEntry, P::btn, {}, "Kh", "8d", 100, six, A::raise, {}, true, A::fold},
        {"6max BTN opens K9o", cash, K::unopenedEntry, P::btn, {}, "Kh", "9d", 100, six, A::raise},
        {"6max BTN folds 72o", cash, K::unopenedEntry, P::btn, {}, "7h", "2d", 100, six, A::fold},
        {"6max SB opens or folds Q9o", cash, K::unopenedEntry, P::sb, {}, "Qh", "9d", 100, six, A::raise, {}, true, A::fold},
        {"full ring UTG opens KJs", cash, K::unopenedEntry, P::utg, {}, "Kh", "Jh", 100, full, A::raise},
        {"full ring UTG opens or folds 44", cash, K::unopenedEntry, P::utg, {}, "4h", "4d", 100, full, A::raise, {}, true, A::fold},
        {"full ring UTG folds 33", cash, K::unopenedEntry, P::utg, {}, "3h", "3d", 100, full, A::fold},
        {"heads-up button opens J7o", cash, K::unopenedEntry, P::btn, {}, "Jh", "7d", 100, GradingPlayers::headsUp, A::raise},
        {"heads-up button opens or folds J5o", cash, K::unopenedEntry, P::btn, {}, "Jh", "5d", 100, GradingPlayers::headsUp, A::raise, {}, true, A::fold},
        {"unknown seat gets no answer", cash, K::unopenedEntry, P::unknown, {}, "Ah", "Ad", 100, six, std::nullopt},
        // Cash facing opens.
        {"BB defends 96s vs BTN", cash, K::facingOpen, P::bb, P::btn, "9h", "6h", 100, six, A::call},
        {"BB defends or folds K5o vs BTN", cash, K::facingOpen, P::bb, P::btn, "Kh", "5d", 100, six, A::call, {}, true, A::fold},
        {"BB defends K8o vs BTN", cash, K::facingOpen, P::bb, P::btn, "Kh", "8d", 100, six, A::call},
        {"BB 3-bets A4s vs BTN", cash, K::facingOpen, P::bb, P::btn, "Ah", "4h", 100, six, A::raise},
        {"BB folds 72o vs BTN", cash, K::facingOpen, P::bb, P::btn, "7h", "2d", 100, six, A::fold},
        {"BB folds J4o vs UTG", cash, K::facingOpen, P::bb, P::utg, "Jh", "4d", 100, six, A::fold},
        {"BTN 3-bets or flats QQ vs UTG", cash, K::facingOpen, P::btn, P::utg, "Qh", "Qd", 100, six, A::raise, {}, true, A::call},
        {"BTN flats 66 vs CO", cash, K::facingOpen, P::btn, P::co, "6h", "6d", 100, six, A::call},
        {"SB 3-bets A2s vs BTN", cash, K::facingOpen, P::sb, P::btn, "Ah", "2h", 100, six, A::raise},
        {"SB 3-bets 55 vs BTN", cash, K::facingOpen, P::sb, P::btn, "5h", "5d", 100, six, A::raise},
        {"SB 3-bets or folds 44 vs BTN", cash, K::facingOpen, P::sb, P::btn, "4h", "4d", 100, six, A::raise, {}, true, A::fold},
        {"SB folds K4o vs BTN", cash, K::facingOpen, P::sb, P::btn, "Kh", "4d", 100, six, A::fold},
        // Cash facing a three-bet and an all-in.
        {"UTG 4-bets KK", cash, K::facingThreeBetAfterOpen, P::utg, P::btn, "Kh", "Kd", 100, six, A::raise},
        {"BTN calls JTs vs 3-bet", cash, K::facingThreeBetAfterOpen, P::btn, P::bb, "Jh", "Th", 100, six, A::call},
        {"UTG folds KJo vs 3-bet", cash, K::facingThreeBetAfterOpen, P::utg, P::btn, "Kh", "Jd", 100, six, A::fold},
        {"deep call-off with QQ", cash, K::facingAllIn, P::btn, P::co, "Qh", "Qd", 100, six, A::call},
        // A deep open-shove from the cutoff comes from pairs and big aces, not only from aces and
        // kings: jacks win two thirds of the time against it; ace-nine does not.
        {"deep call of JJ against a cutoff's shove", cash, K::facingAllIn, P::btn, P::co, "Jh", "Jd", 100, six, A::call},
        {"deep fold of A9o against a cutoff's shove", cash, K::facingAllIn, P::btn, P::co, "Ah", "9d", 100, six, A::fold},
        // Tournaments: push/fold, short opens, reshoves, big blind defence, call-offs.
        {"8bb BTN shoves Q6o", mtt, K::unopenedEntry, P::btn, {}, "Qh", "6d", 8, full, A::allIn},
        {"8bb UTG folds K7o", mtt, K::unopenedEntry, P::utg, {}, "Kh", "7d", 8, full, A::fold},
        {"8bb SB shoves J5o", mtt, K::unopenedEntry, P::sb, {}, "Jh", "5d", 8, full, A::allIn},
        {"12bb CO shoves A4o", mtt, K::unopenedEntry, P::co, {}, "Ah", "4d", 12, full, A::allIn},
        {"20bb BTN min-raises K7o", mtt, K::unopenedEntry, P::btn, {}, "Kh", "7d", 20, full, A::raise},
        {"40bb HJ opens ATo", mtt, K::unopenedEntry, P::hj, {}, "Ah", "Td", 40, full, A::raise},
        {"18bb CO reshoves 77 vs HJ", mtt, K::facingOpen, P::co, P::hj, "7h", "7d", 18, full, A::allIn},
        {"18bb CO folds KQo vs UTG", mtt, K::facingOpen, P::co, P::utg, "Kh", "Qd", 18, full, A::fold},
        {"12bb BB calls K9s vs BTN", mtt, K::facingOpen, P::bb, P::btn, "Kh", "9h", 12, full, A::call},
        {"12bb BB shoves A7s vs BTN", mtt, K::facingOpen, P::bb, P::btn, "Ah", "7h", 12, full, A::allIn},
        {"50bb BB defends 87o vs SB", mtt, K::facingOpen, P::bb, P::sb, "8h", "7d", 50, full, A::call},
        {"30bb opener shoves TT over a 3-bet", mtt, K::facingThreeBetAfterOpen, P::co, P::btn, "Th", "Td", 30, full, A::allIn},
        {"8bb BB calls A4o vs BTN shove", mtt, K::facingAllIn, P::bb, P::btn, "Ah", "4d", 8, full, A::call},
        {"25bb BB folds A9o vs UTG shove", mtt, K::facingAllIn, P::bb, P::utg, "Ah", "9d", 25, full, A::fold},
        // Tournament tables by size: heads-up, six-handed under the gun, full ring.
        {"heads-up 9bb button shoves K3o", mtt, K::unopenedEntry, P::btn, {}, "Kh", "3d", 9, hu, A::allIn},
        {"heads-up 20bb button min-raises Q6o", mtt, K::unopenedEntry, P::btn, {}, "Qh", "6d", 20, hu, A::raise},
        {"heads-up 12bb BB calls J8o vs the button", mtt, K::facingOpen, P::bb, P::btn, "Jh", "8d", 12, hu, A::call},
        {"heads-up 30bb BB 3-bets AJs vs the button", mtt, K::facingOpen, P::bb, P::btn, "Ah", "Jh", 30, hu, A::raise},
        {"heads-up 8bb BB calls J5o vs a button shove", mtt, K::facingAllIn, P::bb, P::btn, "Jh", "5d", 8, hu, A::call},
        {"full ring 8bb BB folds J5o vs a button shove", mtt, K::facingAllIn, P::bb, P::btn, "Jh", "5d", 8, full, A::fold},
        {"6max 12bb UTG shoves A9o", mtt, K::unopenedEntry, P::utg, {}, "Ah", "9d", 12, six, A::allIn},
        {"full ring 12bb UTG folds A9o", mtt, K::unopenedEntry, P::utg, {}, "Ah", "9d", 12, full, A::fold},
        {"6max 40bb UTG opens KJo", mtt, K::unopenedEntry, P::utg, {}, "Kh", "Jd", 40, six, A::raise},
        // Without antes the shoves tighten.
        {"no ante: 8bb BTN folds Q6o", mtt, K::unopenedEntry, P::btn, {}, "Qh", "6d", 8, full, A::fold, {}, false},
        {"no ante: 8bb SB shoves J9o", mtt, K::unopenedEntry, P::sb, {}, "Jh", "9d", 8, full, A::allIn, {}, false},
        {"no ante: 12bb HJ folds A7o", mtt, K::unopenedEntry, P::hj, {}, "Ah", "7d", 12, full, A::fold, {}, false},
        // A shove over an open, with the opener still to act behind, is no spot the chart rows
        // were written for: they answer one raiser alone.
        {"15bb BB gets no chart answer against a button shove over an UTG open", mtt, K::facingAllIn, P::bb, P::utg,
         "Ah", "8d", 15, full, std::nullopt, P::btn},
        {"15bb BB folds A8o vs an UTG shove", mtt, K::facingAllIn, P::bb, P::utg, "Ah", "8d", 15, full, A::fold},
    };
    // The loader is a temporary that is gone after this statement, so the providers must not keep
    // a reference to it.
    const auto providers = makeStrategyPolicyProviders(BundleStrategyPolicyPackLoader(sourceBundle));
    const StrategyPolicyEngine engine(providers);
    // One spec serves all cash rows and another all tournament rows, although their ids name big
    // blind defence. Seat, kind and stack come from the spot, and the pack is chosen through the
    // policy id.
    const auto cashSpec = policyBacked("preflop.bb_defend_vs_btn_overfold", "preflop_cash_baseline");
    const auto mttSpec = policyBacked("mtt.bb_defend_by_stack_depth", "preflop_mtt_baseline");
    for (const auto& worked : spots) {
        const auto& spec = worked.format == GameFormat::cash ? cashSpec : mttSpec;
        const auto result = engine.recommend(spec.id, makeSpot(worked), &spec);
        // A missing result is turned into nullopt, so one comparison covers rows with an answer
        // and rows that must have none.
        EXPECT_EQ(result ? result->recommendedAction : std::nullopt, worked.expected) << worked.name;
        if (result) {
            // Two providers are installed; the source shows that the answer came from a pack and
            // not from elsewhere.
            EXPECT_EQ(result->source, StrategyPolicySource::policyPack) << worked.name;
            std::vector<ActionType> good{*worked.expected};
            // Order matters in the vector comparison below: the recommended action first, the
            // neighbouring play second. For K8o on the button that is raise, then fold, and a
            // third accepted action would fail the row.
            if (worked.alsoGood) good.push_back(*worked.alsoGood);
            EXPECT_EQ(result->correctActions(), good) << worked.name;
        }
    }
    // The cash policy never answers tournament spots, and the reverse.
    const WorkedSpot tournament{"", mtt, K::unopenedEntry, P::btn, {}, "Ah", "Ad", 8, full, {}};
    // An unopened button holding aces is an ordinary spot, which leaves the mismatch between the
    // spot's format and the spec's policy as the reason for the empty result.
    EXPECT_FALSE(engine.recommend(cashSpec.id, makeSpot(tournament), &cashSpec));
    const WorkedSpot cashGame{"", cash, K::unopenedEntry, P::btn, {}, "Ah", "Ad", 100, six, {}};
    EXPECT_FALSE(engine.recommend(mttSpec.id, makeSpot(cashGame), &mttSpec));
}

} // namespace
} // namespace oxa
