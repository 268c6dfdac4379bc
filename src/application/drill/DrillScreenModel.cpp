/*
 * Turns the drill screen's models into JSON and supplies the raw texts of their enums and two
 * spoken sentences. Most models are written field by field by the encoder macros; the top bar has
 * its own encoder because each pip's spoken label needs the size of the whole bar. The choice tone
 * and the pip state each have one table that serves both directions, so writing and parsing cannot
 * drift apart.
 */
#include "application/drill/DrillScreenModel.h"

#include "application/drill/DrillScreenCopy.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace oxa {

namespace {

// A new tone needs a row here and a larger length. More rows than the length do not compile, while
// a length that is too large leaves an entry with empty text at the end.
constexpr std::array<std::pair<DrillChoiceTone, std::string_view>, 9> drillChoiceToneTexts{{
    {DrillChoiceTone::neutral, "neutral"},
    {DrillChoiceTone::fold, "fold"},
    {DrillChoiceTone::check, "check"},
    {DrillChoiceTone::call, "call"},
    {DrillChoiceTone::bet, "bet"},
    {DrillChoiceTone::raise, "raise"},
    {DrillChoiceTone::allIn, "allIn"},
    {DrillChoiceTone::positive, "positive"},
    {DrillChoiceTone::negative, "negative"},
}};

constexpr std::array<std::pair<DrillProgressPipModel::State, std::string_view>, 3> drillPipStateTexts{{
    {DrillProgressPipModel::State::done, "done"},
    {DrillProgressPipModel::State::current, "current"},
    {DrillProgressPipModel::State::queued, "queued"},
}};

} // namespace

std::string_view rawValue(DrillProgressPipModel::State state) {
    for (const auto& [value, text] : drillPipStateTexts)
        if (value == state) return text;
    // Reached only by a state that has no row in the table; such a value reads as not yet started.
    return "queued";
}

std::optional<DrillProgressPipModel::State> drillProgressPipStateFromRaw(std::string_view raw) {
    for (const auto& [value, text] : drillPipStateTexts)
        if (text == raw) return value;
    return std::nullopt;
}

std::string_view rawValue(DrillChoiceTone tone) {
    for (const auto& [value, text] : drillChoiceToneTexts)
        if (value == tone) return text;
    return "neutral";
}

// The comparison is exact and case matters: "allIn" is found, "allin" gives none.
std::optional<DrillChoiceTone> drillChoiceToneFromRaw(std::string_view raw) {
    for (const auto& [value, text] : drillChoiceToneTexts)
        if (text == raw) return value;
    return std::nullopt;
}

std::string_view rawValue(DrillFeedbackModel::Tone tone) {
    return tone == DrillFeedbackModel::Tone::positive ? "positive" : "warning";
}

// The id counts from zero and is spoken from one, so a done pip with id 2 in a bar of 10 reads
// "Step 3 of 10: completed". A pip does not know its bar, so the caller passes the count; whether
// the answer was correct is not spoken.
std::string DrillProgressPipModel::accessibilityLabel(int64_t pipCount) const {
    std::string_view word = "not started";
    if (state == State::done) word = "completed";
    if (state == State::current) word = "current";
    return fmt::format("Step {} of {}: {}", id + 1, pipCount, word);
}

// Only a blank follows the title, so the title's own punctuation has to end its sentence, whereas
// a full stop is added after the label and after the answer text. A label of "FOLD" is spoken as
// "You chose Fold."
std::string DrillFeedbackModel::narration(std::string_view chosenLabel) const {
    return title + " You chose " + DrillScreenCopy::capitalisedLabel(chosenLabel) + ". " + answerActionText + ".";
}

OXA_RAW_VALUE_ENCODER(DrillProgressPipModel::State)
OXA_RAW_VALUE_ENCODER(DrillChoiceTone)
OXA_RAW_VALUE_ENCODER(DrillFeedbackModel::Tone)

OXA_JSON_ENCODER(DrillQuestionModel, eyebrow, headlineSegments, body)
OXA_JSON_ENCODER(DrillChoicesModel, choices, selectedAction)
OXA_JSON_ENCODER(DrillHintModel, buttonTitle, revealedTitle, text, isRevealed)
OXA_JSON_ENCODER(DrillSidebarModel, hint)
OXA_JSON_ENCODER(DrillDecisionWindowModel, label, secondsText, progress)
OXA_JSON_ENCODER(DrillSummaryStatModel, id, valueText, label, tone)
OXA_JSON_ENCODER(DrillSummaryRowModel, id, label, value)
OXA_JSON_ENCODER(DrillSummaryModel, title, body, stats, detailRows, doneButtonTitle)
OXA_JSON_ENCODER(DrillFeedbackModel, tone, title, body, answerActionText, nextButtonTitle, isLast)
OXA_JSON_ENCODER(DrillScreenModel, topBar, question, choices, decisionWindow, feedback, sidebar, summary)

OXA_JSON_ENCODER(DrillProgressPipModel, id, state, isCorrect)
OXA_JSON_ENCODER(DrillChoiceModel, id, title, subtitle, action, tone, valueText)

// Each pip is spoken with the count of its own bar, a key no pip holds alone.
void to_json(Json& json, const DrillTopBarModel& model) {
    // Starting from an explicit array makes a bar without pips come out as an empty list and not
    // as null.
    Json pips = Json::array();
    for (const DrillProgressPipModel& pip : model.pips) {
        // Starts from the pip's own encoding, so a field added to that encoder also appears here.
        Json entry = pip;
        // Spoken with the count of its own bar.
        entry["accessibilityLabel"] = pip.accessibilityLabel(static_cast<int64_t>(model.pips.size()));
        pips.push_back(std::move(entry));
    }
    // These keys are listed by hand, so a new top bar field reaches the JSON only once it is added
    // here.
    json = Json{{"backLabel", model.backLabel},   {"backHint", model.backHint},
                {"leakLabel", model.leakLabel},   {"pips", std::move(pips)},
                {"counterText", model.counterText}, {"counterMutedText", model.counterMutedText}};
}

} // namespace oxa
