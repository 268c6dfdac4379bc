/*
 * Checks which status, main action and sentence a leak gets from its lifecycle, its fix state, its
 * spec and the drill spots available. A table of cases runs through the resolver, which picks the
 * first rule that fits and may then swap the sentence for one based on the latest progress
 * verdict. The provider tests go one level up, where the spec comes from a lookup by id and the
 * availabilities from a dashboard snapshot that may be null. The last test fixes the JSON form of
 * the resulting state.
 */
#include "LeakDeepDiveTestSupport.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakdeepdive/LeakWorkflowProvider.h"
#include "application/leakdeepdive/LeakWorkflowResolver.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::deepDiveLeak;
using testing::deepDiveSpec;

// Used when no more sample is owed, so the sentence asks for the next batch without a number.
const std::string retestNoCount =
    "You already trained this spot. Import your next batch of hands so OXAPoker can check whether it improved.";

DrillAvailability trainable() { return DrillAvailability{3, 3, true, std::nullopt}; }
// The reason is optional: when given it becomes the sentence shown, otherwise the resolver uses
// its own fallback.
DrillAvailability notTrainable(std::optional<std::string> reason) { return DrillAvailability{0, 0, false, reason}; }

// The retest starts at the leak's present sample size, so nothing has been gathered since and the
// whole target is still owed: remaining goes in and comes out unchanged.
Leak awaitingRetest(int64_t remaining) {
    Leak leak = deepDiveLeak("limp", LeakLifecycle::recurring, LeakFixState::awaitingRetest);
    leak.retestStartSampleSize = leak.sampleSize;
    leak.retestTargetAdditionalSample = remaining;
    return leak;
}

// Works on its own copy of the leak and replaces any progress with one episode holding one check,
// so that check is the latest. remainingSample is what the check still needs before it can judge,
// 0 once it has.
Leak withLatestVerdict(Leak leak, LeakProgressVerdict verdict, int64_t remainingSample = 0) {
    leak.progress =
        LeakProgress{{testing::progressEpisode(Date{0}, 40, {testing::progressCheck(verdict, 35, remainingSample)})}};
    return leak;
}

struct ResolveCase {
    std::string name;
    Leak leak;
    // Empty stands for a leak the program has no spec for, which is then treated as review only.
    std::optional<LeakSpec> spec;
    // Empty means no availability is known, which is not the same as a refusal that may bring its
    // own reason.
    std::optional<DrillAvailability> drill;
    // Spots for drilling again while a retest is pending. It has an effect only in the
    // awaiting-retest rows, and there only with a spec present.
    std::optional<DrillAvailability> practice;
    // Compared as a whole: status, action, whether the action is enabled, sentence, and the retest
    // sample still owed, which is empty outside a retest.
    LeakWorkflowState expected;
};

class LeakWorkflowResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(LeakWorkflowResolveTest, ResolvesTheFirstMatchingRowThenTheVerdictSentence) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(LeakWorkflowResolver::resolveWithProgress(c.leak, c.spec, c.drill, c.practice), c.expected);
}

// The rows fix the order of the rules as well as their results. Resolved comes before awaiting
// retest, which comes before the drill and review rules, so moving a rule in the resolver can
// break rows that look unrelated to it.
std::vector<ResolveCase> resolveCases() {
    const LeakSpec policy = deepDiveSpec("limp");
    // Review only outranks availability: rows with this spec pass spots that could be trained and
    // still expect the review action.
    const LeakSpec review = deepDiveSpec("limp", LeakTrainingMode::reviewOnly);
    // Resolved and awaiting a retest at once. The expected state is resolved with no retest count,
    // which shows that the lifecycle is looked at before the fix state.
    Leak resolvedAwaiting = awaitingRetest(10);
    resolvedAwaiting.status = LeakLifecycle::resolved;
    Leak recurringDrilled = deepDiveLeak("limp", LeakLifecycle::recurring);
    // Completed drills turn a recurring leak's status into training, provided its spec allows
    // training.
    recurringDrilled.drillsCompleted = 3;
    Leak reviewDrilled = deepDiveLeak("limp", LeakLifecycle::recurring);
    // The same history under the review-only spec leaves the status at recurring.
    reviewDrilled.drillsCompleted = 2;

    // While a retest is pending, the sentence names the smaller of two counts: what the retest
    // owes and what a too-early progress check still needs. With 40 and 14 it asks for 14, with 5
    // and 14 for 5. A judged check owes 0 and is left out, or the smaller count would be 0. The
    // state's own number remains the retest's, so it stays 40 where the text says 14. A verdict
    // other than too early replaces the sentence only if the action is train; await and review
    // keep theirs.
    return {
        {"ResolvedWhileAwaitingRetest",
         resolvedAwaiting,
         policy,
         trainable(),
         trainable(),
         {LeakDisplayStatus::resolved, LeakPrimaryAction::review, true,
          "Resolved leaks stay visible here for review only.", std::nullopt}},
        {"AwaitingRetestWithNothingLeft",
         awaitingRetest(0),
         policy,
         std::nullopt,
         std::nullopt,
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false, retestNoCount, 0}},
        {"AwaitingRetestWithOneSpotLeft",
         awaitingRetest(1),
         policy,
         std::nullopt,
         std::nullopt,
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false,
          "You already trained this spot. Import 1 more spots like this so OXAPoker can check whether it improved.",
          1}},
        {"AwaitingRetestWithoutSpecIgnoresPractice",
         awaitingRetest(5),
         std::nullopt,
         std::nullopt,
         trainable(),
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false,
          "You already trained this spot. Import 5 more spots like this so OXAPoker can check whether it improved.",
          5}},
        {"AwaitingRetestPracticeAllowed",
         awaitingRetest(5),
         policy,
         std::nullopt,
         trainable(),
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::train, true,
          "You already trained this spot. Import 5 more spots like this so OXAPoker can check whether it improved. "
          "Drill the same spots again for practice while you wait.",
          5}},
        // Drilled after 26 new spots of the 40 its progress check needs: that check judges the leak
        // next, after 14 more, before the retest's 40 counted from the drill.
        {"AwaitingRetestTheProgressCheckJudgesFirst",
         withLatestVerdict(awaitingRetest(40), LeakProgressVerdict::tooEarly, 14),
         policy,
         std::nullopt,
         std::nullopt,
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false,
          "You already trained this spot. Import 14 more spots like this so OXAPoker can check whether it improved.",
          40}},
        {"AwaitingRetestTheRetestJudgesFirst",
         withLatestVerdict(awaitingRetest(5), LeakProgressVerdict::tooEarly, 14),
         policy,
         std::nullopt,
         std::nullopt,
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false,
          "You already trained this spot. Import 5 more spots like this so OXAPoker can check whether it improved.",
          5}},
        // A judged progress check names no count: the retest's is the one left.
        {"AwaitingRetestAfterAJudgedCheck",
         withLatestVerdict(awaitingRetest(40), LeakProgressVerdict::holding, 0),
         policy,
         std::nullopt,
         std::nullopt,
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false,
          "You already trained this spot. Import 40 more spots like this so OXAPoker can check whether it improved.",
          40}},
        {"AwaitingRetestPracticeHoldingVerdict",
         withLatestVerdict(awaitingRetest(5), LeakProgressVerdict::holding),
         policy,
         std::nullopt,
         trainable(),
         {LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::train, true,
          "No clear change on your recent hands yet. Drill this spot, then let new hands check it.", 5}},
        {"ImprovingDrillRefusedWithReason",
         deepDiveLeak("limp", LeakLifecycle::improving),
         policy,
         notTrainable("Not enough spots yet."),
         std::nullopt,
         {LeakDisplayStatus::improving, LeakPrimaryAction::review, true, "Not enough spots yet.", std::nullopt}},
        {"ImprovingTrainable",
         deepDiveLeak("limp", LeakLifecycle::improving),
         policy,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::improving, LeakPrimaryAction::train, true,
          "Retest showed progress. Reinforce it if this spot still feels unstable.", std::nullopt}},
        {"ImprovingReviewOnly",
         deepDiveLeak("limp", LeakLifecycle::improving),
         review,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::improving, LeakPrimaryAction::review, true,
          "Review the updated evidence and keep watching new hands.", std::nullopt}},
        {"ReviewOnlyWithDrillsStaysRecurring",
         reviewDrilled,
         review,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::recurring, LeakPrimaryAction::review, true, "This leak currently supports review only.",
          std::nullopt}},
        {"UnknownLeakIsReviewOnly",
         deepDiveLeak("limp"),
         std::nullopt,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::new_, LeakPrimaryAction::review, true, "This leak currently supports review only.",
          std::nullopt}},
        {"NewWithoutAvailability",
         deepDiveLeak("limp"),
         policy,
         std::nullopt,
         std::nullopt,
         {LeakDisplayStatus::new_, LeakPrimaryAction::review, true, "Review the evidence until drill spots are ready.",
          std::nullopt}},
        {"NewRefusedWithoutReason",
         deepDiveLeak("limp"),
         policy,
         notTrainable(std::nullopt),
         std::nullopt,
         {LeakDisplayStatus::new_, LeakPrimaryAction::review, true, "Review the evidence until drill spots are ready.",
          std::nullopt}},
        {"NewTrainable",
         deepDiveLeak("limp"),
         policy,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::new_, LeakPrimaryAction::train, true,
          "Start with a focused drill once you understand the evidence.", std::nullopt}},
        {"RecurringWithTrainingHistory",
         recurringDrilled,
         policy,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::training, LeakPrimaryAction::train, true, "You have recent training history on this leak.",
          std::nullopt}},
        {"TrainWithTooEarlyVerdictKeepsSentence",
         withLatestVerdict(deepDiveLeak("limp"), LeakProgressVerdict::tooEarly),
         policy,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::new_, LeakPrimaryAction::train, true,
          "Start with a focused drill once you understand the evidence.", std::nullopt}},
        {"TrainWithFixedVerdict",
         withLatestVerdict(recurringDrilled, LeakProgressVerdict::fixed),
         policy,
         trainable(),
         std::nullopt,
         {LeakDisplayStatus::training, LeakPrimaryAction::train, true,
          "Fixed on your recent hands. Drill it again if this spot still feels unstable.", std::nullopt}},
        {"ReviewActionKeepsSentenceWhateverTheVerdict",
         withLatestVerdict(deepDiveLeak("limp"), LeakProgressVerdict::gettingWorse),
         policy,
         std::nullopt,
         std::nullopt,
         {LeakDisplayStatus::new_, LeakPrimaryAction::review, true, "Review the evidence until drill spots are ready.",
          std::nullopt}},
    };
}

// The case name becomes the test name suffix, which GoogleTest requires to be unique and free of
// spaces and punctuation other than underscores.
INSTANTIATE_TEST_SUITE_P(Rows, LeakWorkflowResolveTest, ::testing::ValuesIn(resolveCases()),
                         [](const auto& info) { return info.param.name; });

// Covers the two verdicts the table leaves out; holding, fixed and too early have rows there. The
// leak is new and trainable, so its plain sentence would be the one about a focused drill.
TEST(LeakWorkflowResolver, VerdictSentencesReplaceTheTrainSentence) {
    const std::vector<std::pair<LeakProgressVerdict, std::string>> cases{
        {LeakProgressVerdict::improving,
         "Your recent hands are moving toward the target. Another drill helps lock it in."},
        {LeakProgressVerdict::gettingWorse, "Your recent hands moved away from the target. Drill this spot again."},
    };
    for (const auto& [verdict, sentence] : cases) {
        const LeakWorkflowState state = LeakWorkflowResolver::resolveWithProgress(
            withLatestVerdict(deepDiveLeak("limp"), verdict), deepDiveSpec("limp"), trainable(), std::nullopt);
        EXPECT_EQ(state.detailText, sentence);
    }
}

TEST(LeakWorkflowProvider, ReadsAvailabilitiesFromTheSnapshot) {
    // The lookup knows a single id, and an empty result stands for a leak without a spec.
    LeakWorkflowProvider provider{[](std::string_view id) -> std::optional<LeakSpec> {
        return id == "limp" ? std::optional<LeakSpec>(deepDiveSpec("limp")) : std::nullopt;
    }};
    DashboardSnapshot snapshot;
    // Both maps are keyed by leak id, and this one must match the id given to deepDiveLeak for the
    // entry to be found.
    snapshot.drillAvailabilityByLeakID["limp"] = trainable();
    snapshot.practiceAvailabilityByLeakID["limp"] = trainable();

    EXPECT_EQ(provider.workflow(deepDiveLeak("limp"), &snapshot).primaryAction, LeakPrimaryAction::train);
    // A null snapshot is allowed and means no availability is known, so a new leak falls back to
    // review.
    EXPECT_EQ(provider.workflow(deepDiveLeak("limp"), nullptr).primaryAction, LeakPrimaryAction::review);
    // Practice spots and a spec together let a leak train during its retest. Without the snapshot,
    // in the next line, only waiting is left.
    EXPECT_EQ(provider.workflow(awaitingRetest(4), &snapshot).primaryAction, LeakPrimaryAction::train);
    EXPECT_EQ(provider.workflow(awaitingRetest(4), nullptr).primaryAction, LeakPrimaryAction::awaitRetest);

    // Practice availability is read only for a leak awaiting its retest.
    snapshot.drillAvailabilityByLeakID.clear();
    // The practice entry is still in the snapshot, so a provider that used it for a new leak would
    // answer train here.
    EXPECT_EQ(provider.workflow(deepDiveLeak("limp"), &snapshot).primaryAction, LeakPrimaryAction::review);
}

// A remaining count of 0 is a present value and must be written, while the empty sentence leaves
// no key at all, not even a null one. Whoever reads the JSON can thus tell "nothing left" from "no
// retest".
TEST(LeakWorkflowState, JSONCarriesStoredValuesAndOnlyPresentOptionals) {
    const Json json =
        LeakWorkflowState{LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false, std::nullopt, 0};
    // Comparing whole objects also catches extra keys, which checks on single fields would miss.
    EXPECT_EQ(json, Json::parse(R"({"displayStatus":"awaiting_retest","primaryAction":"await_retest",
                                   "primaryActionEnabled":false,"remainingRetestSample":0})"));
}

} // namespace
} // namespace oxa
