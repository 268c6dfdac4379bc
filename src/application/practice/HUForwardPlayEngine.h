#pragma once

#include "application/practice/DeterministicPlayPersonaPolicy.h"
#include "application/practice/HUActionOption.h"
#include "application/practice/HUForwardPlayError.h"
#include "application/practice/HUHandWinner.h"
#include "domain/hand/Action.h"
#include "domain/table/GameState.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// How a finished practice hand ended; `pot` is the pot awarded. A fold first gives the winner
// back the part of its bet nobody called (`returnedBet`), which is no part of what it won.
struct HUCompletedHand {
    HUHandWinner winner = HUHandWinner::tie;
    double pot = 0;
    std::string title;
    std::string summary;
    double returnedBet = 0;

    friend bool operator==(const HUCompletedHand&, const HUCompletedHand&) = default;
};

// "Uncalled bet $2.50 returned to the opponent." ("to you." when the hero wins); empty for no bet.
std::string returnedBetSentence(HUHandWinner winner, double returnedBet);

// Supplies a complete, ordered deck for each hand; cards are dealt from its end.
using HUDeckProvider = std::function<std::vector<Card>()>;

// The 52 cards suit by suit (spades, hearts, diamonds, clubs), two to ace, shuffled uniformly
// (Fisher–Yates) with the kernel's random source.
std::vector<Card> standardShuffledDeck();

// One heads-up no-limit hand between the hero (seat 1) and a bot (seat 6), forward only: deals,
// posts the blinds (0.5 and 1, stacks of 100), offers each decision's legal options, applies
// actions, deals the streets, runs out the board after an all-in and settles the hand. A plain
// value: a copy is a separate hand, so the session works on a copy and keeps it only when a
// whole step succeeded. Every refusal throws before anything changes.
struct HUForwardPlayEngine {
    static constexpr int heroSeat = 1;
    static constexpr int botSeat = 6;

    double smallBlind = 0.5;
    double bigBlind = 1.0;
    double startingStack = 100.0;
    HUDeckProvider deckProvider;
    PlayPersonaActionChoosing personaPolicy;
    int64_t handNumber = 0;
    int dealerSeat = heroSeat;
    Street street = Street::preflop;
    std::vector<Card> board;
    std::map<int, std::vector<Card>> holeCards;
    std::map<int, double> stacks;
    std::map<int, double> streetBets;
    std::map<int, double> totalContributions;
    std::optional<int> activeSeat;
    std::set<int> foldedSeats;
    std::set<int> allInSeats;
    std::vector<HURecordedAction> actionHistory;
    std::optional<HUCompletedHand> completedHand;
    bool isAwaitingNextStreet = false;
    std::vector<Card> deck;
    std::set<int> actedSeats;
    double currentBet = 0;
    double minimumRaiseIncrement = 1.0;
    std::map<int, ActionType> lastActionBySeat;
    std::optional<Action> lastAction;

    HUForwardPlayEngine(HUDeckProvider deckProvider, PlayPersonaActionChoosing personaPolicy);

    static int otherSeat(int seat) { return seat == heroSeat ? botSeat : heroSeat; }

    double pot() const;
    // The pot less this street's bets, never below 0.
    double collectedPot() const;
    std::vector<Card> heroHoleCards() const;
    // The bot's cards, only once the hand reached showdown.
    std::vector<Card> visibleOpponentCards() const;
    bool isHandComplete() const { return completedHand.has_value(); }

    void dealNextHand();
    std::vector<HUActionOption> legalActions(int seat) const;
    void apply(ActionType action, std::optional<double> amount, int seat);
    void applyHeroAction(ActionType action, std::optional<double> amount);
    HURecordedAction actForBot(PlayPersona persona);
    // The bot acts for as long as it is to act (at most 12 turns): the session's bot run.
    void runBot(PlayPersona persona);
    void dealNextStreet();
    // The hand as a table for the table scene and the coach.
    GameState tableState(PlayPersona persona) const;

    // The option of that type, else the first check, else the first call, else the first option.
    static std::optional<HUActionOption> resolveOption(ActionType type, const std::vector<HUActionOption>& options);

private:
    double stackOf(int seat) const;
    double streetBetOf(int seat) const;
    void putIn(int seat, double amount);
    std::optional<double> aggressiveAmount(int seat) const;
    void advanceStreet();
    void runOutAndShowdown();
    double returnUncalledBet(int seat);
    void settleFold(int folder);
    void settleShowdown();
    std::vector<Card> takeCards(size_t count);
};

} // namespace oxa
