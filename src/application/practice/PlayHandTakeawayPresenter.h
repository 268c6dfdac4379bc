#pragma once

#include "application/coach/contract/OxaSuggestedPrompt.h"
#include "application/practice/HUForwardPlayEngine.h"
#include "application/practice/PlaySessionConfiguration.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace oxa {

// The short prose takeaway of a finished practice hand and the one question it suggests.
namespace PlayHandTakeawayPresenter {

// A bet nobody called (`returnedBet`, 0 when none) is said to go back before the pot is named.
// The hero's hole cards decide whether a checked option was a missed raise.
std::string takeaway(HUHandWinner winner, const std::string& summary, bool reachedShowdown,
                     const std::vector<HURecordedAction>& history, std::span<const Card> heroCards,
                     const std::optional<std::string>& focusLeakID, double pot, double returnedBet);
std::string takeaway(const HUCompletedHand& hand, bool reachedShowdown, const std::vector<HURecordedAction>& history,
                     std::span<const Card> heroCards, const std::optional<std::string>& focusLeakID);
// The focused error's question, else "Was that fold right?" after a hero fold, else "Which
// decision mattered?" at showdown; none when the hero never acted or the bot folded.
std::optional<OxaSuggestedPrompt> takeawayPrompt(bool reachedShowdown, const std::vector<HURecordedAction>& history,
                                                 std::span<const Card> heroCards,
                                                 const std::optional<PlayLeakFocus>& focus);
// "Your last decision was to call $2.50 on the river."
std::string lastDecisionSentence(Street street, ActionType action, std::optional<double> amount);
// "preflop", "on the flop", … "during the hand".
std::string_view streetPhrase(Street street);

} // namespace PlayHandTakeawayPresenter

} // namespace oxa
