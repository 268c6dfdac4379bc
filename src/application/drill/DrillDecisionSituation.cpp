#include "application/drill/DrillDecisionSituation.h"

#include "domain/hand/HandActionAccounting.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

namespace {

bool putsInABetOrRaise(ActionType type) {
    return type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

struct Opponent {
    bool folded = false;
    bool allIn = false;
    double onStreet = 0; // put in on the decision's street
};

const HandPlayer* seated(const ParsedHand& hand, const std::string& name) {
    const auto found = std::find_if(hand.players.begin(), hand.players.end(),
                                    [&](const HandPlayer& player) { return player.username == name; });
    return found == hand.players.end() ? nullptr : &*found;
}

// The seat that acts last before the flop: the big blind's, by its post; without one, the second
// seat after the button (heads-up, the seat beside the button).
std::optional<int> bigBlindSeat(const ParsedHand& hand, const std::vector<int>& fromTheButton) {
    for (const HandAction& action : hand.actions)
        if (action.type == ActionType::postBigBlind)
            if (const HandPlayer* player = seated(hand, action.playerName)) return player->seat;
    if (fromTheButton.size() < 2) return std::nullopt;
    return fromTheButton[fromTheButton.size() == 2 ? 0 : 1];
}

// Each seat's place in the street's acting order. After the flop the seat after the button acts
// first and the button last; before it, the seat after the big blind first and the big blind
// last, so heads-up the button acts first. Without the button among the seats the seat numbers'
// order stands.
std::map<int, int> actingOrderBySeat(const ParsedHand& hand, Street street) {
    std::vector<int> seats;
    for (const HandPlayer& player : hand.players) seats.push_back(player.seat);
    std::sort(seats.begin(), seats.end());
    seats.erase(std::unique(seats.begin(), seats.end()), seats.end());
    const auto button = std::find(seats.begin(), seats.end(), hand.buttonSeat);
    if (button != seats.end()) std::rotate(seats.begin(), button + 1, seats.end());
    if (street == Street::preflop)
        if (const std::optional<int> bigBlind = bigBlindSeat(hand, seats)) {
            const auto last = std::find(seats.begin(), seats.end(), *bigBlind);
            if (last != seats.end()) std::rotate(seats.begin(), last + 1, seats.end());
        }
    std::map<int, int> order;
    for (size_t place = 0; place < seats.size(); ++place) order[seats[place]] = static_cast<int>(place);
    return order;
}

} // namespace

std::optional<DrillDecisionSituation> DrillDecisionSituation::read(const ParsedHand& hand, int64_t decisionPointIndex) {
    if (decisionPointIndex < 0 || decisionPointIndex >= static_cast<int64_t>(hand.actions.size())) return std::nullopt;
    const HandAction& decision = hand.actions[static_cast<size_t>(decisionPointIndex)];
    const Street street = decision.street;
    const double bigBlind = hand.blinds.big > 0 ? hand.blinds.big : 1;

    // Everyone dealt in acts before the flop, if only by folding or posting.
    std::map<std::string, Opponent> opponents;
    for (const HandAction& action : hand.actions)
        if (!action.isHero && action.playerName != hand.heroUsername) opponents.try_emplace(action.playerName);

    DrillDecisionSituation situation;
    HandActionAccounting::StreetContributions contributions;
    double pot = 0;
    double heroOnStreet = 0;
    std::optional<bool> lastPreflopRaiserIsHero;
    // The street before the decision's: how many actions it saw and whether one bet or raised.
    // Only the turn and the river have a street before them that counts here.
    const bool hasStreetBefore = street == Street::turn || street == Street::river;
    const Street streetBefore = street == Street::river ? Street::turn : Street::flop;
    int actedBefore = 0;
    bool aggressionBefore = false;
    int aggressionOnStreet = 0;
    bool openedByABet = false;
    for (int64_t index = 0; index < decisionPointIndex; ++index) {
        const HandAction& action = hand.actions[static_cast<size_t>(index)];
        const double added = contributions.contribution(action);
        pot += added;
        const bool hero = action.isHero || action.playerName == hand.heroUsername;
        if (action.street == Street::preflop && putsInABetOrRaise(action.type)) lastPreflopRaiserIsHero = hero;
        if (hasStreetBefore && action.street == streetBefore) {
            ++actedBefore;
            aggressionBefore = aggressionBefore || putsInABetOrRaise(action.type);
        }
        if (action.street == street && putsInABetOrRaise(action.type)) {
            if (++aggressionOnStreet == 1) openedByABet = !hero && action.type != ActionType::raise;
        }
        if (hero) {
            if (action.street == street && action.type != ActionType::postAnte) heroOnStreet += added;
            continue;
        }
        Opponent& opponent = opponents[action.playerName];
        if (action.type == ActionType::fold) opponent.folded = true;
        if (action.isAllInAction()) opponent.allIn = true;
        if (action.street == street && action.type != ActionType::postAnte) opponent.onStreet += added;
    }
    situation.heroIsPreflopRaiser = lastPreflopRaiserIsHero.value_or(false);
    situation.streetBeforeCheckedThrough = actedBefore > 0 && !aggressionBefore;
    situation.facesABet = aggressionOnStreet == 1 && openedByABet;
    situation.potBB = pot / bigBlind;

    const std::map<int, int> order = actingOrderBySeat(hand, street);
    const HandPlayer* hero = seated(hand, hand.heroUsername);
    const auto heroPlace = hero ? order.find(hero->seat) : order.end();
    situation.orderKnown = heroPlace != order.end();
    double largestBet = heroOnStreet;
    for (const auto& [name, opponent] : opponents) {
        if (opponent.folded) continue;
        ++situation.opponentsStillIn;
        if (!opponent.allIn) ++situation.opponentsWithChips;
        largestBet = std::max(largestBet, opponent.onStreet);
        const HandPlayer* player = seated(hand, name);
        const auto place = player ? order.find(player->seat) : order.end();
        if (place == order.end()) {
            situation.orderKnown = false;
            continue;
        }
        if (!opponent.allIn && heroPlace != order.end() && place->second > heroPlace->second)
            ++situation.opponentsActingAfter;
    }
    situation.toCallBB = (largestBet - heroOnStreet) / bigBlind;
    situation.effectiveStackBB = hand.effectiveStackInBigBlindsAgainstPlayersIn(decisionPointIndex);
    return situation;
}

} // namespace oxa
