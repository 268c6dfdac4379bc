#pragma once

#include "domain/grading/GradingContext.h"
#include "domain/grading/GradingContextClasses.h"
#include "domain/grading/GradingPolicy.h"
#include "domain/grading/GradingStanding.h"
#include "domain/grading/GradingStat.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/Position.h"
#include "domain/leak/LeakSeverity.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The grading rulebook: population bands per statistic and context, sample rules, how the six
// profile areas are built, the archetype rules, the leak thresholds and the numeric policy.
// An immutable value read once per load of the leak catalogue. Every record writes itself with
// the keys it was read from, unset fields left out; document order is significant.

struct GradingSource {
    std::string id;
    std::string title;
    std::string publisher;
    std::optional<std::string> url;
    std::string published;
    std::string population;
    GradingConfidence confidence = GradingConfidence::low;

    friend bool operator==(const GradingSource&, const GradingSource&) = default;
};

// The closed interval of a band's population range.
struct GradingBandRange {
    double lowerBound = 0;
    double upperBound = 0;

    bool contains(double value) const { return lowerBound <= value && value <= upperBound; }
    friend bool operator==(const GradingBandRange&, const GradingBandRange&) = default;
};

// The typical population range of one statistic in the contexts its selectors admit. A
// selector that is not set admits every context.
struct GradingBand {
    std::string id;
    GradingStat stat = GradingStat::vpip;
    GameFormat format = GameFormat::cash;
    std::optional<GradingPlayers> players;
    std::optional<GradingStakes> stakes;
    std::optional<GradingStack> stack;
    std::optional<bool> ante;
    std::optional<Position> position;
    std::optional<std::vector<Position>> opener; // an empty list admits nothing
    double low = 0;
    double high = 0;
    std::optional<double> reference;
    std::vector<std::string> sources;
    GradingConfidence confidence = GradingConfidence::low;
    std::optional<bool> derived;
    std::optional<std::string> notes;

    bool matches(const GradingContext& context) const;
    // How many of the six optional selectors are set.
    int specificity() const;
    // Defined only when low is not above high.
    std::optional<GradingBandRange> range() const;
    // "stat|format|players|stakes|stack|ante|position|openers", "*" for a selector not set,
    // the opener stored values sorted and joined with "+".
    std::string selectorKey() const;

    friend bool operator==(const GradingBand&, const GradingBand&) = default;
};

struct GradingStatRule {
    GradingStat stat = GradingStat::vpip;
    int64_t minSample = 0;

    friend bool operator==(const GradingStatRule&, const GradingStatRule&) = default;
};

// How one profile dimension is built from statistics in one game format.
struct GradingAreaRule {
    struct Component {
        GradingStat stat = GradingStat::vpip;
        double weight = 0;
        std::optional<std::vector<Position>> positions;
        std::optional<bool> inverted; // not set counts as false

        friend bool operator==(const Component&, const Component&) = default;
    };

    PlayerProfileDimensionID area = PlayerProfileDimensionID::aggression;
    GameFormat format = GameFormat::cash;
    std::vector<Component> components;

    friend bool operator==(const GradingAreaRule&, const GradingAreaRule&) = default;
};

// The area standings under which an archetype names the player's style in one format.
struct GradingArchetypeRule {
    struct Condition {
        PlayerProfileDimensionID area = PlayerProfileDimensionID::aggression;
        GradingStandingRequirement standing = GradingStandingRequirement::inside;

        friend bool operator==(const Condition&, const Condition&) = default;
    };

    PlayerStyleArchetypeID archetype = PlayerStyleArchetypeID::instinctivePressurePlayer;
    GameFormat format = GameFormat::cash;
    std::optional<bool> requiresNoActiveLeaks; // not set counts as false
    std::vector<Condition> conditions;

    friend bool operator==(const GradingArchetypeRule&, const GradingArchetypeRule&) = default;
};

// The rulebook's thresholds for one leak of the leak catalogue.
struct GradingLeakThreshold {
    // The graded population range that one end of the leak's expected range follows.
    struct Baseline {
        enum class Bound { upper, lower };

        std::vector<GradingStat> stats;
        std::optional<std::vector<Position>> positions;
        Bound bound = Bound::upper;

        friend bool operator==(const Baseline&, const Baseline&) = default;
    };

    std::string leak;
    std::optional<Baseline> baseline;
    double minExpected = 0;
    double maxExpected = 0;
    int64_t minSample = 0;
    std::vector<LeakSeverityBand> severityBands;
    std::vector<std::string> sources;
    GradingConfidence confidence = GradingConfidence::low;
    std::optional<std::string> notes;

    friend bool operator==(const GradingLeakThreshold&, const GradingLeakThreshold&) = default;
};

std::string_view rawValue(GradingLeakThreshold::Baseline::Bound bound);
std::optional<GradingLeakThreshold::Baseline::Bound> gradingBaselineBoundFromRaw(std::string_view raw);

struct GradingRulebook {
    std::string version;
    std::vector<GradingSource> sources;
    GradingPolicy policy;
    std::vector<GradingStatRule> stats;
    std::vector<GradingBand> bands;
    std::vector<GradingAreaRule> areas;
    std::vector<GradingArchetypeRule> archetypes;
    std::vector<GradingLeakThreshold> leakThresholds;

    static constexpr std::string_view resourceName = "grading_rulebook.v1.json";

    // Reads one rulebook document strictly; the first violation throws JsonDecodingError
    // with the path to the offending value, and nothing of the document is kept.
    static GradingRulebook read(std::string_view jsonText);

    // High from the policy's big blind floor on; low below it or for a big blind that is NaN.
    GradingStakes stakes(double bigBlind) const;
    // The most specific band of the statistic that admits the context, the earliest among
    // equally specific ones.
    std::optional<GradingBand> band(GradingStat stat, const GradingContext& context) const;
    // 0 when the statistic has no sample rule.
    int64_t minSample(GradingStat stat) const;
    std::optional<GradingAreaRule> areaRule(PlayerProfileDimensionID area, GameFormat format) const;
    bool hasBands(PlayerProfileDimensionID area, GameFormat format) const;
    std::vector<GradingArchetypeRule> archetypeRules(GameFormat format) const;
    std::optional<GradingLeakThreshold> leakThreshold(std::string_view leakId) const;
    std::optional<GradingSource> source(std::string_view sourceId) const;

    friend bool operator==(const GradingRulebook&, const GradingRulebook&) = default;
};

void to_json(Json& json, const GradingSource& value);
void from_json(const Json& json, GradingSource& value);
void to_json(Json& json, const GradingBand& value);
void from_json(const Json& json, GradingBand& value);
void to_json(Json& json, const GradingStatRule& value);
void from_json(const Json& json, GradingStatRule& value);
void to_json(Json& json, const GradingAreaRule::Component& value);
void from_json(const Json& json, GradingAreaRule::Component& value);
void to_json(Json& json, const GradingAreaRule& value);
void from_json(const Json& json, GradingAreaRule& value);
void to_json(Json& json, const GradingArchetypeRule::Condition& value);
void from_json(const Json& json, GradingArchetypeRule::Condition& value);
void to_json(Json& json, const GradingArchetypeRule& value);
void from_json(const Json& json, GradingArchetypeRule& value);
void to_json(Json& json, const GradingLeakThreshold::Baseline::Bound& value);
void from_json(const Json& json, GradingLeakThreshold::Baseline::Bound& value);
void to_json(Json& json, const GradingLeakThreshold::Baseline& value);
void from_json(const Json& json, GradingLeakThreshold::Baseline& value);
void to_json(Json& json, const GradingLeakThreshold& value);
void from_json(const Json& json, GradingLeakThreshold& value);
void to_json(Json& json, const GradingRulebook& value);
void from_json(const Json& json, GradingRulebook& value);

} // namespace oxa
