/*
 * Plays heads-up practice hands between a hero seat and a bot seat. dealNextHand resets the table,
 * deals and posts the blinds; apply() then checks each action against legalActions, moves the
 * chips and passes the turn, pauses between streets or settles the hand. Chips go from stacks
 * through putIn into streetBets and totalContributions, and a settle function pays them out and
 * fills completedHand. When a betting round ends without settling the hand, no seat can act until
 * dealNextStreet is called.
 */
#include "application/practice/HUForwardPlayEngine.h"

#include "application/practice/PokerHandEvaluator.h"
#include "support/SystemRandom.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <random>

namespace oxa {

namespace {
using Code = HUForwardPlayError::Code;
// Bets are doubles built up by additions and subtractions, so two matched bets may differ by a
// rounding error. An exact comparison could then keep a finished round open.
constexpr double equalBetsTolerance = 0.000001;
} // namespace

std::string returnedBetSentence(HUHandWinner winner, double returnedBet) {
    if (returnedBet <= 0) return {};
    return "Uncalled bet " + practiceMoney(returnedBet) + " returned to " +
           (winner == HUHandWinner::hero ? "you." : "the opponent.");
}

std::vector<Card> standardShuffledDeck() {
    std::vector<Card> deck;
    deck.reserve(52);
    for (Suit suit : {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs})
        for (Rank rank : allRanks) deck.push_back(Card{rank, suit});
    // uniform_int_distribution keeps every swap unbiased, so every order is equally likely.
    SystemRandomBits source;
    // Walks from the last card down and swaps each with one at or below it. The range includes i
    // itself, so a card may stay where it is; without that, some orders could never occur. Index 0
    // has nothing left to swap with.
    for (size_t i = deck.size() - 1; i > 0; --i) {
        std::uniform_int_distribution<size_t> pick(0, i);
        std::swap(deck[i], deck[pick(source)]);
    }
    return deck;
}

HUForwardPlayEngine::HUForwardPlayEngine(HUDeckProvider deckProvider, PlayPersonaActionChoosing personaPolicy)
    : deckProvider(std::move(deckProvider)), personaPolicy(std::move(personaPolicy)) {}

// Counts the whole hand, including bets of the current street. Settling doesn't clear the
// contributions, so the sum still stands after the winner has been paid.
double HUForwardPlayEngine::pot() const {
    double total = 0;
    for (const auto& [seat, amount] : totalContributions) total += amount;
    return total;
}

// The chips from earlier streets only: a pot of 14 with street bets of 2 and 0 gives 12. The floor
// of zero absorbs rounding errors in the subtraction.
double HUForwardPlayEngine::collectedPot() const {
    double bets = 0;
    for (const auto& [seat, amount] : streetBets) bets += amount;
    return std::max(0.0, pot() - bets);
}

std::vector<Card> HUForwardPlayEngine::heroHoleCards() const {
    const auto found = holeCards.find(heroSeat);
    return found == holeCards.end() ? std::vector<Card>{} : found->second;
}

// A fold leaves the street unchanged, so the opponent's cards stay hidden when a hand ends that
// way.
std::vector<Card> HUForwardPlayEngine::visibleOpponentCards() const {
    if (street != Street::showdown) return {};
    const auto found = holeCards.find(botSeat);
    return found == holeCards.end() ? std::vector<Card>{} : found->second;
}

double HUForwardPlayEngine::stackOf(int seat) const {
    const auto found = stacks.find(seat);
    return found == stacks.end() ? 0 : found->second;
}

double HUForwardPlayEngine::streetBetOf(int seat) const {
    const auto found = streetBets.find(seat);
    return found == streetBets.end() ? 0 : found->second;
}

// The chip rule of blinds, calls, bets and raises: clamped to what the seat has behind.
void HUForwardPlayEngine::putIn(int seat, double amount) {
    // A seat with 3 behind that is asked for 5 puts in 3. A stack therefore never goes negative
    // here, which std::clamp also relies on, since its upper bound may not be below the lower.
    const double chips = std::clamp(amount, 0.0, stackOf(seat));
    // These three maps must change together: until settlement, a seat's stack plus its total
    // contribution stays constant.
    stacks[seat] = stackOf(seat) - chips;
    streetBets[seat] += chips;
    totalContributions[seat] += chips;
}

// Deals from the back, so a provider that arranges a hand must put the first card to be dealt
// last. The size is checked before a card is removed, so a throw leaves the deck as it was.
std::vector<Card> HUForwardPlayEngine::takeCards(size_t count) {
    if (deck.size() < count) throw HUForwardPlayError(Code::invalidDeck);
    std::vector<Card> taken;
    for (size_t i = 0; i < count; ++i) {
        taken.push_back(deck.back());
        deck.pop_back();
    }
    return taken;
}

void HUForwardPlayEngine::dealNextHand() {
    handNumber += 1;
    // The first hand keeps the initial dealer; after that the button changes seats with every
    // deal.
    if (handNumber > 1) dealerSeat = otherSeat(dealerSeat);

    street = Street::preflop;
    board.clear();
    holeCards.clear();
    foldedSeats.clear();
    allInSeats.clear();
    actionHistory.clear();
    actedSeats.clear();
    lastActionBySeat.clear();
    // Both seats start each hand with the full starting stack, so wins and losses don't carry
    // over.
    stacks = {{heroSeat, startingStack}, {botSeat, startingStack}};
    streetBets = {{heroSeat, 0}, {botSeat, 0}};
    totalContributions = {{heroSeat, 0}, {botSeat, 0}};
    completedHand.reset();
    isAwaitingNextStreet = false;
    currentBet = bigBlind;
    minimumRaiseIncrement = bigBlind;
    lastAction.reset();

    deck = deckProvider ? deckProvider() : std::vector<Card>{};
    bool repeated = false;
    for (size_t i = 0; i < deck.size() && !repeated; ++i)
        repeated = std::find(deck.begin() + static_cast<std::ptrdiff_t>(i) + 1, deck.end(), deck[i]) != deck.end();
    // A full hand uses nine cards, four in the hole and five on the board with no burn cards.
    // Refusing eight or fewer here means later streets can't run out of cards.
    if (deck.size() <= 8 || repeated) throw HUForwardPlayError(Code::invalidDeck);

    const int other = otherSeat(dealerSeat);
    holeCards[dealerSeat] = takeCards(2);
    holeCards[other] = takeCards(2);

    // With two players the dealer posts the small blind and acts first before the flop. Posting
    // doesn't mark a seat as having acted, so the big blind still gets its turn after a plain
    // call.
    putIn(dealerSeat, smallBlind);
    lastActionBySeat[dealerSeat] = ActionType::postSmallBlind;
    putIn(other, bigBlind);
    lastActionBySeat[other] = ActionType::postBigBlind;
    activeSeat = dealerSeat;
}

// Gives the single bet or raise size on offer, as the seat's street total and not as chips to add;
// none when no larger bet is possible.
std::optional<double> HUForwardPlayEngine::aggressiveAmount(int seat) const {
    const int other = otherSeat(seat);
    // Nobody bets more than the other can match, so a call always matches in full.
    const double cap = std::min(streetBetOf(other) + stackOf(other), streetBetOf(seat) + stackOf(seat));
    double target;
    if (currentBet > 0) {
        // At least doubles the bet: facing 2 with a minimum increment of 1, the target is 4.
        target = currentBet + std::max(currentBet, minimumRaiseIncrement);
    } else {
        // About two thirds of the pot, rounded to the nearest half and never below the big blind.
        // A pot of 6 gives 4.02, which rounds to 4; with a big blind of 1, a pot of 2 gives 1.34,
        // which rounds to 1.5.
        target = std::max(bigBlind, std::round(2 * std::max(0.67 * pot(), bigBlind)) / 2);
    }
    const double amount = std::min(cap, target);
    // The cap can shrink a raise below the usual size. Against an all-in bet the cap is no higher
    // than currentBet, so no raise is offered and only fold and call remain.
    if (amount > streetBetOf(seat) && amount > currentBet) return amount;
    return std::nullopt;
}

// Empty once the hand is settled, when it is the other seat's turn and while the table waits for
// the next street, since activeSeat is unset then.
std::vector<HUActionOption> HUForwardPlayEngine::legalActions(int seat) const {
    if (completedHand || !activeSeat || *activeSeat != seat || foldedSeats.contains(seat)) return {};
    std::vector<HUActionOption> options;
    // Limited to the stack, so a short seat can call for less. With blinds of 0.50 and 1 the
    // dealer's first call costs 0.50. At zero the seat may check, and fold isn't offered.
    const double toCall = std::min(std::max(currentBet - streetBetOf(seat), 0.0), stackOf(seat));
    if (toCall > 0) {
        options.push_back({ActionType::fold, std::nullopt});
        options.push_back({ActionType::call, toCall});
    } else {
        options.push_back({ActionType::check, std::nullopt});
    }
    // The big blind counts as a bet, so before the flop this is a raise even for a seat that could
    // check.
    if (const auto amount = aggressiveAmount(seat))
        options.push_back({currentBet > 0 ? ActionType::raise : ActionType::bet, *amount});
    return options;
}

// All checks come before the first change, so a rejected action leaves the hand as it was.
void HUForwardPlayEngine::apply(ActionType action, std::optional<double> amount, int seat) {
    if (completedHand) throw HUForwardPlayError(Code::handComplete);
    if (!activeSeat || *activeSeat != seat) throw HUForwardPlayError(Code::notPlayersTurn);
    const std::vector<HUActionOption> options = legalActions(seat);
    const HUActionOption chosen{action, amount};
    const bool voluntary = action == ActionType::fold || action == ActionType::check || action == ActionType::call ||
                           action == ActionType::bet || action == ActionType::raise;
    // The match covers the type and the exact amount, so callers should pass on an option from
    // legalActions unchanged. A fold or check must come without an amount.
    if (!voluntary || std::find(options.begin(), options.end(), chosen) == options.end())
        throw HUForwardPlayError(Code::illegalAction);

    switch (action) {
    case ActionType::fold: foldedSeats.insert(seat); break;
    case ActionType::call: putIn(seat, *amount); break;
    case ActionType::bet:
    case ActionType::raise: {
        // The amount is a street total while putIn expects added chips: a raise to 4 with 1
        // already in adds 3.
        putIn(seat, *amount - streetBetOf(seat));
        const double previous = currentBet;
        currentBet = *amount;
        // The next raise must add at least as much as this one: going from 2 to 6 sets the
        // increment to 4. The big blind is the floor when a short all-in raises by less.
        minimumRaiseIncrement = std::max(bigBlind, *amount - previous);
        // A bet or raise reopens the round, so an earlier check or call by the other seat no
        // longer counts and it must answer.
        actedSeats = {seat};
        break;
    }
    default: break;
    }
    lastActionBySeat[seat] = action;
    lastAction = Action{seat, action, amount};
    // Recorded before any settling, because a showdown changes street and the entry must keep the
    // street the action was made on.
    actionHistory.push_back(HURecordedAction{seat, street, action, amount});

    if (action == ActionType::fold) {
        settleFold(seat);
        return;
    }
    if (action == ActionType::check || action == ActionType::call) actedSeats.insert(seat);
    if (stackOf(seat) <= 0) allInSeats.insert(seat);

    // Equal bets alone aren't enough. After the dealer's opening call both seats have put in the
    // big blind, but the other seat hasn't acted yet, so the turn passes to it.
    const bool closed = std::abs(streetBetOf(heroSeat) - streetBetOf(botSeat)) < equalBetsTolerance &&
                        actedSeats.contains(heroSeat) && actedSeats.contains(botSeat);
    if (!closed) {
        // The test above needs both seats to have acted, so an all-in bet first gives the other
        // seat its chance to call or fold.
        activeSeat = otherSeat(seat);
    } else if (!allInSeats.empty()) {
        runOutAndShowdown();
    } else if (street == Street::river) {
        settleShowdown();
    } else {
        // With no active seat legalActions is empty, so play rests here until dealNextStreet.
        activeSeat.reset();
        isAwaitingNextStreet = true;
    }
}

void HUForwardPlayEngine::applyHeroAction(ActionType action, std::optional<double> amount) {
    // An unset activeSeat also differs from heroSeat, so this throws between streets and after the
    // hand has ended too.
    if (activeSeat != heroSeat) throw HUForwardPlayError(Code::notPlayersTurn);
    apply(action, amount, heroSeat);
}

std::optional<HUActionOption> HUForwardPlayEngine::resolveOption(ActionType type,
                                                                 const std::vector<HUActionOption>& options) {
    // Tries the requested type, then check, then call. If fold, call and raise are offered, a
    // request for a bet or `unknown` becomes a call.
    for (ActionType wanted : {type, ActionType::check, ActionType::call}) {
        const auto found = std::find_if(options.begin(), options.end(),
                                        [wanted](const HUActionOption& option) { return option.action == wanted; });
        if (found != options.end()) return *found;
    }
    if (options.empty()) return std::nullopt;
    return options.front();
}

HURecordedAction HUForwardPlayEngine::actForBot(PlayPersona persona) {
    if (activeSeat != botSeat) throw HUForwardPlayError(Code::notPlayersTurn);
    const std::vector<HUActionOption> options = legalActions(botSeat);
    // Without a policy the type is `unknown`, so the bot checks when it can and otherwise calls.
    const ActionType type = personaPolicy ? personaPolicy(persona, options) : ActionType::unknown;
    const std::optional<HUActionOption> option = resolveOption(type, options);
    if (!option) throw HUForwardPlayError(Code::illegalAction);
    apply(option->action, option->amount, botSeat);
    // apply() has just appended the bot's action, so the last entry is the one to return.
    return actionHistory.back();
}

void HUForwardPlayEngine::runBot(PlayPersona persona) {
    constexpr int turnLimit = 12;
    // After one bot action the turn is with the hero or activeSeat is cleared, either of which
    // ends the loop; the limit is only an upper bound.
    for (int turn = 0; turn < turnLimit && !isHandComplete() && activeSeat == botSeat; ++turn) actForBot(persona);
}

void HUForwardPlayEngine::dealNextStreet() {
    if (completedHand) throw HUForwardPlayError(Code::handComplete);
    if (!isAwaitingNextStreet) throw HUForwardPlayError(Code::bettingStillOpen);
    isAwaitingNextStreet = false;
    advanceStreet();
}

void HUForwardPlayEngine::advanceStreet() {
    Street next;
    switch (street) {
    case Street::preflop:
        for (const Card& card : takeCards(3)) board.push_back(card);
        next = Street::flop;
        break;
    case Street::flop:
        board.push_back(takeCards(1).front());
        next = Street::turn;
        break;
    case Street::turn:
        board.push_back(takeCards(1).front());
        next = Street::river;
        break;
    // apply() settles a finished river round itself and doesn't set the waiting flag there.
    default: settleShowdown(); return;
    }
    street = next;
    // Only the street bets go back to zero; totalContributions keeps the earlier chips, so the pot
    // carries over. With currentBet at zero, the first aggressive action of the street is a bet,
    // not a raise.
    streetBets = {{heroSeat, 0}, {botSeat, 0}};
    currentBet = 0;
    minimumRaiseIncrement = bigBlind;
    actedSeats.clear();
    lastActionBySeat.clear();
    // From the flop on the non-dealer acts first, the reverse of the order before the flop.
    activeSeat = otherSeat(dealerSeat);
}

void HUForwardPlayEngine::runOutAndShowdown() {
    while (board.size() < 5) board.push_back(takeCards(1).front());
    settleShowdown();
}

// The part of the seat's street bet the other seat did not match goes back behind it; the
// pot then holds only chips both sides put in.
double HUForwardPlayEngine::returnUncalledBet(int seat) {
    // With street bets of 6 and 2, the first seat gets 4 back and the second gets nothing.
    const double uncalled = streetBetOf(seat) - streetBetOf(otherSeat(seat));
    if (uncalled <= 0) return 0;
    stacks[seat] = stackOf(seat) + uncalled;
    streetBets[seat] -= uncalled;
    totalContributions[seat] -= uncalled;
    return uncalled;
}

void HUForwardPlayEngine::settleFold(int folder) {
    const int winner = otherSeat(folder);
    // Must come before pot() is read, so the winnings count only matched chips. If a raise to 4
    // before the flop meets a fold from a seat with 1 in, 3 is returned and the pot won is 2.
    const double returned = returnUncalledBet(winner);
    const double total = pot();
    stacks[winner] = stackOf(winner) + total;
    activeSeat.reset();
    const HUHandWinner side = folder == heroSeat ? HUHandWinner::bot : HUHandWinner::hero;
    std::string summary = folder == heroSeat ? "You folded." : "The opponent folded.";
    if (returned > 0) summary += " " + returnedBetSentence(side, returned);
    completedHand = HUCompletedHand{side, total, (folder == heroSeat ? "Opponent won " : "You won ") + practiceMoney(total),
                                    std::move(summary), returned};
}

// Needs all five board cards. When a betting round closes, the street bets already match, so
// unlike a fold there is nothing uncalled to return.
void HUForwardPlayEngine::settleShowdown() {
    const auto hero = holeCards.find(heroSeat);
    const auto bot = holeCards.find(botSeat);
    if (hero == holeCards.end() || bot == holeCards.end()) throw HUForwardPlayError(Code::invalidDeck);
    auto sevenCards = [this](const std::vector<Card>& hole) {
        std::vector<Card> cards = hole;
        cards.insert(cards.end(), board.begin(), board.end());
        return cards;
    };
    const PokerHandValue heroHand = PokerHandEvaluator::bestHand(sevenCards(hero->second));
    const PokerHandValue botHand = PokerHandEvaluator::bestHand(sevenCards(bot->second));
    street = Street::showdown;
    activeSeat.reset();
    const double total = pot();

    const auto order = heroHand <=> botHand;
    if (order == 0) {
        // The split is exact, with no odd chip: a pot of 3 gives each seat 1.50.
        stacks[heroSeat] = stackOf(heroSeat) + total * 0.5;
        stacks[botSeat] = stackOf(botSeat) + total * 0.5;
        completedHand = HUCompletedHand{HUHandWinner::tie, total, "Split pot",
                                        "Both players made " + PokerHandEvaluator::describe(heroHand) + "."};
        return;
    }
    const bool heroWins = order > 0;
    std::string summary = "You made " + PokerHandEvaluator::describe(heroHand) + ". The opponent made " +
                          PokerHandEvaluator::describe(botHand) + ".";
    // The losing hand goes first and the winning hand second, so the arguments swap with the
    // winner. The result may be empty, and then the summary ends after the two hands.
    const auto sentence = heroWins ? PokerHandEvaluator::comparisonSentence(botHand, heroHand)
                                   : PokerHandEvaluator::comparisonSentence(heroHand, botHand);
    if (sentence) summary += " " + *sentence;
    const int winnerSeat = heroWins ? heroSeat : botSeat;
    stacks[winnerSeat] = stackOf(winnerSeat) + total;
    completedHand = HUCompletedHand{heroWins ? HUHandWinner::hero : HUHandWinner::bot, total,
                                    (heroWins ? "You won " : "Opponent won ") + practiceMoney(total), std::move(summary)};
}

GameState HUForwardPlayEngine::tableState(PlayPersona persona) const {
    GameState state;
    state.tableName = "Practice vs " + std::string(title(persona));
    state.stakes = "$0.50/$1";
    state.blinds = Blinds{smallBlind, bigBlind};
    state.handId = fmt::format("practice-{}", handNumber);
    state.dealerPosition = dealerSeat;
    if (activeSeat) state.activePlayerSeat = *activeSeat;
    state.playerCount = 2;
    state.isTournament = false;
    state.street = street;
    // Once the hand is settled its chips have gone to the winner: nothing is left in the middle
    // or in front of a seat, and the stacks hold it all.
    const bool settled = completedHand.has_value();
    state.pot = settled ? 0 : pot();
    // This is the hero's price only; it is zero while the bot is to act or no seat is active.
    state.currentBetToCall = activeSeat == heroSeat ? std::max(currentBet - streetBetOf(heroSeat), 0.0) : 0.0;
    state.board = board;
    state.heroSeat = heroSeat;
    state.lastAction = lastAction;
    for (int seat : {heroSeat, botSeat}) {
        Player player;
        player.seat = seat;
        player.username = seat == heroSeat ? std::string("You") : std::string(title(persona));
        if (const auto stack = stacks.find(seat); stack != stacks.end()) player.stack = stack->second;
        // The dealer is shown on the button although it also posts the small blind; the other seat
        // is always the big blind.
        player.position = seat == dealerSeat ? Position::btn : Position::bb;
        player.isAllIn = allInSeats.contains(seat);
        player.isFolded = foldedSeats.contains(seat);
        player.isActive = activeSeat == seat;
        const auto cards = holeCards.find(seat);
        // The bot's cards enter the state only at showdown, so a viewer of this state can't see
        // them during play or after a fold.
        if (cards != holeCards.end() && (seat == heroSeat || street == Street::showdown)) player.holeCards = cards->second;
        if (const auto bet = streetBets.find(seat); bet != streetBets.end() && !settled) player.currentBet = bet->second;
        if (const auto last = lastActionBySeat.find(seat); last != lastActionBySeat.end())
            player.lastAction = last->second;
        state.players.push_back(std::move(player));
    }
    return state.withActivePlayerFlags();
}

} // namespace oxa
