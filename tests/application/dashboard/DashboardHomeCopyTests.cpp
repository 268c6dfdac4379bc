/*
 * Pins the exact English wording and the counts that DashboardHomeCopy builds from plain values, a
 * play focus, a leak list slot or a leak workflow. The expected strings are spelled out as
 * literals, so a change of wording has to be made here as well. Later tests change one field of a
 * model between expectations, so the order of their statements matters.
 */
#include "application/dashboard/DashboardHomeCopy.h"
#include "application/dashboard/DashboardPlayFocusModel.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using ListSlot = UXPresentationState<DashboardLeakListModel>;

TEST(DashboardHomeCopy, AssembledTexts) {
    EXPECT_EQ(DashboardHomeCopy::priorityLeakAccessibilityLabel("Limping"), "Priority leak: Limping");
    EXPECT_EQ(DashboardHomeCopy::reviewEvidenceAccessibilityLabel("Limping"), "Review evidence for Limping");
    EXPECT_EQ(DashboardHomeCopy::basedOn("40 spots"), "based on 40 spots");
    EXPECT_EQ(DashboardHomeCopy::trainAccessibilityLabel("Limping"), "Train Limping");
    EXPECT_EQ(DashboardHomeCopy::leakRowAccessibilityLabel(3, "Limping"), "Leak #3: Limping");
    // No singular form and no grouping.
    EXPECT_EQ(DashboardHomeCopy::activeCountBadge(1), "1 active");
    EXPECT_EQ(DashboardHomeCopy::activeLeaksCount(1), "1 active leaks");
    EXPECT_EQ(DashboardHomeCopy::activeLeaksCount(1234), "1234 active leaks");
    // The escapes are the UTF-8 bytes of the curly apostrophe U+2019, and a plain ' would not
    // match. A hex escape takes in every hex digit that follows it; the "t" after \x99 is not one,
    // so the literal needs no split.
    EXPECT_EQ(DashboardHomeCopy::priorityErrorTitle, "Couldn\xE2\x80\x99t load your priority");
}

TEST(DashboardHomeCopy, StreakDayLabelCountsFromOne) {
    // The day index starts at zero and the spoken number at one, so 6 reads "Day 7". With the
    // label "Mo" no number is spoken.
    EXPECT_EQ(DashboardHomeCopy::streakDayAccessibilityLabel("", 6, false), "Day 7, not completed");
    EXPECT_EQ(DashboardHomeCopy::streakDayAccessibilityLabel("Mo", 0, true), "Mo, completed");
}

TEST(DashboardHomeCopy, PlayFocusTexts) {
    DashboardPlayFocusModel focus{"limp", "Limping", "Limping", PlayPersona::rock, true};
    EXPECT_EQ(DashboardHomeCopy::playFocusBadge(true), "Practices your top leak");
    EXPECT_EQ(DashboardHomeCopy::playFocusBadge(false), "Top leak you can practice");
    EXPECT_EQ(DashboardHomeCopy::playFocusExplanation(focus), std::nullopt);
    // The explanation depends on this flag, and its text names priorityDisplayName, not the leak
    // being practised, which is still "Limping".
    focus.isTopPriority = false;
    focus.priorityDisplayName = "Over-folding";
    EXPECT_EQ(DashboardHomeCopy::playFocusExplanation(focus),
              "Your top leak is Over-folding; no current opponent practices that spot.");
}

TEST(DashboardHomeCopy, OtherLeaksSummaryAndCount) {
    DashboardLeakListModel list;
    // No rows are added to the list, so the 1 expected below can only come from totalCount.
    list.totalCount = 1;
    const ListSlot populated = ListSlot::populated(list);
    // The summary joins title and message with a full stop and a space. The loading slot has no
    // message, so its title stands alone without a full stop.
    const ListSlot empty = ListSlot::empty({PresentationIcon::check, "No other active leaks", "Keep importing."});
    const ListSlot loading = ListSlot::loading({std::nullopt, "Loading active leaks", std::nullopt});

    EXPECT_EQ(DashboardHomeCopy::otherLeaksSummary(populated), "1 active leaks after the main focus.");
    EXPECT_EQ(DashboardHomeCopy::otherLeaksSummary(empty), "No other active leaks. Keep importing.");
    EXPECT_EQ(DashboardHomeCopy::otherLeaksSummary(loading), "Loading active leaks");
    EXPECT_EQ(DashboardHomeCopy::otherLeaksCount(populated), 1);
    EXPECT_EQ(DashboardHomeCopy::otherLeaksCount(empty), 0);
}

TEST(DashboardHomeCopy, WorkflowDetailHiddenForTrain) {
    // The detail text is present, so the nullopt for train comes from the action and not from a
    // missing text.
    LeakWorkflowState workflow{LeakDisplayStatus::new_, LeakPrimaryAction::train, true, "Drill it.", std::nullopt};
    EXPECT_EQ(DashboardHomeCopy::workflowDetail(workflow), std::nullopt);
    workflow.primaryAction = LeakPrimaryAction::awaitRetest;
    EXPECT_EQ(DashboardHomeCopy::workflowDetail(workflow), "Drill it.");
    workflow.primaryAction = LeakPrimaryAction::review;
    // The other way to nullopt: review does not take part in the train rule, but there is no text
    // left to show.
    workflow.detailText.reset();
    EXPECT_EQ(DashboardHomeCopy::workflowDetail(workflow), std::nullopt);
}

} // namespace
} // namespace oxa
