/*
 * Reduces a hand's preflop actions to a filtered list and derives every fact from positions in
 * that list, translating back to full-list indices when storing them. The hero's first action
 * splits the list: what lies before it tells what the hero faced, what follows tells how the
 * hero's raise was answered. Facts about the whole table are set before the first early return, so
 * they hold even when the hero never acted; the later fields then keep their defaults.
 */
#include "application/analysis/PreflopLine.h"

#include <vector>

namespace oxa {

bool PreflopLine::isLineAction(ActionType type) {
    switch (type) {
    case ActionType::fold:
    case ActionType::check:
    case ActionType::call:
    case ActionType::bet:
    case ActionType::raise:
    case ActionType::allIn: return true;
    default: return false;
    }
}

// A check is a counted action but no entry, so a player who checks leaves the pot unentered for
// those behind.
bool PreflopLine::entersPot(const HandAction& action) {
    switch (action.type) {
    case ActionType::call:
    case ActionType::bet:
    case ActionType::raise:
    case ActionType::allIn: return true;
    default: return false;
    }
}

bool PreflopLine::isAggressive(const HandAction& action) {
    return action.type == ActionType::bet || action.type == ActionType::raise || action.type == ActionType::allIn;
}

std::set<std::string> PreflopLine::computePlayersSeeingFlop(const ParsedHand& hand) {
    std::set<std::string> players;
    for (const HandPlayer& player : hand.players) players.insert(player.username);
    // Folds are matched by name against the listed players; a fold under a name not in the list
    // removes nobody.
    for (const HandAction& action : hand.actions)
        if (action.street == Street::preflop && action.type == ActionType::fold) players.erase(action.playerName);
    return players;
}

PreflopLine::PreflopLine(const ParsedHand& hand) {
    // The counted actions, by their positions in the full list.
    std::vector<size_t> counted;
    counted.reserve(hand.actions.size());
    for (size_t i = 0; i < hand.actions.size(); ++i) {
        const HandAction& action = hand.actions[i];
        if (action.street == Street::preflop && isLineAction(action.type)) counted.push_back(i);
    }

    std::optional<size_t> heroAt; // position within `counted`
    for (size_t c = 0; c < counted.size() && !heroAt; ++c)
        if (hand.actions[counted[c]].isHero) heroAt = c;
    if (heroAt) {
        // With two uncounted entries at 0 and 1, a fold at 2 and the hero's raise at 3, counted is
        // {2, 3}, heroAt is 1 and the stored index is 3.
        heroFirstIndex = static_cast<int64_t>(counted[*heroAt]);
        heroFirstAction = hand.actions[counted[*heroAt]];
    }
    // Zero for a hero who never acted keeps the loops over earlier actions from running, so no
    // raise counts as faced.
    const size_t beforeHeroCount = heroAt ? *heroAt : 0;

    if (heroAt) {
        heroIsFirstIn = true;
        for (size_t c = 0; c < beforeHeroCount; ++c)
            if (entersPot(hand.actions[counted[c]])) heroIsFirstIn = false;
    }

    std::optional<size_t> openAt;
    for (size_t c = 0; c < counted.size(); ++c) {
        if (!isAggressive(hand.actions[counted[c]])) continue;
        if (!openAt) openAt = c;
        ++raiseCount;
    }
    if (openAt) openRaise = IndexedHandAction{static_cast<int64_t>(counted[*openAt]), hand.actions[counted[*openAt]]};

    playersSeeingFlop = computePlayersSeeingFlop(hand);

    int raisesFaced = 0;
    std::optional<size_t> facedRaiseAt;
    for (size_t c = 0; c < beforeHeroCount; ++c) {
        if (!isAggressive(hand.actions[counted[c]])) continue;
        ++raisesFaced;
        facedRaiseAt = c;
    }
    // An open and a re-raise before the hero make two, which leaves both flags false.
    heroFacesOneRaise = raisesFaced == 1;
    if (heroFacesOneRaise) {
        // Neither a limper before the raise nor a cold caller after it.
        heroFacesSingleRaise = true;
        // After a limp and a raise the hero faces one raise, but the limper at c = 0 clears
        // heroFacesSingleRaise.
        for (size_t c = 0; c < beforeHeroCount; ++c)
            if (c != *facedRaiseAt && entersPot(hand.actions[counted[c]])) heroFacesSingleRaise = false;
    }

    if (!heroAt) return;
    const HandAction& heroFirst = hand.actions[counted[*heroAt]];
    heroOpened = heroIsFirstIn && isAggressive(heroFirst);
    // Unlike heroOpened this allows limpers in front: a limp followed by the hero's raise sets
    // only this flag.
    heroMadeFirstRaise = isAggressive(heroFirst) && openAt && *openAt == *heroAt;
    if (!heroMadeFirstRaise) return;

    std::optional<size_t> threeBetAt;
    for (size_t c = *heroAt + 1; c < counted.size() && !threeBetAt; ++c) {
        const HandAction& action = hand.actions[counted[c]];
        if (!action.isHero && isAggressive(action)) threeBetAt = c;
    }
    if (!threeBetAt) return;
    threeBet = IndexedHandAction{static_cast<int64_t>(counted[*threeBetAt]), hand.actions[counted[*threeBetAt]]};
    // The hero's next action counts as the response even if another player raised again in
    // between. Without one, threeBet stays set and the response empty.
    for (size_t c = *threeBetAt + 1; c < counted.size(); ++c) {
        if (!hand.actions[counted[c]].isHero) continue;
        heroResponseToThreeBet = IndexedHandAction{static_cast<int64_t>(counted[c]), hand.actions[counted[c]]};
        break;
    }
}

} // namespace oxa
