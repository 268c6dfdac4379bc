/*
 * Turns each hand into observations of what the hero could do and did. observeInto builds the hand
 * context and the preflop line once and hands them to preflopInto and postflopInto, which are
 * templates over the sink: a GradingTally takes the observations directly, an ObservationList
 * keeps them for later. tally uses the list when it splits many hands into runs. The free
 * functions at the end find the hero's answer to a flop continuation bet, which postflopInto
 * counts.
 */
#include "application/profile/GradingObservationExtractor.h"

#include "application/analysis/HandRuns.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace oxa {
namespace {

// By type alone: an all-in mark on a call does not make it aggressive.
bool isAggressive(const HandAction& action) { return PreflopLine::isAggressive(action); }

bool isPostflop(Street street) { return street == Street::flop || street == Street::turn || street == Street::river; }

bool isStealSeat(Position position) {
    return std::find(GradingObservationExtractor::stealSeats.begin(), GradingObservationExtractor::stealSeats.end(),
                     position) != GradingObservationExtractor::stealSeats.end();
}

// Collects observations in the order they are made, to be added to a tally later in that order.
struct ObservationList {
    // Offers the same record and add calls as GradingTally, so the templates below accept either
    // one; a new kind of call in them needs a counterpart in both.
    std::vector<GradingObservation> observations;

    // A yes-or-no observation: one opportunity, with one event when it happened and none
    // otherwise.
    void record(GradingStat stat, const GradingContext& context, bool happened) {
        observations.push_back(GradingObservation{stat, context, happened ? 1.0 : 0.0, 1.0});
    }
    void add(GradingStat stat, const GradingContext& context, double events, double opportunities) {
        observations.push_back(GradingObservation{stat, context, events, opportunities});
    }
};

// Declared ahead because observeInto calls both templates before their definitions, which follow
// in a later unnamed namespace of this file.
template <typename Sink>
void preflopInto(const GradingObservationExtractor& extractor, const ParsedHand& hand, const PreflopLine& line,
                 const GradingContext& handContext, const GradingContext& seatContext, Sink& tally);
template <typename Sink>
void postflopInto(const ParsedHand& hand, const PreflopLine& line, const GradingContext& handContext, Sink& tally);

template <typename Sink>
void observeInto(const GradingObservationExtractor& extractor, const ParsedHand& hand, Sink& tally) {
    const GradingContext handContext = extractor.gradingContext(hand);
    // Built once and shared by both streets' observations.
    const PreflopLine line(hand);
    const GradingContext seatContext = handContext.withPosition(hand.heroPosition);
    preflopInto(extractor, hand, line, handContext, seatContext, tally);
    postflopInto(hand, line, handContext, tally);
}

} // namespace

GradingTally GradingObservationExtractor::tally(const std::vector<ParsedHand>& hands) const {
    GradingTally result;
    const size_t runCount = HandRuns::countFor(hands.size());
    if (runCount == 1) {
        for (const ParsedHand& hand : hands) observe(hand, result);
        return result;
    }
    // Each hand's observations depend on that hand alone: runs of hands are observed side by
    // side, then added one after another in list order, exactly as one pass adds them (same
    // sums in the same order, same contexts first seen in the same order).
    std::vector<ObservationList> runs(runCount);
    HandRuns::run(hands.size(), runCount, [&](size_t run, size_t begin, size_t end) {
        // Twelve per hand only sets the starting capacity; a run that yields more still grows its
        // list.
        runs[run].observations.reserve((end - begin) * 12);
        // Each run writes to its own list alone, and the outer vector keeps its size while runs
        // are active, so the runs need no lock.
        for (size_t index = begin; index < end; ++index) observeInto(*this, hands[index], runs[run]);
    });
    for (const ObservationList& run : runs)
        for (const GradingObservation& observation : run.observations)
            result.add(observation.stat, observation.context, observation.events, observation.opportunities);
    return result;
}

void GradingObservationExtractor::observe(const ParsedHand& hand, GradingTally& tally) const {
    observeInto(*this, hand, tally);
}

std::vector<GradingObservation> GradingObservationExtractor::observations(const ParsedHand& hand) const {
    ObservationList list;
    observeInto(*this, hand, list);
    // The move is needed: a member of a local object is not moved implicitly on return, so without
    // it the whole vector would be copied.
    return std::move(list.observations);
}

GradingContext GradingObservationExtractor::gradingContext(const ParsedHand& hand) const {
    GradingContext context;
    context.format = hand.gameFormat;
    // The players dealt in, not the seats the table has.
    context.players = gradingPlayers(static_cast<int64_t>(hand.players.size()));
    // Cash hands get stakes and leave stack and ante at their defaults; other formats do the
    // reverse.
    if (hand.gameFormat == GameFormat::cash) {
        context.stakes = rulebook.stakes(hand.blinds.big);
    } else {
        const std::optional<double> depth = hand.effectiveStackInBigBlinds();
        // An unknown depth is classed as pushFold, so the hand still lands in a stack class.
        context.stack = depth ? gradingStack(*depth) : GradingStack::pushFold;
        context.ante = hand.hasAnte();
    }
    return context;
}

void GradingObservationExtractor::preflopObservations(const ParsedHand& hand, const PreflopLine& line,
                                                      const GradingContext& handContext,
                                                      const GradingContext& seatContext, GradingTally& tally) const {
    preflopInto(*this, hand, line, handContext, seatContext, tally);
}

void GradingObservationExtractor::postflopObservations(const ParsedHand& hand, const PreflopLine& line,
                                                       const GradingContext& handContext, GradingTally& tally) const {
    postflopInto(hand, line, handContext, tally);
}

namespace {

template <typename Sink>
void preflopInto(const GradingObservationExtractor& extractor, const ParsedHand& hand, const PreflopLine& line,
                 const GradingContext& handContext, const GradingContext& seatContext, Sink& tally) {
    // Returning before the first record keeps such a hand out of the VPIP and PFR opportunities
    // too, not just out of their events.
    if (!line.heroFirstAction) return;
    const HandAction& first = *line.heroFirstAction;

    bool entered = false;
    bool raised = false;
    // VPIP and PFR look at all of the hero's preflop line actions, while the first-in statistics
    // below judge the first one only. A hero who limps first in and later reraises adds an event
    // to both VPIP and PFR, but none to firstInRaise.
    for (const HandAction& action : hand.actions) {
        if (!action.isHero || action.street != Street::preflop || !PreflopLine::isLineAction(action.type)) continue;
        entered = entered || PreflopLine::entersPot(action);
        raised = raised || isAggressive(action);
    }
    tally.record(GradingStat::vpip, handContext, entered);
    tally.record(GradingStat::pfr, handContext, raised);

    // Raise and entry rates are kept per seat through seatContext; limps and steals go under the
    // hand context without a seat.
    if (line.heroIsFirstIn && hand.heroPosition != Position::bb) {
        tally.record(GradingStat::firstInRaise, seatContext, isAggressive(first));
        tally.record(GradingStat::firstInEntry, seatContext, PreflopLine::entersPot(first));
        // A small blind's first-in call counts towards firstInEntry but gives no firstInLimp
        // observation, not even an opportunity.
        if (hand.heroPosition != Position::sb)
            tally.record(GradingStat::firstInLimp, handContext, first.type == ActionType::call);
        if (isStealSeat(hand.heroPosition))
            tally.record(GradingStat::stealAttempt, handContext, isAggressive(first));
    }

    if (line.heroFacesOneRaise) tally.record(GradingStat::threeBet, handContext, isAggressive(first));

    if (line.heroFacesSingleRaise && line.openRaise && extractor.isStealSizedOpen(line.openRaise->action, hand)) {
        const HandAction& open = line.openRaise->action;
        const Position opener = open.position;
        // Against the stealer's own stack: that is the depth the blind defends at.
        const std::optional<double> depth = hand.effectiveStackInBigBlinds(open.playerName);
        // Unlike in gradingContext, an unknown depth is passed on as none here instead of becoming
        // pushFold.
        const std::optional<GradingStack> stack = depth ? std::optional(gradingStack(*depth)) : std::nullopt;
        const GradingContext openerContext = handContext.withOpener(opener, stack);
        const bool folded = first.type == ActionType::fold;
        // The big blind can face a steal from any steal seat. The small blind is itself one of
        // them, so its own check names only the two seats that open before it.
        if (hand.heroPosition == Position::bb && isStealSeat(opener))
            tally.record(GradingStat::bigBlindFoldToSteal, openerContext, folded);
        if (hand.heroPosition == Position::sb && (opener == Position::co || opener == Position::btn))
            tally.record(GradingStat::smallBlindFoldToSteal, openerContext, folded);
    }

    if (line.heroResponseToThreeBet)
        tally.record(GradingStat::foldToThreeBet, handContext,
                     line.heroResponseToThreeBet->action.type == ActionType::fold);
}

template <typename Sink>
void postflopInto(const ParsedHand& hand, const PreflopLine& line, const GradingContext& handContext, Sink& tally) {
    int64_t aggressive = 0;
    int64_t calls = 0;
    bool actedOnFlop = false;
    for (const HandAction& action : hand.actions) {
        if (!action.isHero || !isPostflop(action.street)) continue;
        // The type decides, so a call that puts the hero all in counts as a call, while an action
        // of type allIn counts by what PreflopLine::isAggressive says of it.
        if (isAggressive(action)) ++aggressive;
        else if (action.type == ActionType::call) ++calls;
        // Any hero action on the flop is enough, even a check or a fold.
        actedOnFlop = actedOnFlop || action.street == Street::flop;
    }
    // Only hands with a bet, raise, all-in or call after the flop say anything about aggression.
    if (aggressive + calls > 0)
        tally.add(GradingStat::aggressionFactor, handContext, static_cast<double>(aggressive),
                  static_cast<double>(calls));

    // An empty result means there was no chance to bet and records nothing; a contained false is a
    // missed chance and counts as an opportunity.
    if (const std::optional<bool> bet = hand.heroCBet()) {
        tally.record(GradingStat::flopCBet, handContext, *bet);
        // In position or not only means something in a single-raised pot two players took on.
        if (line.isHeadsUpSingleRaisedPot())
            tally.record(GradingObservationExtractor::heroIsInPositionOnFlop(hand)
                             ? GradingStat::flopCBetInPosition
                             : GradingStat::flopCBetOutOfPosition,
                         handContext, *bet);
    }

    if (const std::optional<bool> folded = foldedToFlopContinuationBet(hand))
        tally.record(GradingStat::foldToFlopCBet, handContext, *folded);

    // A hero who never acts on the flop, for example after getting all in before it, adds no
    // showdown observation even if the hand is shown down.
    if (actedOnFlop) {
        const bool reached = hand.heroWentToShowdown();
        tally.record(GradingStat::wentToShowdown, handContext, reached);
        // The won rate is counted over showdowns reached, and an unknown result counts as not won.
        if (reached) tally.record(GradingStat::wonAtShowdown, handContext, hand.heroWonAtShowdown().value_or(false));
    }
}

} // namespace

bool GradingObservationExtractor::heroIsInPositionOnFlop(const ParsedHand& hand) {
    // With two players the button acts last after the flop, so the hero's seat alone settles it.
    if (hand.players.size() == 2) return hand.heroPosition == Position::btn;

    std::set<std::string> folded;
    for (const HandAction& action : hand.actions)
        if (action.street == Street::preflop && action.type == ActionType::fold) folded.insert(action.playerName);
    const int heroRank = TablePositions::orderIndex(hand.heroPosition);
    return std::none_of(hand.players.begin(), hand.players.end(), [&](const HandPlayer& player) {
        if (player.username == hand.heroUsername || folded.contains(player.username)) return false;
        // One remaining opponent on the button or with an order index not below the hero's is
        // enough to put the hero out of position. If no opponent remains, none_of yields true.
        return player.position == Position::btn || TablePositions::orderIndex(player.position) >= heroRank;
    });
}

bool GradingObservationExtractor::isStealSizedOpen(const HandAction& openRaise, const ParsedHand& hand) const {
    // Cash opens pass before amount and blinds are looked at, so missing sizes matter only for
    // tournaments.
    if (hand.gameFormat == GameFormat::cash) return true;
    // A shove is not a steal that the blinds can fold to cheaply.
    if (openRaise.type == ActionType::allIn || openRaise.isAllIn || !openRaise.amount) return false;
    // Guards the division below. An amount of 500 at a big blind of 200 gives 2.5, which passes if
    // the policy's limit is 2.5 or more.
    if (!(hand.blinds.big > 0)) return false;
    return *openRaise.amount / hand.blinds.big <= rulebook.policy.populations.tournamentStealMaxOpenBB;
}

namespace {

// facedFlopContinuationBet without copying the two actions.
std::optional<std::pair<const HandAction*, const HandAction*>> facedFlopContinuationBetIn(const ParsedHand& hand) {
    const HandAction* aggressor = nullptr;
    // Each match overwrites the previous one, leaving the last raiser: after an open and a
    // three-bet, the three-bettor. A pot without a raise leaves null and ends the search.
    for (const HandAction& action : hand.actions)
        if (action.street == Street::preflop && isAggressive(action)) aggressor = &action;
    if (!aggressor || aggressor->playerName == hand.heroUsername) return std::nullopt;

    const HandAction* continuationBet = nullptr;
    for (const HandAction& action : hand.actions) {
        if (action.street != Street::flop) continue;
        // Until the bet is found, the hero's own check is passed over like anyone else's and is
        // not taken for an answer.
        if (!continuationBet) {
            // Checks (the aggressor's included) pass; the first bet must be the aggressor's.
            if (!isAggressive(action)) continue;
            if (action.playerName != aggressor->playerName) return std::nullopt;
            continuationBet = &action;
            continue;
        }
        // Tested before the aggression check below, so a raise by the hero is returned as the
        // answer. Calls and folds by others in between are skipped.
        if (action.isHero) return std::make_pair(continuationBet, &action);
        // Someone raised before the hero answered: the hero faces the raise, not the bet.
        if (isAggressive(action)) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<HandAction, HandAction>> facedFlopContinuationBet(const ParsedHand& hand) {
    const auto faced = facedFlopContinuationBetIn(hand);
    if (!faced) return std::nullopt;
    // Copies both actions, so the result stays usable after the hand is gone.
    return std::make_pair(*faced->first, *faced->second);
}

std::optional<bool> foldedToFlopContinuationBet(const ParsedHand& hand) {
    const auto faced = facedFlopContinuationBetIn(hand);
    if (!faced) return std::nullopt;
    return faced->second->type == ActionType::fold;
}

} // namespace oxa
