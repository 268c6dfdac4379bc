#pragma once

#include "application/presentation/UXAccentTone.h"
#include "application/presentation/UXHeadlineSegment.h"
#include "domain/hand/ActionType.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The ready-to-draw values of the drill screen: every text finished, so the views neither
// count, format nor grade.
namespace oxa {

struct DrillProgressPipModel {
    enum class State { done, current, queued };

    int64_t id = 0; // zero-based question position
    State state = State::queued;
    // Whether the question's answer was right, once it is answered: the bar marks each answer
    // right or wrong, not merely done.
    std::optional<bool> isCorrect = std::nullopt;

    // "Step 3 of 10: current".
    std::string accessibilityLabel(int64_t pipCount) const;

    friend bool operator==(const DrillProgressPipModel&, const DrillProgressPipModel&) = default;
};

std::string_view rawValue(DrillProgressPipModel::State state);
std::optional<DrillProgressPipModel::State> drillProgressPipStateFromRaw(std::string_view raw);

struct DrillTopBarModel {
    std::string backLabel;
    std::string backHint;
    std::string leakLabel;
    std::vector<DrillProgressPipModel> pips;
    std::string counterText;
    std::string counterMutedText;

    friend bool operator==(const DrillTopBarModel&, const DrillTopBarModel&) = default;
};

struct DrillQuestionModel {
    std::string eyebrow;
    std::vector<UXHeadlineSegment> headlineSegments;
    std::string body;

    friend bool operator==(const DrillQuestionModel&, const DrillQuestionModel&) = default;
};

enum class DrillChoiceTone { neutral, fold, check, call, bet, raise, allIn, positive, negative };

std::string_view rawValue(DrillChoiceTone tone);
std::optional<DrillChoiceTone> drillChoiceToneFromRaw(std::string_view raw);

struct DrillChoiceModel {
    std::string id; // "fold" … "all_in", or the action's raw value
    std::string title;
    std::string subtitle;
    std::optional<std::string> valueText;
    ActionType action = ActionType::unknown;
    DrillChoiceTone tone = DrillChoiceTone::neutral;

    friend bool operator==(const DrillChoiceModel&, const DrillChoiceModel&) = default;
};

struct DrillChoicesModel {
    std::vector<DrillChoiceModel> choices;
    std::optional<ActionType> selectedAction;

    friend bool operator==(const DrillChoicesModel&, const DrillChoicesModel&) = default;
};

struct DrillHintModel {
    std::string buttonTitle;
    std::string revealedTitle;
    std::string text;
    bool isRevealed = false;

    friend bool operator==(const DrillHintModel&, const DrillHintModel&) = default;
};

struct DrillSidebarModel {
    std::optional<DrillHintModel> hint;

    friend bool operator==(const DrillSidebarModel&, const DrillSidebarModel&) = default;
};

struct DrillDecisionWindowModel {
    std::string label;
    std::string secondsText;
    double progress = 1.0; // share of the question's time left, 0 … 1

    friend bool operator==(const DrillDecisionWindowModel&, const DrillDecisionWindowModel&) = default;
};

struct DrillSummaryStatModel {
    std::string id;
    std::string valueText;
    std::string label;
    UXAccentTone tone = UXAccentTone::neutral;

    friend bool operator==(const DrillSummaryStatModel&, const DrillSummaryStatModel&) = default;
};

struct DrillSummaryRowModel {
    std::string id;
    std::string label;
    std::string value;

    friend bool operator==(const DrillSummaryRowModel&, const DrillSummaryRowModel&) = default;
};

struct DrillSummaryModel {
    std::string title;
    std::string body;
    std::vector<DrillSummaryStatModel> stats;
    std::vector<DrillSummaryRowModel> detailRows;
    std::string doneButtonTitle;

    friend bool operator==(const DrillSummaryModel&, const DrillSummaryModel&) = default;
};

// The verdict on the answer just given.
struct DrillFeedbackModel {
    enum class Tone { positive, warning };

    Tone tone = Tone::positive;
    std::string title;            // "Good decision." or "Not quite."
    std::string body;             // the result's explanation
    std::string answerActionText; // "Recommended: Raise" or "Good responses: Call / Raise"
    std::string nextButtonTitle;  // "See results" on the last question, else "Next question"
    bool isLast = false;

    // The title, " You chose ", the chosen label capitalised, ". ", the answer-action text
    // and ".".
    std::string narration(std::string_view chosenLabel) const;

    friend bool operator==(const DrillFeedbackModel&, const DrillFeedbackModel&) = default;
};

std::string_view rawValue(DrillFeedbackModel::Tone tone);

// The whole screen. Which parts are present is fixed by the phase: an unanswered question has
// the top bar, question, choices, decision window and sidebar; an answered one the top bar,
// question, choices and feedback; the summary the top bar and summary only.
struct DrillScreenModel {
    DrillTopBarModel topBar;
    std::optional<DrillQuestionModel> question;
    std::optional<DrillChoicesModel> choices;
    std::optional<DrillDecisionWindowModel> decisionWindow;
    std::optional<DrillFeedbackModel> feedback;
    std::optional<DrillSidebarModel> sidebar;
    std::optional<DrillSummaryModel> summary;
};

void to_json(Json& json, const DrillProgressPipModel::State& state);
void to_json(Json& json, const DrillChoiceTone& tone);
void to_json(Json& json, const DrillFeedbackModel::Tone& tone);
void to_json(Json& json, const DrillProgressPipModel& model);
void to_json(Json& json, const DrillTopBarModel& model);
void to_json(Json& json, const DrillQuestionModel& model);
void to_json(Json& json, const DrillChoiceModel& model);
void to_json(Json& json, const DrillChoicesModel& model);
void to_json(Json& json, const DrillHintModel& model);
void to_json(Json& json, const DrillSidebarModel& model);
void to_json(Json& json, const DrillDecisionWindowModel& model);
void to_json(Json& json, const DrillSummaryStatModel& model);
void to_json(Json& json, const DrillSummaryRowModel& model);
void to_json(Json& json, const DrillSummaryModel& model);
void to_json(Json& json, const DrillFeedbackModel& model);
void to_json(Json& json, const DrillScreenModel& model);

} // namespace oxa
