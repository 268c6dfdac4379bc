#pragma once

#include "application/analysis/IndexedHandAction.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/ParsedHand.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace oxa {

// The preflop betting of one hand seen from the hero's seat. Action classes go by the type
// alone: a call that puts a player all in is a call, a shove typed allIn is aggressive.
// Indices are positions in the hand's full action list.
struct PreflopLine {
    std::optional<int64_t> heroFirstIndex;
    std::optional<HandAction> heroFirstAction;
    bool heroIsFirstIn = false;
    std::optional<IndexedHandAction> openRaise;
    bool heroFacesSingleRaise = false;
    bool heroFacesOneRaise = false;
    bool heroOpened = false;
    bool heroMadeFirstRaise = false;
    std::optional<IndexedHandAction> heroResponseToThreeBet;
    std::optional<IndexedHandAction> threeBet;
    int raiseCount = 0;
    std::set<std::string> playersSeeingFlop;

    PreflopLine() = default;
    explicit PreflopLine(const ParsedHand& hand);

    bool isSingleRaisedPot() const { return raiseCount == 1; }
    bool isHeadsUpSingleRaisedPot() const { return raiseCount == 1 && playersSeeingFlop.size() == 2; }

    // Every listed player less those who folded preflop, whether or not a flop was dealt.
    static std::set<std::string> computePlayersSeeingFlop(const ParsedHand& hand);

    static bool isLineAction(ActionType type);
    static bool entersPot(const HandAction& action);
    static bool isAggressive(const HandAction& action);
};

} // namespace oxa
