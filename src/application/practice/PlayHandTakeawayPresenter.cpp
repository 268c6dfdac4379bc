/*
 * Turns a finished hand's result and recorded actions into a short closing text, and picks at most
 * one follow-up question. The text grows in a fixed order: a repeated focus error, a returned bet,
 * the result, then the hero's last decision. Text and question both consult PlayLeakFocusPolicy
 * first and find the hero's latest action through the same helper.
 */
#include "application/practice/PlayHandTakeawayPresenter.h"

#include "application/practice/PlayLeakFocusPolicy.h"

#include <algorithm>
#include <cctype>

namespace oxa::PlayHandTakeawayPresenter {

namespace {

// Searches from the back, so the first match is the hero's latest action. The pointer refers into
// the caller's vector and holds only while that vector is unchanged; null means seat 1 has no
// entry.
const HURecordedAction* lastHeroEntry(const std::vector<HURecordedAction>& history) {
    const auto found = std::find_if(history.rbegin(), history.rend(),
                                    [](const HURecordedAction& entry) { return entry.seat == 1; });
    return found == history.rend() ? nullptr : &*found;
}

std::string verb(ActionType action, std::optional<double> amount) {
    // Without an amount the bare word is returned: a call of 2.5 reads "call $2.50", one with no
    // amount just "call".
    const auto withAmount = [&](const char* word) {
        return amount ? std::string(word) + " " + practiceMoney(*amount) : std::string(word);
    };
    switch (action) {
    case ActionType::fold: return "fold";
    case ActionType::check: return "check";
    case ActionType::call: return withAmount("call");
    case ActionType::bet: return withAmount("bet");
    case ActionType::raise: return withAmount("raise to");
    case ActionType::allIn: return "go all-in";
    default: {
        std::string label(displayLabel(action));
        // std::tolower is undefined for negative values other than EOF, so each char goes through
        // unsigned char first.
        for (char& character : label) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        return label;
    }
    }
}

} // namespace

std::string_view streetPhrase(Street street) {
    switch (street) {
    case Street::preflop: return "preflop";
    case Street::flop: return "on the flop";
    case Street::turn: return "on the turn";
    case Street::river: return "on the river";
    case Street::showdown: return "at showdown";
    // Breaks out instead of returning, to share the fallback below with any value outside the
    // enumerators.
    case Street::unknown: break;
    }
    return "during the hand";
}

std::string lastDecisionSentence(Street street, ActionType action, std::optional<double> amount) {
    return "Your last decision was to " + verb(action, amount) + " " + std::string(streetPhrase(street)) + ".";
}

std::string takeaway(HUHandWinner winner, const std::string& summary, bool reachedShowdown,
                     const std::vector<HURecordedAction>& history, std::span<const Card> heroCards,
                     const std::optional<std::string>& focusLeakID, double pot, double returnedBet) {
    const std::string money = practiceMoney(pot);
    std::string text;
    // The dereference relies on repeatedFocusedError being true only when detectBehavior finds a
    // behavior in the same history.
    if (PlayLeakFocusPolicy::repeatedFocusedError(history, heroCards, focusLeakID))
        text = std::string(PlayLeakFocusPolicy::explanation(*PlayLeakFocusPolicy::detectBehavior(history))) + " ";
    // Optional leading sentences bring their own trailing space, so the result sentence follows
    // correctly whether none, one or both are present.
    if (returnedBet > 0) text += returnedBetSentence(winner, returnedBet) + " ";
    if (reachedShowdown) {
        switch (winner) {
        case HUHandWinner::hero: text += "You won the " + money + " pot at showdown."; break;
        case HUHandWinner::bot: text += "The opponent won the " + money + " pot at showdown."; break;
        case HUHandWinner::tie: text += "You split the " + money + " pot at showdown."; break;
        }
        text += " " + summary;
    } else if (winner == HUHandWinner::hero) {
        text += "You won the " + money + " pot when the opponent folded.";
    } else {
        // Without a showdown the summary is left out, and any winner other than the hero is worded
        // as the hero's fold.
        text += "The opponent won the " + money + " pot when you folded.";
    }
    if (const HURecordedAction* last = lastHeroEntry(history))
        text += " " + lastDecisionSentence(last->street, last->action, last->amount);
    return text;
}

std::string takeaway(const HUCompletedHand& hand, bool reachedShowdown, const std::vector<HURecordedAction>& history,
                     std::span<const Card> heroCards, const std::optional<std::string>& focusLeakID) {
    // The pot and the returned bet are both doubles side by side, so swapping them would still
    // compile and misstate the amounts.
    return takeaway(hand.winner, hand.summary, reachedShowdown, history, heroCards, focusLeakID, hand.pot,
                    hand.returnedBet);
}

std::optional<OxaSuggestedPrompt> takeawayPrompt(bool reachedShowdown, const std::vector<HURecordedAction>& history,
                                                 std::span<const Card> heroCards,
                                                 const std::optional<PlayLeakFocus>& focus) {
    // A repeated focus error takes precedence over the fold and showdown questions; with no focus
    // set, the policy is not asked.
    if (focus && PlayLeakFocusPolicy::repeatedFocusedError(history, heroCards, focus->leakID))
        return PlayLeakFocusPolicy::coachPrompt(*PlayLeakFocusPolicy::detectBehavior(history));
    const HURecordedAction* last = lastHeroEntry(history);
    // Tested before the showdown case, so a hand without a hero action gets no question even when
    // reachedShowdown is true.
    if (!last) return std::nullopt;
    if (last->action == ActionType::fold)
        return OxaSuggestedPrompt(Uuid::random(), "Was that fold right?",
                                  "I folded " + std::string(streetPhrase(last->street)) +
                                      " in this completed practice hand. Using the action history, was that the right "
                                      "decision?");
    if (reachedShowdown)
        return OxaSuggestedPrompt(Uuid::random(), "Which decision mattered?",
                                  "In this completed practice hand, which single decision mattered most, and what "
                                  "should I do differently next time?");
    return std::nullopt;
}

} // namespace oxa::PlayHandTakeawayPresenter
