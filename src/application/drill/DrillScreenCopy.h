#pragma once

#include "application/drill/DrillScreenModel.h"
#include "application/drill/DrillSession.h"

#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The drill screen's constant texts, the coach prompts it offers, and the sentences with which
// the drill narration tells the coach what is on screen.
namespace DrillScreenCopy {

inline constexpr std::string_view leakDrillLabel = "Leak drill";
inline constexpr std::string_view pausedTitle = "Drill paused";
inline constexpr std::string_view resumeTitle = "Resume";
inline constexpr std::string_view coachIntro =
    "OXA introduces each spot here. Ask about the situation before you decide.";

// One suggested question to the coach.
struct Prompt {
    std::string label;
    std::string text;

    friend bool operator==(const Prompt&, const Prompt&) = default;
};

void to_json(Json& json, const Prompt& prompt);

// One prompt, by what the screen shows: the summary, a verdict, or a question.
std::vector<Prompt> prompts(const DrillScreenModel& model);
// "This is a flop spot in your <leak> drill.", the context line and the villain line, the
// empty ones left out, joined by one blank.
std::string questionNarration(const DrillScenario& scenario, std::string_view leakDisplayName);
// "Drill complete: 7 of 10 correct."
std::string summaryNarration(const DrillSession& session);
// Every letter directly after another letter in lower case, every other letter in upper
// case: "FOLD" is "Fold", "ALL-IN" is "All-In", "POST SB" is "Post Sb".
std::string capitalisedLabel(std::string_view label);

} // namespace DrillScreenCopy

} // namespace oxa
