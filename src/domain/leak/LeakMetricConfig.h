#pragma once

#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One stack-depth band of a metric, with its own qualifying positions.
struct LeakStackPositionBucket {
    std::optional<double> minHeroStackBB;
    double maxHeroStackBB = 0;
    std::optional<std::vector<std::string>> positions;
};

void to_json(Json& json, const LeakStackPositionBucket& bucket);
void from_json(const Json& json, LeakStackPositionBucket& bucket);

// The parameters with which a leak definition narrows its metric. Positions and the street
// stay the catalogue's strings; the metric engine validates them. Absent and empty differ.
struct LeakMetricConfig {
    std::optional<std::string> street;
    std::optional<std::vector<std::string>> positions;
    std::optional<std::vector<std::string>> openerPositions;
    std::optional<std::string> heroPosition;
    std::optional<std::string> opponentPosition;
    std::optional<std::string> primaryPosition;
    std::optional<std::string> secondaryPosition;
    std::optional<bool> requireFlopCall;
    std::optional<bool> requireMultiway;
    std::optional<double> maxHeroStackBB;
    std::optional<double> minHeroStackBB;
    std::optional<std::vector<LeakStackPositionBucket>> stackPositionBuckets;
    std::optional<bool> facingCBetOnly;
    std::optional<bool> headsUpSingleRaisedPotOnly;
};

void to_json(Json& json, const LeakMetricConfig& config);
void from_json(const Json& json, LeakMetricConfig& config);

} // namespace oxa
