#include "ReplaySample.h"

#include "app/replay/HandReplayViewModel.h"
#include "app/table/TableSceneModel.h"
#include "application/replay/HandReplayBuilder.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

#include <fmt/format.h>

namespace {

using namespace oxa;

Card sampleCard(Rank rank, Suit suit) { return Card{rank, suit}; }

Player samplePlayer(int64_t seat, std::string name, double stack) {
    Player player;
    player.seat = seat;
    player.username = std::move(name);
    player.stack = stack;
    return player;
}

const char* const sampleNames[] = {"Hero", "Lumen", "Karsk", "Odessa", "Pike", "Quill", "Rook", "Sable", "Tamsin"};

// A table of `size` seats, every seat taken, preflop: blinds in front of seats 2 and 3, the
// hero's cards known, seat 4 to act.
StableGameState sampleTable(int64_t size, bool isTournament) {
    GameState game;
    game.heroSeat = 1;
    game.dealerPosition = size;
    game.isTournament = isTournament;
    game.pot = isTournament ? 450 : 1.5;
    for (int64_t seat = 1; seat <= size; ++seat) {
        Player player = samplePlayer(seat, sampleNames[seat - 1], isTournament ? 12500 + 850 * seat : 100 + 7.5 * seat);
        if (seat == 1) player.holeCards = std::vector<Card>{sampleCard(Rank::ace, Suit::spades), sampleCard(Rank::king, Suit::hearts)};
        if (seat == 2) {
            player.position = Position::sb;
            player.currentBet = isTournament ? 150 : 0.5;
            player.lastAction = ActionType::postSmallBlind;
        }
        if (seat == 3) {
            player.position = Position::bb;
            player.currentBet = isTournament ? 300 : 1;
            player.lastAction = ActionType::postBigBlind;
        }
        if (seat == 4) player.isActive = true;
        game.players.push_back(player);
    }
    StableGameState stable;
    stable.tableConfiguration.tableSize = size;
    stable.tableConfiguration.heroSeat = 1;
    stable.tableConfiguration.isTournament = isTournament;
    stable.handContext = HandContext::from(game, Date{});
    for (const Player& player : game.players) stable.trackedPlayers.emplace(player.seat, TrackedPlayer::confirmed(player, Date{}));
    return stable;
}

// The river of a six-seat hand: a showdown with known cards, a folded seat, a stale seat, an
// all-in seat, and bets made by a check, a call, a raise and an all-in (every chip palette).
StableGameState sampleStates(bool showdown) {
    StableGameState stable = sampleTable(6, false);
    stable.handContext.street = showdown ? Street::showdown : Street::river;
    stable.handContext.pot = 84.5;
    stable.handContext.board = {sampleCard(Rank::queen, Suit::diamonds), sampleCard(Rank::ten, Suit::clubs),
                                sampleCard(Rank::four, Suit::hearts), sampleCard(Rank::jack, Suit::spades),
                                sampleCard(Rank::two, Suit::diamonds)};
    auto& players = stable.trackedPlayers;
    players.at(2).player.lastAction = ActionType::check;
    players.at(2).player.currentBet = 0.01;
    players.at(3).player.lastAction = ActionType::call;
    players.at(3).player.currentBet = 12;
    players.at(3).player.holeCards = std::vector<Card>{sampleCard(Rank::jack, Suit::hearts), sampleCard(Rank::jack, Suit::clubs)};
    players.at(4).player.isActive = false;
    players.at(4).player.isFolded = true;
    players.at(4).player.lastAction = ActionType::fold;
    players.at(5).consecutiveMisses = 2;
    players.at(5).player.lastAction = ActionType::raise;
    players.at(5).player.currentBet = 36;
    players.at(6).player.isAllIn = true;
    players.at(6).player.stack = 0;
    players.at(6).player.lastAction = ActionType::allIn;
    players.at(6).player.currentBet = 64.5;
    players.at(1).player.isActive = true;
    return stable;
}

TableSceneModel* sampleModel(QObject* owner, const StableGameState& stable, const TablePresentation& presentation) {
    auto* model = new TableSceneModel(owner);
    model->show(stable, presentation);
    return model;
}

HandAction sampleAction(Street street, std::string name, ActionType type, std::optional<double> amount = std::nullopt) {
    HandAction action;
    action.id = Uuid::random();
    action.street = street;
    action.playerName = std::move(name);
    action.type = type;
    action.amount = amount;
    return action;
}

ParsedHand sampleHand() {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.handNumber = "251118443029";
    hand.tableName = "Aquila II";
    hand.tableSize = 6;
    hand.currencyCode = "USD";
    hand.blinds = {0.5, 1};
    hand.buttonSeat = 1;
    hand.heroUsername = "Hero";
    hand.heroSeat = 1;
    hand.heroPosition = Position::btn;
    hand.heroHoleCards = std::vector<Card>{sampleCard(Rank::ace, Suit::spades), sampleCard(Rank::queen, Suit::spades)};
    hand.board = {sampleCard(Rank::queen, Suit::diamonds), sampleCard(Rank::ten, Suit::spades),
                  sampleCard(Rank::four, Suit::hearts), sampleCard(Rank::two, Suit::spades)};
    const std::vector<std::pair<std::string, Position>> seats{{"Hero", Position::btn}, {"Lumen", Position::sb},
                                                              {"Karsk", Position::bb}, {"Odessa", Position::utg},
                                                              {"Pike", Position::hj}, {"Quill", Position::co}};
    for (std::size_t index = 0; index < seats.size(); ++index)
        hand.players.push_back({seats[index].first, static_cast<int>(index + 1), seats[index].second, 100, std::nullopt});
    hand.actions = {sampleAction(Street::preflop, "Lumen", ActionType::postSmallBlind, 0.5),
                    sampleAction(Street::preflop, "Karsk", ActionType::postBigBlind, 1),
                    sampleAction(Street::preflop, "Odessa", ActionType::fold),
                    sampleAction(Street::preflop, "Pike", ActionType::call, 1),
                    sampleAction(Street::preflop, "Quill", ActionType::fold),
                    sampleAction(Street::preflop, "Hero", ActionType::raise, 4),
                    sampleAction(Street::preflop, "Lumen", ActionType::fold),
                    sampleAction(Street::preflop, "Karsk", ActionType::call, 3),
                    sampleAction(Street::preflop, "Pike", ActionType::call, 3),
                    sampleAction(Street::flop, "Karsk", ActionType::check),
                    sampleAction(Street::flop, "Pike", ActionType::bet, 6.5),
                    sampleAction(Street::flop, "Hero", ActionType::raise, 19)};
    hand.pot = 52.5;
    hand.heroResult = 33.5;
    return hand;
}

// A pot raised before the flop and played all in on it: the turn and river are dealt after the
// last call, Pike's shown cards turn up at the showdown and the hero collects the raked pot.
ParsedHand sampleShowdownHand() {
    ParsedHand hand = sampleHand();
    hand.handNumber = "251118443107";
    hand.board.push_back(sampleCard(Rank::seven, Suit::clubs));
    hand.board[3] = sampleCard(Rank::two, Suit::spades);
    hand.finalStreet = Street::showdown;
    hand.players[4].holeCards = std::vector<Card>{sampleCard(Rank::king, Suit::hearts), sampleCard(Rank::jack, Suit::hearts)};
    hand.players[0].collected = 201.5;
    HandAction shove = sampleAction(Street::flop, "Pike", ActionType::allIn, 89.5);
    shove.isAllIn = true;
    hand.actions.push_back(sampleAction(Street::flop, "Karsk", ActionType::fold));
    hand.actions.push_back(shove);
    hand.actions.push_back(sampleAction(Street::flop, "Hero", ActionType::call, 77));
    hand.pot = 204.5;
    hand.rake = 3;
    hand.heroResult = 101.5;
    return hand;
}

// A replay of that hand standing at its step labelled `label`, or at its last step.
HandReplayViewModel* sampleReplayAt(QObject* owner, const std::string& label) {
    ReplayTimeline timeline = HandReplayBuilder().buildTimeline(sampleShowdownHand());
    int64_t step = static_cast<int64_t>(timeline.snapshots.size()) - 1;
    for (const ReplaySnapshot& snapshot : timeline.snapshots)
        if (snapshot.actionLabel == label) step = snapshot.index;
    auto* activity = new ReplayActivity(std::move(timeline), {}, owner);
    activity->playback().send(ReplayPlaybackCommand::seek(step));
    return new HandReplayViewModel(activity, {}, owner);
}

} // namespace

void installReplaySample(QQmlEngine& engine) {
    auto* owner = new QObject(&engine);
    QVariantMap tables;
    const TablePresentation neutral = TableStageEmphasis::neutral();
    for (int64_t size : {2, 6, 9}) {
        const StableGameState stable = sampleTable(size, size == 9);
        TablePresentation roomy = TableStageEmphasis::replay(tableSceneState(stable));
        roomy.layoutProfile = TableLayoutProfile::roomy;
        TablePresentation dense = roomy;
        dense.layoutProfile = TableLayoutProfile::dense;
        // One model per view: a model is fitted to the size of the one table that shows it.
        for (int view = 0; view < 3; ++view) {
            tables.insert(QString::fromStdString(fmt::format("seats{}Roomy{}", size, view)),
                          QVariant::fromValue<QObject*>(sampleModel(owner, stable, roomy)));
            tables.insert(QString::fromStdString(fmt::format("seats{}Dense{}", size, view)),
                          QVariant::fromValue<QObject*>(sampleModel(owner, stable, dense)));
        }
    }
    const StableGameState river = sampleStates(false);
    tables.insert(QStringLiteral("states"),
                  QVariant::fromValue<QObject*>(sampleModel(owner, river, TableStageEmphasis::replay(tableSceneState(river)))));
    const StableGameState showdown = sampleStates(true);
    tables.insert(QStringLiteral("showdown"), QVariant::fromValue<QObject*>(sampleModel(owner, showdown, neutral)));
    engine.rootContext()->setContextProperty(QStringLiteral("tableSamples"), tables);

    ReplayTimeline timeline = HandReplayBuilder().buildTimeline(sampleHand());
    auto* activity = new ReplayActivity(std::move(timeline), ReplayActivity::Origin{10, std::nullopt, std::nullopt, std::nullopt}, owner);
    QVariantMap replays;
    replays.insert(QStringLiteral("replay"), QVariant::fromValue<QObject*>(new HandReplayViewModel(activity, {}, owner)));
    replays.insert(QStringLiteral("showdown"), QVariant::fromValue<QObject*>(sampleReplayAt(owner, "Showdown")));
    replays.insert(QStringLiteral("collected"), QVariant::fromValue<QObject*>(sampleReplayAt(owner, "")));
    engine.rootContext()->setContextProperty(QStringLiteral("replaySamples"), replays);
}
