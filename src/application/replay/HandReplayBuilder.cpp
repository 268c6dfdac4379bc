/*
 * Replays a parsed hand as a list of snapshots, each a complete picture of the table after one
 * step. `buildTimeline` first loads the players, then walks the recorded actions, changing one
 * running `ReplayBuildState` and copying it into a snapshot after each change. After the actions
 * come closing steps whose order matters: the unmatched bet is returned, remaining board cards are
 * dealt, the pot is set to the hand's own figure, shown cards are turned up and the winnings are
 * paid. The helpers before it choose verbs, amounts, visible cards and the uncalled part of a bet.
 */
#include "application/replay/HandReplayBuilder.h"

#include "domain/money/PokerAmountFormatter.h"
#include "domain/money/StakesLabels.h"
#include "support/Log.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace oxa {

namespace {

std::string_view replayActionVerb(ActionType type) {
    switch (type) {
    case ActionType::fold: return "folds";
    case ActionType::check: return "checks";
    case ActionType::call: return "calls";
    case ActionType::bet: return "bets";
    case ActionType::raise: return "raises";
    case ActionType::allIn: return "moves all-in";
    case ActionType::postSmallBlind: return "posts small blind";
    case ActionType::postBigBlind: return "posts big blind";
    case ActionType::postAnte: return "posts ante";
    case ActionType::unknown: return "acts";
    }
    // Reached only by a value outside the enum. Without a `default` in the switch, a compiler can
    // warn when a new action type lacks a verb.
    return "acts";
}

// Tournament amounts as whole chips without a sign; cash as signed money in the hand's currency.
std::string replayAmountText(double amount, const ParsedHand& hand) {
    const PokerAmountFormatter formatter;
    if (hand.gameFormat == GameFormat::tournament) return formatter.chipDigits(amount) + " chips";
    return formatter.formatSignedMoney(amount, hand.currencyCode);
}

// What the builder keeps while it walks the actions.
struct ReplayBuildState {
    // Ordered by seat number, which gives `sortedPlayers` its order without a sort.
    std::map<int64_t, ReplayPlayer> playersBySeat;
    std::map<std::string, int64_t> seatsByName;
    // Chips each seat has put in on the current street, without antes. It is emptied when a new
    // street is dealt.
    std::map<int64_t, double> streetCommitments;
    // Grows as soon as chips leave a stack, so it already includes the bets still shown in front
    // of players.
    double pot = 0;

    // Returns copies, so a snapshot keeps its stacks and bets when later steps change the running
    // players.
    std::vector<ReplayPlayer> sortedPlayers() const {
        std::vector<ReplayPlayer> players;
        players.reserve(playersBySeat.size());
        for (const auto& [seat, player] : playersBySeat) players.push_back(player);
        return players;
    }
};

// Fills what stays the same for the whole hand. Street, pot, board and players are left for each
// snapshot to set.
ReplayTableState replayFixedTable(const ParsedHand& hand) {
    ReplayTableState table;
    table.tableSize = hand.tableSize;
    table.heroSeat = hand.heroSeat;
    table.tableName = hand.tableName;
    table.stakes = stakesLabel(hand.gameFormat, hand.currencyCode, hand.blinds);
    table.blinds = hand.blinds;
    table.isTournament = hand.gameFormat == GameFormat::tournament;
    table.handID = hand.handNumber;
    table.dealerPosition = hand.buttonSeat;
    table.currencyCode = hand.currencyCode;
    return table;
}

// Below half a cent (or half a chip's hundredth) two amounts are the same.
constexpr double replayChipTolerance = 0.005;

// The seat whose street bet beats every other one, and by how much.
std::optional<std::pair<int64_t, double>> replayUncalledBet(const std::map<int64_t, double>& commitments) {
    // One pass keeps the largest amount and the runner-up. With seat 1 at 10, seat 2 at 25 and
    // seat 3 at 10, the 25 pushes the first 10 down to `second`, and the result is seat 2 with 15.
    std::optional<int64_t> top;
    double largest = 0;
    double second = 0;
    for (const auto& [seat, amount] : commitments) {
        // `!top` lets the first seat in even when its amount is 0. The strict comparison leaves
        // the earlier seat on top in a tie, and the difference is then 0.
        if (!top || amount > largest) {
            if (top) second = std::max(second, largest);
            top = seat;
            largest = amount;
        } else {
            second = std::max(second, amount);
        }
    }
    // No bets or a matched bet give none. A lone bettor has a runner-up of 0, so the whole bet
    // comes back as uncalled.
    if (!top || largest - second <= replayChipTolerance) return std::nullopt;
    return std::pair{*top, largest - second};
}

std::size_t replayBoardCount(Street street) {
    switch (street) {
    case Street::flop: return 3;
    case Street::turn: return 4;
    // Stands for the river here, as the caller asks only about flop, turn and river.
    default: return 5;
    }
}

// Whether `street` is dealt after `previous` in a hand that still has board to come.
bool replayStreetFollows(Street street, Street previous) {
    const auto order = [](Street each) {
        switch (each) {
        case Street::preflop: return 0;
        case Street::flop: return 1;
        case Street::turn: return 2;
        case Street::river: return 3;
        case Street::showdown:
        // Showdown and unknown rank last, so after either of them no board street counts as still
        // to come.
        case Street::unknown: return 4;
        }
        return 4;
    };
    // Strict, so the street last played is not dealt a second time.
    return order(street) > order(previous);
}

} // namespace

std::vector<Card> replayVisibleBoard(Street street, const std::vector<Card>& board) {
    // River, showdown and unknown keep this full count. The `std::min` below matters for a short
    // board: a flop with only two recorded cards shows two instead of reading past the end.
    std::size_t count = board.size();
    if (street == Street::preflop) count = 0;
    if (street == Street::flop) count = std::min<std::size_t>(3, board.size());
    if (street == Street::turn) count = std::min<std::size_t>(4, board.size());
    return {board.begin(), board.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::string replayStreetLabel(Street street, const std::vector<Card>& visibleBoard) {
    switch (street) {
    case Street::preflop: return "Preflop";
    case Street::showdown: return "Showdown";
    case Street::unknown: return "Street updated";
    case Street::flop:
    case Street::turn:
    case Street::river: break;
    }
    std::string label = std::string(displayName(street)) + " dealt";
    // Lists the whole visible board, not just the new card, so a turn label names four cards when
    // the board has them. With no cards the label ends at "dealt".
    for (const Card& card : visibleBoard) label += " " + cardText(card);
    return label;
}

ReplayTimeline HandReplayBuilder::buildTimeline(const ParsedHand& hand) const {
    ReplayBuildState build;
    // Cards an opponent showed stay face down until the showdown step; the hero's own are
    // known from the start.
    std::map<int64_t, std::vector<Card>> shownCards;
    std::map<int64_t, double> collections;
    for (const HandPlayer& source : hand.players) {
        // Both maps need unique keys: a second entry for a seat or a name would make it unclear
        // whose stack an action changes. The skipped entry's cards and winnings are left out as
        // well.
        if (build.playersBySeat.contains(source.seat) || build.seatsByName.contains(source.username)) {
            log::category("HandReplay")->warn("Hand {} lists seat {} or its player twice; the first is kept",
                                              hand.id.string(), source.seat);
            continue;
        }
        ReplayPlayer player;
        player.seat = source.seat;
        player.username = source.username;
        player.stack = source.startingStack;
        player.position = source.position;
        if (source.username == hand.heroUsername) {
            // The hand's own record of the hero's cards wins over the player entry, which is used
            // only when that record is missing.
            player.holeCards = hand.heroHoleCards ? hand.heroHoleCards : source.holeCards;
        } else if (source.holeCards) {
            shownCards.emplace(source.seat, *source.holeCards);
        }
        // Zero and missing winnings are left out, so each entry later becomes a step in which
        // chips really move. Seats come only from kept players, which is why the later `at` calls
        // find them.
        if (source.collected && *source.collected > 0) collections.emplace(source.seat, *source.collected);
        build.playersBySeat.emplace(source.seat, std::move(player));
        build.seatsByName.emplace(source.username, source.seat);
    }

    const ReplayTableState fixed = replayFixedTable(hand);
    ReplayTimeline timeline;
    timeline.hand = hand;
    // Captures by reference and reads `build` at the moment of the call, so a step has to finish
    // its changes before it appends. The index is the list's size before the push, which numbers
    // the snapshots from 0 without gaps.
    auto append = [&](Street street, std::optional<HandAction> action, std::optional<int64_t> actionIndex,
                      std::string label) {
        ReplaySnapshot snapshot;
        snapshot.id = Uuid::random();
        snapshot.index = static_cast<int64_t>(timeline.snapshots.size());
        snapshot.tableState = fixed;
        snapshot.tableState.street = street;
        snapshot.tableState.pot = build.pot;
        snapshot.tableState.board = replayVisibleBoard(street, hand.board);
        snapshot.tableState.players = build.sortedPlayers();
        snapshot.action = std::move(action);
        snapshot.actionIndex = actionIndex;
        snapshot.actionLabel = std::move(label);
        timeline.snapshots.push_back(std::move(snapshot));
    };
    auto activate = [&](std::optional<int64_t> seat) {
        // An empty optional equals no seat number, so passing none clears the mark from all
        // players.
        for (auto& [each, player] : build.playersBySeat) player.isActive = seat == each;
    };
    bool showdownDealt = false;
    // A new street: the bets in front go to the middle (the pot already holds them).
    auto dealStreet = [&](Street street) {
        // Must be cleared with the street, otherwise a raise on the turn would have flop chips
        // subtracted from it. Folded and all-in marks are kept, as they last for the hand.
        build.streetCommitments.clear();
        for (auto& [seat, player] : build.playersBySeat) {
            player.currentBet.reset();
            player.isActive = false;
            player.lastAction.reset();
        }
        // An action may already lie on the showdown street, so the flag keeps the cards from being
        // turned up again and tells the end of the build that this step is done.
        if (street == Street::showdown && !showdownDealt) {
            showdownDealt = true;
            for (const auto& [seat, cards] : shownCards) build.playersBySeat.at(seat).holeCards = cards;
        }
        append(street, std::nullopt, std::nullopt, replayStreetLabel(street, replayVisibleBoard(street, hand.board)));
    };

    // Taken before blinds and antes, so it shows starting stacks and an empty pot.
    append(Street::preflop, std::nullopt, std::nullopt, "Initial table state");
    Street previousStreet = Street::preflop;
    for (std::size_t position = 0; position < hand.actions.size(); ++position) {
        const HandAction& action = hand.actions[position];
        // `dealStreet` clears the active mark itself and adds a snapshot of its own, so a street
        // change yields two snapshots: the deal, then the action.
        if (action.street == previousStreet) {
            activate(std::nullopt);
        } else {
            dealStreet(action.street);
        }

        double chips = 0;
        const auto seat = build.seatsByName.find(action.playerName);
        const auto found = seat == build.seatsByName.end() ? build.playersBySeat.end()
                                                            : build.playersBySeat.find(seat->second);
        // A name that matches no player changes no stack or pot, but the action still gets its
        // label and snapshot below.
        if (found != build.playersBySeat.end()) {
            ReplayPlayer& player = found->second;
            const double stack = player.stack;
            const double committed = build.streetCommitments.contains(player.seat) ? build.streetCommitments[player.seat] : 0;
            const double amount = action.amount.value_or(0);
            // Caps what can be paid, so a recorded amount above the stack cannot take it below
            // zero.
            const double available = std::max(stack, 0.0);
            bool countsOnStreet = true;
            switch (action.type) {
            case ActionType::fold:
            case ActionType::check:
            case ActionType::unknown: countsOnStreet = false; break;
            case ActionType::call:
            case ActionType::bet:
            case ActionType::postSmallBlind:
            case ActionType::postBigBlind: chips = std::min(std::max(amount, 0.0), available); break;
            // A raise amount is the total for the street, while the other types give the chips
            // added. A raise to 60 with 20 already in costs 40, or 30 if only 30 is left in the
            // stack.
            case ActionType::raise: chips = std::min(std::max(amount - committed, 0.0), available); break;
            // Without a recorded amount, the whole remaining stack goes in.
            case ActionType::allIn: chips = std::min(std::max(action.amount.value_or(stack), 0.0), available); break;
            case ActionType::postAnte:
                chips = std::min(std::max(amount, 0.0), available);
                // The ante reaches the pot but is no bet on the street. If it counted, it would
                // lower the cost of a later raise and distort the uncalled bet.
                countsOnStreet = false;
                break;
            }
            if (countsOnStreet) build.streetCommitments[player.seat] = committed + chips;
            if (chips > 0) {
                player.stack = std::max(stack - chips, 0.0);
                build.pot += chips;
                // Looked up again because an ante may come before any bet, when the seat has no
                // entry and shows no bet. After a blind, the blind stays shown.
                const auto commitment = build.streetCommitments.find(player.seat);
                player.currentBet = commitment == build.streetCommitments.end()
                                        ? std::nullopt
                                        : std::optional<double>(commitment->second);
            }
            if (action.type == ActionType::fold) {
                player.isFolded = true;
                // Only the shown bet goes. The street commitment stays, so if a player bets 10 and
                // folds to 30, the uncalled part is 20, not 30.
                player.currentBet.reset();
                player.isActive = false;
            } else {
                player.isActive = true;
            }
            if (action.isAllIn || player.stack <= 0) {
                player.isAllIn = true;
                // A player whose stack is empty and who folds is shown as folding, unless the
                // action itself is marked all-in.
                const bool keepsFold = action.type == ActionType::fold && !action.isAllIn;
                player.lastAction = keepsFold ? ActionType::fold : ActionType::allIn;
            } else {
                player.lastAction = action.type;
            }
        }

        std::string label = action.playerName + " " + std::string(replayActionVerb(action.type));
        // Shows the chips that left the stack, so the raise from 20 to 60 reads 40. If nothing
        // moved, as with an unmatched name, the recorded amount is used.
        if (chips > 0) {
            label += " " + replayAmountText(chips, hand);
        } else if (action.amount && *action.amount > 0) {
            label += " " + replayAmountText(*action.amount, hand);
        }
        if (action.isAllIn) label += " (all-in)";
        append(action.street, action, static_cast<int64_t>(position), std::move(label));
        previousStreet = action.street;
    }

    // The part of the last street's largest bet that nobody matched goes back to its player.
    if (const auto uncalled = replayUncalledBet(build.streetCommitments)) {
        const auto [seat, excess] = *uncalled;
        ReplayPlayer& player = build.playersBySeat.at(seat);
        player.stack += excess;
        build.pot = std::max(build.pot - excess, 0.0);
        double& commitment = build.streetCommitments[seat];
        commitment -= excess;
        player.currentBet = commitment > replayChipTolerance ? std::optional<double>(commitment) : std::nullopt;
        activate(seat);
        append(previousStreet, std::nullopt, std::nullopt,
               "Uncalled bet " + replayAmountText(excess, hand) + " returned to " + player.username);
    }

    // The board the file shows beyond the last action's street is dealt street by street.
    for (const Street street : {Street::flop, Street::turn, Street::river}) {
        // Needs both a later street and enough cards. If play ended on the flop with five cards,
        // turn and river follow; with four, only the turn does.
        if (!replayStreetFollows(street, previousStreet) || hand.board.size() < replayBoardCount(street)) continue;
        dealStreet(street);
        previousStreet = street;
    }

    // The actions may not add up to the pot the hand records. Beyond this small margin the
    // recorded pot wins, and an extra step shows the change.
    if (std::abs(build.pot - hand.pot) > 0.01) {
        // Copies the last snapshot, which exists because the initial state was appended, so
        // street, board and players carry over. The copy needs its own id and index, and drops the
        // action it did not come from.
        ReplaySnapshot summary = timeline.snapshots.back();
        summary.id = Uuid::random();
        summary.index = static_cast<int64_t>(timeline.snapshots.size());
        summary.tableState.pot = hand.pot;
        summary.action.reset();
        summary.actionIndex.reset();
        summary.actionLabel = "Summary pot " + replayAmountText(hand.pot, hand);
        timeline.snapshots.push_back(std::move(summary));
        // Needed as well as the snapshot: the collections below subtract from the running pot.
        build.pot = hand.pot;
    }

    // Skipped if an action already opened the showdown. One shown opponent hand is enough to call
    // for it, even when the final street says otherwise.
    if (!showdownDealt && (hand.finalStreet == Street::showdown || !shownCards.empty())) dealStreet(Street::showdown);

    // Who took what: the bets in front are gathered and the rake leaves with the first collection.
    bool firstCollection = true;
    for (const auto& [seat, amount] : collections) {
        for (auto& [each, player] : build.playersBySeat) player.currentBet.reset();
        // Taken once, however many players collect. With a pot of 60, a rake of 3 and two winners
        // of 28.5, the pot goes to 57, then 28.5, then 0. A negative rake counts as 0.
        if (firstCollection) build.pot -= std::max(hand.rake, 0.0);
        firstCollection = false;
        ReplayPlayer& player = build.playersBySeat.at(seat);
        player.stack += amount;
        build.pot -= amount;
        // Clears rounding remains and also lifts a pot that fell below zero back to 0.
        if (build.pot < replayChipTolerance) build.pot = 0;
        activate(seat);
        // Stays on the street of the last snapshot, so a hand won before the flop shows no board
        // while the pot is collected.
        append(timeline.snapshots.back().tableState.street, std::nullopt, std::nullopt,
               player.username + " collects " + replayAmountText(amount, hand));
    }
    return timeline;
}

} // namespace oxa
