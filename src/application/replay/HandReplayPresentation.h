#pragma once

#include "domain/hand/ParsedHand.h"
#include "support/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The replay screen's texts and its two coach prompts.
namespace HandReplayPresentation {

struct Prompt {
    std::string label;
    std::string text;
    friend bool operator==(const Prompt&, const Prompt&) = default;
};

inline constexpr std::string_view reviewTitle = "Hand review";
inline constexpr std::string_view backToReviewTitle = "Back to Review";
inline constexpr std::string_view backToReviewHelp = "Return to the previous review screen";
inline constexpr std::string_view coachEmptyText = "Ask about any step of this hand.";

// "Hand #" + the hand number.
std::string title(const ParsedHand& hand);
// "Hero: name (BTN)".
std::string heroText(const ParsedHand& hand);
std::string stepText(int64_t number);
std::string stepProgressText(int64_t number, int64_t total);
// "What happened so far?" and "What matters here?", in that order.
const std::vector<Prompt>& prompts();

void to_json(Json& json, const Prompt& prompt);

} // namespace HandReplayPresentation

enum class HandResultTone { positive, negative, neutral };

std::string_view rawValue(HandResultTone tone);
void to_json(Json& json, const HandResultTone& tone);

// How a hand's result is written and coloured in the replay header and the hand lists.
namespace HandResultPresentation {
// Above 0 positive, below 0 negative, else (0 and not-a-number) neutral.
HandResultTone tone(double result);
HandResultTone tone(const ParsedHand& hand);
// Signed chips for a tournament hand ("-3 chips"), signed money in the hand's currency for cash
// ("+$12.50"); no sign at 0.
std::string resultText(const ParsedHand& hand);
} // namespace HandResultPresentation

} // namespace oxa
