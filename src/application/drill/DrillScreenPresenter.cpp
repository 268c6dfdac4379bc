/*
 * Builds the finished drill screen model from a context without changing it. present() always
 * fills the top bar, then the phase decides the rest: an open question, an answered one with its
 * verdict, or the summary. The position in the top bar comes from the number of stored results,
 * not from the scenario in the phase, so the session must already hold the answer when the
 * feedback phase is presented. The other builders take just the scenario, result or session they
 * need and can be called on their own.
 */
#include "application/drill/DrillScreenPresenter.h"

#include "application/drill/DrillScreenCopy.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace oxa::DrillScreenPresenter {

namespace {

// Text is held as views, which suits a constexpr table of string literals; choices() copies it
// into owned strings.
struct DrillChoiceRow {
    ActionType action;
    std::string_view id;
    std::string_view subtitle;
    DrillChoiceTone tone;
};

// Looked up by action, so the row order has no effect on the screen: buttons follow the scenario's
// availableActions. An action without a row still gets a button through the fallback in choices().
constexpr DrillChoiceRow drillChoiceRows[] = {
    {ActionType::fold, "fold", "Give up the hand", DrillChoiceTone::fold},
    {ActionType::check, "check", "Pass without betting", DrillChoiceTone::check},
    {ActionType::call, "call", "Match the bet to continue", DrillChoiceTone::call},
    {ActionType::bet, "bet", "Open with a bet", DrillChoiceTone::bet},
    {ActionType::raise, "raise", "Take control with a raise", DrillChoiceTone::raise},
    {ActionType::allIn, "all_in", "Push the rest of your stack", DrillChoiceTone::allIn},
};

// Blanks and tabs go; line breaks stay.
std::string_view trimBlanksAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of nothing but blanks must leave here, since substr with npos as its start would
    // throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Unlike the trim above, this one also strips line breaks, so a hint made only of newlines counts
// as empty in sidebar(). The result points into the caller's text and must be copied before that
// text goes away.
std::string_view trimWhitespaceAndNewlines(std::string_view text) {
    constexpr std::string_view spaces = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// Replaces byte for byte and leaves non-ASCII bytes alone, so an offset found in the lowered copy
// is also valid in the original. headlineSegments() depends on that.
std::string lowercasedAscii(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lowered;
}

int64_t drillCorrectCount(const DrillSession& session) {
    return std::count_if(session.results.begin(), session.results.end(),
                         [](const DrillResult& result) { return result.isCorrect; });
}

} // namespace

// With 10 questions and 3 results, an open question gives 3, feedback gives 2 because the answer
// is already counted, and the summary gives 10. The clamps keep feedback without results at 0, an
// empty session at 0, and surplus results on the last question.
int64_t currentIndex(const DrillScreenPresenterContext& context) {
    const auto questions = static_cast<int64_t>(context.session.scenarios.size());
    const auto answers = static_cast<int64_t>(context.session.results.size());
    if (context.phase.isSummary()) return questions;
    if (context.phase.feedback()) return std::max<int64_t>(0, answers - 1);
    return std::min(answers, std::max<int64_t>(0, questions - 1));
}

DrillTopBarModel topBar(const DrillScreenPresenterContext& context) {
    const auto questions = static_cast<int64_t>(context.session.scenarios.size());
    const int64_t current = currentIndex(context);
    const bool summary = context.phase.isSummary();
    DrillTopBarModel model;
    model.backLabel = "Back to Dashboard";
    model.backHint = "Finish to save results";
    model.leakLabel = context.leakDisplayName;
    // An empty session still gets one pip. Its index 0 is not below the question count, so the
    // check further down keeps it from reading a scenario that does not exist.
    for (int64_t index = 0; index < std::max<int64_t>(1, questions); ++index) {
        using State = DrillProgressPipModel::State;
        State state = State::queued;
        // At the summary no pip is current. During feedback the pip at the current index is
        // already done, so it can show right or wrong at once; the ones after it stay queued.
        if (summary || index < current) state = State::done;
        else if (index == current) state = context.phase.feedback() ? State::done : State::current;
        std::optional<bool> isCorrect;
        if (state == State::done && index < questions) {
            const Uuid& scenario = context.session.scenarios[static_cast<size_t>(index)].id;
            // Results are matched by scenario id, not by position, and the first match counts. A
            // done pip without a matching result keeps isCorrect empty instead of being marked
            // wrong.
            const auto result = std::find_if(context.session.results.begin(), context.session.results.end(),
                                             [&](const DrillResult& r) { return r.scenarioId == scenario; });
            if (result != context.session.results.end()) isCorrect = result->isCorrect;
        }
        model.pips.push_back({index, state, isCorrect});
    }
    // The index is zero-based and the counter one-based: index 3 of 10 reads "4" and "/10". The
    // minimum makes an empty session read 0 rather than 1.
    model.counterText = fmt::format("{}", summary ? questions : std::min(questions, current + 1));
    model.counterMutedText = fmt::format("/{}", questions);
    return model;
}

// The marker stays at the end of the first segment and the full stop starts the third, so the
// joined segments give the description back unchanged. "You open with AK. Act now." becomes "You
// open with ", "AK" and ". Act now.". Without the marker, or without a full stop after it, the
// whole text is one neutral segment.
std::vector<UXHeadlineSegment> headlineSegments(std::string_view description) {
    constexpr std::string_view marker = " with ";
    // The search ignores ASCII case, while the pieces are cut from the original so that its
    // capitals survive.
    const std::string lowered = lowercasedAscii(description);
    const auto with = lowered.find(marker);
    if (with != std::string::npos) {
        const auto afterWith = with + marker.size();
        const auto stop = description.find('.', afterWith);
        if (stop != std::string_view::npos)
            return {{0, std::string(description.substr(0, afterWith)), UXAccentTone::neutral},
                    {1, std::string(description.substr(afterWith, stop - afterWith)), UXAccentTone::warning},
                    {2, std::string(description.substr(stop)), UXAccentTone::neutral}};
    }
    return {{0, std::string(description), UXAccentTone::neutral}};
}

DrillQuestionModel question(const DrillScenario& scenario) {
    std::string eyebrow(displayName(scenario.street));
    std::transform(eyebrow.begin(), eyebrow.end(), eyebrow.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return {std::move(eyebrow), headlineSegments(scenario.contextDescription),
            std::string(trimBlanksAndTabs(scenario.villainActionSummary))};
}

// Without a selected action the tones come from the table and say nothing about correctness. Once
// one is given, grading replaces them: with call and raise correct and fold chosen, call and raise
// turn positive, fold negative, and a check button neutral.
DrillChoicesModel choices(const DrillScenario& scenario, std::optional<ActionType> selected) {
    DrillChoicesModel model;
    model.selectedAction = selected;
    for (ActionType action : scenario.availableActions) {
        DrillChoiceModel choice;
        choice.action = action;
        choice.title = std::string(displayLabel(action));
        const auto row = std::find_if(std::begin(drillChoiceRows), std::end(drillChoiceRows),
                                      [&](const DrillChoiceRow& entry) { return entry.action == action; });
        if (row != std::end(drillChoiceRows)) {
            choice.id = std::string(row->id);
            choice.subtitle = std::string(row->subtitle);
            choice.tone = row->tone;
        } else {
            choice.id = std::string(rawValue(action));
            choice.subtitle = choice.title;
            choice.tone = DrillChoiceTone::neutral;
        }
        if (selected) {
            const bool correct = std::find(scenario.correctActions.begin(), scenario.correctActions.end(), action) !=
                                 scenario.correctActions.end();
            // Correctness is tested before the choice, so a chosen action that is correct turns
            // positive, and the correct ones are marked even when the user picked another.
            choice.tone = correct               ? DrillChoiceTone::positive
                          : action == *selected ? DrillChoiceTone::negative
                                                : DrillChoiceTone::neutral;
        }
        model.choices.push_back(std::move(choice));
    }
    return model;
}

// The limit is raised to at least 1 so the division is always defined, and the time left is held
// between 0 and the limit. 12 of 30 seconds gives "12s" and 0.4; 45 of 30 gives "30s" and 1.0.
DrillDecisionWindowModel decisionWindow(int64_t remainingSeconds, int64_t limitSeconds) {
    const int64_t limit = std::max<int64_t>(1, limitSeconds);
    const int64_t shown = std::min(std::max<int64_t>(0, remainingSeconds), limit);
    return {"Decision window", fmt::format("{}s", shown), static_cast<double>(shown) / static_cast<double>(limit)};
}

// A missing hint and one of whitespace alone both give an empty sidebar. Otherwise the full text
// is in the model even before it is revealed, and the view has to follow isRevealed.
DrillSidebarModel sidebar(const DrillScenario& scenario, bool isHintRevealed) {
    if (!scenario.hint) return {};
    const std::string_view text = trimWhitespaceAndNewlines(*scenario.hint);
    if (text.empty()) return {};
    return {DrillHintModel{"Show hint", "Hint", std::string(text), isHintRevealed}};
}

// The body text and the accuracy tone share two thresholds, both inclusive: 0.8 and up is strong,
// 0.5 and up is solid. They are tested on the unrounded accuracy, so 0.796 shows as 80% but
// belongs to the solid band.
DrillSummaryModel summary(const DrillSession& session) {
    const double accuracy = session.accuracy();
    const bool strong = accuracy >= 0.8;
    const bool solid = !strong && accuracy >= 0.5;
    DrillSummaryModel model;
    model.title = "Drill complete";
    model.doneButtonTitle = "Done";
    model.body = strong  ? "Strong session. Keep this pace."
                 : solid ? "Solid progress. Pause before clicking and the next round will tighten up."
                         : "These spots are tricky. Take another look at the leak and run it again.";
    const auto percent = static_cast<int64_t>(std::round(accuracy * 100.0));
    model.stats.push_back({"accuracy", fmt::format("{}%", percent), "Accuracy",
                           strong ? UXAccentTone::positive : solid ? UXAccentTone::neutral : UXAccentTone::warning});
    // The divisor is the number of scenarios, not of results, so unanswered questions lower the
    // fraction: 7 right in a session of 10 reads "7/10" even if only 8 were answered.
    model.stats.push_back({"correct", fmt::format("{}/{}", drillCorrectCount(session), session.scenarios.size()),
                           "Correct", UXAccentTone::neutral});
    model.detailRows.push_back(
        {"mistake", "Most common mistake", session.mostCommonMistake().value_or("Nothing repeated.")});
    model.detailRows.push_back({"next", "Next focus", session.nextFocus()});
    return model;
}

DrillFeedbackModel feedbackModel(const DrillScenario& scenario, const DrillResult& result, bool isLast) {
    DrillFeedbackModel model;
    model.tone = result.isCorrect ? DrillFeedbackModel::Tone::positive : DrillFeedbackModel::Tone::warning;
    model.title = result.isCorrect ? "Good decision." : "Not quite.";
    model.body = result.explanation;
    const bool one = scenario.correctActions.size() == 1;
    // Any mode other than acceptableResponses reads "Recommended: ", whatever the number of
    // correct actions; the count only picks between the singular and plural wording of the other
    // mode.
    model.answerActionText = scenario.answerMode != DrillAnswerMode::acceptableResponses ? "Recommended: "
                             : one                                                       ? "Good response: "
                                                                                         : "Good responses: ";
    for (size_t index = 0; index < scenario.correctActions.size(); ++index) {
        if (index > 0) model.answerActionText += " / ";
        model.answerActionText += DrillScreenCopy::capitalisedLabel(displayLabel(scenario.correctActions[index]));
    }
    model.nextButtonTitle = isLast ? "See results" : "Next question";
    model.isLast = isLast;
    return model;
}

DrillScreenModel present(const DrillScreenPresenterContext& context) {
    DrillScreenModel model;
    model.topBar = topBar(context);
    if (const auto* asked = context.phase.question()) {
        model.question = question(asked->scenario);
        // No selection is passed, so the choices of an open question carry no sign of the right
        // answer.
        model.choices = choices(asked->scenario, std::nullopt);
        model.decisionWindow = decisionWindow(context.remainingDecisionSeconds, context.decisionTimeLimitSeconds);
        model.sidebar = sidebar(asked->scenario, context.isHintRevealed);
    } else if (const auto* answered = context.phase.feedback()) {
        // The answer being shown is already among the results: at 10 results for 10 scenarios this
        // was the last question, at 9 it was not.
        const bool isLast = context.session.results.size() >= context.session.scenarios.size();
        model.question = question(answered->scenario);
        model.choices = choices(answered->scenario, answered->result.userAnswer);
        model.feedback = feedbackModel(answered->scenario, answered->result, isLast);
    } else {
        model.summary = summary(context.session);
    }
    return model;
}

} // namespace oxa::DrillScreenPresenter
