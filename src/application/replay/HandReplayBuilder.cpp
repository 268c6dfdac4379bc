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
    std::map<int64_t, ReplayPlayer> playersBySeat;
    std::map<std::string, int64_t> seatsByName;
    std::map<int64_t, double> streetCommitments;
    double pot = 0;

    std::vector<ReplayPlayer> sortedPlayers() const {
        std::vector<ReplayPlayer> players;
        players.reserve(playersBySeat.size());
        for (const auto& [seat, player] : playersBySeat) players.push_back(player);
        return players;
    }
};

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

} // namespace

std::vector<Card> replayVisibleBoard(Street street, const std::vector<Card>& board) {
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
    for (const Card& card : visibleBoard) label += " " + card.displayText();
    return label;
}

ReplayTimeline HandReplayBuilder::buildTimeline(const ParsedHand& hand) const {
    ReplayBuildState build;
    for (const HandPlayer& source : hand.players) {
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
        player.holeCards = source.username == hand.heroUsername && hand.heroHoleCards ? hand.heroHoleCards
                                                                                     : source.holeCards;
        build.playersBySeat.emplace(source.seat, std::move(player));
        build.seatsByName.emplace(source.username, source.seat);
    }

    const ReplayTableState fixed = replayFixedTable(hand);
    ReplayTimeline timeline;
    timeline.hand = hand;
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

    append(Street::preflop, std::nullopt, std::nullopt, "Initial table state");
    Street previousStreet = Street::preflop;
    for (std::size_t position = 0; position < hand.actions.size(); ++position) {
        const HandAction& action = hand.actions[position];
        if (action.street == previousStreet) {
            for (auto& [seat, player] : build.playersBySeat) player.isActive = false;
        } else {
            build.streetCommitments.clear();
            for (auto& [seat, player] : build.playersBySeat) {
                player.currentBet.reset();
                player.isActive = false;
                player.lastAction.reset();
            }
            append(action.street, std::nullopt, std::nullopt,
                   replayStreetLabel(action.street, replayVisibleBoard(action.street, hand.board)));
        }

        double chips = 0;
        const auto seat = build.seatsByName.find(action.playerName);
        const auto found = seat == build.seatsByName.end() ? build.playersBySeat.end()
                                                            : build.playersBySeat.find(seat->second);
        if (found != build.playersBySeat.end()) {
            ReplayPlayer& player = found->second;
            const double stack = player.stack;
            const double committed = build.streetCommitments.contains(player.seat) ? build.streetCommitments[player.seat] : 0;
            const double amount = action.amount.value_or(0);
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
            case ActionType::raise: chips = std::min(std::max(amount - committed, 0.0), available); break;
            case ActionType::allIn: chips = std::min(std::max(action.amount.value_or(stack), 0.0), available); break;
            case ActionType::postAnte:
                chips = std::min(std::max(amount, 0.0), available);
                countsOnStreet = false;
                break;
            }
            if (countsOnStreet) build.streetCommitments[player.seat] = committed + chips;
            if (chips > 0) {
                player.stack = std::max(stack - chips, 0.0);
                build.pot += chips;
                const auto commitment = build.streetCommitments.find(player.seat);
                player.currentBet = commitment == build.streetCommitments.end()
                                        ? std::nullopt
                                        : std::optional<double>(commitment->second);
            }
            if (action.type == ActionType::fold) {
                player.isFolded = true;
                player.currentBet.reset();
                player.isActive = false;
            } else {
                player.isActive = true;
            }
            if (action.isAllIn || player.stack <= 0) {
                player.isAllIn = true;
                const bool keepsFold = action.type == ActionType::fold && !action.isAllIn;
                player.lastAction = keepsFold ? ActionType::fold : ActionType::allIn;
            } else {
                player.lastAction = action.type;
            }
        }

        std::string label = action.playerName + " " + std::string(replayActionVerb(action.type));
        if (chips > 0) {
            label += " " + replayAmountText(chips, hand);
        } else if (action.amount && *action.amount > 0) {
            label += " " + replayAmountText(*action.amount, hand);
        }
        if (action.isAllIn) label += " (all-in)";
        append(action.street, action, static_cast<int64_t>(position), std::move(label));
        previousStreet = action.street;
    }

    if (std::abs(timeline.snapshots.back().tableState.pot - hand.pot) > 0.01) {
        ReplaySnapshot summary = timeline.snapshots.back();
        summary.id = Uuid::random();
        summary.index = static_cast<int64_t>(timeline.snapshots.size());
        summary.tableState.pot = hand.pot;
        summary.action.reset();
        summary.actionIndex.reset();
        summary.actionLabel = "Summary pot " + replayAmountText(hand.pot, hand);
        timeline.snapshots.push_back(std::move(summary));
    }
    return timeline;
}

} // namespace oxa
