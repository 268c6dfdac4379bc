#include "domain/leak/LeakMetricConfig.h"

namespace oxa {

using StringList = std::vector<std::string>;

void to_json(Json& json, const LeakStackPositionBucket& bucket) {
    json = Json::object();
    json::putOptional(json, "minHeroStackBB", bucket.minHeroStackBB);
    json["maxHeroStackBB"] = bucket.maxHeroStackBB;
    json::putOptional(json, "positions", bucket.positions);
}

void from_json(const Json& json, LeakStackPositionBucket& bucket) {
    bucket.minHeroStackBB = json::optional<double>(json, "minHeroStackBB");
    bucket.maxHeroStackBB = json::required<double>(json, "maxHeroStackBB");
    bucket.positions = json::optional<StringList>(json, "positions");
}

void to_json(Json& json, const LeakMetricConfig& config) {
    json = Json::object();
    json::putOptional(json, "street", config.street);
    json::putOptional(json, "positions", config.positions);
    json::putOptional(json, "openerPositions", config.openerPositions);
    json::putOptional(json, "heroPosition", config.heroPosition);
    json::putOptional(json, "opponentPosition", config.opponentPosition);
    json::putOptional(json, "primaryPosition", config.primaryPosition);
    json::putOptional(json, "secondaryPosition", config.secondaryPosition);
    json::putOptional(json, "requireFlopCall", config.requireFlopCall);
    json::putOptional(json, "requireMultiway", config.requireMultiway);
    json::putOptional(json, "maxHeroStackBB", config.maxHeroStackBB);
    json::putOptional(json, "minHeroStackBB", config.minHeroStackBB);
    json::putOptional(json, "stackPositionBuckets", config.stackPositionBuckets);
    json::putOptional(json, "facingCBetOnly", config.facingCBetOnly);
    json::putOptional(json, "headsUpSingleRaisedPotOnly", config.headsUpSingleRaisedPotOnly);
}

void from_json(const Json& json, LeakMetricConfig& config) {
    config.street = json::optional<std::string>(json, "street");
    config.positions = json::optional<StringList>(json, "positions");
    config.openerPositions = json::optional<StringList>(json, "openerPositions");
    config.heroPosition = json::optional<std::string>(json, "heroPosition");
    config.opponentPosition = json::optional<std::string>(json, "opponentPosition");
    config.primaryPosition = json::optional<std::string>(json, "primaryPosition");
    config.secondaryPosition = json::optional<std::string>(json, "secondaryPosition");
    config.requireFlopCall = json::optional<bool>(json, "requireFlopCall");
    config.requireMultiway = json::optional<bool>(json, "requireMultiway");
    config.maxHeroStackBB = json::optional<double>(json, "maxHeroStackBB");
    config.minHeroStackBB = json::optional<double>(json, "minHeroStackBB");
    config.stackPositionBuckets = json::optional<std::vector<LeakStackPositionBucket>>(json, "stackPositionBuckets");
    config.facingCBetOnly = json::optional<bool>(json, "facingCBetOnly");
    config.headsUpSingleRaisedPotOnly = json::optional<bool>(json, "headsUpSingleRaisedPotOnly");
}

} // namespace oxa
