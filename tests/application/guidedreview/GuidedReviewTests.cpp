/*
 * Follows a guided review from the choice of its evidence to its end. Evidence is picked from the
 * latest spot and the sessions of a leak, the service keeps one review per leak and moves it
 * through hands and phases, and the session type answers which hand is being shown. The service is
 * one object used step by step, so the checks in its test depend on their order.
 */
#include "application/command/AppState.h"
#include "application/guidedreview/GuidedReviewService.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Takes one digit only: the text ends in 11 zeros and n completes the group of 12. With 10 the ID
// would be too long to parse, and the result is dereferenced unchecked.
Uuid hand(int n) { return *Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(n)); }

LeakSessionOccurrence session(const char* title, std::optional<Uuid> featured, std::optional<int64_t> index = 4) {
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    occurrence.title = title;
    occurrence.featuredHandId = featured;
    // An index without a hand would mean nothing, so it is dropped along with the hand.
    occurrence.featuredDecisionPointIndex = featured ? index : std::nullopt;
    return occurrence;
}

TEST(GuidedReviewEvidence, TakesTheLatestSpotThenOneHandPerSession) {
    // Session B features the same hand as Session A and is skipped; the earlier one in the list
    // wins.
    const auto evidence = GuidedReviewEvidence::evidence(
        std::nullopt, std::nullopt,
        {session("Session A", hand(1), 3), session("Session B", hand(1), 5), session("Session C", hand(2), 7)});
    EXPECT_EQ(evidence, (std::vector<GuidedReviewEvidence>{{hand(1), 3, "Session A"}, {hand(2), 7, "Session C"}}));

    // The latest spot goes first and uses up hand 2, so Session C adds nothing. Session B has no
    // hand to show.
    const auto withLatest = GuidedReviewEvidence::evidence(
        hand(2), 9, {session("Session A", hand(1), 3), session("Session B", std::nullopt), session("Session C", hand(2))});
    EXPECT_EQ(withLatest, (std::vector<GuidedReviewEvidence>{{hand(2), 9, "Latest spot"}, {hand(1), 3, "Session A"}}));

    EXPECT_TRUE(GuidedReviewEvidence::evidence(std::nullopt, std::nullopt, {session("Session A", std::nullopt)}).empty());
}

TEST(GuidedReviewService, KeepsOneReviewPerLeak) {
    GuidedReviewService service;
    // Without evidence no review begins, and nothing is stored for the leak.
    EXPECT_EQ(service.start("leak.a", {}), std::nullopt);
    EXPECT_TRUE(service.sessionsByLeakID().empty());

    const auto first = service.start("leak.a", {{hand(1), 3, "Latest spot"}, {hand(2), std::nullopt, "Session B"}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->evidenceIndex, 0);
    EXPECT_EQ(first->phase, GuidedReviewPhase::pauseAtDecision);
    EXPECT_EQ(service.session(first->id), first);
    EXPECT_EQ(service.sessionForLeakID("leak.a"), first);
    EXPECT_EQ(service.sessionShowingHandID(hand(1)), first);
    // Only the hand at the current index counts as shown, not the ones still to come.
    EXPECT_EQ(service.sessionShowingHandID(hand(2)), std::nullopt);

    const auto explaining = service.explain(first->id);
    ASSERT_TRUE(explaining);
    EXPECT_EQ(explaining->phase, GuidedReviewPhase::explainActualDecision);
    // Explaining again changes nothing.
    EXPECT_EQ(service.explain(first->id)->phase, GuidedReviewPhase::explainActualDecision);

    // Moving on also sets the phase back to the pause, so the new hand is not explained before it
    // is considered.
    const auto next = service.nextEvidence(first->id);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->evidenceIndex, 1);
    EXPECT_EQ(next->phase, GuidedReviewPhase::pauseAtDecision);
    EXPECT_EQ(service.sessionShowingHandID(hand(2)), next);

    service.explain(first->id);
    // A refused step must leave the review untouched, which the two checks after it confirm: still
    // index 1, still explaining.
    EXPECT_EQ(service.nextEvidence(first->id), std::nullopt) << "the last hand";
    EXPECT_EQ(service.session(first->id)->evidenceIndex, 1);
    EXPECT_EQ(service.session(first->id)->phase, GuidedReviewPhase::explainActualDecision);

    // Starting again for the same leak replaces the review under a new ID. The old ID then finds
    // nothing, in lookups and in steps alike.
    const auto replaced = service.start("leak.a", {{hand(3), 1, "Latest spot"}});
    EXPECT_NE(replaced->id, first->id);
    EXPECT_EQ(service.session(first->id), std::nullopt);
    EXPECT_EQ(service.nextEvidence(first->id), std::nullopt);
    EXPECT_EQ(service.explain(first->id), std::nullopt);

    service.start("leak.b", {{hand(4), 1, "Latest spot"}});
    // Ending an unknown ID must not remove a review, so both leaks remain.
    service.end(Uuid::random());
    EXPECT_EQ(service.sessionsByLeakID().size(), 2u);
    service.end(replaced->id);
    EXPECT_EQ(service.sessionForLeakID("leak.a"), std::nullopt);
    EXPECT_TRUE(service.sessionForLeakID("leak.b"));
    service.reset();
    EXPECT_TRUE(service.sessionsByLeakID().empty());
}

TEST(GuidedReviewSession, FindsItsCurrentHand) {
    // The index of 2 is out of range for two pieces of evidence; valid ones are 0 and 1.
    GuidedReviewSession review{hand(9), "leak.a", {{hand(1), 3, "Latest spot"}, {hand(2), 5, "Session"}}, 2,
                               GuidedReviewPhase::explainActualDecision};
    EXPECT_EQ(review.currentEvidence(), std::nullopt) << "an index equal to the count";
    EXPECT_FALSE(review.isShowing(hand(2)));
    review.evidenceIndex = -1;
    EXPECT_EQ(review.currentEvidence(), std::nullopt);
    // The last valid index: a hand is shown, but there is no next one.
    review.evidenceIndex = 1;
    EXPECT_FALSE(review.hasNextEvidence());
    EXPECT_TRUE(review.isShowing(hand(2)));

    // The ID and the phase are turned into text, the phase in the same snake_case form that
    // guidedReviewPhaseFromRaw reads.
    EXPECT_EQ(GuidedReviewActivityState::from(review),
              (GuidedReviewActivityState{"00000000-0000-4000-8000-000000000009", "leak.a", "explain_actual_decision", 1, 2}));
    EXPECT_EQ(guidedReviewPhaseFromRaw("pause_at_decision"), GuidedReviewPhase::pauseAtDecision);
    EXPECT_EQ(guidedReviewPhaseFromRaw("explaining"), std::nullopt);
}

} // namespace
} // namespace oxa
