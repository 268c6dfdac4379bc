#pragma once

#include "application/spot/BoardTexture.h"
#include "application/spot/SpotContextTags.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>

namespace oxa {

// The situation of one hero decision reduced to tags, so decisions can be stored, compared,
// counted and summarised.
struct SpotContext {
    Uuid handID;
    int64_t decisionPointIndex = 0;
    Street street = Street::unknown;
    Position heroPosition = Position::unknown;
    PotTypeTag potType = PotTypeTag::unknown;
    TableShapeTag tableShape = TableShapeTag::unknown;
    HeroRoleTag heroRole = HeroRoleTag::unknown;
    PositionRoleTag positionRole = PositionRoleTag::unknown;
    PressureTag pressure = PressureTag::none;
    std::optional<BetSizeBucket> betSizeBucket;
    std::optional<BoardTexture> boardTexture;
    AggressionRoleTag aggressionRole = AggressionRoleTag::unknown;
    std::optional<SPRBucket> sprBucket;
    std::optional<StackDepthBucket> effectiveStackBucket;
    std::optional<TournamentStackBucket> tournamentStackBucket;

    friend bool operator==(const SpotContext&, const SpotContext&) = default;
};

// Keys are the field names; the five optional fields are written only when present.
void to_json(Json& json, const SpotContext& context);
void from_json(const Json& json, SpotContext& context);

} // namespace oxa
