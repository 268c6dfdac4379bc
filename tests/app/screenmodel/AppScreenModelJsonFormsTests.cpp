// The screen models the view models hand QML, built from tables of inputs and kept as golden
// text: how a model is built may change, what the screen reads may not.

#include "app/drill/DrillViewModel.h"
#include "app/leakdeepdive/LeakProgressChartLayout.h"
#include "app/practice/PlaySessionViewModel.h"
#include "app/practice/PlayTabViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "app/sessionreview/DashboardSessionReviewViewModel.h"
#include "application/practice/PracticeTestSupport.h"
#include "support/JsonFormFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace oxa {
namespace {

// One pip for each of the three states, and only the done one carries a value in its last field,
// so the text shows that field both present and absent. The question, answered and summary screens
// share this bar, which leaves their other parts to account for any difference between them.
DrillTopBarModel drillTopBar() {
    return DrillTopBarModel{"Back",
                            "Leaves the drill",
                            "Overfolding",
                            {{0, DrillProgressPipModel::State::done, true},
                             {1, DrillProgressPipModel::State::current, std::nullopt},
                             {2, DrillProgressPipModel::State::queued, std::nullopt}},
                            "2",
                            "of 3"};
}

// The question passes no selection and the answered screen passes raise; the rows themselves stay
// the same. They cover a detail that is there ("3 BB"), one that is absent, an empty description,
// and an action of type unknown with the neutral tone.
DrillChoicesModel drillChoices(std::optional<ActionType> selected) {
    return DrillChoicesModel{{{"fold", "Fold", "Give up the pot", std::nullopt, ActionType::fold, DrillChoiceTone::fold},
                              {"raise", "Raise", "To 3 BB", "3 BB", ActionType::raise, DrillChoiceTone::raise},
                              {"mystery", "Wait", "", std::nullopt, ActionType::unknown, DrillChoiceTone::neutral}},
                             selected};
}

// The sidebar is set even when there is no hint, so a null hint is written as a sidebar without
// one rather than as a missing sidebar. Feedback and summary are left as the model's defaults,
// since this screen stands before the answer.
DrillScreenModel drillQuestion(std::optional<DrillHintModel> hint) {
    DrillScreenModel model;
    model.topBar = drillTopBar();
    model.question = DrillQuestionModel{"Question 2", {{1, "Facing a steal", UXAccentTone::warning}}, "What now?"};
    model.choices = drillChoices(std::nullopt);
    model.decisionWindow = DrillDecisionWindowModel{"Decision window", "12s", 0.4};
    model.sidebar = DrillSidebarModel{std::move(hint)};
    return model;
}

// The button label and the final flag both follow isLast, so "See results" goes with true and
// "Next question" with false. The decision window and the sidebar are not set here, and the
// question has an empty list of tags where drillQuestion has one entry.
DrillScreenModel drillAnswered(bool isLast) {
    DrillScreenModel model;
    model.topBar = drillTopBar();
    model.question = DrillQuestionModel{"Question 2", {}, "What now?"};
    model.choices = drillChoices(ActionType::raise);
    model.feedback = DrillFeedbackModel{DrillFeedbackModel::Tone::warning, "Not quite.", "Raise more.",
                                        "Recommended: Raise", isLast ? "See results" : "Next question", isLast};
    return model;
}

// Only the top bar and the summary are filled; question, choices and feedback keep their defaults,
// which tests the form of a drill that has ended.
DrillScreenModel drillSummary() {
    DrillScreenModel model;
    model.topBar = drillTopBar();
    model.summary = DrillSummaryModel{"Drill complete",
                                      "Two of three right.",
                                      {{"accuracy", "67%", "Accuracy", UXAccentTone::positive}},
                                      {{"time", "Time", "2 min"}},
                                      "Done"};
    return model;
}

// The supporting line is the one part that varies, so the focused cases differ in whether the card
// has it. The persona and the leak are fixed, and the leak's label matches the display name.
PlayFocusCardModel playFocusCard(std::optional<std::string> supportingLine) {
    PlayFocusCardModel card;
    card.configuration = {PlayPersona::callingStation, PlayLeakFocus{"preflop.limping_preflop", "Limping"}};
    card.eyebrow = "TRAIN MY BIGGEST LEAK";
    card.displayName = "Limping";
    card.supportingLine = std::move(supportingLine);
    return card;
}

// A practice hand on fixed decks, its streets dealt when the test says: the hero deals kings
// against fives.
std::vector<json_forms::Case> playSessionCases() {
    // Wakes are kept here instead of being run by a timer, so a street is dealt only when the test
    // calls them. The pace captures this list by reference; it is declared before the controllers
    // and therefore outlives them.
    std::vector<std::function<void()>> waiting;
    const PlayStreetPace pace{[&](QObject*, std::function<void()> wake) { waiting.push_back(std::move(wake)); }};
    // A lambda rather than one shared engine: each controller gets its own, starting from the
    // first deck, so what the first session plays cannot shift the cards of the second.
    const auto engine = [] {
        return practicetest::engineDealing({practicetest::deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s"),
                                            practicetest::deckDealing("Ah 7d", "Qs Qc", "2c 8h 9d 4s 3c")});
    };
    PlaySessionController station(PlaySessionConfiguration{PlayPersona::callingStation, std::nullopt}, engine(),
                                  json_forms::uuid(7), pace);
    // Each case is written at once from the controller's present state. The same controller moves
    // on below, so a case taken later would show a later screen.
    std::vector<json_forms::Case> cases{json_forms::written("play session deciding", playSessionScreenJson(station))};
    // The raise queues the next street but does not deal it. The case that follows therefore
    // catches the screen between the action and the flop, before any wake has run.
    station.chooseAction(ActionType::raise, 2.0);
    cases.push_back(json_forms::written("play session dealing the flop", playSessionScreenJson(station)));
    // The exchange empties the list before the first wake runs. A wake that queues another then
    // pushes into the fresh list, not into the one being walked, whose iterators a push could
    // invalidate. Anything queued that way stays undealt, so the next case stops at the flop.
    for (auto& wake : std::exchange(waiting, {})) wake();
    cases.push_back(json_forms::written("play session on the flop", playSessionScreenJson(station)));

    // The second session has a leak focus where the first has none, so both forms of the
    // configuration are written.
    PlaySessionController rock(PlaySessionConfiguration{PlayPersona::rock, PlayLeakFocus{"preflop.limping", "Limping"}},
                               engine(), json_forms::uuid(8), pace);
    // Against this persona the same raise ends the hand, so the won screen is written without
    // running any wake.
    rock.chooseAction(ActionType::raise, 2.0);
    cases.push_back(json_forms::written("play session hand won", playSessionScreenJson(rock)));
    // The hand is already over when this check arrives, which brings the session to the failed
    // screen that the next case writes.
    rock.chooseAction(ActionType::check, std::nullopt);
    cases.push_back(json_forms::written("play session failed", playSessionScreenJson(rock)));
    return cases;
}

// A session of three hands, the second marked as evidence; past the coach's first rows a hand
// has no element, so fourteen hands show both forms.
std::vector<json_forms::Case> sessionReviewCases() {
    LeakSessionOccurrence occurrence;
    occurrence.id = json_forms::uuid(1);
    occurrence.title = "Tuesday evening";
    occurrence.handsPlayed = 14;
    occurrence.leakDetections = 1;
    occurrence.netResult = -12.5;
    occurrence.currencyCode = "USD";
    std::vector<ParsedHand> hands;
    for (int index = 0; index < 14; ++index) {
        ParsedHand hand;
        // Hand ids run from 10 to 23, clear of the occurrence's 1 and the hero action's 40, so an
        // id in the golden text points to one thing only.
        hand.id = json_forms::uuid(10 + index);
        hand.handNumber = std::to_string(7000 + index);
        hand.site = "PokerStars";
        // Seats alternate, button on even indexes and big blind on odd ones. Every third hand
        // loses: indexes 0, 3, 6, 9 and 12 give -2.0 and the other nine give 1.5, so the rows show
        // both signs in both seats.
        hand.heroPosition = index % 2 ? Position::bb : Position::btn;
        hand.heroResult = index % 3 ? 1.5 : -2.0;
        hands.push_back(hand);
        // The occurrence lists its ids in the same order as the hands vector, and their number
        // agrees with handsPlayed. Change the loop's bound and that count together.
        occurrence.handIds.push_back(hand.id);
    }
    LeakSessionEvidenceMarker marker;
    // The marker's id is the hand's id, a colon and the decision point, so the "3" here has to
    // agree with decisionPointIndex below.
    marker.id = hands[1].id.string() + ":3";
    marker.handId = hands[1].id;
    marker.decisionPointIndex = 3;
    marker.heroActionID = json_forms::uuid(40);
    occurrence.evidenceMarkers.push_back(marker);
    const SessionReviewActivity plain{AnalysisScope("Hero", GameFormat::cash), occurrence, std::nullopt, std::nullopt,
                                      "cbet_flop", "C-bet"};
    // The highlighted activity is a copy that differs in two fields only, so a difference between
    // the two row cases comes from the highlight. It points at the hand and decision point that
    // the evidence marker names.
    SessionReviewActivity highlighted = plain;
    highlighted.highlightedHandId = hands[1].id;
    highlighted.highlightedDecisionPointIndex = 3;
    // The page is given the activity but none of the hands; those go only to sessionReviewRows,
    // which is called directly for the last two cases.
    const DashboardSessionReviewViewModel page(highlighted, {}, {});
    return {
        json_forms::written("session review frame", jsonFromVariant(page.frame())),
        json_forms::written("session review highlighted hand", jsonFromVariant(page.highlighted())),
        json_forms::written("session review rows", Json(sessionReviewRows(plain, hands))),
        json_forms::written("session review rows with a highlight", Json(sessionReviewRows(highlighted, hands))),
    };
}

// A progress chart of four sessions with two dated events, two session callouts (one past the
// points, which has no place) and a figure of the headline, laid out with and without measured
// labels.
std::vector<json_forms::Case> progressChartCases() {
    // Each point starts with its place from 0 to 1 across the chart; its second number lies
    // between the third and fourth, as 0.42 does between 0.36 and 0.48. The final flag changes
    // halfway, so both kinds of point are laid out.
    LeakProgressChartModel chart;
    chart.points = {{0, 0.42, 0.36, 0.48, false}, {0.3, 0.39, 0.34, 0.44, false}, {0.7, 0.33, 0.3, 0.37, true},
                    {1, 0.3, 0.27, 0.33, true}};
    // The two events are only 0.02 apart, which is 12 units on a chart 600 wide, so their labels
    // compete for the same room.
    chart.markers = {{0.3, "Drill", LeakProgressTone::positive}, {0.32, "Retest", LeakProgressTone::neutral}};
    // A tick's first number is its position on the axis, not the value it names: 0.5 carries "25%"
    // and 1 carries "50%".
    chart.yTicks = {{0, "0%"}, {0.5, "25%"}, {1, "50%"}};
    // The middle ticks are 0.05 apart, at most 30 units of 600 and 10 of 200, less than the widths
    // of 44 and 46 in the measured case. That makes crowded tick labels part of what the golden
    // text holds.
    chart.xTicks = {{0, "Mar 1"}, {0.45, "Mar 9"}, {0.5, "Mar 10"}, {1, "Mar 20"}};
    // Here the first number is an index into the four points, so 1 is the point at 0.3, 3 is the
    // last one, and 9 has no point to stand on.
    chart.labels = {{1, "Drilled"}, {3, "Now"}, {9, "Past the points"}};
    chart.figures = {{0.1, 0.45, "45% first found", false}};
    chart.targetLow = 0.1;
    chart.targetHigh = 0.25;
    chart.targetLine = 0.2;
    // The first case gives empty lists of sizes. The measured one gives two, four and three, as
    // many as the chart has markers, x ticks and labels. The narrow case measures one marker of
    // the two and leaves the last arguments at their defaults.
    return {
        json_forms::written("progress chart", LeakProgressChartLayout::layoutJson(chart, 600, 300, {}, {})),
        json_forms::written("progress chart measured",
                            LeakProgressChartLayout::layoutJson(chart, 600, 300, {{0, 40}, {1, 48}}, {40, 44, 46, 42},
                                                                {44, 30, 96}, 62)),
        json_forms::written("progress chart narrow", LeakProgressChartLayout::layoutJson(chart, 200, 120, {{0, 90}},
                                                                                         {60, 60, 60, 60})),
    };
}

TEST(AppScreenModelJsonForms, WriteTheTextsTheyAlwaysWrote) {
    // The two hints differ in the last flag alone, so the texts of the first two cases differ only
    // by what revealing a hint changes.
    const DrillHintModel hidden{"Show hint", "Hint", "Think about the price.", false};
    const DrillHintModel revealed{"Show hint", "Hint", "Think about the price.", true};
    // Cases vary one or two inputs at a time: the hint, the step id, the flag that is true when
    // paused, and the message for a drill that was not saved. A case's name labels its text, so it
    // should keep describing its inputs.
    std::vector<json_forms::Case> cases{
        json_forms::written("drill question", drillScreenJson(drillQuestion(hidden), "ACT", "step-2", false,
                                                              std::nullopt)),
        json_forms::written("drill question with the hint shown",
                            drillScreenJson(drillQuestion(revealed), "ACT", "step-2", false, std::nullopt)),
        json_forms::written("drill question without a hint, paused",
                            drillScreenJson(drillQuestion(std::nullopt), "ACT", "step-2", true, std::nullopt)),
        json_forms::written("drill question without a step",
                            drillScreenJson(drillQuestion(hidden), "ACT", std::nullopt, false, std::nullopt)),
        json_forms::written("drill answered", drillScreenJson(drillAnswered(false), "ACT", "step-2", false,
                                                              std::nullopt)),
        json_forms::written("drill answered last, without a step",
                            drillScreenJson(drillAnswered(true), "ACT", std::nullopt, false, std::nullopt)),
        json_forms::written("drill summary", drillScreenJson(drillSummary(), "ACT", std::nullopt, false,
                                                             std::nullopt)),
        json_forms::written("drill summary not saved",
                            drillScreenJson(drillSummary(), "ACT", std::nullopt, true, "The drill was not saved.")),
        json_forms::written("drill status generating", drillStatusCardJson(true, std::nullopt)),
        json_forms::written("drill status failed", drillStatusCardJson(false, "No spots to drill.")),
        json_forms::written("play library", playLibraryJson(std::nullopt, std::nullopt)),
        json_forms::written("play library focused",
                            playLibraryJson(playFocusCard("Seen in 12% of hands"), "Why these opponents")),
        json_forms::written("play library focused without a note", playLibraryJson(playFocusCard(std::nullopt),
                                                                                    std::nullopt)),
    };
    // The loop keeps the returned vector alive until it ends, so its elements can be moved out
    // rather than copied.
    for (json_forms::Case& c : playSessionCases()) cases.push_back(std::move(c));
    for (json_forms::Case& c : sessionReviewCases()) cases.push_back(std::move(c));
    for (json_forms::Case& c : progressChartCases()) cases.push_back(std::move(c));
    // All groups are gathered before this single comparison under one name, so a new case belongs
    // in the list above this call.
    json_forms::expectForms("app-screen-models", cases);
}

} // namespace
} // namespace oxa
