/*
 * Builds dashboard and other presentation models with fixed contents and passes them to
 * json_forms::expectForms as the labelled cases of the "screen-models" group. The dashboard
 * samples form a chain: fullHome fills every slot, homeWithOptionalsAbsent starts from it and
 * strips optional parts, and homeInOtherStates starts from that and swaps some slots to other
 * presentation states. An edit to fullHome can therefore reach all three dashboard cases. Ids come
 * from json_forms::uuid with small fixed numbers and dates are constants, so nothing depends on
 * the clock or on random values.
 */
#include "application/dashboard/DashboardHomeModel.h"
#include "application/dashboard/GameFormatScopeOption.h"
#include "application/importsetup/AddPokerAccountPresentation.h"
#include "application/importsetup/PendingHeroSwitchConfirmation.h"
#include "application/leakanalysis/LeakMetricPresenter.h"
#include "application/presentation/UXFeedback.h"
#include "application/presentation/UXHeadlineSegment.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// This one leak sits inside both the hero and the row models. Its 40, its upper bound 30 and its
// 100 agree with the texts "40%", "30%" and "100 spots" there. Those texts are typed by hand and
// not computed from the leak, so a change here has to be repeated in them.
Leak smallLeak() {
    LeakEvidenceSpot spot;
    spot.handId = json_forms::uuid(1);
    spot.heroActionId = json_forms::uuid(2);
    // The arguments are matched by position alone. Neighbouring numbers such as 1.0 and 40 would
    // still compile if swapped, and the run of std::nullopt gives no hint which optional is which,
    // so compare with the constructor before inserting or moving one.
    return Leak(json_forms::uuid(3), std::nullopt, "Hero", GameFormat::cash, "preflop.limping", LeakLifecycle::new_,
                LeakFixState::awareness, Date{0}, Date{0}, 0.5, LeakSeverity::medium, 1.0, 40, LeakTargetBounds{0, 30},
                100, LeakSampleKind::opportunities, 10, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

// The 40 appears twice, in the sentence and as the last number. Nothing here derives one from the
// other, so keep them equal by hand.
LeakWorkflowState fullWorkflow() {
    return LeakWorkflowState{LeakDisplayStatus::awaitingRetest, LeakPrimaryAction::awaitRetest, false,
                             "Play 40 more hands.", 40};
}

// The long sentence near the end joins three shorter texts of the same value: "Down 4 points",
// "since Mar 4" and "judged on 12 new hands". The 12 also stands alone as a number. All are
// literals, so rewording one part means rewording the sentence as well. Date{86400.5} carries a
// fraction, while the last field is a default Date.
LeakProgressSummary fullProgressSummary() {
    return LeakProgressSummary{LeakProgressVerdict::improving,
                               "Improving",
                               LeakProgressTone::positive,
                               "Down 4 points",
                               Date{86400.5},
                               "since Mar 4",
                               12,
                               "+12 new hands",
                               0.4,
                               30,
                               "hands",
                               true,
                               LeakProgressTrack{1, 0.6},
                               "40%",
                               true,
                               "judged on 12 new hands",
                               false,
                               "Down 4 points since Mar 4, judged on 12 new hands",
                               Date{}};
}

// The id is uuid(3), the same one smallLeak uses, so the model and its embedded leak refer to one
// leak. Shares appear both as text and as a fraction: "40%" with 0.4 and "30%" with 0.3. Every
// optional that homeWithOptionalsAbsent later clears is filled here.
DashboardLeakHeroModel fullHero() {
    return DashboardLeakHeroModel{json_forms::uuid(3),
                                  smallLeak(),
                                  "Top priority",
                                  "Limping",
                                  "Preflop",
                                  "100 spots",
                                  "You limp too often.",
                                  "40%",
                                  "of 100 spots",
                                  "30%",
                                  0.4,
                                  0.3,
                                  "You",
                                  "Target",
                                  "Evidence",
                                  "From your last session",
                                  fullWorkflow(),
                                  "Raise or fold instead.",
                                  fullProgressSummary()};
}

// Shares its id, leak, workflow and progress summary with fullHero, so the same nested values are
// covered inside two different parents. The help content has a topic id here, and
// homeWithOptionalsAbsent removes that content as a whole.
DashboardLeakRowModel fullRow() {
    return DashboardLeakRowModel{json_forms::uuid(3),
                                 smallLeak(),
                                 2,
                                 "Limping",
                                 "Preflop",
                                 "100 spots",
                                 HelpTooltipContent{"What limping is.", HelpTopicID("leak.preflop.limping")},
                                 "40%",
                                 0.4,
                                 fullWorkflow(),
                                 fullProgressSummary()};
}

// Stands in for filled state content in three places: the forming, loading and error slots of
// homeInOtherStates, and a case of its own in the test.
UXPresentationStateContent fullContent() { return UXPresentationStateContent{PresentationIcon::hourglass, "Forming", "Soon."}; }

DashboardHomeModel fullHome() {
    // Members are filled by position, so the slots must stay in the declared order of
    // DashboardHomeModel. The streak lists run in parallel, with two day states for the two labels
    // "Mon" and "Tue". The five help entries alternate between having a topic id and having none,
    // which covers both forms in a single value. The lesson text contains a middle dot, which is
    // outside ASCII, so saving the source in another encoding would change the sample.
    DashboardHomeModel home{
        DashboardHeaderSlotModel{"Dashboard", GameFormatScopePickerModel{{GameFormat::cash, GameFormat::tournament},
                                                                        GameFormat::tournament}},
        UXPresentationState<DashboardPriorityEvidenceModel>::populated(DashboardPriorityEvidenceModel{fullHero()}),
        UXPresentationState<DashboardAcademyCardModel>::populated(
            DashboardAcademyCardModel{"lesson-4", "Ranges", "Lesson 4 · about 6 min", "Chapter: Preflop", "Start Lesson"}),
        UXPresentationState<DashboardPlayCardModel>::populated(DashboardPlayCardModel{
            "Practice a hand",
            "Choose an opponent.",
            {DashboardPlayPersonaModel{PlayPersona::rock, "The Rock", "Tight."}},
            DashboardPlayFocusModel{"preflop.limping", "Limping", "Limping", PlayPersona::maniac, true}}),
        UXPresentationState<DashboardProgressModel>::populated(DashboardProgressModel{
            "Progress",
            "Improving",
            "Two leaks improve.",
            DashboardProgressTone::positive,
            {DashboardProgressStatModel{"improving", "Improving", "2", DashboardProgressTone::positive}},
            HelpTooltipContent{"How progress works.", HelpTopicID("dashboard-progress")}}),
        UXPresentationState<DashboardStyleModel>::populated(DashboardStyleModel{"Style", "Steady."}),
        UXPresentationState<DashboardStreakModel>::populated(DashboardStreakModel{
            "Learning streak",
            2,
            {DashboardStreakDayState::complete, DashboardStreakDayState::pending},
            {"Mon", "Tue"},
            "Keep going.",
            "Two days."}),
        UXPresentationState<DashboardLeakListModel>::populated(DashboardLeakListModel{{fullRow()}, 3}),
        UXPresentationState<DashboardFooterModel>::populated(DashboardFooterModel{"Last import today"}),
        DashboardHomeHelpContent{HelpTooltipContent{"a", HelpTopicID("t1")}, HelpTooltipContent{"b", std::nullopt},
                                 HelpTooltipContent{"c", HelpTopicID("t3")}, HelpTooltipContent{"d", std::nullopt},
                                 HelpTooltipContent{"e", HelpTopicID("t5")}}};
    return home;
}

// Starts from the full model and replaces slot by slot. The header and the style slot are left
// alone and keep their full contents, and all other slots are overwritten.
DashboardHomeModel homeWithOptionalsAbsent() {
    DashboardHomeModel home = fullHome();
    DashboardLeakHeroModel hero = fullHero();
    hero.frequencyBasisText.reset();
    hero.evidenceTitle.reset();
    hero.evidenceContext.reset();
    hero.bridgeLine.reset();
    hero.progress.reset();
    // The workflow is swapped for a default-built one and not removed, unlike the five members
    // reset above it.
    hero.workflow = LeakWorkflowState{};
    // The inner braces build a DashboardPriorityEvidenceModel around hero. The edits to hero have
    // to come before this line, because later ones would not reach home.
    home.priorityEvidence = UXPresentationState<DashboardPriorityEvidenceModel>::populated({hero});
    // A populated state around a default-built model is not the same as the empty state: the slot
    // still says it has content. homeInOtherStates covers the real empty state for this slot.
    home.academy = UXPresentationState<DashboardAcademyCardModel>::populated(DashboardAcademyCardModel{});
    home.play = UXPresentationState<DashboardPlayCardModel>::populated(DashboardPlayCardModel{});
    home.progress = UXPresentationState<DashboardProgressModel>::populated(DashboardProgressModel{});
    home.streak = UXPresentationState<DashboardStreakModel>::populated(DashboardStreakModel{});
    DashboardLeakRowModel row = fullRow();
    row.helpContent.reset();
    row.progress.reset();
    row.progress = LeakProgressSummary{};
    // The row keeps a progress summary, but a default one whose two optional members are cleared.
    // Together with the hero, whose summary is missing altogether, this covers absence at both
    // levels: no summary, and a summary with gaps.
    row.progress->track.now.reset();
    row.progress->gapClosedShare.reset();
    home.otherActiveLeaks = UXPresentationState<DashboardLeakListModel>::populated(DashboardLeakListModel{{row}, 1});
    home.footer = UXPresentationState<DashboardFooterModel>::populated(DashboardFooterModel{});
    home.help = DashboardHomeHelpContent{};
    return home;
}

// Replaces four slots so that forming, empty, loading and error each appear once. The slots not
// named here stay populated with the stripped models from homeWithOptionalsAbsent. The empty state
// gets default-built content, while the other three get fullContent.
DashboardHomeModel homeInOtherStates() {
    DashboardHomeModel home = homeWithOptionalsAbsent();
    home.priorityEvidence = UXPresentationState<DashboardPriorityEvidenceModel>::forming(fullContent());
    home.academy = UXPresentationState<DashboardAcademyCardModel>::empty(UXPresentationStateContent{});
    home.play = UXPresentationState<DashboardPlayCardModel>::loading(fullContent());
    home.style = UXPresentationState<DashboardStyleModel>::error(fullContent());
    return home;
}

// The label is the only thing that tells cases of the same type apart, so each one has to stay
// distinct within the group. In the LeakMetricPresentation case the numbers agree with the text:
// 40.5 against a ceiling of 30 is "10.5 points above". The toast cases pair a present message with
// an absent one, and a fractional 2.5 with a whole 3.
TEST(ScreenModelJsonForms, WriteTheTextsTheyAlwaysWrote) {
    json_forms::expectForms(
        "screen-models",
        {
            json_forms::written("DashboardHomeModel", fullHome()),
            json_forms::written("DashboardHomeModel with optionals absent", homeWithOptionalsAbsent()),
            json_forms::written("DashboardHomeModel in other states", homeInOtherStates()),
            json_forms::written("GameFormatScopeOption", GameFormatScopeOption{GameFormat::tournament, "Tournaments",
                                                                   PresentationIcon::award, true, true}),
            json_forms::written("UXHeadlineSegment", UXHeadlineSegment{3, "Limping", UXAccentTone::warning}),
            json_forms::written("UXPresentationStateContent", fullContent()),
            json_forms::written("UXPresentationStateContent empty", UXPresentationStateContent{}),
            json_forms::written("PendingHeroSwitchConfirmation",
                    PendingHeroSwitchConfirmation{"HeroGG", {"HeroGG", "Other"}, "Hero", "Switch to HeroGG?"}),
            json_forms::written("AddPokerAccountPresentation",
                    AddPokerAccountPresentation{"Add account", "Name", "Why", "Taken", "hero"}),
            json_forms::written("AddPokerAccountPresentation empty", AddPokerAccountPresentation{}),
            json_forms::written("LeakMetricPresentation",
                    LeakMetricPresentation{"You", 40.5, "40.5%", "Target ceiling", "30%", LeakTargetKind::ceiling, 0,
                                           30, "10.5 points above", LeakMetricComparisonTone::warning}),
            json_forms::written("UXToastModel", UXToastModel{json_forms::uuid(4), UXFeedbackTone::warning, "Saved", "All good", 2.5}),
            json_forms::written("UXToastModel with the message absent",
                    UXToastModel{json_forms::uuid(5), UXFeedbackTone::info, "", std::nullopt, 3}),
            json_forms::written("UXInlineFeedbackModel",
                    UXInlineFeedbackModel{UXFeedbackTone::error, "Import failed", "The folder is gone.",
                                          {"a.txt", "b.txt"}, true}),
            json_forms::written("UXInlineFeedbackModel empty", UXInlineFeedbackModel{}),
        });
}

} // namespace
} // namespace oxa
