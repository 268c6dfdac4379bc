/*
 * Holds the rulebook's numeric constants as small nested groups, each with its own equality and
 * JSON coders, gathered in one GradingPolicy. Most of it is plain data for its readers; the only
 * logic is the midpoint and gauge factor of DisplayScale and the choice of a leak shift by
 * severity. Every number starts at zero, so a default-built policy is a placeholder until it is
 * decoded from a rulebook document.
 */
#pragma once

#include "domain/leak/LeakSeverity.h"
#include "support/Json.h"

#include <cstdint>

namespace oxa {

// The numeric constants of the grading rulebook. Every group and key is required; where a
// value serves as a divisor its readers count 1 or less as 1.
struct GradingPolicy {
    // With bandLow 40 and bandHigh 60 the midpoint is 50. The gauge factor uses bandLow but not
    // bandHigh, so moving the upper end shifts the midpoint and leaves the gauge as it was.
    struct DisplayScale {
        double bandLow = 0;
        double bandHigh = 0;
        // A divisor in gaugeScale, so a larger value makes each display point travel less on the
        // gauge.
        double pointsPerBandWidthOutside = 0;
        double minimumBandWidth = 0;
        // The other divisor in gaugeScale: with bandLow 40 and 10 points per band width, a reach
        // of 2 gives a factor of 2 and a reach of 4 gives 1.
        double gaugeReachBandWidths = 0;

        // The target score of every profile dimension.
        double midpoint() const { return (bandLow + bandHigh) * 0.5; }
        // Turns display points outside a band into gauge travel.
        double gaugeScale() const;

        // Compares doubles exactly, without a tolerance. A NaN in any field makes the group
        // unequal even to itself, and with it the policy and the rulebook that hold it.
        friend bool operator==(const DisplayScale&, const DisplayScale&) = default;
    };
    // The four limits are independent fields; this type puts them in no order among themselves.
    struct Standing {
        double strengthMaxGap = 0;
        double closeGap = 0;
        double softSpotMinGap = 0;
        double farGap = 0;
        friend bool operator==(const Standing&, const Standing&) = default;
    };
    // One number per LeakSeverity case, picked by GradingPolicy::shift. A new severity needs a
    // field here, a case in that switch and an entry in the coders.
    struct LeakShift {
        double low = 0;
        double medium = 0;
        double high = 0;
        friend bool operator==(const LeakShift&, const LeakShift&) = default;
    };
    struct Style {
        int64_t minimumGradedAreas = 0;
        int64_t balancedMinimumAreas = 0;
        friend bool operator==(const Style&, const Style&) = default;
    };
    struct Status {
        double stableMaxGap = 0;
        double evolvingMaxGap = 0;
        friend bool operator==(const Status&, const Status&) = default;
    };
    // Hand counts are 64-bit integers, so they compare with an integer hand total without
    // rounding.
    struct Maturity {
        int64_t evolvingFromHands = 0;
        int64_t matureFromHands = 0;
        int64_t fullProgressHands = 0;
        friend bool operator==(const Maturity&, const Maturity&) = default;
    };
    struct ReadConfidence {
        int64_t developingFromHands = 0;
        int64_t confidentFromHands = 0;
        friend bool operator==(const ReadConfidence&, const ReadConfidence&) = default;
    };
    struct RecentChange {
        double minimumMovement = 0;
        int64_t lookbackDays = 0;
        friend bool operator==(const RecentChange&, const RecentChange&) = default;
    };
    struct Prioritizer {
        double baseMultiplier = 0;
        double maximumBoost = 0;
        double fullBoostExtraGap = 0;
        friend bool operator==(const Prioritizer&, const Prioritizer&) = default;
    };
    // The floor is inclusive, as GradingRulebook::stakes tests with >=: at a floor of 5, a big
    // blind of 5 is high and 4.99 is low. Left at the default zero, every big blind from zero up
    // would be high.
    struct Stakes {
        double highFromBigBlind = 0;
        friend bool operator==(const Stakes&, const Stakes&) = default;
    };
    struct Dashboard {
        double fullBreakdownGap = 0;
        friend bool operator==(const Dashboard&, const Dashboard&) = default;
    };
    struct Sampling {
        double seatEvidenceZ = 0;
        friend bool operator==(const Sampling&, const Sampling&) = default;
    };
    struct Populations {
        double tournamentStealMaxOpenBB = 0;
        friend bool operator==(const Populations&, const Populations&) = default;
    };
    // gapResamples is the one whole count here; recentWindowMinimums is a double and may hold a
    // fraction.
    struct Progress {
        double improvingProbability = 0;
        double gettingWorseProbability = 0;
        double fixedProbability = 0;
        double returnProbability = 0;
        double recentWindowMinimums = 0;
        int64_t gapResamples = 0;
        friend bool operator==(const Progress&, const Progress&) = default;
    };

    // Renaming a group or one of its fields means renaming it in the coder lists too, since those
    // refer to the members by name.
    DisplayScale displayScale;
    Standing standing;
    LeakShift leakShift;
    Style style;
    Status status;
    Maturity maturity;
    ReadConfidence readConfidence;
    RecentChange recentChange;
    Prioritizer prioritizer;
    Stakes stakes;
    Dashboard dashboard;
    Sampling sampling;
    Populations populations;
    Progress progress;

    // The leak shift of a severity.
    double shift(LeakSeverity severity) const;

    // Covers all fourteen groups through their own equality operators, so a new group needs one as
    // well or this default comparison is deleted.
    friend bool operator==(const GradingPolicy&, const GradingPolicy&) = default;
};

// Each nested group has its own pair of coders. They are free functions in oxa, the namespace
// enclosing the nested types, where argument-dependent lookup finds them. A new group needs a
// declaration pair here and a matching coder line in the source file.
void to_json(Json& json, const GradingPolicy::DisplayScale& value);
void from_json(const Json& json, GradingPolicy::DisplayScale& value);
void to_json(Json& json, const GradingPolicy::Standing& value);
void from_json(const Json& json, GradingPolicy::Standing& value);
void to_json(Json& json, const GradingPolicy::LeakShift& value);
void from_json(const Json& json, GradingPolicy::LeakShift& value);
void to_json(Json& json, const GradingPolicy::Style& value);
void from_json(const Json& json, GradingPolicy::Style& value);
void to_json(Json& json, const GradingPolicy::Status& value);
void from_json(const Json& json, GradingPolicy::Status& value);
void to_json(Json& json, const GradingPolicy::Maturity& value);
void from_json(const Json& json, GradingPolicy::Maturity& value);
void to_json(Json& json, const GradingPolicy::ReadConfidence& value);
void from_json(const Json& json, GradingPolicy::ReadConfidence& value);
void to_json(Json& json, const GradingPolicy::RecentChange& value);
void from_json(const Json& json, GradingPolicy::RecentChange& value);
void to_json(Json& json, const GradingPolicy::Prioritizer& value);
void from_json(const Json& json, GradingPolicy::Prioritizer& value);
void to_json(Json& json, const GradingPolicy::Stakes& value);
void from_json(const Json& json, GradingPolicy::Stakes& value);
void to_json(Json& json, const GradingPolicy::Dashboard& value);
void from_json(const Json& json, GradingPolicy::Dashboard& value);
void to_json(Json& json, const GradingPolicy::Sampling& value);
void from_json(const Json& json, GradingPolicy::Sampling& value);
void to_json(Json& json, const GradingPolicy::Populations& value);
void from_json(const Json& json, GradingPolicy::Populations& value);
void to_json(Json& json, const GradingPolicy::Progress& value);
void from_json(const Json& json, GradingPolicy::Progress& value);
void to_json(Json& json, const GradingPolicy& value);
void from_json(const Json& json, GradingPolicy& value);

} // namespace oxa
