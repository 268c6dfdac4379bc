/*
 * Generates the JSON reading and writing of SpotContext from a single list of its fields.
 */
#include "application/spot/SpotContext.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(SpotContext, handID, decisionPointIndex, street, heroPosition, potType, tableShape, heroRole,
                positionRole, pressure, betSizeBucket, boardTexture, aggressionRole, sprBucket, effectiveStackBucket,
                tournamentStackBucket)

} // namespace oxa
