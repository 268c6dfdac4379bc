#include "infrastructure/leakcorpus/LeakProfiles.h"

#include <fmt/format.h>

#include <algorithm>

#include <initializer_list>
#include <stdexcept>

namespace oxa::corpus {
namespace {

using P = Position;

// --- Tables and cards ------------------------------------------------------------------------

// A cash table at $0.50/$1 (₮ on CoinPoker) with 100 big blinds each, six-handed unless said.
CorpusTable cashTable(const SpotInput& in, Position hero, int players = 6) {
    CorpusTable table;
    table.site = in.site;
    table.format = GameFormat::cash;
    table.maxSeats = players > 6 ? 9 : 6;
    table.players = players;
    table.hero = hero;
    table.heroName = in.heroName;
    return table;
}

// A tournament table at 100/200 with a 25 ante, full unless said: the hero at `heroBB` big
// blinds, the others at `othersBB`.
CorpusTable tournamentTable(const SpotInput& in, Position hero, double heroBB, double othersBB = 40,
                            int players = 9) {
    CorpusTable table;
    table.site = in.site;
    table.format = GameFormat::tournament;
    table.smallBlind = 100;
    table.bigBlind = 200;
    table.ante = 25;
    table.maxSeats = 9;
    table.players = players;
    table.hero = hero;
    table.heroName = in.heroName;
    for (const Position seat : seatsFromButton(players)) table.stacks.push_back(seat == hero ? heroBB : othersBB);
    return table;
}

void setStack(CorpusTable& table, Position seat, double stackBB) {
    const std::vector<Position> order = seatsFromButton(table.players);
    for (size_t index = 0; index < order.size(); ++index)
        if (order[index] == seat) table.stacks[index] = stackBB;
}

// Hero cards of one of the classes and a random board from what is left.
struct Deal {
    std::vector<std::string> hero;
    std::vector<std::string> board;
};

Deal dealClass(SpotInput& in, const std::vector<std::string>& classes) {
    CorpusDeck deck(in.random);
    Deal deal;
    for (const std::string& card : holeCardsOfClass(in.random.pick(classes), in.random))
        deal.hero.push_back(deck.take(card));
    for (int i = 0; i < 5; ++i) deal.board.push_back(deck.deal());
    return deal;
}

// A pocket pair that flops a set on an unpaired rainbow board with no straight draw, and a
// turn that keeps the board that way.
Deal dealSet(SpotInput& in) {
    static const std::vector<std::vector<std::string>> sets{
        {"7s", "7h", "7d", "Kc", "2s", "4h"}, {"9s", "9h", "9d", "Ac", "3s", "Qh"}, {"5s", "5h", "5d", "Qc", "9s", "2h"},
        {"Ts", "Th", "Td", "4c", "2s", "Kh"}, {"4s", "4h", "4d", "Kc", "9s", "2h"}, {"Js", "Jh", "Jd", "6c", "2s", "Kh"},
        {"8s", "8h", "8d", "Ac", "3s", "Kh"}, {"6s", "6h", "6d", "Qc", "2s", "9h"},
    };
    const auto& chosen = in.random.pick(sets);
    CorpusDeck deck(in.random);
    Deal deal;
    deal.hero = {deck.take(chosen[0]), deck.take(chosen[1])};
    for (size_t i = 2; i < chosen.size(); ++i) deal.board.push_back(deck.take(chosen[i]));
    deal.board.push_back(deck.deal());
    return deal;
}

CorpusHand newHand(const SpotInput& in, CorpusTable table, const Deal& deal) {
    return CorpusHand(std::move(table), in.handNumber, in.unixSeconds, deal.hero, deal.board);
}

// Every listed player checks on each remaining street, in the order given.
void checkDown(CorpusHand& hand, std::initializer_list<Position> order, int streets = 3) {
    for (int street = 0; street < streets; ++street) {
        hand.nextStreet();
        for (const Position player : order) hand.check(player);
    }
}

// Hands from which the button opens and the big blind clearly defends against the button, six
// handed and heads-up (a hand at the edge of the defence, where folding is as good, is no
// overfold).
const std::vector<std::string> bigBlindDefends{"K9o", "QTo", "J9o", "K8o", "T9o", "A7o", "K7s", "Q8s", "J7s", "T6s",
                                               "97s", "86s", "85s", "33",  "22",  "44",  "ATo", "A5o"};
const std::vector<std::string> middlingHands{"K9o", "QTo", "J9s", "T8s", "76s", "A5o", "K7s", "Q6s", "98o", "55"};

template <typename T>
const T& cycle(const SpotInput& in, const std::vector<T>& values) {
    return values[static_cast<size_t>(in.index) % values.size()];
}

double halfPot(const CorpusHand& hand) { return hand.potBB() / 2; }

int postflopOrder(Position position) {
    const std::vector<Position> order{P::sb, P::bb, P::utg, P::utg1, P::mp, P::mp1, P::hj, P::co, P::btn};
    return static_cast<int>(std::find(order.begin(), order.end(), position) - order.begin());
}

// The hero calls the opener's raise, the others fold, and the hero folds to the opener's flop
// bet (checking first when out of position).
void callThenFoldToFlopBet(CorpusHand& hand, Position hero, Position opener) {
    hand.call(hero);
    hand.nextStreet();
    if (postflopOrder(hero) < postflopOrder(opener)) hand.check(hero);
    hand.bet(opener, halfPot(hand));
    hand.fold(hero);
}

// The hero opens the button and only the big blind calls.
CorpusHand buttonOpenCalled(const SpotInput& in, CorpusTable table, const Deal& deal, double openBB) {
    CorpusHand hand = newHand(in, std::move(table), deal);
    hand.raiseTo(P::btn, openBB);
    hand.fold(P::sb);
    hand.call(P::bb);
    return hand;
}

// The hero bets half the pot and the big blind folds, or the hero checks and the rest of the
// streets are checked through.
void betOrCheckDown(CorpusHand& hand, bool bets, int streetsLeft) {
    if (bets) {
        hand.bet(P::btn, halfPot(hand));
        hand.fold(P::bb);
    } else {
        hand.check(P::btn);
        checkDown(hand, {P::bb, P::btn}, streetsLeft);
    }
}

// The button's open called by the big blind, who checks the flop to the button: the hero bets
// or checks it down.
SpotHand flopCheckedToButton(const SpotInput& in, CorpusTable table, const Deal& deal, double openBB, bool bets) {
    CorpusHand hand = buttonOpenCalled(in, std::move(table), deal, openBB);
    hand.nextStreet();
    hand.check(P::bb);
    betOrCheckDown(hand, bets, 2);
    return {hand.text(), in.mistake};
}

// As above, the button's flop bet called and the turn checked to it: the mistake checks.
SpotHand turnCheckedToButton(const SpotInput& in, CorpusTable table, const Deal& deal, double openBB) {
    CorpusHand hand = buttonOpenCalled(in, std::move(table), deal, openBB);
    hand.nextStreet();
    hand.check(P::bb);
    hand.bet(P::btn, halfPot(hand));
    hand.call(P::bb);
    hand.nextStreet();
    hand.check(P::bb);
    betOrCheckDown(hand, !in.mistake, 1);
    return {hand.text(), in.mistake};
}

// First in: a limp (the hero's mistake) checked down against the big blind, else a raise on
// every third spot and a fold otherwise.
void limpRaiseOrFold(CorpusHand& hand, const SpotInput& in, Position hero, double openBB, int raiseEvery) {
    if (in.mistake) {
        hand.call(hero);
        if (hero != P::sb) hand.fold(P::sb);
        hand.check(P::bb);
        if (hero == P::sb) {
            checkDown(hand, {P::sb, P::bb});
        } else {
            checkDown(hand, {P::bb, hero});
        }
    } else if (in.index % raiseEvery == 0) {
        hand.raiseTo(hero, openBB);
    } else {
        hand.fold(hero);
    }
}

// First in, entering (the leak, when `entering`) or folding.
SpotHand firstIn(SpotInput& in, CorpusTable table, Position hero, bool entering, double openBB = 2.5) {
    CorpusHand hand = newHand(in, std::move(table), dealClass(in, middlingHands));
    if (entering) {
        hand.raiseTo(hero, openBB);
    } else {
        hand.fold(hero);
    }
    return {hand.text(), in.mistake};
}

// --- Cash spots ------------------------------------------------------------------------------

// Calls an open from an earlier seat (the leak), or opens or folds.
SpotHand passiveEntry(SpotInput& in) {
    const Position hero = cycle(in, std::vector<Position>{P::hj, P::co, P::btn, P::sb});
    CorpusHand hand = newHand(in, cashTable(in, hero), dealClass(in, middlingHands));
    if (in.mistake) {
        const Position opener = hero == P::hj ? P::utg : hero == P::co ? P::hj : hero == P::btn ? P::co : P::btn;
        hand.raiseTo(opener, 2.5);
        callThenFoldToFlopBet(hand, hero, opener);
    } else if (in.index % 3 == 0) {
        hand.raiseTo(hero, 2.5);
    } else {
        hand.fold(hero);
    }
    return {hand.text(), in.mistake};
}

// Limps into an unopened pot (the leak), or opens or folds.
SpotHand limp(SpotInput& in) {
    const Position hero = cycle(in, std::vector<Position>{P::utg, P::hj, P::co, P::btn, P::sb});
    CorpusHand hand = newHand(in, cashTable(in, hero), dealClass(in, middlingHands));
    limpRaiseOrFold(hand, in, hero, 2.5, 4);
    return {hand.text(), in.mistake};
}

// First in from the first seat: under the gun six-handed, or under the gun, UTG+1 or the middle
// seat at a full table. The leak opens.
SpotHand underTheGunOpen(SpotInput& in) {
    const bool sixHanded = in.index % 4 == 0;
    const Position hero = sixHanded ? P::utg : cycle(in, std::vector<Position>{P::utg, P::utg, P::utg1, P::mp});
    return firstIn(in, cashTable(in, hero, sixHanded ? 6 : 9), hero, in.mistake);
}

// First in on the button: the leak folds.
SpotHand buttonOpen(SpotInput& in) { return firstIn(in, cashTable(in, P::btn), P::btn, !in.mistake); }

// First in under the gun or in the small blind: the leak enters.
SpotHand outOfPositionEntry(SpotInput& in) {
    const Position hero = in.index % 2 == 0 ? P::utg : P::sb;
    return firstIn(in, cashTable(in, hero), hero, in.mistake, hero == P::sb ? 3 : 2.5);
}

// First in on the button (even spots) or the cutoff (odd spots). The plan's mistakes are the
// button folds; the cutoff enters a quarter of its spots.
SpotHand buttonOverCutoff(SpotInput& in) {
    const bool button = in.index % 2 == 0;
    const int half = in.spots / 2;
    const int k = in.index / 2;
    const bool enters = button ? (k * 7 + 3) % half >= in.mistakes : (k * 5 + 1) % half < half / 4;
    const Position hero = button ? P::btn : P::co;
    SpotHand hand = firstIn(in, cashTable(in, hero), hero, enters);
    hand.marked = button && !enters;
    return hand;
}

// The button opens six-handed or heads-up and the hero in the big blind holds a hand the chart
// defends: the leak folds.
SpotHand bigBlindVersusButton(SpotInput& in) {
    const int players = in.index % 2 == 0 ? 6 : 2;
    CorpusHand hand = newHand(in, cashTable(in, P::bb, players), dealClass(in, bigBlindDefends));
    hand.raiseTo(P::btn, 2.5);
    if (players > 2) hand.fold(P::sb);
    if (in.mistake) {
        hand.fold(P::bb);
    } else {
        hand.call(P::bb);
        checkDown(hand, {P::bb, P::btn});
    }
    return {hand.text(), in.mistake};
}

// The hero opens and is three-bet: the leak calls.
SpotHand facingThreeBet(SpotInput& in) {
    const Position hero = in.index % 2 == 0 ? P::co : P::btn;
    const Position villain = hero == P::co ? P::btn : P::bb;
    CorpusHand hand = newHand(in, cashTable(in, hero), dealClass(in, middlingHands));
    hand.raiseTo(hero, 2.5);
    hand.raiseTo(villain, villain == P::bb ? 10 : 8.5);
    if (in.mistake) {
        callThenFoldToFlopBet(hand, hero, villain);
    } else {
        hand.fold(hero);
    }
    return {hand.text(), in.mistake};
}

// The button opens, the big blind calls and checks the flop; the hero bets or checks.
SpotHand continuationBet(SpotInput& in, bool bets) {
    return flopCheckedToButton(in, cashTable(in, P::btn), dealClass(in, middlingHands), 2.5, bets);
}

SpotHand betsTooOften(SpotInput& in) { return continuationBet(in, in.mistake); }
SpotHand betsTooRarely(SpotInput& in) { return continuationBet(in, !in.mistake); }

// Three players see the flop and both blinds check to the hero: the leak bets.
SpotHand multiwayContinuationBet(SpotInput& in) {
    CorpusHand hand = newHand(in, cashTable(in, P::btn), dealClass(in, middlingHands));
    hand.raiseTo(P::btn, 2.5);
    hand.call(P::sb);
    hand.call(P::bb);
    hand.nextStreet();
    hand.check(P::sb);
    hand.check(P::bb);
    if (in.mistake) {
        hand.bet(P::btn, halfPot(hand));
        hand.fold(P::sb);
        hand.fold(P::bb);
    } else {
        hand.check(P::btn);
        checkDown(hand, {P::sb, P::bb, P::btn}, 2);
    }
    return {hand.text(), in.mistake};
}

// The hero's flop bet is called and the turn checked to the hero: the leak gives up.
SpotHand turnAfterCalledBet(SpotInput& in) {
    return turnCheckedToButton(in, cashTable(in, P::btn), dealClass(in, middlingHands), 2.5);
}

// The hero calls an open, from the big blind against the button (even spots) or on the button
// against the cutoff (odd spots), and faces the opener's bet on `street` (1 flop, 2 turn,
// 3 river), calling the bets of the streets before it; `folds` decides the answer.
SpotHand facingBet(SpotInput& in, int street, bool folds) {
    const bool blind = in.index % 2 == 0;
    const Position hero = blind ? P::bb : P::btn;
    const Position opener = blind ? P::btn : P::co;
    CorpusHand hand = newHand(in, cashTable(in, hero), dealClass(in, bigBlindDefends));
    hand.raiseTo(opener, 2.5);
    hand.call(hero);
    for (int current = 1; current <= street; ++current) {
        hand.nextStreet();
        if (blind) hand.check(hero);
        hand.bet(opener, halfPot(hand));
        if (current < street) hand.call(hero);
    }
    if (folds) {
        hand.fold(hero);
    } else {
        hand.call(hero);
        if (blind) {
            checkDown(hand, {P::bb, P::btn}, 3 - street);
        } else {
            checkDown(hand, {P::co, P::btn}, 3 - street);
        }
    }
    return {hand.text(), in.mistake};
}

SpotHand foldsFlop(SpotInput& in) { return facingBet(in, 1, in.mistake); }
SpotHand foldsTurn(SpotInput& in) { return facingBet(in, 2, in.mistake); }
SpotHand foldsRiver(SpotInput& in) { return facingBet(in, 3, in.mistake); }
SpotHand callsTurn(SpotInput& in) { return facingBet(in, 2, !in.mistake); }
SpotHand callsRiver(SpotInput& in) { return facingBet(in, 3, !in.mistake); }
SpotHand callsFlop(SpotInput& in) { return facingBet(in, 1, !in.mistake); }

// The hero opens the button and is called: the leak checks every street.
SpotHand passiveInPosition(SpotInput& in) {
    return flopCheckedToButton(in, cashTable(in, P::btn), dealClass(in, middlingHands), 2.5, !in.mistake);
}

// The button opens and the hero in the small blind continues (the leak) or folds.
SpotHand smallBlindVersusOpen(SpotInput& in) {
    CorpusHand hand = newHand(in, cashTable(in, P::sb), dealClass(in, middlingHands));
    hand.raiseTo(P::btn, 2.5);
    if (in.mistake) {
        callThenFoldToFlopBet(hand, P::sb, P::btn);
    } else {
        hand.fold(P::sb);
    }
    return {hand.text(), in.mistake};
}

// --- Tournament spots ------------------------------------------------------------------------

// Shoves from the hijack to the small blind at eight big blinds, and opens from the cutoff to
// the small blind at fifteen.
const std::vector<std::string> shortStackShoves{"A9o", "KJo", "QJs", "77", "A5s", "KTs", "JTs", "99", "ATo"};
// Opens from the button and the small blind at thirty big blinds.
const std::vector<std::string> steals{"A9o", "KTo", "Q9o", "JTo", "K9s", "QTs", "J9s", "77", "A5s", "T8s"};
// Calls of an eight-to-twenty big blind shove from any seat.
const std::vector<std::string> callOffs{"QQ", "JJ", "TT", "99", "88", "AKo", "AQs", "AJo"};
// Folds to such a shove from any seat.
const std::vector<std::string> callOffFolds{"94s", "T4o", "83s", "J3o", "72o", "Q2o", "95o", "63s", "J2s"};
// Big blind calls against a button open at thirty big blinds.
const std::vector<std::string> bigBlindCalls{"K8o", "Q9o", "J9o", "T9o", "A7o", "A4o", "55",
                                             "77",  "K6s", "Q5s", "J6s", "T7s", "96s", "86s"};
// Big blind shoves over a cutoff open at twelve big blinds.
const std::vector<std::string> bigBlindShoves{"77", "88", "99", "A9s", "ATo", "AJo", "KJs", "KQs"};
// Reshoves over an open at eighteen big blinds, whoever opened.
const std::vector<std::string> reshoves{"99", "TT", "JJ", "AQo", "AKs", "AKo"};
const std::vector<std::string> reshoveFolds{"K9o", "QTo", "J9s", "65s", "A3o", "T8o"};

// First in short: at eight big blinds from the hijack to the small blind with a shove (even
// spots), at fifteen from the cutoff to the small blind with a min-raise (odd spots). The leak
// folds.
SpotHand shortStackFirstIn(SpotInput& in) {
    const bool shove = in.index % 2 == 0;
    const Position hero = shove ? cycle(in, std::vector<Position>{P::hj, P::co, P::btn, P::sb})
                                : cycle(in, std::vector<Position>{P::co, P::btn, P::sb});
    CorpusHand hand = newHand(in, tournamentTable(in, hero, shove ? 8 : 15), dealClass(in, shortStackShoves));
    if (in.mistake) {
        hand.fold(hero);
    } else if (shove) {
        hand.shove(hero);
    } else {
        hand.raiseTo(hero, 2.2);
    }
    return {hand.text(), in.mistake};
}

// First in outside the blinds at the given depth: the leak limps.
SpotHand tournamentLimp(SpotInput& in, double stackBB) {
    const Position hero = cycle(in, std::vector<Position>{P::utg, P::mp, P::hj, P::co, P::btn});
    CorpusHand hand = newHand(in, tournamentTable(in, hero, stackBB), dealClass(in, middlingHands));
    limpRaiseOrFold(hand, in, hero, 2.2, 3);
    return {hand.text(), in.mistake};
}

SpotHand shortStackLimp(SpotInput& in) { return tournamentLimp(in, 18); }
SpotHand deepLimp(SpotInput& in) { return tournamentLimp(in, 50); }

// At `stackBB` facing a single open with a hand of `classes`: the leak flat-calls; otherwise
// the hero shoves when `shoves` says so and folds.
SpotHand shortStackVersusOpen(SpotInput& in, double stackBB, const std::vector<std::string>& classes, bool shoves) {
    const Position hero = cycle(in, std::vector<Position>{P::co, P::btn, P::sb});
    const Position opener = cycle(in, std::vector<Position>{P::utg, P::mp, P::hj, P::utg1});
    CorpusHand hand = newHand(in, tournamentTable(in, hero, stackBB), dealClass(in, classes));
    hand.raiseTo(opener, 2.2);
    if (in.mistake) {
        callThenFoldToFlopBet(hand, hero, opener);
    } else if (shoves) {
        hand.shove(hero);
        hand.fold(opener);
    } else {
        hand.fold(hero);
    }
    return {hand.text(), in.mistake};
}

// At fifteen big blinds facing an open: the leak flat-calls.
SpotHand shortStackFacingOpen(SpotInput& in) {
    return shortStackVersusOpen(in, 15, middlingHands, in.index % 2 == 0);
}

// At eighteen big blinds facing an open with a reshove or a fold: the leak flat-calls.
SpotHand shoveOrFold(SpotInput& in) {
    const bool shoveHand = in.index % 2 == 0;
    return shortStackVersusOpen(in, 18, shoveHand ? reshoves : reshoveFolds, shoveHand);
}

// A twelve big blind shove first in, answered from a later seat at thirty big blinds: the leak
// calls without the hand for it or folds one that calls.
SpotHand facingShove(SpotInput& in) {
    const Position shover = cycle(in, std::vector<Position>{P::utg1, P::mp, P::hj, P::co});
    const Position hero = cycle(in, std::vector<Position>{P::btn, P::sb, P::bb});
    const bool callHand = in.index % 2 == 0;
    CorpusTable table = tournamentTable(in, hero, 30);
    setStack(table, shover, 12);
    CorpusHand hand = newHand(in, table, dealClass(in, callHand ? callOffs : callOffFolds));
    hand.shove(shover);
    if (callHand != in.mistake) {
        hand.call(hero);
    } else {
        hand.fold(hero);
    }
    return {hand.text(), in.mistake};
}

// An open against the hero's big blind, the hero holding a hand of `plays` or, for the mistake
// of calling, of `folds`. The hero plays a hand of `plays` by shoving when `shoves` says so and
// calling otherwise (folding to the flop bet); with `mistakeFolds` the mistake is folding it.
SpotHand bigBlindVersusOpen(SpotInput& in, CorpusTable table, Position opener, const std::vector<std::string>& plays,
                            const std::vector<std::string>& folds, bool mistakeFolds, bool shoves = false) {
    const bool dealtFold = in.mistake && !mistakeFolds;
    CorpusHand hand = newHand(in, std::move(table), dealClass(in, dealtFold ? folds : plays));
    hand.raiseTo(opener, 2.2);
    if (in.mistake && mistakeFolds) {
        hand.fold(P::bb);
    } else if (shoves && !in.mistake) {
        hand.shove(P::bb);
        hand.fold(opener);
    } else {
        callThenFoldToFlopBet(hand, P::bb, opener);
    }
    return {hand.text(), in.mistake};
}

// An open against the hero's big blind with a hand that defends: the button's at a full table
// or heads-up at thirty big blinds (a call), or the cutoff's six-handed at twelve (a shove, which
// the site writes as a raise all in). The leak folds.
SpotHand tournamentBigBlindDefence(SpotInput& in) {
    switch (in.index % 3) {
    case 0: return bigBlindVersusOpen(in, tournamentTable(in, P::bb, 30), P::btn, bigBlindCalls, {}, true);
    case 1: return bigBlindVersusOpen(in, tournamentTable(in, P::bb, 30, 40, 2), P::btn, bigBlindCalls, {}, true);
    default:
        return bigBlindVersusOpen(in, tournamentTable(in, P::bb, 12, 40, 6), P::co, bigBlindShoves, {}, true, true);
    }
}

// First in on the button or in the small blind at thirty big blinds with an open: the leak folds.
SpotHand lateSteal(SpotInput& in) {
    const Position hero = in.index % 2 == 0 ? P::btn : P::sb;
    CorpusHand hand = newHand(in, tournamentTable(in, hero, 30), dealClass(in, steals));
    if (in.mistake) {
        hand.fold(hero);
    } else {
        hand.raiseTo(hero, 2.2);
    }
    return {hand.text(), in.mistake};
}

// The cutoff opens, the hero defends the big blind with a pair and flops a set; facing a
// third of the pot the leak folds.
SpotHand setFacingSmallBet(SpotInput& in) {
    CorpusTable table = tournamentTable(in, P::bb, 40);
    setStack(table, P::co, 50);
    CorpusHand hand = newHand(in, table, dealSet(in));
    hand.raiseTo(P::co, 2.5);
    hand.fold(P::btn);
    hand.fold(P::sb);
    hand.call(P::bb);
    hand.nextStreet();
    hand.check(P::bb);
    hand.bet(P::co, hand.potBB() / 3);
    if (in.mistake) {
        hand.fold(P::bb);
    } else {
        hand.call(P::bb);
        checkDown(hand, {P::bb, P::co}, 2);
    }
    return {hand.text(), in.mistake};
}

// The hero opens the button, the big blind calls and checks, and the hero has flopped a set:
// the leak checks behind.
SpotHand setCheckedToOnFlop(SpotInput& in) {
    return flopCheckedToButton(in, tournamentTable(in, P::btn, 40), dealSet(in), 2.2, !in.mistake);
}

// As above, the flop bet called and the safe turn checked to the hero: the leak checks behind.
SpotHand setCheckedToOnTurn(SpotInput& in) {
    return turnCheckedToButton(in, tournamentTable(in, P::btn, 40), dealSet(in), 2.2);
}

// Big blind calls against an early open at eighteen big blinds: the chart's calls, or (the
// mistake) hands it folds.
SpotHand bigBlindShortStackCall(SpotInput& in) {
    const Position opener = cycle(in, std::vector<Position>{P::utg, P::utg1, P::mp, P::mp1});
    return bigBlindVersusOpen(in, tournamentTable(in, P::bb, 18), opener, {"77", "55", "A8s", "KJs", "QTs", "T9s", "AJo", "KQo"},
                              {"K8o", "Q9o", "J8s", "76s", "A5o", "K4s"}, false);
}

// --- The table -------------------------------------------------------------------------------

double eventShare(const ImportPlan& plan) { return 100.0 * plan.mistakes / plan.spots; }
double missedShare(const ImportPlan& plan) { return 100.0 * (plan.spots - plan.mistakes) / plan.spots; }
// The button's entry rate less the cutoff's quarter.
double buttonGap(const ImportPlan& plan) {
    const int half = plan.spots / 2;
    return 100.0 * (half - plan.mistakes) / half - 25.0;
}

constexpr auto cash = GameFormat::cash;
constexpr auto mtt = GameFormat::tournament;
constexpr auto stars = CorpusSite::pokerStars;
constexpr auto gg = CorpusSite::ggPoker;
constexpr auto coin = CorpusSite::coinPoker;
constexpr auto high = LeakSeverity::high;
constexpr auto medium = LeakSeverity::medium;

} // namespace

const std::vector<LeakProfile>& shippedLeakProfiles() {
    // Sample sizes are the least each leak needs: its minimum sample on the first import, its
    // retest sample (and a trend period) on the corrected one.
    static const std::vector<LeakProfile> profiles{
        {"preflop.passive_preflop_gap", cash, stars, passiveEntry, eventShare, {220, 44}, {160, 4}, {220, 8}, high},
        {"preflop.limping_preflop", cash, gg, limp, eventShare, {220, 44}, {160, 2}, {220, 4}, high},
        {"preflop.ep_open_too_wide", cash, coin, underTheGunOpen, eventShare, {70, 28}, {50, 5}, {70, 10}, high},
        {"preflop.btn_open_too_tight", cash, stars, buttonOpen, missedShare, {60, 51}, {50, 25}, {60, 30}, high},
        {"preflop.bb_defend_vs_btn_overfold", cash, gg, bigBlindVersusButton, eventShare, {40, 24}, {40, 4}, {40, 4}, high},
        {"preflop.call_3bet_too_often", cash, coin, facingThreeBet, eventShare, {40, 32}, {40, 4}, {40, 4}, high},
        {"cbet.cbet_too_often", cash, stars, betsTooOften, eventShare, {70, 66}, {50, 27}, {70, 39}, high},
        {"cbet.cbet_too_rarely", cash, gg, betsTooRarely, missedShare, {70, 56}, {50, 20}, {70, 29}, high},
        {"cbet.multiway_overcbet", cash, coin, multiwayContinuationBet, eventShare, {40, 36}, {40, 10}, {40, 12}, high},
        {"cbet.turn_barrel_underuse", cash, stars, turnAfterCalledBet, eventShare, {50, 45}, {40, 12}, {50, 20}, high},
        {"postflop.overfolding_flop", cash, gg, foldsFlop, eventShare, {50, 43}, {40, 14}, {50, 20}, high},
        {"postflop.overfolding_turn", cash, coin, foldsTurn, eventShare, {40, 34}, {35, 12}, {40, 16}, high},
        {"postflop.overfolding_river", cash, stars, foldsRiver, eventShare, {35, 30}, {30, 10}, {35, 14}, high},
        {"postflop.overcalling_turn", cash, gg, callsTurn, eventShare, {40, 34}, {35, 10}, {40, 12}, high},
        {"postflop.overcalling_river", cash, coin, callsRiver, eventShare, {35, 30}, {30, 9}, {35, 10}, high},
        {"postflop.fold_to_aggression_too_much", cash, stars, foldsFlop, eventShare, {60, 54}, {50, 17}, {60, 24}, high},
        {"postflop.fold_to_aggression_too_little", cash, gg, callsFlop, missedShare, {60, 57}, {50, 28}, {60, 33}, high},
        {"postflop.one_and_done_barrel", cash, coin, turnAfterCalledBet, eventShare, {60, 57}, {50, 15}, {60, 24}, high},
        {"position.too_passive_ip", cash, stars, passiveInPosition, eventShare, {60, 57}, {50, 17}, {60, 24}, high},
        {"position.too_loose_oop", cash, gg, outOfPositionEntry, eventShare, {90, 45}, {70, 10}, {90, 14}, high},
        {"position.btn_underexploited", cash, coin, buttonOverCutoff, buttonGap, {96, 36}, {96, 20}, {96, 22}, medium},
        {"position.sb_overdefend", cash, stars, smallBlindVersusOpen, eventShare, {40, 30}, {40, 8}, {40, 8}, high},
        {"mtt.short_stack_open_folding", mtt, stars, shortStackFirstIn, eventShare, {30, 18}, {30, 2}, {30, 2}, high},
        {"mtt.first_in_limping", mtt, gg, shortStackLimp, eventShare, {50, 20}, {40, 1}, {50, 1}, high},
        {"mtt.short_stack_flat_calls", mtt, coin, shortStackFacingOpen, eventShare, {30, 21}, {30, 3}, {30, 3}, high},
        {"mtt.short_stack_calloff_ranges", mtt, stars, facingShove, eventShare, {25, 15}, {25, 1}, {25, 1}, high},
        {"mtt.bb_defend_by_stack_depth", mtt, gg, tournamentBigBlindDefence, eventShare, {40, 20}, {40, 2}, {40, 2}, high},
        {"mtt.btn_sb_steal_underuse", mtt, coin, lateSteal, eventShare, {40, 28}, {40, 2}, {40, 2}, high},
        {"mtt.three_bet_shove_fold", mtt, stars, shoveOrFold, eventShare, {30, 18}, {30, 1}, {30, 1}, high},
        {"mtt.deep_stack_open_limping", mtt, gg, deepLimp, eventShare, {50, 15}, {40, 0}, {50, 1}, high},
        {"mtt.flop_strong_hand_folds", mtt, coin, setFacingSmallBet, eventShare, {20, 10}, {20, 0}, {20, 0}, high},
        {"mtt.missed_flop_value", mtt, stars, setCheckedToOnFlop, eventShare, {20, 16}, {20, 1}, {20, 2}, high},
        {"mtt.missed_turn_value", mtt, gg, setCheckedToOnTurn, eventShare, {20, 16}, {20, 1}, {20, 1}, high},
    };
    return profiles;
}

const LeakProfile& bigBlindShortStackCalls() {
    static const LeakProfile profile{"mtt.bb_defend_by_stack_depth", mtt, stars, bigBlindShortStackCall, eventShare,
                                     {30, 15}, {30, 1}, {30, 1}, high};
    return profile;
}

std::string parsedHandNumber(CorpusSite site, GameFormat format, const std::string& written) {
    if (site != CorpusSite::ggPoker) return written;
    return (format == GameFormat::cash ? "RC" : "TM") + written;
}

GeneratedImport generateImport(const LeakProfile& profile, const ImportPlan& plan, uint64_t seed,
                               int64_t startUnixSeconds, int firstHandNumber, const std::string& heroName) {
    CorpusRandom random(seed);
    const std::vector<bool> mistakes = spreadMarks(plan.spots, plan.mistakes, random);
    GeneratedImport generated;
    for (int index = 0; index < plan.spots; ++index) {
        SpotInput input{random, profile.site, heroName, fmt::format("{}", firstHandNumber + index),
                        startUnixSeconds + 30 * index, index, mistakes[static_cast<size_t>(index)], plan.spots,
                        plan.mistakes};
        const SpotHand hand = profile.spot(input);
        generated.text += hand.text + "\n\n\n";
        if (hand.marked) generated.markedHandNumbers.insert(parsedHandNumber(profile.site, profile.format, input.handNumber));
        ++generated.hands;
    }
    return generated;
}

} // namespace oxa::corpus
