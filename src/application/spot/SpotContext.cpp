#include "application/spot/SpotContext.h"

namespace oxa {

void to_json(Json& json, const SpotContext& context) {
    json = Json::object();
    json["handID"] = json::encode(context.handID);
    json["decisionPointIndex"] = context.decisionPointIndex;
    json["street"] = json::encode(context.street);
    json["heroPosition"] = json::encode(context.heroPosition);
    json["potType"] = json::encode(context.potType);
    json["tableShape"] = json::encode(context.tableShape);
    json["heroRole"] = json::encode(context.heroRole);
    json["positionRole"] = json::encode(context.positionRole);
    json["pressure"] = json::encode(context.pressure);
    json::putOptional(json, "betSizeBucket", context.betSizeBucket);
    json::putOptional(json, "boardTexture", context.boardTexture);
    json["aggressionRole"] = json::encode(context.aggressionRole);
    json::putOptional(json, "sprBucket", context.sprBucket);
    json::putOptional(json, "effectiveStackBucket", context.effectiveStackBucket);
    json::putOptional(json, "tournamentStackBucket", context.tournamentStackBucket);
}

void from_json(const Json& json, SpotContext& context) {
    json::requireObject(json);
    context.handID = json::required<Uuid>(json, "handID");
    context.decisionPointIndex = json::required<int64_t>(json, "decisionPointIndex");
    context.street = json::required<Street>(json, "street");
    context.heroPosition = json::required<Position>(json, "heroPosition");
    context.potType = json::required<PotTypeTag>(json, "potType");
    context.tableShape = json::required<TableShapeTag>(json, "tableShape");
    context.heroRole = json::required<HeroRoleTag>(json, "heroRole");
    context.positionRole = json::required<PositionRoleTag>(json, "positionRole");
    context.pressure = json::required<PressureTag>(json, "pressure");
    context.betSizeBucket = json::optional<BetSizeBucket>(json, "betSizeBucket");
    context.boardTexture = json::optional<BoardTexture>(json, "boardTexture");
    context.aggressionRole = json::required<AggressionRoleTag>(json, "aggressionRole");
    context.sprBucket = json::optional<SPRBucket>(json, "sprBucket");
    context.effectiveStackBucket = json::optional<StackDepthBucket>(json, "effectiveStackBucket");
    context.tournamentStackBucket = json::optional<TournamentStackBucket>(json, "tournamentStackBucket");
}

} // namespace oxa
