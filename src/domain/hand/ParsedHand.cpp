/*
 * Answers questions about a played hand by scanning its actions and players on each call; nothing
 * is cached and the hand itself is never changed. The continuation-bet result builds on the
 * opportunity search, and the showdown result builds on the showdown test and the winnings. Most
 * scans rely on `actions` being in playing order, since "last aggressor", "first flop action" and
 * "folded before" are read from positions in that vector. Position derivation works on a copy, and
 * the JSON coders close the code.
 */
#include "domain/hand/ParsedHand.h"

#include "domain/hand/HandActionAccounting.h"
#include "support/JsonFields.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

namespace oxa {
namespace {

bool isPreflopHero(const HandAction& action) { return action.isHero && action.street == Street::preflop; }

} // namespace

// The test asks whether an offset is present, not whether it is non-zero, so an offset of 0 with
// the abbreviation "UTC" is still Zoned.
ParsedHand::SourceTimeReference ParsedHand::sourceTimeReference() const {
    if (sourceTimeZoneOffsetSeconds && sourceTimeZoneAbbreviation && !sourceTimeZoneAbbreviation->empty())
        return Zoned{*sourceTimeZoneOffsetSeconds, *sourceTimeZoneAbbreviation};
    return WallClockOnly{};
}

bool ParsedHand::heroVPIP() const {
    // An `allIn`-typed action does not count; an all-in recorded as call, raise or bet does.
    return std::any_of(actions.begin(), actions.end(), [](const HandAction& action) {
        return isPreflopHero(action) && (action.type == ActionType::call || action.type == ActionType::raise ||
                                         action.type == ActionType::bet);
    });
}

// Accepts a subset of what heroVPIP accepts, so a hand that is true here is true there as well. A
// hero who only calls before the flop counts there but not here.
bool ParsedHand::heroPFR() const {
    return std::any_of(actions.begin(), actions.end(), [](const HandAction& action) {
        return isPreflopHero(action) && (action.type == ActionType::raise || action.type == ActionType::bet);
    });
}

// Broader than heroVPIP: folds, checks and `allIn`-typed actions count too. A hero who posts the
// big blind and wins when everyone folds has only a post, so the result is false.
bool ParsedHand::heroHadPreflopDecision() const {
    return std::any_of(actions.begin(), actions.end(), [](const HandAction& action) {
        if (!isPreflopHero(action)) return false;
        switch (action.type) {
        case ActionType::fold:
        case ActionType::check:
        case ActionType::call:
        case ActionType::bet:
        case ActionType::raise:
        case ActionType::allIn:
            return true;
        default:
            return false;
        }
    });
}

bool ParsedHand::heroSawFlop() const {
    return std::any_of(actions.begin(), actions.end(),
                       [](const HandAction& action) { return action.isHero && action.street == Street::flop; });
}

std::optional<int> ParsedHand::heroCBetOpportunity() const {
    // The hero must be the last preflop aggressor and must not have been all in before the flop.
    const HandAction* lastAggressor = nullptr;
    for (const HandAction& action : actions) {
        if (action.street != Street::preflop) continue;
        // Later aggression replaces earlier. If the hero raises, a villain re-raises and the hero
        // calls, the villain ends up here and the hero has no chance.
        if (isAggressive(action.type)) lastAggressor = &action;
        if (action.isHero && action.isAllInAction()) return std::nullopt;
    }
    if (!lastAggressor || !lastAggressor->isHero) return std::nullopt;

    // The chance is the hero's first flop action, unless someone bet into the hero first.
    for (size_t i = 0; i < actions.size(); ++i) {
        const HandAction& action = actions[i];
        if (action.street != Street::flop) continue;
        if (action.isHero) {
            // The index is returned for a check as well as a bet; heroCBet reads the action at
            // that index to tell the two apart.
            if (action.type == ActionType::bet || action.type == ActionType::check) return static_cast<int>(i);
            return std::nullopt;
        }
        if (isAggressive(action.type)) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> ParsedHand::heroCBet() const {
    const auto opportunity = heroCBetOpportunity();
    if (!opportunity) return std::nullopt;
    // The index came from a loop over this same vector, so it is in range and never negative.
    return actions[static_cast<size_t>(*opportunity)].type == ActionType::bet;
}

// A fold on any street rules the hero out, even when other players took the hand to showdown.
bool ParsedHand::heroWentToShowdown() const {
    if (finalStreet != Street::showdown) return false;
    return std::none_of(actions.begin(), actions.end(),
                        [](const HandAction& action) { return action.isHero && action.type == ActionType::fold; });
}

// Adds the hero's net result back to what the hero put in, then removes the unmatched part. With
// 100 from the hero, 60 as the largest other total and a result of +60, the excess is 40 and the
// winnings are 100 + 60 - 40 = 120.
double ParsedHand::heroShowdownWinnings() const {
    // What each name put in over the whole hand.
    struct Total {
        // Points into `actions`, which stays unchanged during the call, so no name is copied.
        const std::string* name;
        double amount;
    };
    std::vector<Total> totals;
    totals.reserve(10);
    HandActionAccounting::StreetContributions street;
    for (const HandAction& action : actions) {
        // One `street` object sees the actions in order, each exactly once; a contribution may
        // depend on those before it.
        const double contribution = street.contribution(action);
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&](const Total& total) { return *total.name == action.playerName; });
        if (it == totals.end()) totals.push_back(Total{&action.playerName, contribution});
        else it->amount += contribution;
    }

    double heroIn = 0;
    std::optional<double> largestOther;
    for (const Total& total : totals) {
        if (*total.name == heroUsername) heroIn = total.amount;
        else largestOther = largestOther ? std::max(*largestOther, total.amount) : total.amount;
    }
    // Chips of the hero that nobody matched came back uncalled; they are no winnings.
    const double uncalledExcess = largestOther ? heroIn - *largestOther : heroIn;
    return heroIn + heroResult - (uncalledExcess > 0 ? uncalledExcess : 0);
}

std::optional<bool> ParsedHand::heroWonAtShowdown() const {
    if (!heroWentToShowdown()) return std::nullopt;
    // The small threshold keeps floating-point residue from counting as a win. A hero who put in
    // 60, fully matched, with a result of -60 gets 0 and false; a split pot with 50 in and a
    // result of 0 gives 50 and true.
    return heroShowdownWinnings() > 0.000001;
}

bool ParsedHand::hasAnte() const {
    if (tournamentContext && tournamentContext->ante && *tournamentContext->ante > 0) return true;
    return std::any_of(actions.begin(), actions.end(),
                       [](const HandAction& action) { return action.type == ActionType::postAnte; });
}

std::optional<double> ParsedHand::effectiveStackInBigBlinds(std::optional<std::string_view> opponentName) const {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values
    // before the division.
    if (!(blinds.big > 0)) return std::nullopt;
    const auto hero = std::find_if(players.begin(), players.end(),
                                   [&](const HandPlayer& player) { return player.username == heroUsername; });
    if (hero == players.end()) return std::nullopt;

    // The first player with the given name wins. With a hero stack of 200, others of 80 and 300
    // and a big blind of 2, naming the 80 stack gives 40; naming nobody gives min(200, 300) / 2 =
    // 100.
    std::optional<double> namedStack;
    std::optional<double> largestStack;
    for (const HandPlayer& player : players) {
        if (player.username == heroUsername) continue;
        if (opponentName && !namedStack && player.username == *opponentName) namedStack = player.startingStack;
        largestStack = largestStack ? std::max(*largestStack, player.startingStack) : player.startingStack;
    }
    // A named opponent who is not seated falls back to the deepest other stack.
    const double villainStack = namedStack ? *namedStack : largestStack.value_or(hero->startingStack);
    return std::min(hero->startingStack, villainStack) / blinds.big;
}

std::optional<double> ParsedHand::effectiveStackInBigBlindsAgainstPlayersIn(int64_t actionIndex) const {
    if (!(blinds.big > 0)) return std::nullopt;
    const auto hero = std::find_if(players.begin(), players.end(),
                                   [&](const HandPlayer& player) { return player.username == heroUsername; });
    if (hero == players.end()) return std::nullopt;

    // Everyone dealt in acts before the flop, if only by posting or folding.
    std::set<std::string_view> dealtIn;
    std::set<std::string_view> folded;
    for (size_t index = 0; index < actions.size(); ++index) {
        const HandAction& action = actions[index];
        dealtIn.insert(action.playerName);
        // The index is compared as signed, so a negative `actionIndex` counts no folds instead of
        // wrapping to a huge value. A fold at `actionIndex` itself does not count yet.
        if (static_cast<int64_t>(index) < actionIndex && action.type == ActionType::fold) folded.insert(action.playerName);
    }
    std::optional<double> largestStack;
    for (const HandPlayer& player : players) {
        if (player.username == heroUsername || !dealtIn.contains(player.username) || folded.contains(player.username))
            continue;
        largestStack = std::max(largestStack.value_or(0), player.startingStack);
    }
    if (!largestStack) return std::nullopt;
    return std::min(hero->startingStack, *largestStack) / blinds.big;
}

// Without players there are no seats to name, and the hand comes back unchanged. The result keeps
// the id, so `==` calls it equal to the original even when positions differ.
ParsedHand ParsedHand::withDerivedPositions() const {
    std::vector<int> seats;
    seats.reserve(players.size());
    for (const HandPlayer& player : players) seats.push_back(player.seat);
    const auto bySeat = TablePositions::positionsBySeat(seats, buttonSeat);
    if (bySeat.empty()) return *this;

    ParsedHand hand = *this;
    std::unordered_map<std::string, Position> byName;
    for (HandPlayer& player : hand.players) {
        // The position has to be set before it is stored under the player's name, or the actions
        // would receive the old one. Actions whose name matches no player keep their position.
        if (auto it = bySeat.find(player.seat); it != bySeat.end()) player.position = it->second;
        // When two players share a name, the first one names the actions.
        byName.try_emplace(player.username, player.position);
    }
    for (HandAction& action : hand.actions)
        if (auto it = byName.find(action.playerName); it != byName.end()) action.position = it->second;
    if (auto it = bySeat.find(heroSeat); it != bySeat.end()) hand.heroPosition = it->second;
    return hand;
}

// Lists every data member of the struct and none of the computed properties. A new field has to be
// added here to take part in the JSON.
OXA_JSON_CODERS(ParsedHand, id, pokerIdentityID, site, handNumber, timestamp, sourceTimeZoneOffsetSeconds,
                sourceTimeZoneAbbreviation, tableName, tableSize, currencyCode, gameFormat, tournamentContext, blinds,
                buttonSeat, heroUsername, heroSeat, heroPosition, heroHoleCards, board, finalStreet, pot, rake,
                heroResult, players, actions)

} // namespace oxa
