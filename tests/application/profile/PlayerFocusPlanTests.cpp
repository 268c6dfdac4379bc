/*
 * Follows the focus plan from stored data to finished items. The context builder filters leaks by
 * scope and gathers profile, drill history and evidence summaries; the service ranks the leaks and
 * turns each into an item with a title, training progress and an optional failure-mode context.
 * The tests take these stages from the inside out: failure-mode context, plan value, service, then
 * builder, with some builder tests running on into the service. Fake repositories record what was
 * asked, so the tests also fix which reads happen and which must not.
 */
#include "application/profile/PlayerFocusPlan.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "application/profile/PlayerFocusPlanService.h"

#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/profile/LeakPrioritizer.h"
#include "application/profile/PlayerFocusPlanTestSupport.h"
#include "application/spot/SpotContextBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace oxa {
namespace {

using testing::answers;
using testing::areaGrade;
using testing::contextDimension;
using testing::drillSession;
using testing::FakeHandRepository;
using testing::focusCatalog;
using testing::focusLeak;
using testing::focusSpec;
using testing::InjectedFailure;
using testing::legacyHeroScope;
using testing::profileContext;

// Metadata with a failure mode, which is what lets an item carry a failure-mode context.
const LeakProfileMetadata overcallDefense{PlayerProfileDimensionID::defenseDiscipline,
                                          PlayerProfileGapDirection::aboveTarget,
                                          PlayerProfileFailureModeID::defenseOvercall};
// Linked to a dimension but naming no failure mode: it can raise a leak's priority, yet its item
// gets no failure-mode context.
const LeakProfileMetadata initiativeWithoutMode{PlayerProfileDimensionID::initiative,
                                                PlayerProfileGapDirection::belowTarget, std::nullopt};

// The sample size works as a marker: a test can recognise its own summary after it has passed
// through the plan.
SpotContextSummary summaryOf(int64_t sampleSize) {
    SpotContextSummary summary;
    summary.sampleSize = sampleSize;
    return summary;
}

// ---------------------------------------------------------------------------------------------
// Failure-mode context

struct FailureModeCase {
    // dimensionTitle and isProfileAligned matter only when expectContext is true; the test body
    // returns before reading them otherwise.
    const char* name;
    std::optional<PlayerProfileLeakLink> link;
    std::optional<PlayerProfileContext> profile;
    bool expectContext;
    std::optional<std::string> dimensionTitle;
    bool isProfileAligned;
};

// Copied from the catalogue metadata so the two cannot drift apart. It must stay below
// overcallDefense, because globals of one file are initialised in the order they are written.
const PlayerProfileLeakLink overcallLink{overcallDefense.dimensionID, overcallDefense.gapDirection,
                                         overcallDefense.failureModeID};

// A profile with the one dimension overcallLink points at. Standing and soft spot vary because
// both are needed for the profile to confirm the leak.
PlayerProfileContext defenseProfile(GradingStanding standing, bool softSpot) {
    return profileContext({contextDimension(PlayerProfileDimensionID::defenseDiscipline, "Defense",
                                            areaGrade(standing, softSpot, 1.3))});
}

class FailureModeContextTest : public ::testing::TestWithParam<FailureModeCase> {};

// The catalogue link alone decides whether there is a context; the profile adds a title and a
// confirmation. The id, dimension and side are therefore checked against fixed values for every
// row that yields a context.
TEST_P(FailureModeContextTest, NamesTheCatalogueFailureModeAndAsksTheProfileToConfirmIt) {
    const FailureModeCase& c = GetParam();
    const auto context = FailureModeContext::make(c.link, c.profile, summaryOf(3));
    ASSERT_EQ(context.has_value(), c.expectContext);
    if (!context) return;
    EXPECT_EQ(context->id, PlayerProfileFailureModeID::defenseOvercall);
    EXPECT_EQ(context->dimensionID, PlayerProfileDimensionID::defenseDiscipline);
    EXPECT_EQ(context->gapDirection, PlayerProfileGapDirection::aboveTarget);
    EXPECT_EQ(context->dimensionTitle, c.dimensionTitle);
    EXPECT_EQ(context->isProfileAligned, c.isProfileAligned);
    EXPECT_EQ(context->spotSummary, summaryOf(3));
}

// The title and the alignment are separate results. Once the dimension is found its title is
// "Defense", even where the standing is on the other side or is no soft spot; alignment needs both
// to agree. With no profile, no dimensions or another dimension, the context still exists but has
// no title.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureModeContextTest,
    ::testing::Values(
        FailureModeCase{"NoLink", std::nullopt, defenseProfile(GradingStanding::above, true), false, std::nullopt,
                        false},
        FailureModeCase{"LinkWithoutFailureMode",
                        PlayerProfileLeakLink{PlayerProfileDimensionID::defenseDiscipline,
                                              PlayerProfileGapDirection::aboveTarget, std::nullopt},
                        defenseProfile(GradingStanding::above, true), false, std::nullopt, false},
        FailureModeCase{"NoProfile", overcallLink, std::nullopt, true, std::nullopt, false},
        FailureModeCase{"NoKeyDimensions", overcallLink, profileContext({}), true, std::nullopt, false},
        FailureModeCase{"DimensionNotCarried", overcallLink,
                        profileContext({contextDimension(PlayerProfileDimensionID::aggression, "Aggression",
                                                         areaGrade(GradingStanding::above, true, 1.3))}),
                        true, std::nullopt, false},
        FailureModeCase{"Confirmed", overcallLink, defenseProfile(GradingStanding::above, true), true, "Defense",
                        true},
        FailureModeCase{"NotASoftSpot", overcallLink, defenseProfile(GradingStanding::above, false), true, "Defense",
                        false},
        FailureModeCase{"OtherSide", overcallLink, defenseProfile(GradingStanding::below, true), true, "Defense",
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The plan value

TEST(PlayerFocusPlanTest, EmptyPlanHoldsNothing) {
    const PlayerFocusPlan& empty = PlayerFocusPlan::empty();
    EXPECT_TRUE(empty.prioritizedLeaks.empty());
    EXPECT_TRUE(empty.focusItems.empty());
    EXPECT_EQ(empty.trainingState, TrainingState::empty());
    // The same object is returned each time, so holding a reference to it, as this test does, is
    // fine.
    EXPECT_EQ(&empty, &PlayerFocusPlan::empty());
}

// The constructor enforces that every item has its leak among the ranked ones. The lookup that
// pairs them goes by leak id and not by position: here the item is at index 0 and its leak at
// index 1. A lookup without a match gives an empty result and does not throw.
TEST(PlayerFocusPlanTest, RefusesAnItemWithoutItsLeak) {
    PlayerFocusItem item;
    item.id = item.leakId = "cbet.cbet_too_often";
    EXPECT_THROW(PlayerFocusPlan({}, {item}, TrainingState::empty()), std::logic_error);

    const PrioritizedLeak ranked(focusLeak("cbet.cbet_too_often"), 2);
    const PlayerFocusPlan plan({PrioritizedLeak(focusLeak("other"), 3), ranked}, {item}, TrainingState::empty());
    EXPECT_EQ(PlayerFocusPlan::prioritizedLeak(item, plan.prioritizedLeaks), ranked);
    EXPECT_FALSE(PlayerFocusPlan::prioritizedLeak(item, {}));
}

// An item without a context answers both questions with nothing instead of failing.
TEST(PlayerFocusPlanTest, ItemReadsItsFailureModeAndAlignedTitle) {
    PlayerFocusItem item;
    EXPECT_FALSE(item.failureModeID());
    EXPECT_FALSE(item.alignedDimensionTitle());

    item.failureModeContext = FailureModeContext::make(overcallLink, defenseProfile(GradingStanding::above, false),
                                                       std::nullopt);
    EXPECT_EQ(item.failureModeID(), PlayerProfileFailureModeID::defenseOvercall);
    EXPECT_FALSE(item.alignedDimensionTitle());

    // Changing just the flag makes the title appear, so the title was stored all along and
    // alignedDimensionTitle() held it back while the profile had not confirmed the leak.
    item.failureModeContext->isProfileAligned = true;
    EXPECT_EQ(item.alignedDimensionTitle(), "Defense");
}

// ---------------------------------------------------------------------------------------------
// Making the plan

class PlayerFocusPlanServiceTest : public ::testing::Test {
protected:
    // Three kinds of entry: linked with a failure mode, linked without one, and not linked at all.
    // The catalogue must be declared before the service, since members are initialised in
    // declaration order and the service is built from it.
    LeakCatalogService catalog = focusCatalog({focusSpec("postflop.overcalling_river", overcallDefense),
                                               focusSpec("cbet.cbet_too_rarely", initiativeWithoutMode),
                                               focusSpec("cbet.cbet_too_often")});
    PlayerFocusPlanService service{catalog.leakPrioritizer(), catalog};

    // Severity is the only difference between these leaks, so without training or profile the
    // ranking follows it directly.
    static Leak leak(const std::string& leakId, LeakSeverity severity) {
        Leak value = focusLeak(leakId);
        value.severity = severity;
        return value;
    }
};

// An empty context is a normal input and gives a plan equal to the shared empty one.
TEST_F(PlayerFocusPlanServiceTest, EmptyContextMakesTheEmptyPlan) {
    EXPECT_EQ(service.makePlan(PlayerFocusPlanContext{}), PlayerFocusPlan::empty());
}

// Input order is low, high, medium, so the expected order cannot come from leaving the list alone.
// With severity weights 3, 2 and 1 and the review factor 1.08 on the river leak, the relative
// scores are 3.24, 2 and 1.
TEST_F(PlayerFocusPlanServiceTest, OneItemPerLeakInRankOrder) {
    PlayerFocusPlanContext context;
    context.activeLeaks = {leak("cbet.cbet_too_often", LeakSeverity::low),
                           leak("postflop.overcalling_river", LeakSeverity::high),
                           leak("unknown.leak", LeakSeverity::medium)};
    context.trainingState.leakProgress.emplace("postflop.overcalling_river",
                                               LeakTrainingProgress{2, 0.4, 0.5, {}, true, false});
    context.spotContextSummariesByLeakID.emplace("postflop.overcalling_river", summaryOf(4));

    const PlayerFocusPlan plan = service.makePlan(context);
    ASSERT_EQ(plan.prioritizedLeaks.size(), 3u);
    ASSERT_EQ(plan.focusItems.size(), 3u);
    // Items and ranked leaks run in parallel by index. A leak without recorded progress must yield
    // an empty value on both sides of the last comparison.
    for (size_t i = 0; i < plan.focusItems.size(); ++i) {
        EXPECT_EQ(plan.focusItems[i].leakId, plan.prioritizedLeaks[i].leak.leakId);
        EXPECT_EQ(plan.focusItems[i].id, plan.focusItems[i].leakId);
        EXPECT_EQ(plan.focusItems[i].trainingProgress, context.trainingState.progress(plan.focusItems[i].leakId));
    }
    EXPECT_EQ(plan.prioritizedLeaks[0].leak.leakId, "postflop.overcalling_river");
    EXPECT_EQ(plan.prioritizedLeaks[1].leak.leakId, "unknown.leak");
    EXPECT_EQ(plan.trainingState, context.trainingState);

    const PlayerFocusItem& river = plan.focusItems[0];
    EXPECT_EQ(river.title, "Leak postflop.overcalling_river");
    ASSERT_TRUE(river.failureModeContext);
    EXPECT_EQ(river.failureModeContext->spotSummary, summaryOf(4));
    EXPECT_FALSE(river.failureModeContext->dimensionTitle); // no profile context
    EXPECT_FALSE(river.failureModeContext->isProfileAligned);

    // Unknown to the catalogue: its id as title, no failure mode, still ranked without profile factor.
    const PlayerFocusItem& unknown = plan.focusItems[1];
    EXPECT_EQ(unknown.title, "unknown.leak");
    EXPECT_FALSE(unknown.failureModeContext);
    EXPECT_FALSE(plan.focusItems[2].trainingProgress);
}

// Without the profile the two leaks would tie on score, cost and date, and the id would put
// cbet_too_often first. The 1.4 multiplier has to turn that order round, and the ratio of the
// scores shows that it is applied exactly once.
TEST_F(PlayerFocusPlanServiceTest, ProfileLinkWithoutFailureModeStillRaisesThePriority) {
    PlayerFocusPlanContext context;
    context.activeLeaks = {leak("cbet.cbet_too_often", LeakSeverity::medium),
                           leak("cbet.cbet_too_rarely", LeakSeverity::medium)};
    context.profileContext = profileContext({contextDimension(PlayerProfileDimensionID::initiative, "Initiative",
                                                              areaGrade(GradingStanding::below, true, 1.4))});
    const PlayerFocusPlan plan = service.makePlan(context);
    EXPECT_EQ(plan.focusItems[0].leakId, "cbet.cbet_too_rarely");
    EXPECT_FALSE(plan.focusItems[0].failureModeContext);
    EXPECT_DOUBLE_EQ(plan.prioritizedLeaks[0].priorityScore, plan.prioritizedLeaks[1].priorityScore * 1.4);
}

TEST_F(PlayerFocusPlanServiceTest, ConfirmedFailureModeNamesItsDimension) {
    PlayerFocusPlanContext context;
    context.activeLeaks = {leak("postflop.overcalling_river", LeakSeverity::medium)};
    context.profileContext = defenseProfile(GradingStanding::above, true);
    // Taken as a copy: the plan is a temporary, and a reference to its item would dangle after
    // this statement.
    const PlayerFocusItem item = service.makePlan(context).focusItems.at(0);
    EXPECT_EQ(item.failureModeID(), PlayerProfileFailureModeID::defenseOvercall);
    EXPECT_EQ(item.alignedDimensionTitle(), "Defense");

    // The side still matches but the soft spot is gone, so the dimension keeps its name in the
    // context while the item stops presenting it as confirmed.
    context.profileContext = defenseProfile(GradingStanding::above, false);
    const PlayerFocusItem unconfirmed = service.makePlan(context).focusItems.at(0);
    EXPECT_EQ(unconfirmed.failureModeContext->dimensionTitle, "Defense");
    EXPECT_FALSE(unconfirmed.alignedDimensionTitle());
}

// ---------------------------------------------------------------------------------------------
// Building the context

class FakeDrillRepository final : public DrillRepository {
public:
    // Sessions to hand out by leak id; a leak without an entry gets an empty list, as for a leak
    // never drilled.
    std::map<std::string, std::vector<DrillSession>> sessionsByLeakID;
    std::vector<std::string> fetchedLeakIDs;
    bool failing = false;

    // The id is recorded before the failure is thrown, so a failed call still shows up as a call.
    std::vector<DrillSession> fetchDrillSessionsForLeak(const std::string& leakId, const AnalysisScope&) override {
        fetchedLeakIDs.push_back(leakId);
        if (failing) throw InjectedFailure("drill sessions");
        const auto found = sessionsByLeakID.find(leakId);
        return found == sessionsByLeakID.end() ? std::vector<DrillSession>{} : found->second;
    }
    // The builder is expected to use the per-leak fetch above and nothing else, so the remaining
    // operations throw and any new use makes the test fail at once.
    std::vector<DrillSession> fetchDrillSessions(int64_t, const AnalysisScope&) override { return unexpected(); }
    void saveDrillSession(const DrillSession&) override { unexpected(); }
    DrillCompletionPersistenceResult completeDrillSession(const DrillSession&, const LeakUpdate&) override {
        unexpected();
        // unexpected() has already thrown by now. This line is here because the return type
        // differs and the function would otherwise end without returning a value.
        throw std::logic_error("unreachable");
    }
    std::vector<DrillSession> fetchDrillSessionsForLeakForHero(const std::string&, const std::string&,
                                                               std::optional<GameFormat>) override {
        return unexpected();
    }
    std::vector<DrillSession> fetchRecentDrillSessionsForHero(int64_t, const std::string&,
                                                              std::optional<GameFormat>) override {
        return unexpected();
    }

private:
    // Returning a list type lets the overrides that return sessions forward to it in a single
    // statement.
    static std::vector<DrillSession> unexpected() {
        throw std::logic_error("the focus plan called an unexpected drill repository operation");
    }
};

class FakeProfileContextProvider final : public PlayerProfileContextProviding {
public:
    // Left empty, it stands for a provider that has no profile for the scope.
    std::optional<PlayerProfileContext> context;
    std::vector<AnalysisScope> askedScopes;
    bool failing = false;

    std::optional<PlayerProfileContext> profileContext(const AnalysisScope& scope) override {
        // Recorded before the failure check, so the scopes asked for are known even when the call
        // throws.
        askedScopes.push_back(scope);
        if (failing) throw InjectedFailure("profile context");
        return context;
    }
};

// A stored hand of the scope whose hero folds preflop, and an evidence spot naming that fold.
struct EvidenceHand {
    // The spot refers to its hand and action by id, so the two belong together. Tests may change
    // positions in the hand, but the ids must stay as they are.
    ParsedHand hand;
    LeakEvidenceSpot spot;
};

// The hero's fold is the second action, after the raise, and the spot takes its id from
// actions[1]. Inserting an action before it means changing that index, or the spot would name the
// villain's raise.
EvidenceHand evidenceHand(const AnalysisScope& scope) {
    EvidenceHand value{testing::storedHand(scope.heroUsername, scope.gameFormat, scope.pokerIdentityID), {}};
    value.hand.blinds = Blinds{0.5, 1};
    value.hand.actions = {
        HandAction{Uuid::random(), Street::preflop, "Villain", Position::co, ActionType::raise, 3, false, false},
        HandAction{Uuid::random(), Street::preflop, scope.heroUsername, Position::btn, ActionType::fold, std::nullopt,
                   false, true}};
    value.spot.handId = value.hand.id;
    value.spot.heroActionId = value.hand.actions[1].id;
    value.spot.street = Street::preflop;
    value.spot.heroActionType = ActionType::fold;
    return value;
}

class PlayerFocusPlanContextBuilderTest : public ::testing::Test {
protected:
    // The fakes are shared with the builder, so a test can set them up and inspect their calls
    // after build(). They are declared before the builder because it is constructed from them.
    std::shared_ptr<FakeHandRepository> hands = std::make_shared<FakeHandRepository>();
    std::shared_ptr<FakeDrillRepository> drills = std::make_shared<FakeDrillRepository>();
    std::shared_ptr<FakeProfileContextProvider> profiles = std::make_shared<FakeProfileContextProvider>();
    PlayerFocusPlanContextBuilder builder{hands, drills};
    LeakCatalogService catalog = focusCatalog({focusSpec("postflop.overcalling_river", overcallDefense)});
    PlayerFocusPlanService service{catalog.leakPrioritizer(), catalog};

    // The profile provider is optional and is assigned after construction, unlike the two
    // repositories. A test further down builds without one.
    PlayerFocusPlanContextBuilderTest() { builder.playerProfileContextProvider = profiles; }

    static std::vector<std::string> ids(const std::vector<Leak>& leaks) {
        std::vector<std::string> result;
        for (const auto& leak : leaks) result.push_back(leak.leakId);
        return result;
    }
};

// The provider has a profile ready, so an empty context shows that it was not asked rather than
// that it had nothing to give.
TEST_F(PlayerFocusPlanContextBuilderTest, WithoutScopeNothingIsReadAndThePlanIsEmpty) {
    profiles->context = profileContext({});
    const auto context = builder.build({focusLeak("cbet.cbet_too_often")}, std::nullopt);
    EXPECT_EQ(context, PlayerFocusPlanContext{});
    EXPECT_TRUE(hands->calls().empty());
    EXPECT_TRUE(drills->fetchedLeakIDs.empty());
    EXPECT_TRUE(profiles->askedScopes.empty());
    EXPECT_EQ(service.makePlan(context), PlayerFocusPlan::empty());
}

// The leak belongs to tournaments and the scope to cash games, so it is filtered out and there is
// nothing to fetch hands or drills for. The profile belongs to the scope and not to a leak, so it
// is still read, once.
TEST_F(PlayerFocusPlanContextBuilderTest, WithoutMatchingLeaksOnlyTheProfileIsRead) {
    profiles->context = profileContext({});
    const auto context = builder.build({focusLeak("cbet.cbet_too_often", legacyHeroScope(GameFormat::tournament))},
                                       legacyHeroScope());
    EXPECT_TRUE(context.activeLeaks.empty());
    EXPECT_EQ(context.profileContext, profiles->context);
    EXPECT_EQ(profiles->askedScopes, std::vector<AnalysisScope>{legacyHeroScope()});
    EXPECT_TRUE(hands->calls().empty());
    EXPECT_TRUE(drills->fetchedLeakIDs.empty());

    const PlayerFocusPlan plan = service.makePlan(context);
    EXPECT_TRUE(plan.prioritizedLeaks.empty());
    EXPECT_TRUE(plan.focusItems.empty());
    EXPECT_EQ(plan.trainingState, TrainingState::empty());
}

// All five leaks carry the hero name "Hero", so matching by name would let the wrong ones in. The
// leak with another identity, the one with another format and the one without an identity are
// dropped; the two that remain keep their input order.
TEST_F(PlayerFocusPlanContextBuilderTest, IdentityScopeKeepsItsOwnIdentityAndFormat) {
    const AnalysisScope scope(PokerIdentityID::generate(), "Hero", GameFormat::cash);
    const AnalysisScope otherIdentity(PokerIdentityID::generate(), "Hero", GameFormat::cash);
    const auto context = builder.build({focusLeak("mine", scope), focusLeak("other.identity", otherIdentity),
                                        focusLeak("other.format", scope.withGameFormat(GameFormat::tournament)),
                                        focusLeak("legacy", legacyHeroScope()), focusLeak("mine.too", scope)},
                                       scope);
    EXPECT_EQ(ids(context.activeLeaks), (std::vector<std::string>{"mine", "mine.too"}));
}

// The name comparison is case sensitive: "hero" does not match "Hero".
TEST_F(PlayerFocusPlanContextBuilderTest, LegacyScopeMatchesTheExactHeroNameOnly) {
    Leak identified = focusLeak("identified");
    identified.pokerIdentityID = PokerIdentityID::generate(); // not looked at in a legacy scope
    const auto context = builder.build({focusLeak("exact"), focusLeak("case", AnalysisScope("hero", GameFormat::cash)),
                                        identified},
                                       legacyHeroScope());
    EXPECT_EQ(ids(context.activeLeaks), (std::vector<std::string>{"exact", "identified"}));
}

// Four spots refer to three distinct hands, because the first and the unresolvable spot share one,
// so a single read asks for three ids. Of the river leak's three spots two resolve, giving a
// sample size of 2. The other leak's hand is not stored, so it gets no summary entry at all rather
// than an empty one.
TEST_F(PlayerFocusPlanContextBuilderTest, SummarisesEvidenceFromOneHandReadAndTrainsEveryLeak) {
    const AnalysisScope scope = legacyHeroScope();
    const EvidenceHand first = evidenceHand(scope);
    const EvidenceHand second = evidenceHand(scope);
    hands->add(first.hand);
    hands->add(second.hand);

    Leak river = focusLeak("postflop.overcalling_river");
    LeakEvidenceSpot unresolvable = first.spot;
    unresolvable.heroActionType = ActionType::call; // the stored hand shows a fold
    river.evidenceSpots = LeakEvidenceSet({first.spot, unresolvable, second.spot});
    Leak missing = focusLeak("cbet.cbet_too_often"); // its one spot's hand is not stored
    drills->sessionsByLeakID["postflop.overcalling_river"] = {
        drillSession("postflop.overcalling_river", Date{10}, Date{20}, answers(1, 3))};

    const auto context = builder.build({river, missing}, scope);
    EXPECT_EQ(hands->calls(), std::vector<std::string>{"fetchHandsWithIDs"});
    EXPECT_EQ(hands->lastIds.size(), 3u);
    ASSERT_EQ(context.spotContextSummariesByLeakID.size(), 1u);
    EXPECT_EQ(context.spotContextSummariesByLeakID.at("postflop.overcalling_river").sampleSize, 2);

    // One drill query per leak, in input order, and also for the leak without any evidence
    // summary.
    EXPECT_EQ(drills->fetchedLeakIDs, (std::vector<std::string>{"postflop.overcalling_river", "cbet.cbet_too_often"}));
    ASSERT_EQ(context.trainingState.leakProgress.size(), 2u);
    // One right answer out of four is 0.25. The leak without sessions still gets a progress entry,
    // with zero drills completed.
    EXPECT_EQ(context.trainingState.progress("postflop.overcalling_river")->latestAccuracy, 0.25);
    EXPECT_EQ(context.trainingState.progress("cbet.cbet_too_often")->drillsCompleted, 0);

    const PlayerFocusPlan plan = service.makePlan(context);
    ASSERT_EQ(plan.focusItems.size(), 2u);
    // The items are in rank order, so the river item is picked out by id rather than by an assumed
    // position. Its accuracy of 0.25 is low enough to require a review before the next drill.
    for (const auto& item : plan.focusItems) {
        if (item.leakId != "postflop.overcalling_river") continue;
        ASSERT_TRUE(item.failureModeContext);
        EXPECT_EQ(item.failureModeContext->spotSummary, context.spotContextSummariesByLeakID.at(item.leakId));
        EXPECT_TRUE(item.trainingProgress->needsReviewBeforeDrill);
    }
}

// Large evidence sets are summarised in parallel chunks: each leak must still get exactly the
// contexts of its own spots, in order, and a repeated leak id none at all.
TEST_F(PlayerFocusPlanContextBuilderTest, LargeEvidenceSetsSummariseAsOneSpotAfterAnother) {
    const AnalysisScope scope = legacyHeroScope();
    std::vector<EvidenceHand> stored;
    // Odd hands put the hero in the big blind, so the summaries depend on which hand a spot is
    // matched to. With six identical hands a mix-up would go unnoticed.
    for (int index = 0; index < 6; ++index) {
        EvidenceHand value = evidenceHand(scope);
        if (index % 2 == 1) { // the hero folds the big blind instead of the button
            value.hand.actions[0].position = Position::btn;
            value.hand.actions[1].position = Position::bb;
        }
        // The hand must be added before value is moved into stored, as it would be in a moved-from
        // state afterwards.
        hands->add(value.hand);
        stored.push_back(std::move(value));
    }
    // Stepping by 5 through 6 hands visits 0, 5, 4, 3, 2, 1 and starts again, so neighbouring
    // spots belong to different hands. One spot in seven claims a call where the hand shows a
    // fold; because 7 and 6 share no factor, these gaps fall on all the hands in turn. For 5,001
    // spots that is 714 without a context.
    auto evidence = [&](size_t count, size_t offset) {
        std::vector<LeakEvidenceSpot> spots;
        for (size_t index = 0; index < count; ++index) {
            LeakEvidenceSpot spot = stored[(index * 5 + offset) % stored.size()].spot;
            if (index % 7 == 3) spot.heroActionType = ActionType::call; // yields no context
            spots.push_back(spot);
        }
        return spots;
    };
    Leak first = focusLeak("postflop.overcalling_river");
    first.evidenceSpots = LeakEvidenceSet(evidence(5'001, 0));
    // Has the same leak id as the first but other evidence. The summary expected under that id is
    // the first leak's alone, neither replaced by this one nor mixed with it.
    Leak repeated = focusLeak("postflop.overcalling_river");
    repeated.evidenceSpots = LeakEvidenceSet(evidence(3'000, 1));
    Leak last = focusLeak("cbet.cbet_too_often");
    std::vector<LeakEvidenceSpot> lastSpots = evidence(2'500, 2);
    // Every second spot is pointed at a big-blind hand, which shifts the mix of positions so that
    // this leak's summary differs from the first one's.
    for (size_t index = 0; index < lastSpots.size(); index += 2) lastSpots[index] = stored[1].spot;
    last.evidenceSpots = LeakEvidenceSet(lastSpots);

    // The plain reference result: it looks up each spot's hand by scanning and adds the contexts
    // in spot order, skipping spots that yield none. It calls the same SpotContextBuilder, so what
    // is compared is the matching, the chunking and the order, not the reading of a single spot.
    auto oneAfterAnother = [&](const Leak& leak) {
        std::vector<SpotContext> contexts;
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots)
            for (const EvidenceHand& value : stored)
                if (value.hand.id == spot.handId)
                    if (auto context = SpotContextBuilder::build(value.hand, spot)) contexts.push_back(*context);
        return SpotContextSummary::make(contexts);
    };
    const auto context = builder.build({first, repeated, last}, scope);
    ASSERT_EQ(context.spotContextSummariesByLeakID.size(), 2u);
    EXPECT_EQ(context.spotContextSummariesByLeakID.at("postflop.overcalling_river"), oneAfterAnother(first));
    EXPECT_EQ(context.spotContextSummariesByLeakID.at("cbet.cbet_too_often"), oneAfterAnother(last));
    // Guards the test itself: if the two expected summaries were equal, swapping them between
    // leaks would pass.
    EXPECT_NE(oneAfterAnother(first), oneAfterAnother(last));
}

// The profile is an extra, so its failure costs just the profile and the active leaks remain.
// Drill history and hands are needed for the plan, so their errors must reach the caller.
TEST_F(PlayerFocusPlanContextBuilderTest, ProfileFailureIsDroppedButStorageFailuresFailTheBuild) {
    profiles->failing = true;
    const auto withoutProfile = builder.build({focusLeak("cbet.cbet_too_often")}, legacyHeroScope());
    EXPECT_FALSE(withoutProfile.profileContext);
    EXPECT_EQ(withoutProfile.activeLeaks.size(), 1u);

    drills->failing = true;
    EXPECT_THROW(builder.build({focusLeak("cbet.cbet_too_often")}, legacyHeroScope()), InjectedFailure);

    // Switched back off so that the last exception can come from the hand read and from nothing
    // else.
    drills->failing = false;
    hands->failOn("fetchHandsWithIDs");
    EXPECT_THROW(builder.build({focusLeak("cbet.cbet_too_often")}, legacyHeroScope()), InjectedFailure);
}

// Having no provider gives the same empty profile as a provider that fails.
TEST_F(PlayerFocusPlanContextBuilderTest, WithoutProviderThereIsNoProfileContext) {
    PlayerFocusPlanContextBuilder plain{hands, drills};
    EXPECT_FALSE(plain.build({focusLeak("cbet.cbet_too_often")}, legacyHeroScope()).profileContext);
}

// Each hand's spots are found at exactly their positions in the list, whatever the order the
// hands' spots come in.
TEST(SpotsByHand, FindsExactlyEachHandsPositions) {
    // All three hands are looked up in every case, including those where a hand has no spot. Such
    // a hand must give no positions and contains() must be false.
    const Uuid first = Uuid::random(), second = Uuid::random(), third = Uuid::random();
    struct Case {
        const char* name;
        std::vector<Uuid> hands; // the hand of each spot, in list order
    };
    for (const Case& test : {Case{"empty", {}}, Case{"one spot", {first}},
                             Case{"one hand, several spots", {first, first, first}},
                             Case{"hands interleaved", {first, second, first, third, second, first}},
                             Case{"each hand once", {third, second, first}}}) {
        SCOPED_TRACE(test.name);
        // Sized once up front and not grown afterwards, since listed holds pointers to its
        // elements and a reallocation would leave them dangling.
        std::vector<LeakEvidenceSpot> spots(test.hands.size());
        std::vector<const LeakEvidenceSpot*> listed;
        for (size_t index = 0; index < spots.size(); ++index) {
            spots[index].handId = test.hands[index];
            listed.push_back(&spots[index]);
        }
        const SpotsByHand byHand(listed);
        for (const Uuid& hand : {first, second, third}) {
            // In the interleaved case the expected positions are 0, 2 and 5 for the first hand, 1
            // and 4 for the second and 3 for the third.
            std::vector<size_t> expected, found;
            for (size_t index = 0; index < test.hands.size(); ++index)
                if (test.hands[index] == hand) expected.push_back(index);
            byHand.forEach(hand, [&](size_t index) { found.push_back(index); });
            // The order in which forEach visits the positions is left open, so they are sorted
            // before comparing. Duplicates are kept, so a position reported twice would still
            // fail.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected);
            EXPECT_EQ(byHand.contains(hand), !expected.empty());
        }
    }
}

} // namespace
} // namespace oxa
