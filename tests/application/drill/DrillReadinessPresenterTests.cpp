/*
 * Checks the wording shown when a drill cannot start and the notices that carry it. A leak waiting
 * for its retest gets a message worked out from its sample counts, ahead of the reason in the
 * availability; the other leaks tested get that reason or a general sentence. A notice holds a
 * tone, a title and two texts.
 */
#include "application/drill/DrillReadinessPresenter.h"
#include "application/profile/PlayerFocusPlanTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

Leak readinessLeak(LeakFixState state, int64_t sampleSize = 40, std::optional<int64_t> retestStart = std::nullopt,
                   std::optional<int64_t> retestTarget = std::nullopt) {
    Leak leak = testing::focusLeak("preflop.bb_defend_vs_btn_overfold");
    leak.fixState = state;
    leak.sampleSize = sampleSize;
    leak.retestStartSampleSize = retestStart;
    leak.retestTargetAdditionalSample = retestTarget;
    return leak;
}

TEST(DrillReadinessPresenterTest, NotReadyMessages) {
    const DrillAvailability reviewOnly{0, 0, false, "This leak is review-only right now."};
    const DrillAvailability noReason{0, 0, false, std::nullopt};
    // Spots still needed are start plus target minus the current sample: 40 + 3 - 40 = 3, then 40
    // + 3 - 42 = 1. With 50 the result is -7, so nothing is missing and the sentence asks for the
    // next batch with no number.
    const struct Row {
        const char* name;
        Leak leak;
        DrillAvailability availability;
        const char* message;
    } rows[] = {
        {"retest needs 3 more", readinessLeak(LeakFixState::awaitingRetest, 40, 40, 3), noReason,
         "You already trained this spot. Import 3 more spots like this before drilling it again."},
        {"retest needs 1 more, still plural", readinessLeak(LeakFixState::awaitingRetest, 42, 40, 3), noReason,
         "You already trained this spot. Import 1 more spots like this before drilling it again."},
        {"retest needs nothing, the reason is not read", readinessLeak(LeakFixState::awaitingRetest, 50, 40, 3),
         reviewOnly, "You already trained this spot. Import your next batch of hands before drilling it again."},
        {"the availability's reason", readinessLeak(LeakFixState::awareness), reviewOnly,
         "This leak is review-only right now."},
        {"no reason", readinessLeak(LeakFixState::awareness), noReason,
         "Review the evidence for now. OXAPoker does not have a drill ready for this leak."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DrillReadinessPresenter::notReadyMessage(row.leak, row.availability), row.message) << row.name;
        // Here both texts of the notice are the same message, unlike the fixed notices, whose
        // second text differs from the first.
        EXPECT_EQ(DrillReadinessPresenter::notReadyNotice(row.leak, row.availability),
                  (DrillReadinessNotice{DrillReadinessNotice::Tone::info, "Drill not ready", row.message, row.message}))
            << row.name;
    }
}

TEST(DrillReadinessPresenterTest, FixedNoticesTitlesAndTones) {
    EXPECT_EQ(DrillReadinessPresenter::leakUnavailableNotice(),
              (DrillReadinessNotice{DrillReadinessNotice::Tone::info, "Drill unavailable",
                                    "That leak is no longer available in the latest analysis.",
                                    "That drill is no longer available in the latest analysis."}));
    EXPECT_EQ(DrillReadinessPresenter::preparationFailedNotice(),
              (DrillReadinessNotice{DrillReadinessNotice::Tone::error, "Drill not ready",
                                    "OXAPoker could not prepare that drill. Review the evidence for now.",
                                    "OXAPoker could not prepare that drill."}));
    EXPECT_EQ(DrillReadinessPresenter::startedTitle, "Drill started");
    // Raw names must match exactly; another case or a leading space gives no tone and no fallback.
    EXPECT_EQ(drillReadinessToneFromRaw("error"), DrillReadinessNotice::Tone::error);
    for (const char* text : {"Info", "ERROR", " info", ""}) EXPECT_EQ(drillReadinessToneFromRaw(text), std::nullopt);
}

} // namespace
} // namespace oxa
