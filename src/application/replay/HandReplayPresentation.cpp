/*
 * Turns a stored hand and step numbers into the replay screen's texts, and the sign of the hero's
 * result into a tone and a signed amount. Each function works only on its arguments and keeps no
 * state, except the prompt list, which is built once. The tone reaches JSON through its raw text,
 * prompts as their two fields.
 */
#include "application/replay/HandReplayPresentation.h"

#include "domain/money/PokerAmountFormatter.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <fmt/format.h>

namespace oxa {

namespace HandReplayPresentation {

std::string title(const ParsedHand& hand) { return "Hand #" + hand.handNumber; }

std::string heroText(const ParsedHand& hand) {
    // The position's raw text is a string_view, which operator+ does not join to a std::string,
    // hence the explicit conversion.
    return "Hero: " + hand.heroUsername + " (" + std::string(rawValue(hand.heroPosition)) + ")";
}

std::string stepText(int64_t number) { return fmt::format("Step {}", number); }

std::string stepProgressText(int64_t number, int64_t total) { return fmt::format("Step {} / {}", number, total); }

const std::vector<Prompt>& prompts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<Prompt> list{
        {"What happened so far?", "Walk me through what has happened in this hand up to the step on screen"},
        {"What matters here?", "What matters most at this step of the hand?"},
    };
    return list;
}

OXA_JSON_ENCODER(Prompt, label, text)

} // namespace HandReplayPresentation

namespace {
constexpr raw::Table<HandResultTone, 3> handResultToneTable{{
    {HandResultTone::positive, "positive"},
    {HandResultTone::negative, "negative"},
    {HandResultTone::neutral, "neutral"},
}};
} // namespace

std::string_view rawValue(HandResultTone tone) { return raw::valueOf(handResultToneTable, tone); }
OXA_RAW_VALUE_ENCODER(HandResultTone)

namespace HandResultPresentation {

HandResultTone tone(double result) {
    if (result > 0) return HandResultTone::positive;
    if (result < 0) return HandResultTone::negative;
    return HandResultTone::neutral;
}

HandResultTone tone(const ParsedHand& hand) { return tone(hand.heroResult); }

std::string resultText(const ParsedHand& hand) {
    const PokerAmountFormatter formatter;
    // Tournament results count chips, so the currency code is left out on this path.
    if (hand.gameFormat == GameFormat::tournament) return formatter.formatSignedChips(hand.heroResult);
    return formatter.formatSignedMoney(hand.heroResult, hand.currencyCode);
}

} // namespace HandResultPresentation

} // namespace oxa
