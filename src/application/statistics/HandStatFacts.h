#pragma once

#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"
#include "domain/stats/PlayerStatOpportunityCounts.h"

#include <cstdint>
#include <optional>

namespace oxa {

// Everything the statistics read of one hand. Working these out is nearly all the cost of the
// statistics and depends on the hand alone, so they are worked out once per hand (and kept with
// the hand's other derived facts); adding them up in list order gives the statistics.
struct HandStatFacts {
    bool preflopDecision = false;
    bool vpip = false;
    bool pfr = false;
    bool sawFlop = false;
    bool showdown = false;    // only when the flop was seen
    bool wonShowdown = false; // only at a showdown
    std::optional<bool> cbet;
    int64_t postflopAggressive = 0; // the hero's bets, raises and all-ins after the flop
    int64_t postflopCalls = 0;
    bool threeBetOpportunity = false;
    bool threeBetHit = false;
    bool threeBetResponded = false;
    bool threeBetFolded = false;
    bool foldToCbetOpportunity = false;
    bool foldedToCbet = false;
    Position heroPosition = Position::unknown;
    double heroResult = 0;
    double bigBlind = 0;

    static HandStatFacts of(const ParsedHand& hand);

    // StatsService::handOpportunityCounts of the hand.
    PlayerStatOpportunityCounts opportunityCounts() const;
    // The hero's result in big blinds; 0 without a positive big blind, so one malformed hand
    // cannot turn bb/100 into an infinity or a NaN.
    double bigBlindsWon() const { return bigBlind > 0 ? heroResult / bigBlind : 0.0; }

    friend bool operator==(const HandStatFacts&, const HandStatFacts&) = default;
};

} // namespace oxa
