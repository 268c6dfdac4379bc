/*
 * Converts metric parameters and their stack-depth bands to and from JSON, with the field names as
 * keys.
 */
#include "domain/leak/LeakMetricConfig.h"

#include "support/JsonFields.h"

namespace oxa {

using StringList = std::vector<std::string>;

// The stackPositionBuckets list of the config is coded element by element through this pair.
OXA_JSON_CODERS(LeakStackPositionBucket, minHeroStackBB, maxHeroStackBB, positions)
OXA_JSON_CODERS(LeakMetricConfig, street, positions, openerPositions, heroPosition, opponentPosition, primaryPosition,
                secondaryPosition, requireFlopCall, requireMultiway, maxHeroStackBB, minHeroStackBB,
                stackPositionBuckets, facingCBetOnly, headsUpSingleRaisedPotOnly)

} // namespace oxa
