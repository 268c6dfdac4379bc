#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>
#include <variant>

namespace oxa {

// The statistics grading knows about. Every rulebook, tally and snapshot names them by their
// stored values.
enum class GradingStat {
    vpip,
    pfr,
    vpipPfrGap,
    threeBet,
    foldToThreeBet,
    aggressionFactor,
    flopCBet,
    flopCBetInPosition,
    flopCBetOutOfPosition,
    foldToFlopCBet,
    wentToShowdown,
    wonAtShowdown,
    firstInRaise,
    firstInEntry,
    firstInLimp,
    stealAttempt,
    bigBlindFoldToSteal,
    smallBlindFoldToSteal,
};

extern const std::array<GradingStat, 18> gradingStatAllCases;

std::string_view rawValue(GradingStat stat);
std::optional<GradingStat> gradingStatFromRaw(std::string_view raw);
void to_json(Json& json, const GradingStat& stat);
void from_json(const Json& json, GradingStat& stat);

// How a statistic turns its count into a value.
struct GradingMeasure {
    struct Rate {
        friend bool operator==(const Rate&, const Rate&) = default;
    };
    struct Ratio {
        friend bool operator==(const Ratio&, const Ratio&) = default;
    };
    // The first statistic's value minus the second's; never counted itself.
    struct Difference {
        GradingStat first;
        GradingStat second;
        friend bool operator==(const Difference&, const Difference&) = default;
    };

    std::variant<Rate, Ratio, Difference> value;

    static GradingMeasure rate() { return {Rate{}}; }
    static GradingMeasure ratio() { return {Ratio{}}; }
    static GradingMeasure difference(GradingStat first, GradingStat second) { return {Difference{first, second}}; }

    friend bool operator==(const GradingMeasure&, const GradingMeasure&) = default;
};

// aggressionFactor is the ratio, vpipPfrGap the difference of vpip and pfr, the rest rates.
GradingMeasure measure(GradingStat stat);
// The statistics whose rulebook bands must name the hero's seat.
bool requiresSeat(GradingStat stat);

// Events and opportunities of one statistic (for the ratio: aggressive actions and calls).
struct GradingCount {
    double events = 0;
    double opportunities = 0;

    GradingCount adding(const GradingCount& other) const {
        return GradingCount{events + other.events, opportunities + other.opportunities};
    }

    friend bool operator==(const GradingCount&, const GradingCount&) = default;
};

} // namespace oxa
